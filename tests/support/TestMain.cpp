// The main of every test program. Tests read files of the source tree (media/,
// demo/, tests/) by their path from its top, as ctest runs them there; the
// program moves there itself, so it runs the same when started by hand from
// the build folder. VC_SOURCE_DIR is the source tree CMake configured.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (chdir(VC_SOURCE_DIR) != 0) {
        std::perror("chdir " VC_SOURCE_DIR);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
