// Compiles the shared precompiled header of the test programs once.
#include "support/TestPch.h"
