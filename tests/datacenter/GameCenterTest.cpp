#include "datacenter/GameCenter.h"

#include "datacenter/records/StockGroup.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/Profile.h"
#include "engine/settings/ServiceConstants.h"
#include "net/HTTPConnection.h"

#include <gtest/gtest.h>

namespace {

struct Context : RefCountable { };

TEST(GameCenter, StartsSignedOutWithItsClock)
{
    HTTPConnection connection;
    RefPtr<Context> context = MakeRef<Context>();
    GameCenter center(context.Get(), &connection);
    EXPECT_EQ(center.context, context.Get());
    EXPECT_EQ(context->RefCount(), 1); // not counted
    EXPECT_EQ(center.sender, &connection);
    EXPECT_EQ(center.memberState, GameCenter::SignedOut);
    EXPECT_EQ(center.edition, 0);
    EXPECT_TRUE(center.productId.empty());
    EXPECT_TRUE(center.coursePageUrl.empty());
    EXPECT_FLOAT_EQ(center.minutePollTimer, 0.1f);
    EXPECT_FLOAT_EQ(center.dailyCheckTimer, 0.001f);
    EXPECT_FLOAT_EQ(center.tradingDayTimer, 0.1f);
    EXPECT_FLOAT_EQ(center.dataTokenRetryTimer, 0.1f);
    EXPECT_FLOAT_EQ(center.stockTableRefreshCountdown, 0.f);
    EXPECT_EQ(center.longShortDays, GameCenter::kDefaultLongShortDays);

    GameCenter detached(nullptr, &connection);
    EXPECT_EQ(detached.context, nullptr);
}

TEST(GameCenter, EditionSelectsProductAndCoursePage)
{
    using Text = const char* (*)();
    const Text products[] = { GetProductIdEdition0, GetProductIdEdition1, GetProductIdEdition2, GetProductIdEdition3,
                              GetProductIdEdition4, GetProductIdEdition5, GetProductIdEdition6 };
    const Text courses[] = { GetLecturerCoursesUrlEdition0, GetLecturerCoursesUrlEdition1,
                             GetLecturerCoursesUrlEdition2, GetLecturerCoursesUrlEdition3,
                             GetLecturerCoursesUrlEdition4, GetLecturerCoursesUrlEdition5,
                             GetLecturerCoursesUrlEdition6 };
    GameCenter center(nullptr, nullptr);
    for (int32_t edition = 0; edition < GameCenter::kEditionCount; ++edition) {
        center.SetEdition(edition);
        EXPECT_EQ(center.productId, products[edition]()) << edition;
        EXPECT_EQ(center.coursePageUrl, courses[edition]()) << edition;
    }
    for (int32_t edition : { 7, -1 }) {
        center.SetEdition(edition);
        EXPECT_EQ(center.edition, edition);
        EXPECT_EQ(center.productId, GetDefaultProductId());
        EXPECT_TRUE(center.coursePageUrl.empty());
        EXPECT_TRUE(center.GetPartnerFeedUrl().empty());
        EXPECT_TRUE(center.GetPartnerFeedToken().empty());
    }
}

TEST(GameCenter, FilterDefaultsComeFromTheProfileForEditionTwoOnly)
{
    Profile profile("/nonexistent/");
    profile.EstimateGold = 1;
    profile.SpreadRate = 4;
    profile.ExcludeDayTradingForbidden = 1;
    profile.AttackUp = -1;
    profile.AttackDown = 9; // no such choice
    profile.TrailingStop = 2;

    GameCenter center(nullptr, nullptr);
    center.SetEdition(GameCenter::kProfileEdition);
    EXPECT_FLOAT_EQ(center.estimateGold[0], 50000.f);
    EXPECT_FLOAT_EQ(center.estimateGold[1], 1000000000.f);
    EXPECT_FLOAT_EQ(center.spreadRate[0], 2.f);
    EXPECT_FLOAT_EQ(center.spreadRate[1], 5.f);
    EXPECT_TRUE(center.excludeDayTradingForbidden);
    EXPECT_FLOAT_EQ(center.upMultiple, 0.f);
    EXPECT_FLOAT_EQ(center.downMultiple, 0.f);
    EXPECT_EQ(center.longShortDays, 10);

    profile.AttackUp = 0;
    profile.TrailingStop = 200; // out of the table: the reset value stays
    center.SetEdition(GameCenter::kProfileEdition);
    EXPECT_FLOAT_EQ(center.upMultiple, 1.6f);
    EXPECT_EQ(center.longShortDays, GameCenter::kDefaultLongShortDays);

    center.SetEdition(3);
    EXPECT_FLOAT_EQ(center.spreadRate[1], 0.f);
    EXPECT_FALSE(center.excludeDayTradingForbidden);
    EXPECT_FLOAT_EQ(center.upMultiple, 0.f);
    EXPECT_EQ(center.longShortDays, GameCenter::kDefaultLongShortDays);
}

TEST(GameCenter, ProfileFiltersAreReadWithoutChangingTheEdition)
{
    Profile profile("/nonexistent/");
    profile.SpreadRate = 4;
    profile.TrailingStop = 2;
    GameCenter center(nullptr, nullptr);
    center.SetEdition(3);
    const std::string product = center.productId;
    const std::string course = center.coursePageUrl;
    EXPECT_FLOAT_EQ(center.spreadRate[1], 0.f);
    // The parameter picker's Ok: the filters follow the profile, the window
    // keeps its edition and product.
    center.ReadProfileFilters();
    EXPECT_EQ(center.edition, 3);
    EXPECT_EQ(center.productId, product);
    EXPECT_EQ(center.coursePageUrl, course);
    EXPECT_FLOAT_EQ(center.spreadRate[0], 2.f);
    EXPECT_FLOAT_EQ(center.spreadRate[1], 5.f);
    EXPECT_EQ(center.longShortDays, 10);
    // A choice taken back in the profile is taken back in the filters.
    profile.SpreadRate = 99;
    center.ReadProfileFilters();
    EXPECT_FLOAT_EQ(center.spreadRate[1], 0.f);
}

TEST(GameCenter, SecondaryCenterCopiesTheSession)
{
    HTTPConnection connection;
    GameCenter main(nullptr, &connection);
    main.SetEdition(1);
    main.memberInfo.account = "member@example.com";
    main.memberInfo.memberId = "m1";
    main.memberInfo.memberToken = "member-token";
    main.memberInfo.nickname = "nick";
    main.memberState = GameCenter::StockListCurrent;
    main.groupCourseId = "course";
    main.isTradingDay = true;
    main.dataToken = "data";
    main.tradeStateToken = "trade";
    main.disciplineToken = "discipline";
    main.voxaToken = "voxa";
    main.bondStrategyToken = "bond";
    main.lecturerToken = "lecturer";
    main.upMultiple = 9;
    main.dataTokenRetryTimer = 5;
    main.strategyStocks.SetKey("2330");
    main.watchlistGroups.Add(new GameCenter::StockGroup);

    RefPtr<Context> context = MakeRef<Context>();
    GameCenter second(context.Get(), main);
    EXPECT_EQ(second.context, context.Get());
    EXPECT_EQ(second.sender, &connection);
    EXPECT_EQ(second.memberInfo.account, "member@example.com");
    EXPECT_EQ(second.memberInfo.memberId, "m1");
    EXPECT_EQ(second.memberInfo.memberToken, "member-token");
    EXPECT_TRUE(second.memberInfo.nickname.empty());
    EXPECT_EQ(second.memberState, GameCenter::StockListCurrent);
    EXPECT_EQ(second.groupCourseId, "course");
    EXPECT_TRUE(second.isTradingDay);
    EXPECT_EQ(second.edition, 1);
    EXPECT_EQ(second.productId, GetProductIdEdition1());
    EXPECT_EQ(second.dataToken, "data");
    EXPECT_EQ(second.disciplineToken, "discipline");
    EXPECT_EQ(second.voxaToken, "voxa");
    EXPECT_EQ(second.bondStrategyToken, "bond");
    EXPECT_EQ(second.lecturerToken, "lecturer");
    EXPECT_TRUE(second.tradeStateToken.empty());
    EXPECT_FLOAT_EQ(second.upMultiple, 0.f); // filter defaults are reset
    EXPECT_FLOAT_EQ(second.dataTokenRetryTimer, 0.1f);
    EXPECT_TRUE(second.strategyStocks.Key().empty());
    EXPECT_EQ(second.watchlistGroups.Count(), 0u);
}

TEST(GameCenter, PartnerFeedByEdition)
{
    GameCenter center(nullptr, nullptr);
    center.disciplineToken = "d";
    center.voxaToken = "v";
    center.bondStrategyToken = "b";
    center.lecturerToken = "l";
    struct Case {
        int32_t edition;
        const char* url;
        const char* token;
    } const cases[] = {
        { 0, "", "d" }, { 1, GetPlendorFeedUrl(), "" }, { 2, GetVoxaFeedUrl(), "v" },
        { 3, "", "b" }, { 4, "", "" }, { 6, "", "" },
    };
    for (const Case& c : cases) {
        center.SetEdition(c.edition);
        EXPECT_EQ(center.GetPartnerFeedUrl(), c.url) << c.edition;
        EXPECT_EQ(center.GetPartnerFeedToken(), c.token) << c.edition;
    }
}

TEST(GameCenter, LoadStockPoolTakesHostileNamesAsText)
{
    GameCenter center(nullptr, nullptr);
    center.LoadStockPool(R"({"version":"2","pool":[)"
                         R"({"name":"say \"hi\"","id":"1","sort":"0","stockList":[{"symbol":"2330"},{"symbol":"2317"}]},)"
                         R"({"name":"C:\\dir\\n","id":"2","sort":"1","stockList":[]},)"
                         R"({"name":"自選\u80a1 <b>&amp;","id":"3"},)"
                         R"({"name":"'; DROP TABLE","id":"4","extra":{"pool":[{"id":"nested"}]}}]})");
    ASSERT_EQ(center.watchlistGroups.Count(), 4u);
    EXPECT_EQ(center.watchlistGroups.At(0)->name, "say \"hi\"");
    EXPECT_EQ(center.watchlistGroups.At(0)->symbols, (std::vector<std::string> { "2330", "2317" }));
    EXPECT_EQ(center.watchlistGroups.At(1)->name, "C:\\dir\\n");
    EXPECT_EQ(center.watchlistGroups.At(1)->sort, 1);
    EXPECT_EQ(center.watchlistGroups.At(2)->name, "自選股 <b>&amp;");
    EXPECT_EQ(center.watchlistGroups.At(2)->sort, 0); // no sort: 0
    EXPECT_EQ(center.watchlistGroups.At(3)->name, "'; DROP TABLE");
    EXPECT_EQ(center.watchlistGroups.IndexOf("nested"), -1);

    RefPtr<GameCenter::StockGroup> held = center.watchlistGroups.At(0);
    for (const char* broken : { "", "not json", "{", "{}", "{\"pool\":[{\"name\":tru" }) {
        center.LoadStockPool(broken);
        EXPECT_EQ(center.watchlistGroups.Count(), 4u) << broken;
    }

    center.LoadStockPool(R"({"pool":[]})");
    EXPECT_EQ(center.watchlistGroups.Count(), 0u);
    EXPECT_EQ(held->name, "say \"hi\""); // a held group outlives the reload
}

TEST(MemberInfo, ParseReadsPresentKeysAndClearEmptiesAll)
{
    DataNode node;
    node.Child("memberId").value = "42";
    node.Child("memberToken").value = "t";
    node.Child("point").value = "120 pts";
    MemberInfo info;
    info.email = "kept@example.com";
    info.Parse(node);
    EXPECT_EQ(info.memberId, "42");
    EXPECT_EQ(info.memberToken, "t");
    EXPECT_EQ(info.point, 120);
    EXPECT_EQ(info.email, "kept@example.com");
    info.Clear();
    EXPECT_TRUE(info.memberId.empty());
    EXPECT_TRUE(info.memberToken.empty());
    EXPECT_TRUE(info.email.empty());
    EXPECT_EQ(info.point, 0);
}

} // namespace
