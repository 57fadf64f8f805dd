#include "platform/linux/SecretPasswordStore.h"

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

TEST_F(NoSecretService, WithoutABusTheFileKeepsTheSecret)
{
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    SecretPasswordStore store(dir / "user_profile.secret");
    EXPECT_FALSE(store.UsesKeyring());
    ASSERT_TRUE(store.Store("profile-a", "pw"));
    struct stat st {};
    ASSERT_EQ(stat((dir / "user_profile.secret").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string secret;
    ASSERT_TRUE(store.Lookup("profile-a", secret));
    EXPECT_EQ(secret, "pw");
    EXPECT_TRUE(store.Erase("profile-a"));
    EXPECT_FALSE(store.Lookup("profile-a", secret));
}

TEST_F(NoSecretService, ABusThatDoesNotAnswerFallsBackToTheFile)
{
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus")).c_str(), 1);
    SecretPasswordStore store(dir / "user_profile.secret");
    EXPECT_FALSE(store.UsesKeyring());
    ASSERT_TRUE(store.Store("k", "v"));
    std::string secret;
    ASSERT_TRUE(store.Lookup("k", secret));
    EXPECT_EQ(secret, "v");
}

} // namespace
