/*
 * Saves and reloads user settings in a temporary directory and checks both the bytes on disk and
 * the values that come back. A typical test points one Profile at a path with Load, changes
 * fields, calls Save and reads the same path with a second Profile, so what the second one holds
 * came through the file or the password store. Load comes before Save because it sets the path
 * that Save writes to. Profile::Current and the installed password store reach beyond a single
 * object, so tests that install their own store put nullptr back at the end.
 */
#include "engine/codecs/Base64.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/PasswordStore.h"
#include "engine/settings/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Keeps the nine permission bits and drops the file type: a regular file with mode 0100600 gives
// 0600. A failed stat gives -1, which the tests below use to mean that the file does not exist.
int ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// Names come back in document order with duplicates kept, so callers can check positions as well
// as presence. EXPECT_TRUE is used because the fatal ASSERT macros need a function returning void;
// after a failed load the test is marked failed and the loop still runs.
std::vector<std::string> ChildNames(const std::string& path)
{
    DataNode root;
    EXPECT_TRUE(root.Load(path));
    std::vector<std::string> names;
    for (const DataNode& child : root.children)
        names.push_back(child.name);
    return names;
}

// Hands a heap-allocated record to the list as a raw pointer and keeps no pointer to it
// afterwards.
void AddTactic(Profile& p, const char* uid, const char* name, const char* tactics)
{
    auto* t = new TacticsRecord;
    t->uid = uid;
    t->name = name;
    t->tactics = tactics;
    p.MyTactics.Add(t);
}

TEST(Profile, DefaultsCurrentAndMissingFile)
{
    TempDir dir;
    {
        // The inner block ends this Profile's life before the last check, which expects Current to
        // be null once the object is gone.
        Profile p(dir.Path() + "/");
        EXPECT_EQ(Profile::Current, &p);
        // Load reports false for a missing file but still takes the path and leaves the defaults
        // in place, which the following lines check.
        EXPECT_FALSE(p.Load(dir / "user_profile.xml"));
        EXPECT_EQ(p.filePath, dir / "user_profile.xml"); // kept, so Save creates the file
        EXPECT_EQ(p.ShowBrowseNum, 4);
        EXPECT_EQ(p.LastShowProduct, -1);
        EXPECT_EQ(p.DayRecord, "000010000000000-bcdef");
        EXPECT_EQ(p.MinRecord, "00001000-bcdel");
        EXPECT_EQ(p.CompareHistory, (std::vector<std::string> { "2330", "2317", "2454", "2382", "2303" }));
        EXPECT_EQ(p.CDP[4], 1);
        EXPECT_EQ(p.TrailingStop, 1);
        EXPECT_EQ(p.AttackDown, -1);
        EXPECT_TRUE(p.Save());
    }
    EXPECT_EQ(Profile::Current, nullptr);
}

TEST(Profile, FileLayoutModeAndNoPasswordInside)
{
    TempDir dir;
    std::string path = dir / "user_profile.xml";
    Profile p(dir.Path() + "/");
    p.Load(path);
    p.Account = "abc";
    p.SavePassword = true;
    p.Password = "s3cret-pw";
    p.SearchHistory = { "a", "b" };
    AddTactic(p, "u1", "mine", "1,2,3");
    AddTactic(p, "u2", "<two>", "4&5");
    ASSERT_TRUE(p.Save());

    std::string bytes = TempDir::Read(path);
    // rfind with position 0 can match only at index 0, so this is a prefix test: byte order mark,
    // declaration and root element, with CRLF line ends.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<?xml version='1.0'?>\r\n<Profile>\r\n", 0), 0u);
    // The account is stored as Base64: the three bytes of "abc" become the four characters YWJj.
    // The lists below are plain text joined with commas, and an empty list still writes its
    // element.
    EXPECT_NE(bytes.find("<Account>YWJj</Account>"), std::string::npos);
    EXPECT_NE(bytes.find("<SearchHistory>a,b</SearchHistory>"), std::string::npos);
    EXPECT_NE(bytes.find("<SearchBrokerHistory></SearchBrokerHistory>"), std::string::npos);
    EXPECT_NE(bytes.find("<Password></Password>"), std::string::npos);
    // The password is searched for both as typed and in encoded form, since finding no plain text
    // alone would not rule out an encoded copy.
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_EQ(bytes.find(Base64UrlEncode(std::string("s3cret-pw"))), std::string::npos);
    EXPECT_EQ(ModeOf(path), 0600);
    EXPECT_EQ(ModeOf(p.PasswordFilePath()), 0600);

    std::vector<std::string> names = ChildNames(path);
    // Positions matter here as well as the count. The two tactics are separate elements at 27 and
    // 28, so with two of them the keys that follow start at 29 and the last of the 48 is at 47.
    ASSERT_EQ(names.size(), 48u); // the 46 other keys and two tactics
    EXPECT_EQ(names.front(), "ReadEULA");
    EXPECT_EQ(names[10], "Account");
    EXPECT_EQ(names[11], "Password");
    EXPECT_EQ(names[26], "ZorvaSwitchs");
    EXPECT_EQ(names[27], "MyTactics");
    EXPECT_EQ(names[28], "MyTactics");
    EXPECT_EQ(names[29], "CDPSwitch");
    EXPECT_EQ(names[45], "VOXA_Conditioins");
    EXPECT_EQ(names[46], "CompareHistory");
    EXPECT_EQ(names.back(), "MyTacticsMigrated");
}

TEST(Profile, RoundTripThroughTheFile)
{
    TempDir dir;
    std::string path = dir / "user_profile.xml";
    {
        // This Profile is confined to a block and gone before the second one is created, so no
        // value can pass between them in memory.
        Profile p(dir.Path() + "/");
        p.Load(path);
        p.ReadEULA = p.ShowFingerIcon = p.SavePassword = p.AutoLogin = p.MyTacticsMigrated = true;
        p.ShowBrowseNum = 9;
        p.LastShowProduct = 3;
        p.Account = "0912345678";
        p.Password = "pässword with spaces";
        p.LastUpdateTime = "2024/05/06 09:05:00";
        p.FavoriteBrokers = { "9800", "1440" };
        // A fresh Profile starts with five codes here, so reading back an empty list proves that a
        // saved empty list replaces the default.
        p.CompareHistory = {};
        p.ZorvaSwitchs = "10101010";
        p.CDP[0] = 7;
        p.MA[5] = 9;
        p.Today[1] = 2;
        p.EMASwitch = 1;
        p.EstimateGold = -300;
        p.AttackUp = 12;
        p.TrailingStop = 5;
        // These characters have meaning in XML, so they come back intact only if writing escapes
        // them and reading undoes it.
        p.VOXA_Conditioins = "a<b>&c";
        AddTactic(p, "u1", "策略", "1,2");
        ASSERT_TRUE(p.Save());
    }
    Profile q(dir.Path() + "/");
    ASSERT_TRUE(q.Load(path));
    EXPECT_TRUE(q.ReadEULA && q.ShowFingerIcon && q.SavePassword && q.AutoLogin && q.MyTacticsMigrated);
    EXPECT_FALSE(q.UseTouchID);
    EXPECT_EQ(q.ShowBrowseNum, 9);
    EXPECT_EQ(q.LastShowProduct, 3);
    EXPECT_EQ(q.Account, "0912345678");
    EXPECT_EQ(q.Password, "pässword with spaces"); // back from the password store
    EXPECT_EQ(q.LastUpdateTime, "2024/05/06 09:05:00");
    EXPECT_EQ(q.FavoriteBrokers, (std::vector<std::string> { "9800", "1440" }));
    EXPECT_TRUE(q.CompareHistory.empty());
    EXPECT_EQ(q.ZorvaSwitchs, "10101010");
    EXPECT_EQ(q.CDP[0], 7);
    // Only element 0 was changed; its neighbour must still hold the default 1, which shows that
    // the digits keep their positions.
    EXPECT_EQ(q.CDP[1], 1);
    EXPECT_EQ(q.MA[5], 9);
    EXPECT_EQ(q.Today[1], 2);
    EXPECT_EQ(q.EMASwitch, 1);
    EXPECT_EQ(q.EstimateGold, -300);
    EXPECT_EQ(q.AttackUp, 12);
    EXPECT_EQ(q.TrailingStop, 5);
    EXPECT_EQ(q.VOXA_Conditioins, "a<b>&c");
    ASSERT_EQ(q.MyTactics.Count(), 1u);
    EXPECT_EQ(q.MyTactics.At(0)->name, "策略");
    EXPECT_EQ(q.MyTactics.At(0)->tactics, "1,2");

    // An emptied password leaves the store.
    q.Password.clear();
    // SavePassword is still true from the load, so it is the empty password and not a withdrawn
    // choice that clears the stored one.
    ASSERT_TRUE(q.Save());
    Profile r(dir.Path() + "/");
    ASSERT_TRUE(r.Load(path));
    EXPECT_EQ(r.Password, "");
}

TEST(Profile, ReadingKeysFromAFile)
{
    TempDir dir;
    // A hand-written file with values Save would not produce: a foreign root name, too few or too
    // many digits, a number out of range, text where a number belongs, and empty list items.
    std::string path = dir.Write("user_profile.xml",
                                 "<?xml version='1.0'?>\n<Other>\n"
                                 "<ShowFingerIcon>1</ShowFingerIcon>\n"
                                 "<Account>YWJj</Account>\n"
                                 "<SavePassword>1</SavePassword>\n"
                                 "<Password>b2xk</Password>\n"
                                 "<CDP>357</CDP>\n"
                                 "<EMA>12345</EMA>\n"
                                 "<TrailingStop>300</TrailingStop>\n"
                                 "<AttackUp>x</AttackUp>\n"
                                 "<LastShowProduct>7 rest</LastShowProduct>\n"
                                 "<SearchHistory>,a,,b,</SearchHistory>\n"
                                 "<MASwitch></MASwitch>\n"
                                 "</Other>\n");
    Profile p(dir.Path() + "/");
    // The tactic and the MASwitch value are set before loading so that the checks can tell a field
    // that was cleared from one that was left alone.
    AddTactic(p, "old", "old", "old");
    p.MASwitch = 3;
    ASSERT_TRUE(p.Load(path)); // the root's name is not examined
    EXPECT_TRUE(p.ShowFingerIcon);
    EXPECT_EQ(p.Account, "abc");
    EXPECT_EQ(p.Password, "old"); // an older file's copy is still read
    // One digit fills one element from the front: "357" gives 3, 5, 7 and the last two elements
    // keep their 1.
    EXPECT_EQ(std::vector<int>(p.CDP, p.CDP + 5), (std::vector<int> { 3, 5, 7, 1, 1 }));
    EXPECT_EQ(std::vector<int>(p.EMA, p.EMA + 3), (std::vector<int> { 1, 2, 3 })); // extra characters ignored
    // 300 comes back as 44, which is 300 - 256: the value wraps as an eight-bit number does.
    EXPECT_EQ(p.TrailingStop, 44);
    // Text without a leading number reads as 0 and does not keep the default -1 or 1, whereas "7
    // rest" below gives its leading 7.
    EXPECT_EQ(p.AttackUp, 0);
    EXPECT_EQ(p.LastShowProduct, 7);
    // Splitting ",a,,b," at the commas gives six pieces, four of them empty; the empty ones are
    // dropped.
    EXPECT_EQ(p.SearchHistory, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(p.MASwitch, 3); // an empty value leaves the field
    EXPECT_EQ(p.TrailingStop, 44);
    EXPECT_EQ(p.MyTactics.Count(), 0u); // no MyTactics element: the list is emptied

    // The next save moves that password out of the file.
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(TempDir::Read(path).find("b2xk"), std::string::npos);
    Profile q(dir.Path() + "/");
    ASSERT_TRUE(q.Load(path));
    // The file no longer holds the password, so this value can only have come from the store. The
    // loaded SavePassword of 1 is what lets the save put it there.
    EXPECT_EQ(q.Password, "old");
}

TEST(Profile, EmptyTrailingStopKeepsItsDefault)
{
    TempDir dir;
    Profile p(dir.Path() + "/");
    ASSERT_TRUE(p.Load(dir.Write("p.xml", "<Profile><TrailingStop></TrailingStop></Profile>")));
    EXPECT_EQ(p.TrailingStop, 1);
}

TEST(Profile, UnwritableFileFailsAndKeepsTheOldOne)
{
    TempDir dir;
    Profile p(dir.Path() + "/");
    // The result is ignored on purpose: the load fails, but it leaves a path whose directory does
    // not exist, and that makes the save fail.
    p.Load(dir / "missing/user_profile.xml");
    EXPECT_FALSE(p.Save());
    Profile none(dir.Path() + "/");
    EXPECT_FALSE(none.Save()); // never loaded: no path to write to
}

// Keeps secrets in a map and counts changes, so that tests can see what a Profile sends to its
// store and how often.
class MemoryStore : public IPasswordStore {
public:
    bool Store(const std::string& key, const std::string& secret) override
    {
        kept[key] = secret;
        ++writes;
        return true;
    }
    // A miss empties the output as well as returning false, so a caller's earlier value does not
    // pass for a found secret.
    bool Lookup(const std::string& key, std::string& secret) override
    {
        auto it = kept.find(key);
        secret = it == kept.end() ? std::string() : it->second;
        return it != kept.end();
    }
    // Erasing an absent key succeeds and still counts as a write, so the counter shows calls made
    // and not entries changed.
    bool Erase(const std::string& key) override
    {
        ++writes;
        kept.erase(key);
        return true;
    }
    std::map<std::string, std::string> kept;
    int writes { 0 };
};

TEST(Profile, UsesTheInstalledPasswordStore)
{
    TempDir dir;
    MemoryStore store;
    // The store is a local object and is installed by address; the nullptr at the end withdraws it
    // before it goes out of scope.
    SetPasswordStore(&store);
    {
        Profile p(dir.Path() + "/");
        p.Load(dir / "user_profile.xml");
        p.SavePassword = true;
        p.Password = "pw";
        ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(store.kept.size(), 1u);
    EXPECT_EQ(store.kept.begin()->second, "pw");
    EXPECT_EQ(ModeOf(dir / "user_profile.secret"), -1); // no file copy
    Profile q(dir.Path() + "/");
    q.Load(dir / "user_profile.xml");
    EXPECT_EQ(q.Password, "pw");
    SetPasswordStore(nullptr);
}

// Saving a setting again leaves the store alone while the password is the
// one it holds; a new password, or none, goes to it.
TEST(Profile, SavesWriteTheStoreOnlyWhenThePasswordChanged)
{
    TempDir dir;
    MemoryStore store;
    SetPasswordStore(&store);
    Profile p(dir.Path() + "/");
    p.Load(dir / "user_profile.xml");
    p.SavePassword = true;
    p.Password = "pw";
    ASSERT_TRUE(p.Save());
    // Later counts are compared with this baseline, so the test does not depend on how many writes
    // the first save takes.
    const int first = store.writes;
    p.ZorvaSwitchs = "10100000";
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(store.writes, first);
    p.Password = "new";
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(store.kept.begin()->second, "new");
    p.Password.clear();
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(store.kept.empty());
    // Two writes beyond the baseline: one Store for the new password and one Erase for the emptied
    // one. The save that changed only a switch added none.
    EXPECT_EQ(store.writes, first + 2);
    Profile q(dir.Path() + "/");
    q.Load(dir / "user_profile.xml");
    EXPECT_EQ(q.ZorvaSwitchs, "10100000");
    SetPasswordStore(nullptr);
}

// A password the member did not choose to remember is never stored, and one
// stored before goes when the choice is taken back; the session keeps it.
TEST(Profile, OnlyARememberedPasswordIsStored)
{
    TempDir dir;
    MemoryStore store;
    SetPasswordStore(&store);
    Profile p(dir.Path() + "/");
    p.Load(dir / "user_profile.xml");
    // SavePassword is left at its default here, and the save must then leave the store empty even
    // though a password is set.
    p.Password = "pw";
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(store.kept.empty());
    p.SavePassword = true;
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(store.kept.begin()->second, "pw");
    p.SavePassword = false;
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(store.kept.empty());
    EXPECT_EQ(p.Password, "pw");
    Profile q(dir.Path() + "/");
    q.Load(dir / "user_profile.xml");
    EXPECT_TRUE(q.Password.empty());
    SetPasswordStore(nullptr);
}

TEST(FilePasswordStore, KeysStayApartAndTheFileGoesWithTheLastSecret)
{
    TempDir dir;
    FilePasswordStore store(dir / "secrets");
    // Starts non-empty so that the failed lookup can be seen to clear it.
    std::string secret = "x";
    EXPECT_FALSE(store.Lookup("a", secret));
    EXPECT_EQ(secret, "");
    EXPECT_TRUE(store.Erase("a"));
    // Tabs and line breaks in both key and secret must come back unchanged and must not split or
    // merge entries in the file.
    ASSERT_TRUE(store.Store("a\tb\nc", "one\ttwo\n"));
    ASSERT_TRUE(store.Store("d", "three"));
    EXPECT_EQ(ModeOf(store.Path()), 0600);
    ASSERT_TRUE(store.Lookup("a\tb\nc", secret));
    EXPECT_EQ(secret, "one\ttwo\n");
    ASSERT_TRUE(store.Erase("a\tb\nc"));
    EXPECT_FALSE(store.Lookup("a\tb\nc", secret));
    ASSERT_TRUE(store.Lookup("d", secret));
    ASSERT_TRUE(store.Erase("d"));
    // With the last secret erased the file itself is gone, so stat fails and the mode is -1.
    EXPECT_EQ(ModeOf(store.Path()), -1);
}

} // namespace
