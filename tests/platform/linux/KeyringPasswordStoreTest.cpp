// Against a real Secret Service: a private session bus and a keyring daemon
// started here, in a temporary home, and stopped when the test ends. Fails
// where the daemons are not installed (scripts/packages.txt lists them).
#include "platform/linux/SecretPasswordStore.h"

#include "support/PrivateKeyring.h"

#include "engine/settings/Profile.h"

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

// One test: libsecret keeps its first bus for the whole process, so a second
// keyring started here would not be reached.
//
// A password file an earlier version wrote moves into the keyring once one
// answers, and the file goes: the profile reads the member's password from
// the keyring from then on, and stores a new one there alone. The keyring is
// asked when the profile first reads its password (the program makes the
// store before its first frame and asks nothing then).
TEST_F(Keyring, SecretsLiveInTheKeyringAndAFileFromBeforeMovesThere)
{
    const std::string file = dir / "user_profile.secret";
    dir.Write("user_profile.xml", "<Profile><SaveAccount>1</SaveAccount><SavePassword>1</SavePassword></Profile>");
    {
        FilePasswordStore old(file);
        ASSERT_TRUE(old.Store(dir / "user_profile.xml", "demo1234"));
        ASSERT_TRUE(old.Store("/elsewhere/user_profile.xml", "pässword"));
    }
    SecretPasswordStore store(file);
    struct stat st {};
    SetPasswordStore(&store);
    {
        Profile profile(dir.Path() + "/");
        profile.Load(dir / "user_profile.xml");
        EXPECT_EQ(profile.Password, "demo1234");
        EXPECT_NE(stat(file.c_str(), &st), 0) << "the password file is still there after the profile read it";
        ASSERT_TRUE(store.UsesKeyring());
        EXPECT_TRUE(store.KeepsSecrets());
        profile.SavePassword = true;
        profile.Password = "changed";
        EXPECT_TRUE(profile.Save());
    }
    SetPasswordStore(nullptr);
    EXPECT_NE(stat(file.c_str(), &st), 0) << "a password file was written beside the keyring";

    SecretPasswordStore again(file);
    std::string secret;
    ASSERT_TRUE(again.Lookup(dir / "user_profile.xml", secret));
    EXPECT_EQ(secret, "changed");
    ASSERT_TRUE(again.Lookup("/elsewhere/user_profile.xml", secret));
    EXPECT_EQ(secret, "pässword");
    EXPECT_FALSE(again.Lookup("/other/user_profile.xml", secret));
    EXPECT_TRUE(again.Erase("/elsewhere/user_profile.xml"));
    EXPECT_FALSE(again.Lookup("/elsewhere/user_profile.xml", secret));
}

} // namespace
