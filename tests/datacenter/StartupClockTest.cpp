/*
 * Drives the center's clock with a fake time and a connection that only records requests, and
 * checks when tokens, polls and start-up data are asked for and what each reply changes. The
 * fixture prepares a temporary folder, a profile and the shared tables. A test then moves time
 * with Run or Tick, counts what was sent and answers a request by hand. An answer runs the
 * center's handling at once, so the next request of a chain is already recorded when Answer
 * returns.
 */
#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"

#include "engine/settings/Profile.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "globalfunc/TaiwanTime.h"
#include "net/HTTPConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The program's clock while a test runs: seconds since the epoch, moved by the tests.
int64_t g_now = 0;
// The clock source is a plain function pointer and cannot carry a fixture with it, which is why
// the time lives in a global.
time_t FakeNow() { return static_cast<time_t>(g_now); }

// Seconds since the epoch of a Taiwan wall-clock time.
int64_t TaiwanSeconds(int year, int month, int day, int hour, int minute, int second)
{
    // Fields not set below stay zero. The structure counts years from 1900 and months from 0, so
    // May 2024 is stored as 124 and 4.
    tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC whatever zone the machine is in. Taking off the offset then
    // gives the real moment: 10:30 in Taiwan is 02:30 UTC.
    return static_cast<int64_t>(timegm(&t)) - kTaiwanOffsetSeconds;
}

// The reverse of TaiwanSeconds, in the text form that the profile's time stamps use. Tests write
// such stamps to make a token or a stock list look as old as they need.
std::string TaiwanText(int64_t seconds)
{
    tm t {};
    TaiwanTimeAt(static_cast<time_t>(seconds), t);
    std::string text;
    AppendDateTime(text, t);
    return text;
}

// A sender that keeps every request it lists, so a test can answer it.
class RecordingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        // A request that the base class refuses is not listed, so the counts cover accepted
        // requests only.
        if (!HTTPConnection::Start(request))
            return false;
        // The extra reference keeps the request readable after it has finished, so a test can
        // still look at its address.
        sent.push_back(RefPtr<HTTPRequest>(request));
        return true;
    }

    // Requests whose address ends with `path`.
    size_t CountSent(const std::string& path) const
    {
        // Answered requests are counted too. A test that expects one fetch after a reply therefore
        // means that no second one went out.
        size_t n = 0;
        for (const auto& r : sent)
            n += EndsWith(r->url, path);
        return n;
    }
    // Answers the oldest unanswered request for `path`.
    bool Answer(const std::string& path, int status, int code, const std::string& body)
    {
        for (auto& r : sent) {
            // IndexOf tells whether the connection still holds the request; finished ones stay in
            // the list but are passed over, and list order makes the oldest win.
            if (EndsWith(r->url, path) && IndexOf(r.Get()) >= 0) {
                SetReplyText(r.Get(), body.data(), body.size());
                Finish(r.Get(), status, code);
                // Finishing may have started the next request, which grows the vector and can move
                // its elements. The loop must end here without using its reference again.
                return true;
            }
        }
        return false;
    }
    void DropAll()
    {
        // After this the counts begin at zero again, which lets the weekend simulation look at one
        // second at a time.
        ReleaseAll();
        sent.clear();
    }

    std::vector<RefPtr<HTTPRequest>> sent;

private:
    static bool EndsWith(const std::string& text, const std::string& tail)
    {
        // The length is compared first, because the subtraction would wrap around for a text
        // shorter than the tail.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
};

class StartupClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/vc-startup-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        documents = std::string(folder) + "/";
        profile = std::make_unique<Profile>(documents);
        profile->filePath = documents + "user_profile.xml";
        g_now = TaiwanSeconds(2024, 5, 6, 10, 30, 0); // a Monday
        center = std::make_unique<GameCenter>(nullptr, &connection);
        // From here on the program's time functions read g_now. TearDown puts the source back to
        // null so that later tests do not inherit the fake time.
        SetClockSource(FakeNow);

        // Texts 1801 to 1806 name the broker tags in the order of the Type columns. The second,
        // 本土, is the one that sets Type[1] in the broker test.
        AddTexts({ { 107, "%04d/%02d/%02d" }, { 108, "%04d%02d%02d" }, { 1801, "外資" }, { 1802, "本土" },
                   { 1803, "隔日沖" }, { 1804, "地緣" }, { 1805, "官股" }, { 1806, "新進" } });
        SetUpTable(StockPreset::Table(), new StockPreset,
                   "id\ttype\tStockNo\tName\tClass\tIndustryCode\tIndustryName\tClassifyCode\tClassification\t"
                   "NumberOfShares\tGroupName\tConcepts\tCommonStock");
        SetUpTable(BrokerPreset::Table(), new BrokerPreset,
                   "id\ttype\tCodeNo\tName\tKeyword\tType1\tType2\tType3\tType4\tType5\tType6");
    }

    void TearDown() override
    {
        // The center was given the connection's address, so it goes first, while the connection
        // still exists. The profile is released only after the center is gone.
        center.reset();
        connection.DropAll();
        SetClockSource(nullptr);
        // Only the texts added by the test are removed, because the string table is shared and may
        // hold others. The stock and broker tables are emptied completely.
        for (StringPreset* preset : added) {
            StringPreset::Table().Remove(preset);
            preset->Release();
        }
        StockPreset::Table().Clear();
        BrokerPreset::Table().Clear();
        profile.reset();
        std::string command = "rm -rf '" + documents + "'";
        [[maybe_unused]] int ignored = std::system(command.c_str());
    }

    static void SetUpTable(PresetDB& table, BasePreset* prototype, const char* header)
    {
        table.Clear();
        table.RegisterPrototype(prototype);
        table.ParseHeader(header);
        // Columns count from zero, so 2 is StockNo or CodeNo, the column that FindByKey searches.
        table.SetKeyColumn(2);
    }

    // Runs the clock for `seconds` in steps of `step`, moving the fake time.
    void Run(double seconds, float step)
    {
        // The center ticks before the time moves. Fractions stay in a member between calls:
        // Run(1.5) followed by Run(0.75) in quarter steps moves g_now by two seconds and carries
        // 0.25 over to the next call.
        for (double t = 0; t < seconds; t += step) {
            center->Tick(step);
            accumulated += step;
            while (accumulated >= 1.0) {
                accumulated -= 1.0;
                ++g_now;
            }
        }
    }

    void GiveToken()
    {
        // State, token and stamp belong together. Without the fresh stamp the daily check could
        // take the token for an old one and drop it in the middle of a test.
        center->memberState = GameCenter::SignInComplete;
        center->dataToken = "token-1";
        profile->Nydra2TokenUpdateTime = TaiwanText(g_now);
    }

    std::string documents;
    std::unique_ptr<Profile> profile;
    RecordingConnection connection;
    std::unique_ptr<GameCenter> center;
    std::vector<StringPreset*> added;

    // Texts the test adds to the string table, taken out again at its end.
    void AddTexts(std::initializer_list<std::pair<int32_t, const char*>> texts)
    {
        for (const auto& [id, text] : texts) {
            auto* preset = new StringPreset;
            preset->id = id;
            preset->Text = preset->TextTC = preset->TextSC = text;
            StringPreset::Table().Add(preset);
            added.push_back(preset);
        }
    }
    double accumulated { 0 };
};

TEST_F(StartupClock, FailedTokenFetchRetriesAfterGrowingPauses)
{
    center->memberState = GameCenter::SignInComplete;
    profile->Nydra2TokenUpdateTime = TaiwanText(g_now); // the daily check stays out of it
    // Signing in is enough to start the first fetch; no test code asks for it.
    Run(0.2, 0.05f);
    ASSERT_EQ(connection.CountSent("auth"), 1u);

    // Each failure waits longer: 2 s, 4 s, 8 s ... then minutes, at most ten.
    const float pauses[] = { 2, 4, 8, 16, 32, 64, 128, 256, 512, 600, 600 };
    // The count covers the whole test. It rises by one for each pause, and the fetch answered in
    // the loop is the one still open.
    size_t fetches = 1;
    for (float pause : pauses) {
        ASSERT_TRUE(connection.Answer("auth", HTTPRequest::Failed, 503, ""));
        EXPECT_TRUE(center->dataToken.empty());
        // The two runs enclose the moment of the retry. For the first pause the clock stops at 1.5
        // s with nothing new sent, then goes on to 2.25 s, by which time the fetch must be out.
        Run(pause - 0.5f, 0.25f);
        EXPECT_EQ(connection.CountSent("auth"), fetches) << "no fetch before " << pause << " s";
        Run(0.75f, 0.25f);
        EXPECT_EQ(connection.CountSent("auth"), ++fetches) << "a fetch after " << pause << " s";
    }
    ASSERT_TRUE(connection.Answer("auth", HTTPRequest::Done, 200, R"({"token":"fresh"})"));
    EXPECT_EQ(center->dataToken, "fresh");
    Run(0.5, 0.05f);
    EXPECT_EQ(center->dataTokenFailures, 0);
    EXPECT_EQ(connection.CountSent("api/data/BU25-14693b"), 1u); // with the token the poll starts
}

TEST_F(StartupClock, NoTokenFetchBeforeSignInIsComplete)
{
    center->memberState = GameCenter::SignedIn;
    // 4000 s is longer than the longest retry pause of 600 s and the half hour between daily
    // checks, so neither of them may start a fetch in this state.
    Run(4000, 1.0f);
    EXPECT_TRUE(connection.sent.empty());
}

TEST_F(StartupClock, NothingThatNeedsTheTokenGoesWithoutIt)
{
    // The lambdas capture nothing and so convert to plain function pointers, which lets calls with
    // different parameters share one table.
    struct Ask {
        const char* name;
        bool (*send)(GameCenter& c);
    } const asks[] = {
        { "stock list", [](GameCenter& c) { return c.RequestStockList(""); } },
        { "15023b", [](GameCenter& c) { return c.RequestStartupData15023b(false, ""); } },
        { "13028b", [](GameCenter& c) { return c.RequestStartupData13028b(false, ""); } },
        { "14955b", [](GameCenter& c) { return c.RequestStockFlags14955b(false, ""); } },
        { "10009b", [](GameCenter& c) { return c.RequestStockTableRefresh("", true, ""); } },
        { "10037b", [](GameCenter& c) { return c.RequestStartupData10037b("", false); } },
        { "trading day", [](GameCenter& c) { return c.RequestIsTradingDay(false, ""); } },
        { "broker ids", [](GameCenter& c) { return c.RequestBrokerIds(false, ""); } },
        { "large trading", [](GameCenter& c) { return c.RequestLargeTradingPower("2330", false, ""); } },
        { "average volume", [](GameCenter& c) { return c.RequestLastAverageVolume("2330", true, ""); } },
        { "volume ranking", [](GameCenter& c) { return c.RequestStockFuturesVolumeRanking(false, ""); } },
    };
    for (const Ask& ask : asks)
        EXPECT_FALSE(ask.send(*center)) << ask.name;
    EXPECT_TRUE(connection.sent.empty());

    // The volume ranking waits for the token and then goes by itself, once.
    GiveToken();
    // Both timers are pushed beyond the three seconds of the run, so the poll and the trading days
    // cannot add requests of their own to the total.
    center->minutePollTimer = 100;
    center->tradingDayTimer = 100;
    Run(3, 1.0f);
    EXPECT_EQ(connection.CountSent("api/zentrik/stockFuturesVolumeRanking"), 1u);
    EXPECT_EQ(connection.sent.size(), 1u);
}

TEST_F(StartupClock, AddressesTooLongForTheBufferAreRefused)
{
    GiveToken();
    // The token is present, so the refusal comes from the length alone: a symbol of 300 characters
    // must be turned down and not sent cut off.
    EXPECT_FALSE(center->RequestLargeTradingPower(std::string(300, '2'), false, ""));
    EXPECT_TRUE(connection.sent.empty());
    // Space, slash and question mark are percent-encoded. Left as they are, the slash would add a
    // path segment and the question mark would start a query.
    ASSERT_TRUE(center->RequestLastAverageVolume("23 30/?", false, ""));
    EXPECT_NE(connection.sent.back()->url.find("lastAverageVolume/23%2030%2F%3F"), std::string::npos)
        << connection.sent.back()->url;
}

TEST_F(StartupClock, DailyCheckDropsATokenOlderThanItsLifetime)
{
    GiveToken();
    // A timer that is almost run out makes the next tick of 0.01 s perform the daily check,
    // without half an hour of ticking.
    center->dailyCheckTimer = 0.001f;
    profile->Nydra2TokenUpdateTime = TaiwanText(g_now - 82800);
    center->Tick(0.01f);
    EXPECT_EQ(center->dataToken, "token-1") << "exactly 82800 s old stays";

    center->dailyCheckTimer = 0.001f;
    // The limit is 23 hours, or 82800 s, and the age has to exceed it; one second more is the
    // smallest age that counts as old.
    profile->Nydra2TokenUpdateTime = TaiwanText(g_now - 82801);
    center->dataTokenInFlight = true; // a fetch that is out keeps it
    center->Tick(0.01f);
    EXPECT_EQ(center->dataToken, "token-1");
    // The check is set for another half hour even when it had to leave the token in place.
    EXPECT_FLOAT_EQ(center->dailyCheckTimer, 1800.0f);

    center->dataTokenInFlight = false;
    center->dailyCheckTimer = 0.001f;
    center->Tick(0.01f);
    EXPECT_TRUE(center->dataToken.empty());
    EXPECT_GT(center->dataTokenRetryTimer, 0); // armed again, counting down
    EXPECT_LE(center->dataTokenRetryTimer, 0.1f);
    EXPECT_FLOAT_EQ(center->tradingDayTimer, 0.1f);
}

TEST_F(StartupClock, StockListPollWindows)
{
    // With a stamp and a filled table, a poll is due when 08:35 or 08:55 lies between the last
    // refresh and now. After a refresh at 08:40 nothing is due at 08:50, but at 08:57 the second
    // mark has passed. An empty stamp asks at any hour, even at 03:00.
    struct Case {
        const char* last;
        int hour, minute, second;
        bool haveStocks;
        bool due;
    } const cases[] = {
        { "", 3, 0, 0, true, true },
        { "2024/05/06 09:10:00", 8, 0, 0, true, false }, // refreshed after the marks: the day is done
        { "2024/05/06 09:10:00", 8, 35, 30, true, false },
        { "2024/05/05 17:00:00", 8, 20, 0, true, false }, // no mark passed yet
        { "2024/05/05 17:00:00", 8, 35, 30, true, true },
        { "2024/05/05 17:00:00", 8, 35, 0, true, true }, // bounds are inclusive
        { "2024/05/06 08:40:00", 8, 57, 0, true, true },
        { "2024/05/06 08:40:00", 8, 50, 0, true, false },
        { "2024/05/06 08:40:00", 8, 55, 30, true, true }, // inside the second window
        { "2024/05/06 08:40:00", 8, 50, 0, false, true }, // an empty table always asks
        { "2024/05/06 09:10:00", 12, 0, 0, false, true },
    };
    for (const Case& c : cases) {
        tm now {};
        TaiwanTimeAt(TaiwanSeconds(2024, 5, 6, c.hour, c.minute, c.second), now);
        EXPECT_EQ(GameCenter::IsStockListDue(c.last, now, c.haveStocks), c.due)
            << c.last << " at " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

// Friday 07:00 to Monday 10:00 with the clock alone; the main frame's part
// (stamping "LastUpdateTime" when a refresh completes) is played by the test
// at every send. Polls go out at the 08:35 and 08:55 marks of each day; the
// trading days every six hours; the token is renewed when the daily check
// finds it a day old.
TEST_F(StartupClock, SimulatedTradingDaysAndAWeekend)
{
    g_now = TaiwanSeconds(2024, 5, 3, 7, 0, 0);
    // One stock and a stamp from the evening before keep the first tick from asking at once, as an
    // empty table or an empty stamp would.
    auto* stock = new StockPreset;
    stock->StockNo = "2330";
    StockPreset::Table().Add(stock);
    profile->LastUpdateTime = "2024/05/02 17:00:00";
    center->memberState = GameCenter::StockListCurrent;

    std::vector<std::string> polls;
    // A token is dropped 23 to 23.5 hours after its fetch, as the check runs each half hour. The
    // simulation covers 75 hours, which leaves room for three renewals after the first fetch.
    size_t tokenFetches = 0;
    const int64_t end = TaiwanSeconds(2024, 5, 6, 10, 0, 0);
    while (g_now < end) {
        center->Tick(1.0f);
        ++g_now;
        // The reply stamps the token's time from the same clock.
        if (connection.Answer("auth", HTTPRequest::Done, 200, R"({"token":"t"})"))
            ++tokenFetches;
        if (connection.CountSent("api/data/BU25-14693b")) {
            polls.push_back(TaiwanText(g_now).substr(0, 16)); // the minute: the phase of the poll drifts
            // This stamp ends the poll for the current mark. Once it says 08:35 the next poll
            // waits for 08:55, and without it the list would stay due.
            profile->LastUpdateTime = TaiwanText(g_now);
        }
        // Requests are forgotten after each second, so a poll is noted once and unanswered ones do
        // not pile up.
        connection.DropAll();
    }
    const std::vector<std::string> expected = {
        "2024/05/03 08:35", "2024/05/03 08:55", "2024/05/04 08:35", "2024/05/04 08:55",
        "2024/05/05 08:35", "2024/05/05 08:55", "2024/05/06 08:35", "2024/05/06 08:55",
    };
    EXPECT_EQ(polls, expected);
    // The first token, then one a day once it is 23 hours old (checked every half hour).
    EXPECT_EQ(tokenFetches, 4u);
    EXPECT_EQ(center->memberState, GameCenter::StockListCurrent);
}

TEST_F(StartupClock, StartupTimerFiresOnceAndOnlyWithAToken)
{
    center->memberState = GameCenter::SignedIn; // no fetch, so no token
    center->startupTimer13028b = 0.05f;
    Run(1, 0.02f);
    // The timer does not run while the token is missing. It still holds its full 0.05 s after a
    // second, so the request is postponed and not lost.
    EXPECT_FLOAT_EQ(center->startupTimer13028b, 0.05f);
    GiveToken();
    center->minutePollTimer = 1000;
    center->tradingDayTimer = 1000;
    // Steps of 0.02 take the timer from 0.05 to 0.03 and 0.01, and the third brings it below zero,
    // which sends the request.
    center->Tick(0.02f);
    center->Tick(0.02f);
    EXPECT_EQ(connection.CountSent("api/data/E4-13028b"), 0u);
    center->Tick(0.02f);
    EXPECT_EQ(connection.CountSent("api/data/E4-13028b"), 1u);
    // A timer that has fired stays off; five more seconds must not send the request again.
    Run(5, 0.02f);
    EXPECT_EQ(connection.CountSent("api/data/E4-13028b"), 1u);
}

TEST_F(StartupClock, ResetAndInvalidateRespectAFetchInFlight)
{
    GiveToken();
    center->tradeStateToken = "trade";
    center->voxaToken = "voxa";
    center->SetEdition(1);
    center->brokerIdsTimer = 0.2f;
    center->volumeRankingWaiting = true;
    // With a fetch under way the old token must survive both calls below, since the reply is what
    // replaces it.
    center->dataTokenInFlight = true;
    center->InvalidateDataToken();
    EXPECT_EQ(center->dataToken, "token-1");
    // The reset clears the sign-in state, the pending timer, the waiting ranking and the voxa
    // token. The trade token and the edition outlive it.
    center->ResetSession();
    EXPECT_EQ(center->memberState, GameCenter::SignedOut);
    EXPECT_EQ(center->dataToken, "token-1");
    EXPECT_FLOAT_EQ(center->brokerIdsTimer, 0);
    EXPECT_FALSE(center->volumeRankingWaiting);
    EXPECT_TRUE(center->voxaToken.empty());
    EXPECT_EQ(center->tradeStateToken, "trade");
    EXPECT_EQ(center->edition, 1);

    center->dataTokenInFlight = false;
    center->InvalidateDataToken();
    EXPECT_TRUE(center->dataToken.empty());
    // No tick has run since the token was dropped, so the retry timer still holds its full
    // starting value.
    EXPECT_FLOAT_EQ(center->dataTokenRetryTimer, 0.1f);
}

TEST_F(StartupClock, NextTradingDaySkipsWeekendsAndListedDays)
{
    EXPECT_EQ(center->NextTradingDay("2024/05/03 13:30:00"), "2024/05/06"); // Friday
    // Listed days are written without slashes, while the result has them. With Monday and Tuesday
    // listed, the Friday leads to Wednesday the 8th.
    center->nonTradingDays.insert("20240506");
    center->nonTradingDays.insert("20240507");
    EXPECT_EQ(center->NextTradingDay("2024/05/03 13:30:00"), "2024/05/08");
    // The step crosses the year's end. New Year's Day is returned because only weekends and listed
    // days are skipped, and it is not listed here.
    EXPECT_EQ(center->NextTradingDay("2024/12/31 09:00:00"), "2025/01/01");
    EXPECT_EQ(center->NextTradingDay("not a date"), "");
}

TEST_F(StartupClock, AppVersionIsCurrentOnlyWhenBothTextsAgree)
{
    // Two empty texts are equal but do not count as a current version.
    EXPECT_FALSE(center->IsCurrentAppVersion());
    center->appVersion = "1.2.0";
    EXPECT_FALSE(center->IsCurrentAppVersion());
    center->submitVersion = "1.2.0";
    EXPECT_TRUE(center->IsCurrentAppVersion());
    // The comparison is exact, so a trailing space is already a difference.
    center->submitVersion = "1.2.0 ";
    EXPECT_FALSE(center->IsCurrentAppVersion());
}

TEST_F(StartupClock, StockListReplyAppliesRowsOnlyFromAWholeReply)
{
    GiveToken();
    // This stock is missing from both replies and shows what happens to rows that are not named.
    auto* kept = new StockPreset;
    kept->StockNo = "1101";
    kept->Name = "台泥";
    StockPreset::Table().Add(kept);

    ASSERT_TRUE(center->RequestStockList(""));
    // The text breaks off inside its first row. Nothing of it may reach the table, although
    // several cells are complete, and the next request of the chain must not go out.
    const std::string truncated = R"({"Data":[["2330","台積電","24","半導體業","","","25930380","259303",)";
    ASSERT_TRUE(connection.Answer("BU25-14693b", HTTPRequest::Done, 200, truncated));
    EXPECT_EQ(StockPreset::Table().Count(), 1);
    EXPECT_EQ(connection.CountSent("BU25-15023b"), 0u);

    ASSERT_TRUE(center->RequestStockList(""));
    // The rows have 12, 10, 11, 2 and 10 cells. Ten are enough for a stock, and the groups need
    // all twelve. The short row and the one with an empty number are skipped, so three new stocks
    // join the one already there. TAB, CR and LF each turn into a space, which leaves two at the
    // end of the first name.
    const std::string reply = R"({"Data":[)"
                              R"(["2330","台積\t電\r\n","24","半導體業","A","上市","25930380","259303","","","台積電集團","AI"],)"
                              R"(["2317","鴻海","31","其他電子業","","","13862","138629","",""],)"
                              R"(["2454","聯發科","24","半導體業","","","1599","15994","",""," x"],)"
                              R"(["9999","short"],)"
                              R"(["","no number","","","","","","","",""]]})";
    ASSERT_TRUE(connection.Answer("BU25-14693b", HTTPRequest::Done, 200, reply));
    PresetDB& table = StockPreset::Table();
    EXPECT_EQ(table.Count(), 4);
    auto* tsmc = dynamic_cast<StockPreset*>(table.FindByKey("2330"));
    ASSERT_NE(tsmc, nullptr);
    EXPECT_EQ(tsmc->Name, "台積 電  ");
    EXPECT_EQ(tsmc->NumberOfShares, 25930380);
    EXPECT_EQ(tsmc->GroupName, "台積電集團");
    auto* mediatek = dynamic_cast<StockPreset*>(table.FindByKey("2454"));
    ASSERT_NE(mediatek, nullptr);
    EXPECT_EQ(mediatek->GroupName, "") << "an 11-cell row sets no groups";
    EXPECT_EQ(table.FindByKey("9999"), nullptr);
    EXPECT_NE(table.FindByKey("1101"), nullptr) << "stocks the reply does not name stay";
    EXPECT_TRUE(center->startupDataReady);
    EXPECT_EQ(center->memberState, GameCenter::StockListCurrent);
    EXPECT_EQ(connection.CountSent("BU25-15023b"), 1u);
}

TEST_F(StartupClock, ChainStopsAtAFailedLinkAndKeepsItsTexts)
{
    GiveToken();
    // A planted text makes it visible if a failed reply overwrites what was stored earlier.
    center->stockFlagText13277b = "before";
    // Only this first request is made by the test. Each successful reply sends the next: 13028b,
    // 12734b, 12995b, 12735b, then 13277b, which fails here and so never leads to 12981b.
    ASSERT_TRUE(center->RequestStartupData13028b(false, ""));
    ASSERT_TRUE(connection.Answer("E4-13028b", HTTPRequest::Done, 200, R"({"Data":[["CDF"]]})"));
    EXPECT_EQ(center->startupText13028b, R"({"Data":[["CDF"]]})");
    ASSERT_TRUE(connection.Answer("BU1-12734b", HTTPRequest::Done, 200, R"([["3661"]])"));
    EXPECT_EQ(center->stockFlagText12734b, R"([["3661"]])") << "kept as received, not wrapped";
    ASSERT_TRUE(connection.Answer("BU1-12995b", HTTPRequest::Done, 200, R"({"Data":[]})"));
    ASSERT_TRUE(connection.Answer("BU1-12735b", HTTPRequest::Done, 200, R"({"Data":[]})"));
    // The failed reply has a readable body, so it must be the status that keeps it from being
    // stored.
    ASSERT_TRUE(connection.Answer("BU1-13277b", HTTPRequest::Failed, 500, R"({"message":"x"})"));
    EXPECT_EQ(center->stockFlagText13277b, "before");
    EXPECT_EQ(connection.CountSent("D6-12981b"), 0u);

    // An empty body is no empty list: it would clear every flag of the table.
    center->stockFlagText14955b = "before";
    ASSERT_TRUE(center->RequestStockFlags14955b(false, ""));
    ASSERT_TRUE(connection.Answer("BU1-14955b", HTTPRequest::Done, 200, ""));
    EXPECT_EQ(center->stockFlagText14955b, "before");
    EXPECT_EQ(connection.CountSent("BU1-10009b"), 0u);

    ASSERT_TRUE(center->RequestStockFlags14955b(false, ""));
    // A body with content lets the chain go on to 10009b, whose reply starts the short countdown
    // to the table refresh.
    ASSERT_TRUE(connection.Answer("BU1-14955b", HTTPRequest::Done, 200, R"({"Data":[["2409"]]})"));
    ASSERT_TRUE(connection.Answer("BU1-10009b", HTTPRequest::Done, 200, R"({"Data":[["2330","38.3"]]})"));
    EXPECT_FLOAT_EQ(center->stockTableRefreshCountdown, 0.15f);
}

TEST_F(StartupClock, BrokerTablesRebuiltTaggedAndSavedWhole)
{
    GiveToken();
    // The old broker shows when the table is replaced: it survives a reply without ids and is gone
    // after a usable one.
    auto* old = new BrokerPreset;
    old->CodeNo = "1234";
    BrokerPreset::Table().Add(old);

    // Nothing usable: the table stays, no tags are asked.
    ASSERT_TRUE(center->RequestBrokerIds(false, ""));
    ASSERT_TRUE(connection.Answer("api/sc/brokerIds", HTTPRequest::Done, 200, R"({"data":[]})"));
    EXPECT_NE(BrokerPreset::Table().FindByKey("1234"), nullptr);
    EXPECT_EQ(connection.CountSent("api/sc/brokerTags"), 0u);

    ASSERT_TRUE(center->RequestBrokerIds(false, ""));
    // The first four characters are the code, the fifth is a separator of any kind, and the rest
    // is the name. "1440x美林" therefore splits like the ids with a dash.
    ASSERT_TRUE(connection.Answer("api/sc/brokerIds", HTTPRequest::Done, 200,
                                  R"({"data":["9800-元大","8440-摩根\t大通","1440x美林","98"]})"));
    PresetDB& table = BrokerPreset::Table();
    EXPECT_EQ(table.Count(), 3) << "an id too short for its code is skipped";
    EXPECT_EQ(table.FindByKey("1234"), nullptr);
    auto* merrill = dynamic_cast<BrokerPreset*>(table.FindByKey("1440"));
    ASSERT_NE(merrill, nullptr);
    EXPECT_EQ(merrill->Name, "美林");
    ASSERT_EQ(connection.CountSent("api/sc/brokerTags"), 1u);

    // Brokers are listed by bare code or by code and name; both 9800 and 8440-摩根 find their row.
    ASSERT_TRUE(connection.Answer("api/sc/brokerTags", HTTPRequest::Done, 200,
                                  R"({"data":[{"name":"本土","brokers":["9800","0000"]},)"
                                  R"({"name":"unknown","brokers":["8440-摩根"]}]})"));
    auto* yuanta = dynamic_cast<BrokerPreset*>(table.FindByKey("9800"));
    ASSERT_NE(yuanta, nullptr);
    EXPECT_EQ(yuanta->Type[1], 1);
    auto* morgan = dynamic_cast<BrokerPreset*>(table.FindByKey("8440"));
    ASSERT_NE(morgan, nullptr);
    EXPECT_EQ(morgan->Type[0], 1) << "an unknown tag counts as the first";
    EXPECT_EQ(profile->LastBrokersUpdateTime, TaiwanText(g_now));

    // The saved table reads back whole: the TAB in a name split nothing.
    std::ifstream saved(documents + "broker.txt");
    std::stringstream text;
    text << saved.rdbuf();
    std::string line;
    size_t lines = 0;
    while (std::getline(text, line)) {
        ++lines;
        // Eleven columns make ten TABs on each line. The TAB received inside 摩根 大通 would have made
        // eleven had it been saved as it came.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 10) << line;
    }
    // One header line and three brokers.
    EXPECT_EQ(lines, 4u);
}

TEST_F(StartupClock, LargeTradingMergesMinutesAcrossGroups)
{
    AddTexts({ { 11, "%04d" }, { 161, "中單" }, { 162, "大戶" }, { 163, "散戶" }, { 167, "大單" }, { 168, "特大單" } });
    GiveToken();
    center->SetEdition(1);
    ASSERT_TRUE(center->RequestLargeTradingPower("2330", false, ""));
    EXPECT_NE(connection.sent.back()->url.find("api/realtime/largeTradingPower/2330"), std::string::npos);
    // Entries are stored one minute later, so 0930 becomes 0931. 大單 is folded into group 0 with
    // 中單: buy is 10 + 5 = 15 and net is (10 - 4) + (5 - 7) = 4. 特大單 fills group 3 with 7 - 2 = 5.
    // The 大單 entry at 1000 meets no minute made by another group and adds none, which leaves two
    // records.
    ASSERT_TRUE(connection.Answer("2330", HTTPRequest::Done, 200,
                                  R"({"中單":[{"date":"20240506","hhmm":"0930","buy":"10","sell":"4"},)"
                                  R"({"date":"20240506","hhmm":"0931","buy":"1","sell":"1"}],)"
                                  R"("特大單":[{"date":"20240506","hhmm":"0930","buy":"7","sell":"2"}],)"
                                  R"("大單":[{"date":"20240506","hhmm":"0930","buy":"5","sell":"7"},)"
                                  R"({"date":"20240506","hhmm":"1000","buy":"5","sell":"7"}]})"));
    ASSERT_EQ(center->largeTradings.Count(), 2u);
    RefPtr<GameCenter::LargeTradingData> minute = center->largeTradings.FindByName("202405060931");
    ASSERT_TRUE(minute);
    EXPECT_EQ(minute->buy[0], 15);
    EXPECT_EQ(minute->net[0], 4);
    EXPECT_EQ(minute->net[3], 5);
}

TEST_F(StartupClock, LargeTradingAmountsWhoseNetDoesNotFitAreLeftOut)
{
    AddTexts({ { 11, "%04d" }, { 161, "中單" }, { 162, "大戶" }, { 167, "大單" } });
    GiveToken();
    center->SetEdition(1);
    ASSERT_TRUE(center->RequestLargeTradingPower("2330", false, ""));
    // An amount past 32 bits is no amount, and a net or a fold onto a full
    // group that fits no 32-bit amount is none either.
    ASSERT_TRUE(connection.Answer("2330", HTTPRequest::Done, 200,
                                  R"({"中單":[{"date":"20240506","hhmm":"0930","buy":"-2147483649","sell":"1"},)"
                                  R"({"date":"20240506","hhmm":"0931","buy":"2147483647","sell":"0"}],)"
                                  R"("大戶":[{"date":"20240506","hhmm":"0930","buy":"3","sell":"1"}],)"
                                  R"("大單":[{"date":"20240506","hhmm":"0931","buy":"1","sell":"0"}]})"));
    // This is the entry sent as 0930. Its 大戶 amounts, 3 - 1 = 2, arrive in group 1 although group
    // 0 of the same minute was refused.
    RefPtr<GameCenter::LargeTradingData> first = center->largeTradings.FindByName("202405060931");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->buy[0], 0) << "the hostile amounts leave their group empty";
    EXPECT_EQ(first->sell[0], 0);
    EXPECT_EQ(first->net[0], 0);
    EXPECT_EQ(first->net[1], 2) << "the sound group of the same minute stays";
    // Group 0 already holds 2147483647, the largest 32-bit amount, so adding the 大單 buy of 1 does
    // not fit. The fold is dropped whole, and neither buy nor net changes.
    RefPtr<GameCenter::LargeTradingData> second = center->largeTradings.FindByName("202405060932");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->buy[0], 2147483647) << "a fold that would overflow leaves the group as it was";
    EXPECT_EQ(second->net[0], 2147483647);
}

} // namespace
