// Against a real Secret Service: a private session bus and a keyring daemon
// started here, in a temporary home, and stopped when the test ends. Skipped
// where the daemons are not installed.
#include "platform/linux/SecretPasswordStore.h"

#include "support/TempDir.h"

#include <gio/gio.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The process that owns a name on the session bus, or 0.
pid_t OwnerOf(const char* name)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return 0;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                  g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    guint32 pid = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &pid);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return static_cast<pid_t>(pid);
}

class Keyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("dbus-daemon") || !OnPath("gnome-keyring-daemon"))
            GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon not installed";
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
        // The keyring daemon outlives its bus: stop it first, by the pid the
        // bus knows for it.
        if (m_busPid > 0) {
            if (pid_t keyring = OwnerOf("org.freedesktop.secrets"); keyring > 0)
                kill(keyring, SIGTERM);
            kill(m_busPid, SIGTERM);
        }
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
