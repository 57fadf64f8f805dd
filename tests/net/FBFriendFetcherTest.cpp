#include "UiRecorder.h"
#include "engine/documents/DataNode.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "net/FBFriendFetcher.h"
#include "net/HTTPConnection.h"
#include "support/JsonFlood.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<int32_t>;

class CapturingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        started.emplace_back(request); // one more holder of a live request
        return true;
    }
    // Ends the newest request with a JSON reply (or a failure).
    void Reply(const std::string& json, int status = HTTPRequest::Done)
    {
        HTTPRequest* request = started.back().Get();
        SetReplyData(request, reinterpret_cast<const uint8_t*>(json.data()), json.size());
        Finish(request, status, status == HTTPRequest::Done ? 200 : 500);
    }
    std::vector<RefPtr<HTTPRequest>> started;
};

const char kProfile[] = "<facebook><me><id>7</id><name>Lin</name><email>lin@mail.test</email>"
                        "<cached_pic_url>https://pic.test/7.jpg</cached_pic_url></me>"
                        "<friends><friend><id>8</id><name>Wu</name></friend><x><id>9</id></x></friends>"
                        "<access_token>old-token</access_token></facebook>";

class FBFriendFetcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceSettings::Load(dir / "absent.xml");
        iosFileSystem::Init(dir.Path(), dir.Path() + "/media/", false);
        FBFriendFetcher::SetConnection(&network);
    }
    void TearDown() override
    {
        FBFriendFetcher::Destroy();
        FBFriendFetcher::SetConnection(nullptr);
        ResetFileSystem();
    }
    FBFriendFetcherImp* Fetcher() { return static_cast<FBFriendFetcherImp*>(FBFriendFetcher::Get("")); }

    TempDir dir;
    UiRecorder ui;
    CapturingConnection network;
};

TEST_F(FBFriendFetcherTest, GetKeepsOneFetcherOfTheAskedKind)
{
    dir.Write("fb_profile.xml", kProfile);
    FBFriendFetcher* facebook = FBFriendFetcher::Get("");
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(facebook->GetKind(), "facebook");
    EXPECT_EQ(FBFriendFetcher::Get("facebook"), facebook);
    FBFriendFetcher* google = FBFriendFetcher::Get("google");
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->GetKind(), "google");
    EXPECT_EQ(google->User().id, "7") << "loads the same profile file";
    EXPECT_EQ(FBFriendFetcher::Get("myspace"), nullptr);
    EXPECT_EQ(FBFriendFetcher::Current(), nullptr);
}

TEST_F(FBFriendFetcherTest, LoadsTheProfileButHandsOutNoTokenBeforeSignIn)
{
    dir.Write("fb_profile.xml", kProfile);
    FBFriendFetcherImp* fetcher = Fetcher();
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignedOut);
    EXPECT_EQ(fetcher->User().name, "Lin");
    EXPECT_EQ(fetcher->User().pictureUrl, "https://pic.test/7.jpg");
    ASSERT_EQ(fetcher->FriendCount(), 2u) << "every child of friends, whatever its name";
    EXPECT_EQ(fetcher->GetFriend(1)->id, "9");
    std::string token = "unchanged";
    EXPECT_FALSE(fetcher->GetAccessToken(token));
    EXPECT_EQ(token, "unchanged");

    // Saved again, the token stays out of the file.
    ASSERT_TRUE(fetcher->Save());
    std::string saved = TempDir::Read(dir / "fb_profile.xml");
    EXPECT_EQ(saved.find("old-token"), std::string::npos);
    EXPECT_NE(saved.find("lin@mail.test"), std::string::npos);
}

TEST_F(FBFriendFetcherTest, ATokenFetchesTheProfileWithTheTokenInAHeader)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    fetcher->ReceiveToken("tok");
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::TokenReceived);
    ASSERT_EQ(network.started.size(), 1u);
    HTTPRequest* query = network.started[0].Get();
    EXPECT_EQ(HttpUrlRequest::From(*query).url, std::string(GetGraphApiBase()) + "me?fields=id%2Cname%2Cpicture");
    EXPECT_EQ(query->headerText, "Authorization:Bearer tok");
    EXPECT_TRUE(fetcher->IsFetchingMe());
    fetcher->FetchMe();
    EXPECT_EQ(network.started.size(), 1u) << "one profile query at a time";

    network.Reply(R"({"id":"42","name":"Mei","birthday":"01/02","picture":{"data":{"url":"https://p/42"}}})");
    EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignedIn);
    EXPECT_EQ(fetcher->User().pictureUrl, "https://p/42");
    std::string token;
    ASSERT_TRUE(fetcher->GetAccessToken(token));
    EXPECT_EQ(token, "tok");
    std::vector<UiRecorder::Seen> seen = ui.Take();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, FBFriendFetcher::StateChanged);
    EXPECT_EQ(seen[0].p1, 1);
    EXPECT_EQ(seen[1].p1, 2);
    EXPECT_EQ(seen[2].id, FBFriendFetcher::ProfileFetched);
    EXPECT_EQ(seen[2].p1, 1);

    fetcher->User().email = "kept@mail.test";
    fetcher->SignOut();
    EXPECT_TRUE(fetcher->User().id.empty());
    EXPECT_TRUE(fetcher->User().name.empty());
    EXPECT_EQ(fetcher->User().email, "kept@mail.test");
    EXPECT_EQ(fetcher->User().birthday, "01/02");
    EXPECT_FALSE(fetcher->GetAccessToken(token));
}

// A token goes into a header line: one that could end it is refused, from the
// page and from an older profile file alike.
TEST_F(FBFriendFetcherTest, ATokenThatWouldEndItsHeaderLineIsRefused)
{
    dir.Write("fb_profile.xml", "<facebook><me><id>7</id></me><access_token>old\r\nHost: x</access_token></facebook>");
    FBFriendFetcherImp* fetcher = Fetcher();
    fetcher->FetchMe();
    ASSERT_EQ(network.started.size(), 1u);
    EXPECT_TRUE(network.started[0]->headerText.empty()) << "the file's token is dropped";
    network.Reply("{}", HTTPRequest::Failed);
    ui.Take();

    for (const char* token : { "tok\r\nHost: evil.example", "tok\nX:1", "tok\x7f" }) {
        fetcher->ReceiveToken(token);
        EXPECT_EQ(fetcher->GetState(), FBFriendFetcher::SignInFailed) << token;
        EXPECT_EQ(network.started.size(), 1u) << "nothing sent";
        std::vector<UiRecorder::Seen> seen = ui.Take();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].id, FBFriendFetcher::StateChanged);
        EXPECT_EQ(seen[0].p1, FBFriendFetcher::SignInFailed);
    }
}

TEST_F(FBFriendFetcherTest, ProfileRepliesDecideTheSignIn)
{
    struct Case {
        const char* profileFile;
        const char* reply;
        int status;
        int state;
        int ok;
    } cases[] = {
        { nullptr, R"({"id":"1","name":"A"})", HTTPRequest::Done, FBFriendFetcher::SignedIn, 1 },
        { kProfile, R"({"id":"1"})", HTTPRequest::Done, FBFriendFetcher::SignedIn, 1 },
        { nullptr, R"({"id":"1"})", HTTPRequest::Done, FBFriendFetcher::SignInFailed, 0 },
        { nullptr, R"({"id":"1","name":"A"})", HTTPRequest::Failed, FBFriendFetcher::SignInFailed, 0 },
        { nullptr, "{\"id\":\"1\",\"name\":\"\xFF\"}", HTTPRequest::Done, FBFriendFetcher::SignInFailed, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        FBFriendFetcher::Destroy();
        std::remove((dir / "fb_profile.xml").c_str());
        if (c.profileFile)
            dir.Write("fb_profile.xml", c.profileFile);
        FBFriendFetcherImp* fetcher = Fetcher();
        fetcher->ReceiveToken("tok");
        network.Reply(c.reply, c.status);
        EXPECT_EQ(fetcher->GetState(), c.state);
        std::vector<UiRecorder::Seen> seen = ui.Take();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().id, FBFriendFetcher::ProfileFetched);
        EXPECT_EQ(seen.back().p1, c.ok);
    }
}

TEST_F(FBFriendFetcherTest, FriendsArriveInPagesAndUpdateKnownUsers)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    fetcher->ReceiveToken("tok");
    network.Reply(R"({"id":"1","name":"Me"})");
    ui.Take();
    fetcher->FetchFriends();
    std::string next = std::string(GetGraphApiBase()) + "me/friends?after=X1";
    network.Reply(R"({"data":[{"id":"1","name":"Me Again"},{"id":"2","name":"Two"},{"id":"","name":"skip"}],)"
                  R"("paging":{"next":")" + next + R"("}})");
    EXPECT_TRUE(ui.TakeIds().empty()) << "no 38 before the last page";
    ASSERT_EQ(network.started.size(), 3u);
    EXPECT_EQ(network.started.back()->url, next) << "the next page unchanged";
    network.Reply(R"({"data":[{"id":"2","name":"Two B"},{"id":"3","name":"Three"}]})");
    EXPECT_EQ(ui.TakeIds(), (Ids { FBFriendFetcher::FriendsComplete }));
    EXPECT_EQ(fetcher->User().name, "Me Again");
    ASSERT_EQ(fetcher->FriendCount(), 2u);
    EXPECT_EQ(fetcher->GetFriend(0)->name, "Two B");
    EXPECT_TRUE(fetcher->AreFriendsComplete());

    // A next page elsewhere would carry our token there: not followed.
    fetcher->FetchFriends();
    network.Reply(R"({"data":[],"paging":{"next":"https://elsewhere.test/steal"}})");
    EXPECT_EQ(network.started.back()->url.find("elsewhere"), std::string::npos);
}

// A page with every friend an account may have is read whole; a page that
// floods empty arrays (16 MiB, 5.6 million nodes) is refused and leaves the
// friends as they were.
TEST_F(FBFriendFetcherTest, AFullFriendsPageIsReadAndAFloodIsRefused)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    fetcher->ReceiveToken("tok");
    network.Reply(R"({"id":"1","name":"Me"})");
    fetcher->FetchFriends();
    std::string page = R"({"data":[)";
    for (int i = 0; i < 5000; ++i)
        page += std::string(i ? "," : "") + R"({"id":")" + std::to_string(100 + i) + R"(","name":"F)"
                + std::to_string(i) + R"(","picture":{"data":{"height":50,"is_silhouette":false,"url":"https://p/)" + std::to_string(i)
                + R"(","width":50}}})";
    network.Reply(page + "]}");
    ASSERT_EQ(fetcher->FriendCount(), 5000u);
    EXPECT_EQ(fetcher->GetFriend(4999)->name, "F4999");

    fetcher->FetchFriends();
    network.Reply(R"({"data":[{"id":"100","name":"Renamed"})" + JsonFlood() + "]}");
    EXPECT_EQ(fetcher->FriendCount(), 5000u);
    EXPECT_EQ(fetcher->GetFriend(0)->name, "F0");
}

TEST_F(FBFriendFetcherTest, PostsSendToOnlyForARecipient)
{
    FBFriendFetcherImp* fetcher = Fetcher();
    FBFriendFetcher::Post post { "n", "l", "p", "c", "d" };
    ASSERT_TRUE(fetcher->PostToFeed(post, ""));
    std::string body(network.started.back()->GetBody().begin(), network.started.back()->GetBody().end());
    EXPECT_EQ(body, "link=l&picture=p&name=n&caption=c&description=d");
    ASSERT_TRUE(fetcher->PostToFeed(post, "9"));
    std::string value;
    EXPECT_TRUE(network.started.back()->GetField("to", value));
    EXPECT_EQ(value, "9");
}

} // namespace
