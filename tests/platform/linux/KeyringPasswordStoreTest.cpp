// Against a real Secret Service: a private session bus and a keyring daemon
// started here, in a temporary home, and stopped when the test ends. Fails
// where the daemons are not installed (scripts/packages.txt lists them).
#include "platform/linux/SecretPasswordStore.h"

#include "support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool OnPath(const char* program)
{
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string Shell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

// The processes started for this test: every one whose environment names our
// own runtime folder (the bus and the keyring daemons it activated).
std::vector<pid_t> ProcessesOf(const std::string& runtime)
{
    std::vector<pid_t> found;
    const std::string mark = "XDG_RUNTIME_DIR=" + runtime;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid <= 0 || pid == getpid())
            continue;
        std::string environ = TempDir::Read(entry.path().string() + "/environ");
        for (size_t at = 0; at < environ.size();) {
            size_t end = environ.find('\0', at);
            if (end == std::string::npos)
                end = environ.size();
            if (environ.compare(at, end - at, mark) == 0) {
                found.push_back(pid);
                break;
            }
            at = end + 1;
        }
    }
    return found;
}

class Keyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OnPath("dbus-daemon") && OnPath("gnome-keyring-daemon"))
            << "dbus-daemon or gnome-keyring-daemon is not installed (scripts/install-deps)";
        std::string home = dir / "home";
        std::string runtime = dir / "run";
        mkdir(home.c_str(), 0700);
        mkdir(runtime.c_str(), 0700);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        std::string address = "unix:path=" + runtime + "/bus";
        m_busPid = std::atoi(Shell("dbus-daemon --session --fork --print-pid --address=" + address).c_str());
        ASSERT_GT(m_busPid, 0);
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        // Creates and unlocks a login keyring with this password; the daemon
        // leaves when its bus goes away.
        Shell("printf test-keyring | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null");
    }
    void TearDown() override
    {
        // Keyring daemons activated on the bus outlive it: stop every
        // process that runs in this test's runtime folder, the bus last.
        if (m_busPid <= 0)
            return;
        for (pid_t pid : ProcessesOf(dir / "run")) {
            if (pid != m_busPid)
                kill(pid, SIGTERM);
        }
        kill(m_busPid, SIGTERM);
        // Whatever was still starting up does not get a second chance.
        usleep(200 * 1000);
        for (pid_t pid : ProcessesOf(dir / "run"))
            kill(pid, SIGKILL);
    }

    TempDir dir;
    pid_t m_busPid { 0 };
};

TEST_F(Keyring, SecretLivesInTheKeyringNotInAFile)
{
    std::string fallback = dir / "user_profile.secret";
    {
        // A copy left by an earlier run without a keyring goes once the
        // keyring holds the secret.
        FilePasswordStore file(fallback);
        ASSERT_TRUE(file.Store("/docs/user_profile.xml", "old"));
    }
    SecretPasswordStore store(fallback);
    ASSERT_TRUE(store.UsesKeyring());
    ASSERT_TRUE(store.Store("/docs/user_profile.xml", "pässword"));
    struct stat st {};
    EXPECT_NE(stat(fallback.c_str(), &st), 0);

    SecretPasswordStore again(fallback);
    std::string secret;
    ASSERT_TRUE(again.Lookup("/docs/user_profile.xml", secret));
    EXPECT_EQ(secret, "pässword");
    EXPECT_FALSE(again.Lookup("/other/user_profile.xml", secret));
    EXPECT_TRUE(again.Erase("/docs/user_profile.xml"));
    EXPECT_FALSE(again.Lookup("/docs/user_profile.xml", secret));
}

} // namespace
