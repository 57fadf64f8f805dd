// The main of every test program. Tests read files of the source tree (media/,
// demo/, tests/) by their path from its top, as ctest runs them there; the
// program moves there itself, so it runs the same when started by hand from
// the build folder. VC_SOURCE_DIR is the source tree CMake configured.
//
// ctest runs a whole suite (or a whole program) as one of its tests; with
// VC_TEST_COUNTS set to a folder, the program files how many of its own tests
// passed, failed and were skipped there, under the ctest test's name
// (VC_TEST_ENTRY), so scripts/test can count every test.
//
// With VC_TEST_OWN_DISPLAY=1 (the programs whose tests send real X input:
// input goes to the focused window, and another test's window on a shared
// server could take the focus), the program starts an X server of its own
// (Xvfb, with GLX) and runs its tests there, beside the other programs.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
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

// Starts an X server of the program's own and points DISPLAY at it; false
// (with a message) when it did not come up. The server gets SIGTERM once the
// program has ended (however it ended), so the program's last X connections,
// closed by its exit handlers, never see the server go first.
bool StartOwnDisplay()
{
    // How long the server may take to report its display on a loaded
    // machine; it takes a fraction of a second when idle.
    constexpr int kStartMs = 60000;
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("pipe");
        return false;
    }
    const pid_t parent = getpid();
    const pid_t server = fork();
    if (server < 0) {
        std::perror("fork");
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (server == 0) {
        close(ends[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        // Its notes on the displays it tried are not the test's output.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        const std::string fd = std::to_string(ends[1]);
        // No key repeat: a key whose release comes late on a busy machine
        // would arrive twice.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "+extension", "GLX", "-r", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    // The server writes its display number and a newline once it accepts
    // connections; end of file means it died first.
    std::string number;
    pollfd wait { ends[0], POLLIN, 0 };
    for (;;) {
        const int n = poll(&wait, 1, kStartMs);
        if (n < 0 && errno == EINTR)
            continue;
        char c = 0;
        if (n <= 0 || read(ends[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ends[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not report a display within %d s\n", kStartMs / 1000);
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (chdir(VC_SOURCE_DIR) != 0) {
        std::perror("chdir " VC_SOURCE_DIR);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const char* own = std::getenv("VC_TEST_OWN_DISPLAY");
    if (own != nullptr && std::string(own) == "1" && !StartOwnDisplay())
        return 1;
    const int result = RUN_ALL_TESTS();
    FileCounts();
    return result;
}
