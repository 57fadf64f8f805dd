#include <gtest/gtest.h>
TEST(B,X){}
