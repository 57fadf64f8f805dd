// Against a real Secret Service: a private session bus and a keyring daemon
// started here, in a temporary home, and stopped when the test ends. Fails
// where the daemons are not installed (scripts/packages.txt lists them).
#include "platform/linux/SecretPasswordStore.h"

#include "support/PrivateKeyring.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

class Keyring : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PrivateKeyring::Installed())
            << "dbus-daemon or gnome-keyring-daemon is not installed (scripts/install-deps)";
        ASSERT_TRUE(keyring.Start());
    }

    PrivateKeyring keyring;
    const TempDir& dir { keyring.Dir() };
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
