#include "platform/linux/SecretPasswordStore.h"

#include "engine/files/IFileSystem.h"
#include "engine/settings/Profile.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Runs with a session bus that does not exist, whatever the machine has, so
// the test never depends on (or writes to) a real keyring.
class NoSecretService : public ::testing::Test {
protected:
    void SetUp() override
    {
        Save("DBUS_SESSION_BUS_ADDRESS", m_bus);
        Save("XDG_RUNTIME_DIR", m_runtime);
    }
    void TearDown() override
    {
        Restore("DBUS_SESSION_BUS_ADDRESS", m_bus);
        Restore("XDG_RUNTIME_DIR", m_runtime);
    }
    static void Save(const char* name, std::pair<bool, std::string>& slot)
    {
        const char* value = std::getenv(name);
        slot = { value != nullptr, value ? value : "" };
    }
    static void Restore(const char* name, const std::pair<bool, std::string>& slot)
    {
        if (slot.first)
            setenv(name, slot.second.c_str(), 1);
        else
            unsetenv(name);
    }

    TempDir dir;
    std::pair<bool, std::string> m_bus;
    std::pair<bool, std::string> m_runtime;
};

// Without a Secret Service the password is not kept anywhere: a file would
// hold it where any of the member's programs could read it back. The
// profile keeps the account and the choice, and the session its password.
TEST_F(NoSecretService, WithoutAKeyringNoPasswordIsKept)
{
    const struct {
        const char* name;
        const char* bus; // DBUS_SESSION_BUS_ADDRESS; null: none
    } cases[] = { { "no bus", nullptr }, { "a bus that does not answer", "unix:path=/nonexistent/no-bus" } };
    for (const auto& without : cases) {
        SCOPED_TRACE(without.name);
        if (without.bus)
            setenv("DBUS_SESSION_BUS_ADDRESS", without.bus, 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
        SecretPasswordStore store(dir / "user_profile.secret");
        EXPECT_FALSE(store.UsesKeyring());
        EXPECT_FALSE(store.KeepsSecrets());
        SetPasswordStore(&store);
        {
            Profile profile(dir.Path() + "/");
            profile.Load(dir / "user_profile.xml");
            profile.SaveAccount = profile.SavePassword = true;
            profile.Account = "0912345678";
            profile.Password = "demo1234";
            EXPECT_TRUE(profile.Save());
            EXPECT_EQ(profile.Password, "demo1234");
        }
        EXPECT_FALSE(store.Store("profile-a", "pw"));
        struct stat st {};
        EXPECT_NE(stat((dir / "user_profile.secret").c_str(), &st), 0) << "a password file was written";
        Profile again(dir.Path() + "/");
        again.Load(dir / "user_profile.xml");
        EXPECT_EQ(again.Account, "0912345678");
        EXPECT_TRUE(again.SavePassword);
        EXPECT_EQ(again.Password, "");
        SetPasswordStore(nullptr);
    }
}

// A password file an earlier version wrote stays, to be moved into a
// keyring when one answers, while the password is the one the member keeps
// choosing to remember; a new password, or unticking, takes it away.
TEST_F(NoSecretService, APasswordFileFromBeforeStaysUntilItIsStale)
{
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    SecretPasswordStore store(dir / "user_profile.secret");
    SetPasswordStore(&store);
    Profile first(dir.Path() + "/");
    first.Load(dir / "user_profile.xml");
    first.SavePassword = true;
    ASSERT_TRUE(first.Save());
    const std::string key = GetFileSystem()->ResolvePath(dir / "user_profile.xml");
    ASSERT_TRUE(FilePasswordStore(dir / "user_profile.secret").Store(key, "old"));
    for (const char* password : { "old", "new" }) {
        SCOPED_TRACE(password);
        Profile profile(dir.Path() + "/");
        profile.Load(dir / "user_profile.xml");
        EXPECT_EQ(profile.Password, "old");
        profile.Password = password;
        EXPECT_TRUE(profile.Save());
        std::string left;
        EXPECT_EQ(FilePasswordStore(dir / "user_profile.secret").Lookup(key, left), profile.Password == "old");
    }
    SetPasswordStore(nullptr);
}

} // namespace
