#include "engine/core/Clock.h"
#include "engine/core/RefCountable.h"
#include "engine/files/DirectoryStack.h"
#include "engine/files/FilePath.h"
#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/files/iosFileSystem.h"
#include "engine/text/TextEncoding.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Installs the documents/media file system for one test and puts the stdio
// default back afterwards.
class IosFileSystemTest : public testing::Test {
protected:
    void Install(const std::string& documents, const std::string& media, bool resolveRelative = true)
    {
        iosFileSystem::Init(documents, media, resolveRelative);
    }
    void TearDown() override { ResetFileSystem(); }

    iosFileSystem& fs = iosFileSystem::Instance();
};

TEST(FilePath, SplitAndNormalize)
{
    struct Split {
        std::string path, directory, file;
    };
    const Split splits[] = {
        { "ui\\icons/a.png", "ui\\icons", "a.png" },
        { "ui/icons\\a.png", "ui/icons", "a.png" },
        { "a.png", "", "a.png" },
        { "/a/b/", "/a/b", "" },
        { "/a.png", "", "a.png" },
    };
    for (const Split& s : splits) {
        std::string directory = "x", file = "x";
        SplitPath(s.path, directory, file);
        EXPECT_EQ(directory, s.directory) << s.path;
        EXPECT_EQ(file, s.file) << s.path;
    }

    struct Normal {
        std::string in, out;
    };
    const Normal normals[] = {
        { "C:\\media\\ui", "/media/ui/" },
        { "media/ui/", "media/ui/" },
        { "", "" },
        { "ui\\img", "ui/img/" },
    };
    for (const Normal& n : normals) {
        std::string directory = n.in;
        NormalizeDirectory(directory);
        EXPECT_EQ(directory, n.out) << n.in;
    }
}

TEST(FilePath, RelativeDirectoryTable)
{
    struct Case {
        std::string target, base, relative;
    };
    const Case cases[] = {
        { "/App/Media/UI/Img", "/app/media/ui/", "img/" },
        { "/App/Media/UI/Img", "/app/media/ui/dlg/", "../img/" },
        { "/app/media/ui", "/app/media/ui/", "" },
        { "/a/bc", "/a/b/", "../bc/" },                // differs inside a folder name
        { "/a", "/a/b/c/", "../../" },
        { "/x/y", "/a/b/", "../../x/y/" },
        { "C:\\Media\\UI", "c:/media/", "ui/" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeDirectory(c.target, c.base), c.relative) << c.target << " from " << c.base;
}

TEST(FilePath, LexicalNormalization)
{
    struct Case {
        std::string path;
        bool ok;
        std::string normal;
    };
    const Case cases[] = {
        { "/app//media/./ui/../img/a.png", true, "/app/media/img/a.png" },
        { "a/b/../../c", true, "c" },
        { "a/..", true, "." },
        { "../a", false, "" },
        { "/..", false, "" },
        { "a/../../b", false, "" },
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(NormalizePathLexically(c.path, out), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(out, c.normal) << c.path;
        }
    }
}

TEST_F(IosFileSystemTest, ResolvePathTable)
{
    Install("/home/me/Documents", "C:\\app\\media", true);
    EXPECT_EQ(fs.ResourceRoot(), "/app/media/");
    EXPECT_EQ(fs.CurrentDirectory(), "/app/media/");
    EXPECT_EQ(GetFileSystem(), &fs);

    EXPECT_EQ(fs.ChangeDir("ui"), 0);
    ASSERT_EQ(fs.CurrentDirectory(), "/app/media/ui/");

    struct Case {
        std::string path, real;
    };
    const Case cases[] = {
        { "../img/a.png", "/app/media/img/a.png" },
        { "b.png", "/app/media/ui/b.png" },
        { "dlg\\c.png", "/app/media/ui/dlg/c.png" },
        { "/home/me/Documents/user_profile.xml", "/home/me/Documents/user_profile.xml" },
        { "/home/me/Documents/sub/../x.txt", "/home/me/Documents/sub/../x.txt" }, // unchanged
        { "/etc/fonts/a.xml", "/etc/fonts/a.xml" },
        { "../../../../x.png", "/app/media/ui/x.png" }, // more ".." than folders: current folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs.ResolvePath(c.path), c.real) << c.path;

    EXPECT_TRUE(fs.IsInDocuments("/home/me/Documents/a"));
    EXPECT_FALSE(fs.IsInDocuments("/app/media/a"));

    Install("/home/me/Documents", "/app/media/", false);
    EXPECT_EQ(fs.ResolvePath("ui/x/b.png"), "/app/media/b.png");
    EXPECT_EQ(fs.ResolvePath("/home/me/Documents/p.xml"), "/home/me/Documents/p.xml");
    EXPECT_EQ(fs.ResolvePath("/app/media/ui/b.png"), "/app/media/ui/b.png"); // already inside: kept
    EXPECT_EQ(fs.ResolvePath("/app/media/../etc/b.png"), "/app/media/b.png");
    EXPECT_EQ(fs.ResolvePath("/other/b.png"), "/app/media/b.png");
}

TEST_F(IosFileSystemTest, ChangeDirRules)
{
    Install("", "/app/media/");
    struct Step {
        std::string change, current;
    };
    const Step steps[] = {
        { "/app", "/app/media/" },          // part of the media root: refused
        { "", "/app/media/" },
        { "ui/dlg", "/app/media/ui/dlg/" },
        { "..", "/app/media/ui/" },
        { "/app/media/", "/app/media/" },   // as long as the root: taken
        { "/tmp/x", "/tmp/x/" },            // absolute elsewhere: taken
    };
    for (const Step& s : steps) {
        EXPECT_EQ(fs.ChangeDir(s.change), 0);
        EXPECT_EQ(fs.CurrentDirectory(), s.current) << "after " << s.change;
    }
    EXPECT_EQ(iosFileSystem::ResolveDirectory("/app/media/ui/", "../../../../x"), "/app/media/ui/");
    EXPECT_EQ(iosFileSystem::ResolveDirectory("/app/media/ui/", "C:\\dlg"), "/dlg/");
}

TEST_F(IosFileSystemTest, MakeRelativePathAgainstCurrentDirectory)
{
    Install("", "/app/media/");
    fs.ChangeDir("/app/media/ui/");
    EXPECT_EQ(MakeRelativePath("/App/Media/UI/Img/a.png"), "img/a.png");
    EXPECT_EQ(MakeRelativePath("a.png"), "a.png");
    fs.ChangeDir("dlg");
    EXPECT_EQ(MakeRelativePath("/App/Media/UI/Img/a.png"), "../img/a.png");
}

TEST_F(IosFileSystemTest, CurrentDirBufferContractAndLongDirectories)
{
    Install("", "/app/media/");
    char small[4] = { 'x', 'x', 'x', 'x' };
    EXPECT_EQ(fs.GetCurrentDir(small, sizeof small), small);
    EXPECT_EQ(std::string(small, 4), "/app") << "cut to the buffer, no terminator";
    EXPECT_EQ(fs.GetCurrentDir(nullptr, 10), nullptr);

    std::string deep = "/app/media/" + std::string(3000, 'd');
    fs.ChangeDir(deep);
    EXPECT_EQ(GetCurrentDir(), deep + "/") << "no 1024-byte limit";
}

TEST_F(IosFileSystemTest, OpensThroughTheRoots)
{
    TempDir dir;
    dir.Write("media/ui/b.png", "ui-b");
    dir.Write("media/img/a.png", "img-a");
    std::string profile = dir.Write("docs/user_profile.xml", "profile");
    Install(dir / "docs", dir / "media");

    EXPECT_EQ(fs.Open("", "rb"), nullptr);
    fs.ChangeDir("ui");
    struct Case {
        std::string path, content;
    };
    const Case cases[] = { { "b.png", "ui-b" }, { "../img/a.png", "img-a" }, { profile, "profile" } };
    for (const Case& c : cases) {
        FILE* file = GetFileSystem()->Open(c.path, "rb");
        ASSERT_NE(file, nullptr) << c.path;
        std::string text;
        EXPECT_TRUE(ReadTextFile(file, text));
        EXPECT_EQ(text, c.content);
        GetFileSystem()->Close(file);
    }
}

TEST_F(IosFileSystemTest, OutsideInputStaysInsideTheRoots)
{
    TempDir dir;
    dir.Write("media/ui/b.png", "ui-b");
    dir.Write("secret.txt", "secret");
    Install(dir / "docs", dir / "media");
    fs.ChangeDir("ui");

    struct Case {
        std::string path;
        bool allowed;
        std::string real; // relative to the temporary folder
    };
    const Case cases[] = {
        { "b.png", true, "media/ui/b.png" },
        { "../img/a.png", true, "media/img/a.png" },
        { "x/../b.png", true, "media/x/b.png" },         // each ".." climbs the current folder
        { "../../secret.txt", false, "" },
        { "x/../../secret.txt", false, "" },
        { "../../../../../../../../../../etc/passwd", true, "media/ui/passwd" }, // too many: current folder
        { "ui\\..\\..\\..\\secret.txt", false, "" },
        { dir / "secret.txt", false, "" },       // absolute
        { dir / "docs/user_profile.xml", false, "" }, // absolute, even inside a root
        { "\\etc\\passwd", false, "" },
        { "C:\\secret.txt", false, "" },
        { std::string("b.png\0.txt", 10), false, "" },
        { "", false, "" },
        { "..", false, "" },
        { "img/", false, "" },
    };
    for (const Case& c : cases) {
        std::string real;
        EXPECT_EQ(fs.ResolveConfined(c.path, real), c.allowed) << c.path;
        if (c.allowed) {
            EXPECT_EQ(real, dir / c.real) << c.path;
        }
    }

    FILE* file = fs.OpenConfined("b.png", "rb");
    ASSERT_NE(file, nullptr);
    fs.Close(file);
    EXPECT_EQ(fs.OpenConfined("../../secret.txt", "rb"), nullptr);

    // With folders dropped, everything lands in the media root.
    Install(dir / "docs", dir / "media", false);
    std::string real;
    EXPECT_TRUE(fs.ResolveConfined("../../../etc/passwd", real));
    EXPECT_EQ(real, dir / "media/passwd");
}

// Links laid out by downloaded media: the checks follow them on disk, so a
// link that leads out of the root is refused wherever it sits on the path, and
// one that stays inside resolves to its target.
TEST_F(IosFileSystemTest, SymbolicLinksMustStayInsideTheRoot)
{
    namespace fsys = std::filesystem;
    TempDir dir;
    dir.Write("media/ui/b.png", "ui-b");
    dir.Write("outside/passwd", "outside");
    dir.Write("secret.txt", "secret");
    fsys::create_directory_symlink(dir / "outside", dir / "media/evil");
    fsys::create_directory_symlink("../outside", dir / "media/up");
    fsys::create_symlink("../../secret.txt", dir / "media/ui/leak.png");
    fsys::create_symlink("hop2", dir / "media/hop1");
    fsys::create_symlink("ui/../../secret.txt", dir / "media/hop2");
    fsys::create_symlink(dir / "outside/new.txt", dir / "media/dangling");
    fsys::create_symlink("loop", dir / "media/loop");
    fsys::create_symlink("ui/b.png", dir / "media/ok.png");
    fsys::create_symlink("ok.png", dir / "media/okchain");
    fsys::create_directory_symlink(dir / "media/ui", dir / "media/okdir");
    fsys::create_directory_symlink(".", dir / "media/self");
    Install(dir / "docs", dir / "media");

    struct Case {
        std::string path;
        std::string real; // relative to the temporary folder; empty: refused
    };
    const Case cases[] = {
        { "evil/passwd", "" },              // through an absolute folder link
        { "up/passwd", "" },                // through a relative folder link
        { "evil/new.txt", "" },             // a file about to be created out there
        { "ui/leak.png", "" },              // a file link
        { "hop1", "" },                     // a chain of links that ends outside
        { "dangling", "" },                 // creating through it would write outside
        { "loop", "" },
        { "self", "" },                     // the root itself
        { "ok.png", "media/ui/b.png" },     // links that stay inside are followed
        { "okchain", "media/ui/b.png" },
        { "okdir/b.png", "media/ui/b.png" },
        { "self/ui/b.png", "media/ui/b.png" },
        { "new.txt", "media/new.txt" },     // not there yet: kept as it is
        { "ui/new/x.txt", "media/ui/new/x.txt" },
    };
    for (const Case& c : cases) {
        std::string real;
        EXPECT_EQ(fs.ResolveConfined(c.path, real), !c.real.empty()) << c.path;
        if (!c.real.empty()) {
            EXPECT_EQ(real, dir / c.real) << c.path;
        }
    }
    EXPECT_EQ(fs.OpenConfined("evil/passwd", "rb"), nullptr);
    EXPECT_EQ(fs.OpenConfined("dangling", "wb"), nullptr);
    EXPECT_FALSE(fsys::exists(dir / "outside/new.txt"));
    std::string text;
    FILE* file = fs.OpenConfined("okchain", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(ReadTextFile(file, text));
    fs.Close(file);
    EXPECT_EQ(text, "ui-b");

    // A root reached through a link keeps the spelling it was given.
    fsys::create_directory_symlink(dir / "media", dir / "linked");
    Install(dir / "docs", dir / "linked");
    std::string real;
    EXPECT_TRUE(fs.ResolveConfined("ok.png", real));
    EXPECT_EQ(real, dir / "linked/ui/b.png");
    EXPECT_FALSE(fs.ResolveConfined("evil/passwd", real));

    // With folders dropped, the checked result still opens the checked file,
    // not the link of the same name in the root.
    dir.Write("media/sub/pic.png", "sub-pic");
    fsys::create_symlink("sub/pic.png", dir / "media/alias.png");
    fsys::create_symlink("../secret.txt", dir / "media/pic.png");
    Install(dir / "docs", dir / "media", false);
    ASSERT_TRUE(fs.ResolveConfined("alias.png", real));
    EXPECT_EQ(real, dir / "media/sub/pic.png");
    ASSERT_TRUE(ReadTextFile(real, text));
    EXPECT_EQ(text, "sub-pic");
}

// The check and the open are two steps: a link swapped in between them (a
// folder or the file itself) must not lead the open out of the root. The
// open goes down from the root by descriptor and follows no link.
TEST_F(IosFileSystemTest, ALinkSwappedInAfterTheCheckCannotLeadTheOpenOut)
{
    namespace fsys = std::filesystem;
    TempDir dir;
    dir.Write("media/ui/b.png", "ui-b");
    dir.Write("outside/b.png", "outside");
    dir.Write("outside/c.png", "outside");
    Install(dir / "docs", dir / "media");

    struct Case {
        const char* name;
        const char* path;
        const char* mode;
        std::function<void()> swap;
    };
    const Case cases[] = {
        { "folder", "ui/b.png", "rb",
          [&] {
              fsys::rename(dir / "media/ui", dir / "media/ui.old");
              fsys::create_directory_symlink(dir / "outside", dir / "media/ui");
          } },
        { "new file in a swapped folder", "ui2/new.txt", "wb",
          [&] {
              fsys::rename(dir / "media/ui2", dir / "media/ui2.old");
              fsys::create_directory_symlink(dir / "outside", dir / "media/ui2");
          } },
        { "file", "c.png", "rb",
          [&] {
              fsys::remove(dir / "media/c.png");
              fsys::create_symlink(dir / "outside/c.png", dir / "media/c.png");
          } },
    };
    dir.Write("media/c.png", "media-c");
    fsys::create_directory(dir / "media/ui2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string root, inside;
        ASSERT_TRUE(fs.ResolveConfined(c.path, root, inside));
        EXPECT_EQ(root, dir / "media");
        c.swap();
        FILE* file = OpenBelowRoot(root, inside, c.mode);
        EXPECT_EQ(file, nullptr);
        if (file)
            std::fclose(file);
    }
    EXPECT_FALSE(fsys::exists(dir / "outside/new.txt"));
    EXPECT_EQ(TempDir::Read(dir / "outside/b.png"), "outside");

    // Without a swap it opens what was checked, for reading and writing.
    FILE* file = fs.OpenConfined("ui.old/b.png", "rb");
    ASSERT_NE(file, nullptr);
    std::string text;
    EXPECT_TRUE(ReadTextFile(file, text));
    fs.Close(file);
    EXPECT_EQ(text, "ui-b");
    file = fs.OpenConfined("ui.old/new.txt", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("new", file), 1);
    fs.Close(file);
    EXPECT_EQ(TempDir::Read(dir / "media/ui.old/new.txt"), "new");
    EXPECT_EQ(OpenBelowRoot(dir / "media", "ui.old/../c.png", "rb"), nullptr);
    EXPECT_EQ(OpenBelowRoot(dir / "media", "ui.old/b.png", "q"), nullptr);
}

// A documents root given with a trailing "/" still holds its files: they
// open there, not as the resource file of the same name.
TEST_F(IosFileSystemTest, ADocumentsRootWithATrailingSlashHoldsItsFiles)
{
    TempDir dir;
    const std::string profile = dir.Write("docs/user_profile.xml", "documents");
    dir.Write("media/user_profile.xml", "resource");
    dir.Write("docsx/user_profile.xml", "elsewhere");
    for (const bool resolveRelative : { false, true }) {
        for (const std::string& root : { dir / "docs/", dir / "docs//", dir / "docs" }) {
            SCOPED_TRACE(root);
            Install(root, dir / "media", resolveRelative);
            EXPECT_EQ(fs.ResolvePath(profile), profile);
            FILE* file = fs.Open(profile, "rb");
            ASSERT_NE(file, nullptr);
            std::string text;
            EXPECT_TRUE(ReadTextFile(file, text));
            fs.Close(file);
            EXPECT_EQ(text, "documents");
            EXPECT_TRUE(fs.IsInDocuments(profile));
            EXPECT_FALSE(fs.IsInDocuments(dir / "docsx/user_profile.xml")) << "a longer name is another folder";
        }
    }
}

TEST(StdioFileSystem, OutsideInputStaysInsideTheWorkingDirectory)
{
    IFileSystem* fs = GetFileSystem();
    struct Case {
        std::string path;
        bool allowed;
    };
    const Case cases[] = {
        { "media/ui/a.png", true }, { "a/../b.png", true }, { "../b.png", false },
        { "a/../../b.png", false }, { "/etc/passwd", false }, { "./", false },
    };
    for (const Case& c : cases) {
        std::string real;
        EXPECT_EQ(fs->ResolveConfined(c.path, real), c.allowed) << c.path;
    }
}

TEST(StdioFileSystem, LinksOutOfTheWorkingDirectoryAreRefused)
{
    TempDir dir;
    dir.Write("work/ui/b.png", "ui-b");
    dir.Write("secret.txt", "secret");
    std::filesystem::create_directory_symlink("..", dir / "work/up");
    std::filesystem::create_symlink("ui/b.png", dir / "work/ok.png");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir / "work");

    IFileSystem* fs = GetFileSystem();
    std::string real;
    EXPECT_FALSE(fs->ResolveConfined("up/secret.txt", real));
    EXPECT_TRUE(fs->ResolveConfined("ok.png", real));
    EXPECT_EQ(real, "ui/b.png");
    std::filesystem::current_path(previous);
}

TEST_F(IosFileSystemTest, NestedPushPopRestoresInReverseAndFreesTheLock)
{
    Install("", "/app/media/");
    fs.ChangeDir("/app/media/ui/");

    auto lockIsFree = [] {
        bool free = false;
        std::thread other([&] {
            free = pthread_mutex_trylock(&DirectoryLock()->mutex) == 0;
            if (free)
                pthread_mutex_unlock(&DirectoryLock()->mutex);
        });
        other.join();
        return free;
    };

    PushDirectory();
    EXPECT_EQ(ChangeToFileDirectory("dlg/x.xml"), "x.xml");
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/dlg/");
    PushDirectory();
    EXPECT_EQ(ChangeToFileDirectory("../img/y.png"), "y.png");
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/img/");
    EXPECT_FALSE(lockIsFree()) << "held from push to pop";

    PopDirectory();
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/dlg/");
    EXPECT_FALSE(lockIsFree());
    PopDirectory();
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/");
    EXPECT_TRUE(lockIsFree());

    ChangeToFileDirectory("z.png"); // empty directory part: no change
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/");
    PopDirectory(); // nothing saved on this thread
    EXPECT_EQ(GetCurrentDir(), "/app/media/ui/");
}

TEST(Clock, TickNeverDecreases)
{
    uint64_t last = GetTickMs();
    for (int i = 0; i < 100000; ++i) {
        uint64_t now = GetTickMs();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(FileRewrite, ReplacesWholeOrNotAtAll)
{
    TempDir dir;
    std::string path = dir.Write("table.txt", "old contents");
    auto leftovers = [&] {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            files += entry.path().filename() != "table.txt";
        return files;
    };

    EXPECT_TRUE(RewriteTextFile(path, "new \xC3\xA9", false));
    EXPECT_EQ(TempDir::Read(path), "new \xC3\xA9");

    struct Failure {
        const char* what;
        std::function<bool(FILE*)> write;
    };
    const Failure failures[] = {
        { "writer gives up half way",
          [](FILE* file) { return std::fputs("half", file) >= 0 && false; } },
        { "malformed text", [](FILE* file) { return WriteTextFile(file, "bad \x80", false); } },
        { "nothing written, failure", [](FILE*) { return false; } },
    };
    for (const Failure& f : failures) {
        EXPECT_FALSE(RewriteFile(path, f.write)) << f.what;
        EXPECT_EQ(TempDir::Read(path), "new \xC3\xA9") << f.what;
        EXPECT_EQ(leftovers(), 0) << f.what;
    }

    EXPECT_FALSE(RewriteTextFile(dir / "missing/table.txt", "x", false));
    EXPECT_TRUE(RewriteTextFile(dir / "fresh.txt", "x", true));
    EXPECT_EQ(TempDir::Read(dir / "fresh.txt"), "\xEF\xBB\xBFx");
}

TEST_F(IosFileSystemTest, RewriteResolvesLikeOpen)
{
    TempDir dir;
    dir.Write("media/ui/.keep", "");
    Install(dir / "docs", dir / "media");
    fs.ChangeDir("ui");
    EXPECT_TRUE(RewriteTextFile("layout.xml", "<a/>", false));
    EXPECT_EQ(TempDir::Read(dir / "media/ui/layout.xml"), "<a/>");
}

} // namespace
