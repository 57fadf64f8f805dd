// Account, media, research and watch-list requests against the demo service.
#include "DemoCenter.h"

#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/StockGroup.h"
#include "net/HTTPRequest.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

// The code for a reply that came back but could not be read. The fault loops below expect it for
// empty, truncated and garbled bodies, while an HTTP error is reported as its own status, 500.
constexpr int32_t kUnreadable = GameCenter::ResultUnreadable;
// Result codes of the demo member service.
constexpr int32_t kWrongPassword = 9201;
// Returned when a password reset names a number that nobody registered.
constexpr int32_t kUnknownAccount = 9202;
// Returned when an uploaded watch list does not parse as a pool.
constexpr int32_t kBadRequest = 9203;
// Returned by the sign-up when the SMS code does not match the mobile number.
constexpr int32_t kWrongCode = 9206;
constexpr int32_t kAlreadyRegistered = 9208;

// A mobile number no other run of this program has registered.
std::string FreshMobile()
{
    // Gives each call within one process its own last three digits. With process id 123456 and the
    // counter at 7, the number is "09" + "23456" + "007" = "0923456007".
    static std::atomic<int> counter { 0 };
    // The two remainders hold the fields to five and three digits, so the text is ten characters
    // and its terminator, which fits.
    char text[16];
    std::snprintf(text, sizeof text, "09%05d%03d", static_cast<int>(getpid() % 100000), counter++ % 1000);
    return text;
}

// Fixture for the member requests. Its helpers reduce a request and its reply to one result code,
// so a test can state the expected code on the line that sends. Faults are armed per transaction
// id and hit the next reply to that id, so QueueFault has to come right before the request it is
// meant for.
class MemberContent : public DemoCenter {
protected:
    // Makes the demo's next reply to `txid` fail as `kind` says.
    void QueueFault(const char* txid, const char* kind)
    {
        // ASSERT_TRUE leaves only this helper, not the calling test, so the kind is printed to
        // show which fault could not be armed.
        ASSERT_TRUE(ArmFault(std::string("TorvaneApi/dataTrans.do/") + txid, kind)) << kind;
    }

    // Sends through `send`, then waits for message `id`; its result code.
    int64_t Answer(int32_t id, const std::function<bool()>& send) { return Ask(send, id); }

    // A new member, signed in through the sign-up reply.
    std::string RegisterAndSignIn(const std::string& password, const std::string& name = std::string())
    {
        // The mobile number serves as account and as phone number. The demo's SMS code is the
        // number's last six digits, so substr(4) of "0923456007" gives the matching code "456007".
        // The checks are EXPECT because ASSERT needs a function that returns void, and this one
        // returns the number.
        const std::string mobile = FreshMobile();
        EXPECT_EQ(Answer(GameCenter::kSmsCodeMessage, [&] { return center->RequestSmsCode(mobile, 1, "t"); }), 0);
        EXPECT_EQ(Answer(GameCenter::kRegisterMessage, [&] {
            return center->Register(mobile, mobile, password, password, mobile.substr(4), "t", name);
        }), 0);
        // The sign-up's message comes before the member is signed in, so the helper waits for the
        // state itself. A caller that went on earlier could read member data that is not filled in
        // yet.
        EXPECT_TRUE(PumpUntil([&] { return center->memberState == GameCenter::SignInComplete; }));
        return mobile;
    }

    // Looks the category up afresh on each call, so the count belongs to the list as it is now,
    // even after the categories were replaced. An unknown category counts as 0, the same as one
    // with nothing loaded.
    size_t MediaCount(const char* categoryId)
    {
        RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.FindByName(categoryId);
        return category ? category->media.Count() : 0;
    }
};

// Walks a sign-up from the account check to the signed-in member, with a refused code on the way.
TEST_F(MemberContent, SignUpSignsTheNewMemberInWithItsOwnName)
{
    EXPECT_EQ(Answer(GameCenter::kCheckAccountMessage, [&] { return center->CheckAccount(kAccount, "t"); }),
              kAlreadyRegistered);
    const std::string mobile = FreshMobile();
    EXPECT_EQ(Answer(GameCenter::kCheckAccountMessage, [&] { return center->CheckAccount(mobile, "t"); }), 0);
    EXPECT_EQ(Answer(GameCenter::kSmsCodeMessage, [&] { return center->RequestSmsCode(mobile, 1, "t"); }), 0);

    // A wrong code: no sign-in follows.
    EXPECT_EQ(Answer(GameCenter::kRegisterMessage, [&] {
        return center->Register(mobile, mobile, "abc12345", "abc12345", "000000", "t", "王小明");
    }), kWrongCode);
    // Waits until nothing is pending, so a sign-in wrongly started by the refused sign-up would
    // have had time to change the state checked next.
    EXPECT_TRUE(PumpUntilIdle());
    EXPECT_EQ(center->memberState, GameCenter::SignedOut);

    // The same number and its real code still work after the refusal, without asking for another
    // SMS code.
    EXPECT_EQ(Answer(GameCenter::kRegisterMessage, [&] {
        return center->Register(mobile, mobile, "abc12345", "abc12345", mobile.substr(4), "t", "王小明");
    }), 0);
    ASSERT_TRUE(PumpUntil([&] { return center->memberState == GameCenter::SignInComplete; }));
    EXPECT_EQ(center->memberInfo.account, mobile);
    EXPECT_EQ(center->memberInfo.nickname, "王小明");
}

// The helper's name parameter defaults to an empty string, which is passed on to Register; the
// member must then carry the default name.
TEST_F(MemberContent, SignUpWithoutANameSendsTheDefault)
{
    RegisterAndSignIn("abc12345");
    EXPECT_EQ(center->memberInfo.nickname, GameCenter::kDefaultMemberName);
}

TEST_F(MemberContent, ChangedPasswordIsTheOneThatSignsIn)
{
    const std::string mobile = RegisterAndSignIn("abc12345");
    EXPECT_EQ(Answer(GameCenter::kChangePasswordMessage, [&] { return center->ChangePassword("xyz98765", "xyz98765", "t"); }), 0);
    // The old password must fail on the server. Only the result code matters here, since the
    // member is still signed in from the registration.
    EXPECT_EQ(Answer(GameCenter::kSignInMessage, [&] { return center->Login(mobile, "abc12345", "t"); }), kWrongPassword);
    center->memberState = GameCenter::SignedOut; // so SignIn waits for this sign-in
    EXPECT_TRUE(SignIn(mobile, "xyz98765"));
    EXPECT_EQ(Answer(GameCenter::kResetPasswordMessage, [&] { return center->ResetPassword(mobile, "t"); }), 0);
    EXPECT_EQ(Answer(GameCenter::kResetPasswordMessage, [&] { return center->ResetPassword("0900000000", "t"); }),
              kUnknownAccount);
}

TEST_F(MemberContent, VersionCheckAndUpdateList)
{
    // Answer yields only one code, and this reply carries two values, so the message is looked up
    // by hand. Clearing first keeps Find from returning an older one.
    ClearMessages();
    ASSERT_TRUE(center->CheckVersion("t"));
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kVersionMessage));
    EXPECT_EQ(Find(GameCenter::kVersionMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kVersionMessage)->p2, 0); // the demo's versions are older than this build
    EXPECT_EQ(center->submitVersion, "1.0.0");

    EXPECT_EQ(Answer(GameCenter::kUpdateListMessage, [&] { return center->RequestUpdateList(); }), 0);
    // The list is kept as text, and only the start of a JSON array of objects is checked. On an
    // empty text, substr(0, 2) gives an empty string, so the check fails without throwing.
    EXPECT_EQ(center->updateListText.substr(0, 2), "[{");
}

TEST_F(MemberContent, MediaPagesAccumulateAndFailuresKeepThem)
{
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Answer(GameCenter::kMediaCategoriesMessage, [&] { return center->RequestMediaCategories("t", false); }), 0);
    ASSERT_EQ(center->mediaCategories.Count(), 4u);
    EXPECT_EQ(center->mediaCategories.At(0)->name, "盤前早報");
    EXPECT_FALSE(center->mediaCategories.At(2)->commonFlag);

    EXPECT_FALSE(center->RequestMediaList("99", 1, 20, "", "t", false)); // no such category
    // The category holds 45 items. At 20 a page that makes 3 pages: 20, 20 and 5.
    EXPECT_EQ(Answer(GameCenter::kMediaListMessage, [&] { return center->RequestMediaList("12", 1, 20, "", "t", true); }), 0);
    RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.FindByName("12");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->totalPage, 3);
    EXPECT_EQ(category->page, 1);
    ASSERT_EQ(category->media.Count(), 20u);
    RefPtr<GameCenter::InformationView> first = category->media.At(0);
    EXPECT_EQ(first->id, "12000");
    EXPECT_EQ(first->categoryId, "12");
    EXPECT_EQ(first->stocks, "2330");
    EXPECT_EQ(first->images[0], Origin() + "/TorvaneApi/img/2330.png");
    EXPECT_EQ(first->page, 1);

    // Loaded already: answered at once, nothing sent.
    ClearMessages();
    // False here means that no request went out, not that the call failed: the message still
    // arrives with result 0 once Deliver runs.
    EXPECT_FALSE(center->RequestMediaList("12", 1, 20, "", "t", false));
    Deliver();
    ASSERT_TRUE(Find(GameCenter::kMediaListMessage));
    EXPECT_EQ(Find(GameCenter::kMediaListMessage)->p1, 0);

    EXPECT_EQ(Answer(GameCenter::kMediaListMessage, [&] { return center->RequestMediaList("12", 2, 20, "", "t", false); }), 0);
    EXPECT_EQ(MediaCount("12"), 40u);
    // The same page once more: its items are updated, not added again.
    category->page = 1;
    // With the page set back to 1, page 2 counts as not loaded and is really requested again. Left
    // at 2, the call could be answered from memory, as page 1 was above, and would not test the
    // merge.
    EXPECT_EQ(Answer(GameCenter::kMediaListMessage, [&] { return center->RequestMediaList("12", 2, 20, "", "t", false); }), 0);
    EXPECT_EQ(MediaCount("12"), 40u);
    EXPECT_EQ(category->page, 2);

    // No failed reply may change the items or the page number. If the page moved on to 3, the good
    // request after the loop could be taken as already loaded and the last items would be missing.
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        QueueFault("KXM_O_12", fault);
        const int64_t code = Answer(GameCenter::kMediaListMessage, [&] { return center->RequestMediaList("12", 3, 20, "", "t", false); });
        EXPECT_EQ(code, std::string(fault) == "status500" ? 500 : kUnreadable) << fault;
        EXPECT_EQ(MediaCount("12"), 40u) << fault;
        EXPECT_EQ(category->page, 2) << fault;
    }
    EXPECT_EQ(Answer(GameCenter::kMediaListMessage, [&] { return center->RequestMediaList("12", 3, 20, "", "t", false); }), 0);
    // The last page is short: 40 + 5 = 45.
    EXPECT_EQ(MediaCount("12"), 45u);

    // New categories: the loaded items go with the old ones.
    EXPECT_EQ(Answer(GameCenter::kMediaCategoriesMessage, [&] { return center->RequestMediaCategories("t", false); }), 0);
    // Counted through a new lookup, because the local category pointer still refers to the object
    // from the old list and would show its old items.
    EXPECT_EQ(MediaCount("12"), 0u);
    QueueFault("KXM_O_16", "truncated");
    EXPECT_EQ(Answer(GameCenter::kMediaCategoriesMessage, [&] { return center->RequestMediaCategories("t", false); }),
              kUnreadable);
    // An unreadable category list must not empty the one already held.
    EXPECT_EQ(center->mediaCategories.Count(), 4u);
}

// Follows one list through two sources: five notes from the course group, then pages of 20 placed
// behind them. The counts and positions below depend on that order.
TEST_F(MemberContent, ResearchPagesDoNotRepeat)
{
    ASSERT_TRUE(SignIn());
    EXPECT_FALSE(center->RequestDailyResearchPage(1, 20, "", "t", false)); // no course group yet
    ASSERT_TRUE(center->RequestGroupCourses("t", false));
    // A successful course group reply posts no message, as the count of 0 below confirms, so the
    // wait is on the stored id.
    ASSERT_TRUE(PumpUntil([&] { return !center->groupCourseId.empty(); }));
    EXPECT_EQ(center->groupCourseId, "GC2024");
    EXPECT_EQ(Count(GameCenter::kGroupCoursesMessage), 0u);

    EXPECT_EQ(Answer(GameCenter::kDailyResearchMessage, [&] { return center->RequestDailyResearch("GC2024", "t", false); }), 0);
    ASSERT_EQ(center->dailyResearch.Count(), 5u);
    EXPECT_EQ(center->dailyResearch.At(0)->title, "台積電(2330) 研究筆記 1");

    // Asks for page n with an empty keyword, so all these pages belong to the same list.
    auto page = [&](int32_t n) {
        return Answer(GameCenter::kDailyResearchMessage, [&] { return center->RequestDailyResearchPage(n, 20, "", "t", false); });
    };
    EXPECT_EQ(page(1), 0);
    EXPECT_EQ(center->dailyResearch.Count(), 25u);
    // Asking for page 1 twice must leave 5 + 20 = 25 entries, not 45.
    EXPECT_EQ(page(1), 0);
    EXPECT_EQ(center->dailyResearch.Count(), 25u);
    EXPECT_EQ(page(2), 0);
    // Page 2 brings the remaining 13 notes: 5 + 20 + 13 = 38. Positions 0 to 4 hold the group's
    // notes, 5 to 24 page 1 and 25 to 37 page 2, so the last is the 33rd paged note, R0033.
    ASSERT_EQ(center->dailyResearch.Count(), 38u);
    RefPtr<GameCenter::TorvaneDaily> last = center->dailyResearch.At(37);
    EXPECT_EQ(last->id, "R0033");
    EXPECT_TRUE(last->isEnd);
    EXPECT_EQ(last->totalPage, 2);
    EXPECT_EQ(last->page, 2);
    EXPECT_FALSE(center->dailyResearch.At(5)->isEnd);
    // Page 1 again keeps page order.
    EXPECT_EQ(page(1), 0);
    // Position 5 is still the first entry of page 1 and position 37 the last of page 2, so the
    // reloaded page took its old place and was not appended at the end.
    EXPECT_EQ(center->dailyResearch.At(5)->page, 1);
    EXPECT_EQ(center->dailyResearch.At(37)->page, 2);

    QueueFault("KXM_O_77", "truncated");
    EXPECT_EQ(page(2), kUnreadable);
    EXPECT_EQ(center->dailyResearch.Count(), 38u);
    EXPECT_EQ(center->dailyResearch.Key(), ""); // the list is its keyword's (none here)
    // A typed keyword that looks like JSON travels as a text; its answer
    // starts the list again for that keyword, none of 2330's notes kept.
    EXPECT_EQ(Answer(GameCenter::kDailyResearchMessage, [&] {
        return center->RequestDailyResearchPage(3, 20, "[\"x\"],\"page\":\"1", "t", false);
    }), 0);
    // The key must equal the typed keyword character for character. Put into the request
    // unescaped, its quotes would end the text early and add a second page field.
    EXPECT_EQ(center->dailyResearch.Key(), "[\"x\"],\"page\":\"1");
    EXPECT_EQ(center->dailyResearch.Count(), 0u);

    EXPECT_EQ(Answer(GameCenter::kResearchUrlMessage, [&] { return center->RequestResearchUrl(GameCenter::kResearchNoteType, "R0003", "t", false); }), 0);
    EXPECT_EQ(center->researchUrl, Origin() + "/TorvaneApi/research/R0003");
    // Another type carries no research id (the demo refuses one).
    EXPECT_EQ(Answer(GameCenter::kResearchUrlMessage, [&] { return center->RequestResearchUrl(1, "R0003", "t", false); }), 0);
    EXPECT_EQ(center->researchUrl, Origin() + "/TorvaneApi/research/type1");
}

TEST_F(MemberContent, AMemberOutsideTheCourseGroupHasNoResearchPages)
{
    RegisterAndSignIn("abc12345");
    // An id left from before, so the test can tell a cleared id from one that was never set.
    center->groupCourseId = "GC-old";
    ClearMessages();
    ASSERT_TRUE(center->RequestGroupCourses("t", true));
    // No message announces this outcome, so the test waits for idle. Deliver then hands over
    // whatever is queued, which gives the count of 0 below its meaning.
    ASSERT_TRUE(PumpUntilIdle());
    Deliver();
    EXPECT_EQ(center->groupCourseId, "");
    EXPECT_EQ(Count(GameCenter::kGroupCoursesMessage), 0u);
    // With the id cleared, the page request is refused before anything is sent.
    EXPECT_FALSE(center->RequestDailyResearchPage(1, 20, "", "t", false));
}

TEST_F(MemberContent, FeedbackAndMobileDevice)
{
    ASSERT_TRUE(SignIn());
    // The device request takes its identifier from this platform hook, so the hook has to be set
    // before the request is sent.
    GameCenter::Platform().deviceUUID = [] { return std::string("0F2C7A9E-1111-4222-8333-944455566677"); };
    // The line break inside the text must survive being written into the request.
    EXPECT_EQ(Answer(GameCenter::kFeedbackMessage, [&] {
        return center->SendFeedback(1, "K線圖很清楚\n謝謝", "service@example.invalid", "意見", "t");
    }), 0);
    // Its own device fields: "I" and the identifier, no token.
    EXPECT_EQ(Answer(GameCenter::kMobileDeviceMessage, [&] { return center->SendMobileDevice(kAccount); }), 0);
    // Feedback with all its texts empty does reach the service, which answers with its own code,
    // 9207.
    EXPECT_EQ(Answer(GameCenter::kFeedbackMessage, [&] { return center->SendFeedback(1, "", "", "", "t"); }), 9207);
}

TEST_F(MemberContent, GroupsSurviveTheRoundTripThroughTheServer)
{
    RegisterAndSignIn("abc12345");
    // A new member starts with two groups on the server.
    EXPECT_EQ(Answer(GameCenter::kDownloadGroupsMessage, [&] { return center->DownloadWatchlistGroups("t", false); }), 0);
    ASSERT_EQ(center->watchlistGroups.Count(), 2u);
    EXPECT_EQ(center->watchlistGroups.At(0)->name, "自選股");
    EXPECT_EQ(center->watchlistGroups.At(0)->symbols, (std::vector<std::string> { "2330", "2317", "2454" }));

    // Names a pasted text would break: quotes, backslashes, a solidus, CJK.
    const std::vector<std::string> names { "他說\"好\"", "C:\\股票\\", "半導體/AI", "空" };
    {
        // Held from Clear to the last Add, so that no other holder of this mutex sees a
        // half-filled list. The inner block releases it before the groups are written out.
        RefMutexLock lock(center->watchlistGroups.mutex());
        center->watchlistGroups.Clear();
        for (size_t i = 0; i < names.size(); ++i) {
            RefPtr<GameCenter::StockGroup> group = MakeRef<GameCenter::StockGroup>();
            group->name = names[i];
            group->id = std::to_string(i + 1);
            group->sort = static_cast<int32_t>(i);
            // The first three groups get two symbols each and the fourth none, so an empty group
            // has to survive the trip as well. Group 1 gets 0050 in place of 2603, which lets the
            // last check tell it from its neighbours.
            if (i < 3)
                group->symbols = { "2330", i == 1 ? "0050" : "2603" };
            center->watchlistGroups.Add(group);
        }
    }
    const std::string pool = GameCenter::WriteStockPool(center->watchlistGroups);
    EXPECT_EQ(Answer(GameCenter::kUploadGroupsMessage, [&] { return center->UploadWatchlistGroups(pool, false, "t"); }), 0);
    // Emptied first, so that whatever is found after the download can only have come from the
    // server.
    center->watchlistGroups.Clear();
    EXPECT_EQ(Answer(GameCenter::kDownloadGroupsMessage, [&] { return center->DownloadWatchlistGroups("t", false); }), 0);
    ASSERT_EQ(center->watchlistGroups.Count(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        RefPtr<GameCenter::StockGroup> group = center->watchlistGroups.At(i);
        EXPECT_EQ(group->name, names[i]);
        EXPECT_EQ(group->id, std::to_string(i + 1));
        EXPECT_EQ(group->sort, static_cast<int32_t>(i));
        EXPECT_EQ(group->symbols.size(), i < 3 ? 2u : 0u);
    }
    // And back through the local pool reader.
    const std::string again = GameCenter::WriteStockPool(center->watchlistGroups);
    // Writing the downloaded groups must give the uploaded text exactly; a lost escape, a changed
    // order or a dropped empty group would show here.
    EXPECT_EQ(again, pool);
    center->LoadStockPool(again);
    // The count is still four, not eight: loading a pool replaces the groups and does not add to
    // them.
    ASSERT_EQ(center->watchlistGroups.Count(), names.size());
    EXPECT_EQ(center->watchlistGroups.At(0)->name, names[0]);
    EXPECT_EQ(center->watchlistGroups.At(1)->symbols, (std::vector<std::string> { "2330", "0050" }));

    // Failures keep the groups.
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        QueueFault("KXM_O_25", fault);
        const int64_t code = Answer(GameCenter::kDownloadGroupsMessage, [&] { return center->DownloadWatchlistGroups("t", false); });
        EXPECT_EQ(code, std::string(fault) == "status500" ? 500 : kUnreadable) << fault;
        EXPECT_EQ(center->watchlistGroups.Count(), names.size()) << fault;
    }
    // A text that is no pool is refused, and the server keeps its copy.
    EXPECT_EQ(Answer(GameCenter::kUploadGroupsMessage, [&] { return center->UploadWatchlistGroups("{\"pool\":[{\"name\":", false, "t"); }),
              kBadRequest);
    // A good download brings in the server's copy, so finding four groups again shows that the
    // refused text was not stored there.
    EXPECT_EQ(Answer(GameCenter::kDownloadGroupsMessage, [&] { return center->DownloadWatchlistGroups("t", false); }), 0);
    EXPECT_EQ(center->watchlistGroups.Count(), names.size());
}

TEST_F(MemberContent, EveryFamilyReportsFailuresAndKeepsWhatItHad)
{
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(center->RequestGroupCourses("t", false));
    ASSERT_TRUE(PumpUntil([&] { return !center->groupCourseId.empty(); }));
    // This and the next requests fill the state that the loop below expects every failure to leave
    // alone: five notes, the course group and a research link.
    EXPECT_EQ(Answer(GameCenter::kDailyResearchMessage, [&] { return center->RequestDailyResearch("GC2024", "t", false); }), 0);
    EXPECT_EQ(Answer(GameCenter::kResearchUrlMessage, [&] { return center->RequestResearchUrl(GameCenter::kResearchNoteType, "R0001", "t", false); }), 0);
    const std::string url = center->researchUrl;
    const std::string mobile = FreshMobile();

    // One kind of request: the transaction id to arm the fault on, the message that must report
    // the failure, and the call that sends it.
    struct Family {
        const char* txid;
        int32_t message;
        std::function<bool()> send;
    };
    // The calls capture the local mobile by reference, which is fine because the list is used only
    // within this test.
    const std::vector<Family> families {
        { "KXM_O_03", GameCenter::kCheckAccountMessage, [&] { return center->CheckAccount(mobile, "t"); } },
        { "KXM_O_05", GameCenter::kSmsCodeMessage, [&] { return center->RequestSmsCode(mobile, 1, "t"); } },
        { "KXM_O_04", GameCenter::kRegisterMessage,
          [&] { return center->Register(mobile, mobile, "abc12345", "abc12345", mobile.substr(4), "t"); } },
        { "KXM_O_08", GameCenter::kChangePasswordMessage, [&] { return center->ChangePassword("demo1234", "demo1234", "t"); } },
        { "KXM_O_09", GameCenter::kResetPasswordMessage, [&] { return center->ResetPassword(kAccount, "t"); } },
        { "KXM_O_22", GameCenter::kFeedbackMessage, [&] { return center->SendFeedback(1, "好用", "", "", "t"); } },
        { "KXM_O_28", GameCenter::kMobileDeviceMessage, [&] { return center->SendMobileDevice(kAccount); } },
        { "KXM_O_66", GameCenter::kResearchUrlMessage, [&] { return center->RequestResearchUrl(1, "", "t", false); } },
        { "KXM_O_74", GameCenter::kGroupCoursesMessage, [&] { return center->RequestGroupCourses("t", false); } },
        { "KXM_O_75", GameCenter::kDailyResearchMessage, [&] { return center->RequestDailyResearch("GC2024", "t", false); } },
        { "KXM_O_27", GameCenter::kUploadGroupsMessage, [&] { return center->UploadWatchlistGroups("{\"pool\":[]}", false, "t"); } },
    };
    // Set before the loop because the mobile device request among the families needs an
    // identifier.
    GameCenter::Platform().deviceUUID = [] { return std::string("0F2C7A9E-1111-4222-8333-944455566677"); };
    for (const Family& family : families) {
        for (const char* fault : { "status500", "empty", "truncated" }) {
            // Each of the 33 passes, 11 families with 3 faults, starts as signed in, whatever the
            // failure before it did to the state.
            center->memberState = GameCenter::SignInComplete;
            QueueFault(family.txid, fault);
            EXPECT_EQ(Answer(family.message, family.send), std::string(fault) == "status500" ? 500 : kUnreadable)
                << family.txid << " " << fault;
            // Lets any follow-up request finish before the checks; a sign-in started by a failed
            // sign-up would otherwise change the account only after it was compared.
            EXPECT_TRUE(PumpUntilIdle());
            // Nothing kept is lost, and a failed sign-up signs nobody in.
            EXPECT_EQ(center->memberInfo.account, kAccount) << family.txid << " " << fault;
            EXPECT_EQ(center->groupCourseId, "GC2024") << family.txid << " " << fault;
            EXPECT_EQ(center->researchUrl, url) << family.txid << " " << fault;
            EXPECT_EQ(center->dailyResearch.Count(), 5u) << family.txid << " " << fault;
        }
    }
    // The uploads failed on the wire only: the member's groups are still there.
    EXPECT_EQ(Answer(GameCenter::kDownloadGroupsMessage, [&] { return center->DownloadWatchlistGroups("t", false); }), 0);
    // The failed uploads carried an empty pool. Had the server stored one, this download would
    // bring back no groups at all.
    EXPECT_GT(center->watchlistGroups.Count(), 0u);
}

} // namespace
