/*
 * Runs UpdateDownloader against a connection that sends nothing: CapturingConnection keeps the
 * requests it accepted, and a test answers the newest one through Reply or Fail. Files are written
 * to a temporary folder and the reported events are read back from UiRecorder. A test queues names
 * with Add and calls StartNext once; finishing one request makes the downloader start the next
 * from inside that same call, so a second Reply already answers the second file.
 */
#include "UiRecorder.h"
#include "net/HTTPConnection.h"
#include "net/UpdateDownloader.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Ids = std::vector<int32_t>;

// Lists requests like the real connection; the test plays the network.
class CapturingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        // A request the base class refuses is not recorded, so back() is the newest accepted one.
        // The reference also keeps a request readable after the downloader has dropped it.
        started.emplace_back(request); // one more holder of a live request
        return true;
    }
    void Reply(const std::string& bytes, int64_t expected = -1)
    {
        // Fetched once up front, because Finish can append the next request to the list and back()
        // would then name that one. The bytes must be set before Finish, which is when the
        // downloader saves them.
        HTTPRequest* request = started.back().Get();
        DownloadProgress(request, static_cast<int64_t>(bytes.size()), expected);
        SetReplyData(request, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        Finish(request, HTTPRequest::Done, 200);
    }
    void Fail(int code) { Finish(started.back().Get(), HTTPRequest::Failed, code); }
    std::vector<RefPtr<HTTPRequest>> started;
};

class UpdateDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        downloader.SetDownloadBase("https://files.test/files/");
        downloader.SetDownloadRoot(dir.Path());
        // SetSender takes the documents folder; keep the test folder.
        downloader.SetSender(&network);
        downloader.SetDownloadRoot(dir.Path());
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir / name); }

    // Members are destroyed in reverse order: the downloader goes before the connection it points
    // to, and the folder goes last.
    TempDir dir;
    UiRecorder ui;
    CapturingConnection network;
    UpdateDownloader downloader;
};

TEST_F(UpdateDownloaderTest, QueuesEachNameOnceAndIdlesWithoutWork)
{
    downloader.StartNext();
    EXPECT_TRUE(downloader.IsIdle());
    EXPECT_TRUE(network.started.empty());
    EXPECT_EQ(downloader.Add("pkg/App.pkg", 0), 1);
    // Duplicates are judged by the last path part, so the count stays 1 and the path queued first,
    // pkg/App.pkg, is the one requested.
    EXPECT_EQ(downloader.Add("other/App.pkg", 0), 1) << "same file name";
    EXPECT_EQ(downloader.Add("App 2 (final).pkg", 0), 2);
    downloader.StartNext();
    EXPECT_FALSE(downloader.IsIdle());
    ASSERT_EQ(network.started.size(), 1u);
    EXPECT_EQ(network.started[0]->url, "https://files.test/files/pkg/App.pkg");
    EXPECT_TRUE(network.started[0]->IsRawReply());
    network.Reply("12345");
    ASSERT_EQ(network.started.size(), 2u);
    EXPECT_EQ(network.started[1]->url, "https://files.test/files/App%202%20%28final%29.pkg");
}

TEST_F(UpdateDownloaderTest, SavesEveryFileThenReportsTheFirstName)
{
    downloader.Add("a.bin", 0);
    downloader.Add("b.bin", 0);
    downloader.StartNext();
    std::string first(70000, 'a');
    // A copy that treated the reply as a C string would stop after 100 bytes.
    first[100] = '\0';
    network.Reply(first, 70000);
    network.Reply("");
    EXPECT_EQ(TempDir::Read(dir / "a.bin"), first) << "exactly the reply's bytes";
    EXPECT_TRUE(Exists("b.bin"));
    std::vector<UiRecorder::Seen> seen = ui.Take();
    // Progress and FileSaved for each of the two replies, the empty one included, then one
    // AllSaved: 2 * 2 + 1.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].id, UpdateDownloader::Progress);
    EXPECT_EQ(seen[0].p1, 70000);
    EXPECT_EQ(seen[0].p2, 70000);
    EXPECT_EQ(seen[1].id, UpdateDownloader::FileSaved);
    EXPECT_EQ(seen[4].id, UpdateDownloader::AllSaved);
    EXPECT_EQ(seen[4].text, "a.bin");

    // Stays busy with its files until a cancel.
    downloader.Add("c.bin", 0);
    downloader.StartNext();
    // c.bin is queued but not requested, since the finished batch still counts as busy.
    EXPECT_EQ(network.started.size(), 2u);
    downloader.Cancel();
    EXPECT_FALSE(Exists("a.bin"));
    EXPECT_FALSE(Exists("b.bin"));
    EXPECT_TRUE(downloader.IsIdle());
}

TEST_F(UpdateDownloaderTest, AFailureDeletesTheSavedFilesAndAFreshBatchStarts)
{
    downloader.Add("a.bin", 0);
    downloader.Add("missing.bin", 0);
    downloader.StartNext();
    network.Reply("first");
    ASSERT_TRUE(Exists("a.bin"));
    network.Fail(404);
    EXPECT_FALSE(Exists("a.bin"));
    // The single Progress belongs to a.bin; Fail reports none.
    EXPECT_EQ(ui.TakeIds(), (Ids { UpdateDownloader::Progress, UpdateDownloader::FileSaved, UpdateDownloader::BatchFailed }));
    EXPECT_TRUE(downloader.IsIdle());
    EXPECT_EQ(downloader.PendingCount(), 0u);

    downloader.Add("a.bin", 0);
    downloader.StartNext();
    // Two requests from the failed batch plus this one. The name is accepted again because the
    // failure emptied the queue.
    ASSERT_EQ(network.started.size(), 3u);
    network.Reply("again");
    EXPECT_EQ(TempDir::Read(dir / "a.bin"), "again");
}

TEST_F(UpdateDownloaderTest, StaleRequestsAreIgnored)
{
    downloader.Add("a.bin", 0);
    downloader.StartNext();
    HTTPRequest* stale = network.started.back().Get();
    downloader.Cancel();
    EXPECT_EQ(stale->status, HTTPRequest::Cancelled) << "the transfer is stopped too";
    EXPECT_EQ(ui.TakeIds(), (Ids { UpdateDownloader::BatchFailed }));

    downloader.Add("a.bin", 0);
    downloader.StartNext();
    // Same URL as the running request but another object, so matching by URL would wrongly accept
    // it.
    auto replaced = MakeRef<HTTPRequest>("https://files.test/files/a.bin", true, true);
    network.DownloadProgress(replaced.Get(), 1, 2);
    network.Finish(replaced.Get(), HTTPRequest::Failed, 500);
    EXPECT_TRUE(ui.TakeIds().empty()) << "progress and completion of another request change nothing";
    EXPECT_FALSE(downloader.IsIdle());
}

TEST_F(UpdateDownloaderTest, NamesStayInTheDownloadFolder)
{
    struct Case {
        const char* name;
        bool kept;
    } cases[] = { { "App.pkg", true }, { "..", false }, { ".", false }, { "", false }, { "a:b", false },
                  { "a\\b", false }, { "a/b", false } };
    // An empty result means the name was refused. "a/b" is refused here, while Add takes paths
    // because the folders are cut off before the local name is formed.
    for (const Case& c : cases)
        EXPECT_EQ(downloader.LocalPath(c.name).empty(), !c.kept) << c.name;

    // A server path with folders still lands flat in the folder.
    downloader.Add("../../etc/x.bin", 0);
    downloader.StartNext();
    network.Reply("x");
    EXPECT_TRUE(Exists("x.bin"));
}

} // namespace
