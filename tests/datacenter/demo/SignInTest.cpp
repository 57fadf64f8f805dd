// Sign-in against the demo member service: the two requests, their member
// states and every way sign-in fails, each followed by a sign-in that works.
#include "DemoCenter.h"

#include "net/UiRecorder.h"

namespace {

constexpr int32_t kWrongPassword = 9201;
constexpr int32_t kUnknownAccount = 9202;
constexpr int32_t kHttpServerError = 500;
// The sign-in request, for the demo's armed faults.
constexpr const char* kSignInPath = "TorvaneApi/dataTrans.do/KXM_O_01";

TEST_F(DemoCenter, SignInReachesStateTwoWithTheMemberFilled)
{
    ASSERT_TRUE(SignIn());
    const MemberInfo& member = center->memberInfo;
    EXPECT_EQ(member.account, kAccount);
    EXPECT_EQ(member.memberId, "100001");
    EXPECT_FALSE(member.memberToken.empty());
    EXPECT_EQ(member.nickname, "示範會員");
    EXPECT_EQ(member.email, "demo@example.invalid");
    EXPECT_EQ(member.push_status, 1);
    EXPECT_EQ(center->memberState, GameCenter::SignInComplete);
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    // Success posts no sign-in message; the busy indicator went on and off
    // for each of the two requests.
    EXPECT_EQ(Count(GameCenter::kSignInMessage), 0u);
    std::vector<int64_t> busy;
    for (const Seen& s : Messages())
        if (s.id == UIMessageId::Busy)
            busy.push_back(s.p1);
    EXPECT_EQ(busy, (std::vector<int64_t> { 1, 0, 1, 0 }));
}

TEST_F(DemoCenter, EmptyAccountOrPasswordSendsNothing)
{
    EXPECT_FALSE(center->Login(kAccount, "", "demo"));
    EXPECT_FALSE(center->Login("", kPassword, "demo"));
    EXPECT_EQ(connection->InFlightCount(), 0u);
    Deliver();
    EXPECT_TRUE(Messages().empty());
}

// Each failure ends in message 76 with its code to every manager, leaves the
// member signed out, and the next sign-in works.
TEST_F(DemoCenter, FailedSignInsReportTheirCodeAndTheMemberCanTryAgain)
{
    struct Case {
        const char* what;
        std::string account;
        std::string password;
        const char* fault; // armed for the sign-in, or null
        bool offline;
        int32_t code;
    };
    const Case cases[] = {
        { "wrong password", kAccount, "demo9999", nullptr, false, kWrongPassword },
        { "unknown account", "0987654321", kPassword, nullptr, false, kUnknownAccount },
        { "server error", kAccount, kPassword, "status500", false, kHttpServerError },
        { "server notice", kAccount, kPassword, "notice", false, GameCenter::ResultNotice },
        { "truncated reply", kAccount, kPassword, "truncated", false, GameCenter::ResultUnreadable },
        { "garbled reply", kAccount, kPassword, "garbled", false, GameCenter::ResultUnreadable },
        // A failed transfer while the network is down reads as offline.
        { "offline", kAccount, kPassword, "status500", true, GameCenter::ResultOffline },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) {
            ASSERT_TRUE(ArmFault(kSignInPath, c.fault));
        }
        UiRecorder other; // a second window: failures reach every manager
        ClearMessages();
        GameCenter::Platform().isNetworkReachable = [offline = c.offline] { return !offline; };
        ASSERT_TRUE(center->Login(c.account, c.password, "demo"));
        ASSERT_TRUE(PumpUntilMessage(GameCenter::kSignInMessage));
        EXPECT_EQ(Find(GameCenter::kSignInMessage)->p1, c.code);
        EXPECT_EQ(Find(GameCenter::kSignInMessage)->p2, 0);
        EXPECT_EQ(center->memberState, GameCenter::SignedOut);
        EXPECT_TRUE(center->memberInfo.memberToken.empty());
        std::vector<UiRecorder::Seen> elsewhere = other.Take();
        bool reached = false;
        for (const auto& s : elsewhere)
            reached = reached || (s.id == GameCenter::kSignInMessage && s.p1 == c.code);
        EXPECT_TRUE(reached);
        if (c.code == GameCenter::ResultNotice) {
            const Seen* notice = Find(UIMessageId::ServerNotice);
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->text, "服務公告。");
        } else {
            EXPECT_EQ(Find(UIMessageId::ServerNotice), nullptr);
        }
        GameCenter::Platform().isNetworkReachable = [] { return true; };
    }
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(center->memberInfo.account, kAccount);
}

TEST_F(DemoCenter, NothingListeningIsAFailedTransfer)
{
    // A port where nothing answers (the demo's, plus one, is not promised
    // free): the connection is refused without an HTTP status.
    GameCenter::Platform().isNetworkReachable = [] { return true; };
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:9/TorvaneApi/dataTrans.do", false, false);
    int code = -1;
    bool parsed = true;
    center->SetReplyHandler(request.Get(), [&](GameCenter& c, HTTPRequest* reply) {
        DataNode tree;
        parsed = c.ParseEncryptedReply(reply, tree, code);
    });
    ASSERT_TRUE(center->SendRequest(request.Get(), false));
    ASSERT_TRUE(PumpUntil([&] { return code != -1; }));
    EXPECT_FALSE(parsed);
    EXPECT_EQ(code, GameCenter::ResultTransferFailed);
}

TEST_F(DemoCenter, MemberInformationWithAnExpiredTokenKeepsStateOne)
{
    center->memberInfo.memberToken = "expired";
    center->memberState = GameCenter::SignedIn;
    ASSERT_TRUE(center->RequestMemberInfo(""));
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kSignInMessage));
    EXPECT_EQ(Find(GameCenter::kSignInMessage)->p1, 9205);
    EXPECT_EQ(center->memberState, GameCenter::SignedIn);
}

} // namespace
