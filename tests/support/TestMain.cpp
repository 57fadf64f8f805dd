// The main of every test program. Tests read files of the source tree (media/,
// demo/, tests/) by their path from its top, as ctest runs them there; the
// program moves there itself, so it runs the same when started by hand from
// the build folder. VC_SOURCE_DIR is the source tree CMake configured.
//
// ctest runs a whole suite (or a whole program) as one of its tests; with
// VC_TEST_COUNTS set to a folder, the program files how many of its own tests
// passed, failed and were skipped there, under the ctest test's name
// (VC_TEST_ENTRY), so scripts/test can count every test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void FileCounts()
{
    const char* folder = std::getenv("VC_TEST_COUNTS");
    const char* entry = std::getenv("VC_TEST_ENTRY");
    if (folder == nullptr || entry == nullptr || *folder == '\0' || *entry == '\0')
        return;
    std::string name(entry);
    for (char& c : name) {
        if (c == '/' || c == ':')
            c = '_';
    }
    const std::string path = std::string(folder) + "/" + name + ".counts";
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::perror(path.c_str());
        return;
    }
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    std::fprintf(file, "%d %d %d\n", run.successful_test_count(), run.failed_test_count(),
                 run.skipped_test_count());
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (chdir(VC_SOURCE_DIR) != 0) {
        std::perror("chdir " VC_SOURCE_DIR);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    FileCounts();
    return result;
}
