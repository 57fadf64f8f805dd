// The convertible-bond page, made through its page maker, against the local
// demo service: the bond table comes from the demo's bond list, the first
// open asks for the bond-strategy token and builds its rows after the reply,
// the bonds' prices come from the match list in batches, the columns sort,
// the search lists bonds by code or name, and failed replies leave the
// prices shown.
#include "support/DrawnTexts.h"
#include "support/QuoteFeed.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/core/CheckedNumber.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/KeyCodes.h"
#include "net/LumenfallStock.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/frame/PageMakers.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace {

time_t DemoMoment() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

// A bond of the table for a stock of the stock table.
void AddBond(const std::string& code, const std::string& stock, const std::string& receiveDate = "2024/01/02")
{
    auto* bond = new ConvertibleBondPreset();
    bond->cbId = code;
    bond->stockId = stock;
    bond->name = code;
    bond->receiveDate = receiveDate;
    bond->conversionPrice = 50;
    ConvertibleBondPreset::Table().Add(bond);
}

class BondPageDemo : public FrameScreenDemo {
protected:
    BondPageDemo()
    {
        demo.folder = "cbond";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        clock = std::make_unique<ClockSourceScope>(DemoMoment);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaBondTable());
        ASSERT_EQ(FillBondTableFromTheStartUpList(), 0);
        ASSERT_GE(ConvertibleBondPreset::Table().Count(), 3);
        RegisterConvertibleBondScreens();
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        page = nullptr;
        RegisterPageMaker("ConvertibleBondUI", nullptr);
        ConvertibleBondPreset::Table().Clear();
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    // The page as the main frame makes it, created and shown.
    void Open()
    {
        CustomUI* made = MakeRegisteredPage("ConvertibleBondUI");
        ASSERT_NE(made, nullptr);
        page = dynamic_cast<ConvertibleBondUI*>(made);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
    }
    // The bond-strategy token held, the page shown and its rows built.
    void OpenWithRows()
    {
        ASSERT_EQ(Ask([&] { return center->RequestBondStrategyToken("t"); }, 315), 0);
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows";
    }
    // Until a listed bond has a price (and a parity where `parity`), then
    // the frames settle.
    bool RunUntilPriced(bool parity)
    {
        const bool priced = RunUntil(page, [&] {
            for (const auto& row : page->Rows())
                if (row->listed && row->bondPrice > 0 && (row->parity > 0 || !parity))
                    return true;
            return false;
        });
        Settle(page);
        return priced;
    }
    const ConvertibleBondRow* RowOf(const std::string& code) const
    {
        for (const auto& row : page->Rows())
            if (row->cbId == code)
                return row.get();
        return nullptr;
    }
    // Bond codes of the table whose stock is known and that have not expired.
    std::set<std::string> LiveCodes() const
    {
        std::set<std::string> codes;
        PresetDB& table = ConvertibleBondPreset::Table();
        for (BasePreset* r = table.First(nullptr); r; r = table.Next())
            if (auto* bond = dynamic_cast<ConvertibleBondPreset*>(r); bond && StockPreset::Table().FindByKey(bond->stockId))
                codes.insert(bond->cbId);
        return codes;
    }

    std::unique_ptr<ClockSourceScope> clock;
    ConvertibleBondUI* page { nullptr };
};

} // namespace

TEST_F(BondPageDemo, MakerBuildsThePageWithEveryControlItsHandlersUse)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(page->ClassName(), "ConvertibleBondUI");
    std::vector<std::string> names { "ListPanel", "ItemListPanel", "TitlePanel", "LinePanel", "NewPanel", "NoDataLabel",
                                     "ContentLabel", "NameLabel", "IndustryLabel", "ArrawButton", "TypeButton0",
                                     "TypeButton1", "SearchButton", "SearchEdit", "SearchListBox", "ScrollBar",
                                     "BgPanel", "BgBasePanel", "StockListPanel", "DescriptionViewer", "AddButton",
                                     "PlusButton", "PageButton0", "PageButton11", "PageButton13" };
    for (int32_t i = 0; i < ConvertibleBondUI::kColumns; ++i)
        names.push_back("TitleLabel" + std::to_string(i));
    for (const std::string& name : names)
        EXPECT_NE(page->Control(name), nullptr) << name;
    ASSERT_NE(page->SearchEdit(), nullptr);
    EXPECT_GT(page->SearchEdit()->MaxLength, 0);
    // The titles sit side by side from the title panel's left edge.
    for (int32_t i = 1; i < ConvertibleBondUI::kColumns; ++i)
        EXPECT_EQ(page->TitleLabel(i)->Left, page->TitleLabel(i - 1)->Left + page->TitleLabel(i - 1)->Width) << i;
}

TEST_F(BondPageDemo, FirstOpenWithoutTokenBuildsTheRowsAfterTheTokenReply)
{
    ASSERT_TRUE(center->ServiceToken(GameCenter::BondStrategyService).empty());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows after the token reply";
    EXPECT_EQ(Count(315), 1u);
    std::set<std::string> built;
    for (const auto& row : page->Rows())
        built.insert(row->cbId);
    EXPECT_EQ(built, LiveCodes());
    // The default order: the newest receive date first, the first rows new.
    for (size_t i = 1; i < page->Rows().size(); ++i)
        EXPECT_GE(page->Rows()[i - 1]->receiveDate, page->Rows()[i]->receiveDate);
    EXPECT_TRUE(page->Rows().front()->isNew);
    EXPECT_EQ(page->SortColumn(), ConvertibleBondUI::kDefaultSortColumn);
    // The collection asked for every bond code once, and the rows carry the
    // bonds' prices from that reply.
    EXPECT_EQ(page->MatchRequestsSent(), 1);
    const std::vector<std::string>& sent = page->LastMatchCodes();
    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), sent.size());
    EXPECT_EQ(sent.size(), size_t(ConvertibleBondPreset::Table().Count()));
    for (const auto& row : page->Rows()) {
        EXPECT_GT(row->bondPrice, 50) << row->cbId;
        EXPECT_GT(row->conversionPrice, 0) << row->cbId;
    }
}

TEST_F(BondPageDemo, OnScreenRowsSubscribeAndAskForTheirBondsInBatches)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    // 25 rows of stocks the table knows, every bond delay running out in the
    // same frame: twenty codes go at once, the other five a second later.
    ConvertibleBondPreset::Table().Clear();
    PresetDB& stocks = StockPreset::Table();
    std::vector<std::string> codes;
    for (BasePreset* r = stocks.First(nullptr); r && codes.size() < 25; r = stocks.Next())
        if (auto* stock = dynamic_cast<StockPreset*>(r); stock && stock->StockNo.size() == 4)
            codes.push_back(stock->StockNo);
    for (const std::string& code : codes)
        AddBond(code + "9", code);
    page->BuildRows();
    ASSERT_EQ(page->Rows().size(), 25u);
    for (const auto& row : page->Rows()) {
        row->stockSubId = "sub-" + row->stockId;
        row->hasQuote = true;
        row->bondRequestDelay = 0.05f;
    }
    const int32_t before = page->MatchRequestsSent();
    page->Update(0.1f);
    EXPECT_EQ(page->MatchRequestsSent(), before + 1);
    EXPECT_EQ(page->LastMatchCodes().size(), 20u);
    EXPECT_TRUE(page->PendingSymbols().empty());
    page->Update(0.1f);
    EXPECT_EQ(page->PendingSymbols().size(), 5u);
    EXPECT_EQ(page->MatchRequestsSent(), before + 1);
    for (int i = 0; i < 7; ++i)
        page->Update(0.1f);
    EXPECT_EQ(page->MatchRequestsSent(), before + 1) << "a second has not passed";
    page->Update(0.25f);
    EXPECT_EQ(page->MatchRequestsSent(), before + 2);
    EXPECT_EQ(page->LastMatchCodes().size(), 5u);
}

TEST_F(BondPageDemo, FeedLossAndDailyResetSubscribeTheRowsAgain)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    for (const auto& row : page->Rows())
        row->stockSubId = "sub-" + row->stockId;
    for (int32_t id : { ConvertibleBondUI::kMsgStockClosed, ConvertibleBondUI::kMsgDailyReset }) {
        UIMessage message { id, 0, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(message, handled);
        for (const auto& row : page->Rows())
            EXPECT_TRUE(row->stockSubId.empty()) << id;
        for (const auto& row : page->Rows())
            row->stockSubId = "sub-" + row->stockId;
    }
    EXPECT_GT(page->CollectTimer(), 0) << "the daily reset collects every code again";
    // A subscription without a quote for ten seconds is asked again.
    ConvertibleBondRow& first = *page->Rows().front();
    first.hasQuote = false;
    first.noQuoteSeconds = 9.95f;
    page->Update(0.1f);
    EXPECT_TRUE(first.stockSubId.empty() || first.noQuoteSeconds == 0);
}

// The bond list as the member reads it: each bond's name over its code,
// drawn top to bottom where the rows lie, in the list's order.
TEST_F(BondPageDemo, TheListDrawsEachBondUnderItsNameInTheListsOrder)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    ASSERT_GE(page->Rows().size(), 2u);
    for (size_t i = 1; i < page->Rows().size(); ++i)
        EXPECT_LT(page->Rows()[i - 1]->top, page->Rows()[i]->top) << page->Rows()[i]->cbId;
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    std::vector<std::string> names;
    for (const auto& row : page->Rows())
        names.push_back(row->name);
    const std::vector<std::string> order = DrawnOrder(drawn, names);
    ASSERT_GE(order.size(), 2u) << "the list draws no bond";
    EXPECT_EQ(order, std::vector<std::string>(names.begin(), names.begin() + order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t at = DrawnAt(drawn, names[i]);
        EXPECT_TRUE(at + 1 < drawn.size() && drawn[at + 1].text == page->Rows()[i]->cbId)
            << names[i] << " is not drawn over its code " << page->Rows()[i]->cbId;
    }
}

// A listed bond's premium rate is its price over its parity as the row
// draws them both (the bond list's rate, of the last close, disagreed with
// the price and parity beside it: -1.91 where 127.85 over 130.38 is -1.94).
TEST_F(BondPageDemo, ThePremiumRateAgreesWithThePriceAndParityBesideIt)
{
    // The stocks' quotes as their feed files them (no feed here); the bonds'
    // prices come from the demo's match list.
    GetRealtimeStockStore().Clear();
    for (const std::string& code : LiveCodes())
        if (auto* bond = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(code)))
            if (bond->conversionPrice > 0) {
                // At the conversion price: a parity of 100.
                const std::string price = PrintfText("%.2f", double(bond->conversionPrice));
                FeedQuoteThroughStore(bond->stockId, price + ",1,100,0,20240506103000," + price + "," + price,
                                      PrintfText("%.2f,%.2f,%s", bond->conversionPrice * 1.1,
                                                 bond->conversionPrice * 0.9, price.c_str()));
            }
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    ASSERT_TRUE(RunUntilPriced(true)) << "no listed bond with a price and a parity";
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    int checked = 0;
    for (const auto& row : page->Rows()) {
        if (!row->listed || row->bondPrice <= 0 || row->parity <= 0)
            continue;
        SCOPED_TRACE(row->cbId);
        // After the code: the stock's price, the bond's, the issue price,
        // the premium rate, the conversion price and the parity.
        const size_t at = DrawnAt(drawn, row->cbId);
        ASSERT_LT(at + 6, drawn.size());
        const double bond = std::atof(drawn[at + 2].text.c_str()), premium = std::atof(drawn[at + 4].text.c_str()),
                     parity = std::atof(drawn[at + 6].text.c_str());
        ASSERT_GT(parity, 0) << drawn[at + 6].text;
        EXPECT_NEAR(premium, (bond / parity - 1) * 100, 0.015)
            << drawn[at + 2].text << " over " << drawn[at + 6].text << " drawn as " << drawn[at + 4].text;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    GetRealtimeStockStore().Clear();
}

// A conversion price and a bond price no bond has (garbled to 3e9, as a
// hostile reply gave them): the parity falls to almost nothing and the
// premium over it past any figure; that premium reads "—", the prices
// beside it as they came.
TEST_F(BondPageDemo, APremiumPastAnyFigureReadsAsNone)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    ASSERT_TRUE(RunUntilPriced(false)) << "no listed bond with a price";
    ConvertibleBondRow* garbled = nullptr;
    for (const auto& row : page->Rows())
        if (row->listed && row->bondPrice > 0 && !garbled)
            garbled = row.get();
    ASSERT_NE(garbled, nullptr);
    garbled->stockPrice = 50;
    garbled->conversionPrice = 3e9f;
    garbled->bondPrice = 3e9f;
    garbled->ComputeValuation();
    ASSERT_FALSE(IsFigure(garbled->shownPremiumRate)) << garbled->shownPremiumRate;
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const size_t at = DrawnAt(drawn, garbled->cbId);
    ASSERT_LT(at + 6, drawn.size());
    EXPECT_EQ(drawn[at + 4].text, kNoNumberText) << "the premium";
    EXPECT_EQ(drawn[at + 5].text, "3000000000.00") << "the conversion price as it came";
    for (const DrawnText& t : drawn)
        EXPECT_EQ(t.text.find("e+"), std::string::npos) << t.text;
}

TEST_F(BondPageDemo, SortingByColumnsIsWellDefined)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    // Three presses on one title: directions 0, 1, 0; another title starts
    // at 0.
    std::vector<int32_t> directions;
    for (int i = 0; i < 3; ++i) {
        page->SortByColumn(8);
        directions.push_back(page->SortDirection());
    }
    EXPECT_EQ(directions, (std::vector<int32_t> { 0, 1, 0 }));
    page->SortByColumn(5);
    EXPECT_EQ(page->SortDirection(), 0);

    // Equal parity: stock codes ascending in both directions; NaN and
    // infinite parity last.
    std::vector<std::pair<std::string, float>> set { { "2330", 90 }, { "1101", 90 }, { "2603", 120 },
                                                     { "2610", std::numeric_limits<float>::quiet_NaN() },
                                                     { "2618", std::numeric_limits<float>::infinity() },
                                                     { "1560", 70 } };
    ConvertibleBondPreset::Table().Clear();
    for (const auto& entry : set)
        AddBond(entry.first + "1", entry.first);
    page->BuildRows();
    ASSERT_EQ(page->Rows().size(), set.size());
    for (const auto& row : page->Rows())
        for (const auto& [stock, parity] : set)
            if (row->stockId == stock)
                row->parity = parity;
    auto order = [&] {
        std::string out;
        for (const auto& row : page->Rows())
            out += row->stockId + " ";
        return out;
    };
    page->SortByColumn(8);
    EXPECT_EQ(order(), "2603 1101 2330 1560 2610 2618 ");
    page->SortByColumn(8);
    EXPECT_EQ(order(), "1560 1101 2330 2603 2610 2618 ");
    // A column without a key keeps the order.
    page->SortByColumn(18);
    EXPECT_EQ(order(), "1560 1101 2330 2603 2610 2618 ");
    EXPECT_EQ(page->SortColumn(), 18);
}

TEST_F(BondPageDemo, SearchListsBondsByCodeOrNameButNeverExpiredOnes)
{
    // An expired bond of a known stock.
    auto* expired = new ConvertibleBondPreset();
    expired->cbId = "26035";
    expired->name = "長榮五";
    expired->stockId = "2603";
    expired->expiryDate = "2020/01/01";
    ConvertibleBondPreset::Table().Add(expired);
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    EXPECT_EQ(RowOf("26035"), nullptr);
    VCEdit* edit = page->SearchEdit();
    VCListBox* box = page->SearchListBox();
    ASSERT_TRUE(edit && box);
    edit->SetText("260");
    EXPECT_TRUE(box->Visible);
    EXPECT_EQ(box->Items, (std::vector<std::string> { "26034 長榮四" }));
    edit->SetText("長榮");
    EXPECT_EQ(box->Items, (std::vector<std::string> { "26034 長榮四", "26184 長榮航四" }));
    // Down picks the first line; Return scrolls to its bond.
    page->OnSearchEditKey(VKey::Down);
    EXPECT_EQ(edit->Text, "26034 長榮四");
    page->OnSearchEditKey(VKey::Up);
    EXPECT_EQ(edit->Text, "26184 長榮航四");
    page->OnSearchEditKey(VKey::Return);
    EXPECT_FALSE(box->Visible);
    ASSERT_NE(RowOf("26184"), nullptr);
    EXPECT_EQ(page->ScrollBar()->Position, std::min(RowOf("26184")->top, page->ScrollBar()->Max));
    edit->SetText("ZZ");
    EXPECT_TRUE(box->Items.empty());
}

TEST_F(BondPageDemo, ADragOverTenPixelsOpensNothingAndATapOpensTheStockList)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    VisualComponent* list = page->ItemListPanel();
    ASSERT_NE(list, nullptr);
    const ConvertibleBondRow& row = *page->Rows().front();
    const int32_t y = page->Control("TitlePanel")->Height + row.top + row.height / 2;
    const int32_t x = page->TitleLabel(5)->Left + 10;
    page->OnListPress(list, x, y);
    page->GetScrollCtrl()->OnDrag(x, y - 30);
    page->OnListClick(list, x, y - 30);
    EXPECT_EQ(page->Tab(), 0);
    page->OnListPress(list, x, y);
    page->OnListClick(list, x, y);
    EXPECT_EQ(page->Tab(), 1);
    ASSERT_NE(page->MadeStockList(), nullptr);
    EXPECT_FALSE(page->MadeStockList()->Rows().empty());
}

TEST_F(BondPageDemo, FailedMatchRepliesKeepThePricesShown)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    std::map<std::string, double> prices;
    for (const auto& row : page->Rows())
        prices[row->cbId] = row->bondPrice;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows", "garbled" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match", fault)) << fault;
        Clear();
        page->CollectQuoteSymbols();
        ASSERT_TRUE(RunUntil(page, [&] { return Count(203) > 0; })) << fault;
        Settle(page);
        ASSERT_FALSE(page->Rows().empty()) << fault;
        for (const auto& row : page->Rows())
            EXPECT_EQ(row->bondPrice, prices[row->cbId]) << fault << " " << row->cbId;
    }
    // A refused data token: the page asks for a new one.
    ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match", "unauthorized"));
    Clear();
    page->CollectQuoteSymbols();
    ASSERT_TRUE(RunUntil(page, [&] { return Count(186) > 0; })) << "no new data token after a 401";
    EXPECT_EQ(Find(203)->p1, 401);
    // And the page goes on: the next reply is applied.
    Clear();
    page->CollectQuoteSymbols();
    ASSERT_TRUE(RunUntil(page, [&] { return Count(203) > 0; }));
    EXPECT_GT(page->Rows().front()->bondPrice, 50);
}

// The list as a member reads it: the titles in their order, then each listed
// bond's figures under them, as the bond table and the demo's match list
// give them. The list draws no rise or fall: every figure in neither colour.
TEST_F(BondPageDemo, EachFigureIsReadUnderItsTitleInNeitherColour)
{
    // Each stock quoted at 1.2 times its bond's conversion price: a parity
    // of 120.
    GetRealtimeStockStore().Clear();
    std::map<std::string, double> stockPrices;
    for (const std::string& code : LiveCodes())
        if (auto* bond = dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(code)))
            if (bond->conversionPrice > 0 && !stockPrices.count(bond->stockId)) {
                const double quoted = std::round(double(bond->conversionPrice) * 120) / 100;
                const std::string price = PrintfText("%.2f", quoted);
                stockPrices[bond->stockId] = quoted;
                FeedQuoteThroughStore(bond->stockId, price + ",1,100,0,20240506103000," + price + "," + price,
                                      PrintfText("%.2f,%.2f,%s", quoted * 1.1, quoted * 0.9, price.c_str()));
            }
    ASSERT_NO_FATAL_FAILURE(OpenWithRows());
    ASSERT_TRUE(RunUntilPriced(true)) << "no listed bond with a price and a parity";
    // The bonds' prices as the demo's match list holds them.
    std::map<std::string, double> bondPrices;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches2.At(i);
        if (!match)
            break;
        DataNode node;
        size_t position = 0;
        if (!node.ParseXml(match->content, position))
            continue;
        LumenfallStock quote;
        quote.ParseDetails(node, false);
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, total = 0;
        std::string time;
        if (quote.GetMatch(price, volume, total, value3, time, bid, ask) && price > 0)
            bondPrices[match->symbol] = price;
    }
    ASSERT_FALSE(bondPrices.empty());
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const std::vector<std::string> titles { "股票", "可轉債", "股價", "走勢", "債價", "發行價", "溢價率",
                                            "轉換價", "平價", "核准日", "收件日", "生效日", "到期日",
                                            "詢圈期間", "掛牌日", "拆解日", "存續/賣回", "首次", "備註" };
    const size_t first = frame.Find(titles.front());
    ASSERT_LT(first + titles.size(), frame.texts.size()) << frame.Joined();
    std::vector<CellWant> titleCells;
    for (const std::string& title : titles)
        titleCells.push_back({ title });
    EXPECT_TRUE(RowReads(frame, first, titleCells));
    auto flat = [](double value) { return CellWant { PrintfText("%.2f", value), CellWant::kFlat }; };
    int checked = 0, listedChecked = 0;
    PresetDB& table = ConvertibleBondPreset::Table();
    for (BasePreset* r = table.First(nullptr); r; r = table.Next()) {
        auto* bond = dynamic_cast<ConvertibleBondPreset*>(r);
        if (!bond || !bondPrices.count(bond->cbId) || !stockPrices.count(bond->stockId))
            continue;
        SCOPED_TRACE(bond->cbId);
        const size_t at = frame.Find(bond->cbId);
        ASSERT_LT(at, frame.texts.size()) << frame.Joined();
        const double stock = stockPrices[bond->stockId], price = bondPrices[bond->cbId];
        const double parity = stock * 100 / double(bond->conversionPrice);
        // Listed once its listing day has come (the demo's today is
        // 2024-05-06); a bond not yet listed keeps the table's premium.
        std::string listing = bond->listingDate.substr(0, 10);
        std::replace(listing.begin(), listing.end(), '/', '-');
        const bool listed = listing.size() == 10 && listing <= "2024-05-06";
        // 可轉債, 股價, (the candle draws no text) 債價, 發行價, 溢價率, 轉換價, 平價.
        EXPECT_TRUE(RowReads(frame, at,
                             { { bond->cbId, CellWant::kFlat }, flat(stock),
                               listed ? flat(price) : CellWant { "未掛牌", CellWant::kFlat },
                               flat(double(bond->issuePrice)),
                               flat(listed ? (price / parity - 1) * 100 : double(bond->premiumRate)),
                               flat(double(bond->conversionPrice)), flat(parity) }))
            << frame.Joined();
        ++checked;
        listedChecked += listed;
    }
    EXPECT_GT(checked, listedChecked);
    EXPECT_GT(listedChecked, 0);
    GetRealtimeStockStore().Clear();
}
