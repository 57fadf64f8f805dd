// The lecturer-service bond lists as a member reads them, from the demo's
// overall list, match and best-five replies: each list's headings left to
// right, then each bond's figures on its line under them, in their order,
// a change in its sign's colour and every other figure uncoloured, each
// within its heading's column.
#include "support/DrawnTexts.h"
#include "support/HeadingColumns.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStock.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "screens/frame/PageMakers.h"
#include "screens/lecturerbond/ConvertibleBondZWStgUI.h"
#include "screens/lecturerbond/ConvertibleBondZWUI.h"
#include "screens/lecturerbond/LecturerBondScreens.h"
#include "ui/LayoutScaling.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>

namespace {

std::atomic<time_t> g_readNow { 0 };
time_t ReadNow() { return g_readNow.load(); }

// What the demo's replies say of one bond, as the lists should write it.
struct BondFigures {
    std::string bondName, bondCode, stockName, stockCode, industry;
    CellWant bondPrice, bondChange, bondVolume, stockPrice, stockChange;
    CellWant avgVolume5, spread, parity, premium, bestAsk, status;
    CellWant count10040, count10047, count10048, balance, conversionPrice, conversionRatio, waiting;
    std::string approvedDay, approvedYear;
};

CellWant Plain(std::string text) { return { std::move(text), CellWant::kFlat }; }
int SignOf(double v) { return v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat; }

// A match reply's price, total volume, reference price and best prices.
struct MatchFigures {
    double price { 0 }, reference { 0 }, bid { 0 }, ask { 0 };
    int32_t total { 0 };
};
bool ReadMatch(const std::string& content, MatchFigures& out)
{
    DataNode node;
    size_t position = 0;
    if (!node.ParseXml(std::string_view(content), position))
        return false;
    LumenfallStock record;
    record.ParseDetails(node, false);
    double open = 0, first = 0, second = 0;
    int32_t volume = 0;
    std::string time;
    return record.ParseMatch(out.price, volume, out.total, open, time, out.bid, out.ask) &&
           record.GetBullBearRefPx(first, second, out.reference);
}

// The first price of a best-five side ("price,volume,...").
double FirstPrice(const std::string& depth) { return depth.empty() ? 0 : std::atof(depth.c_str()); }

class LecturerListsDemo : public FrameScreenDemo {
protected:
    LecturerListsDemo()
    {
        demo.folder = "bondlect";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        g_readNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0));
        clock = std::make_unique<ClockSourceScope>(ReadNow);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        center->isTradingDay = true;
        RegisterLecturerBondScreens();
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        page = nullptr;
        for (const char* name : { "ConvertibleBondZWUI", "ConvertibleBondZWStgUI" })
            RegisterPageMaker(name, nullptr);
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    void OpenWithRows(const std::string& name)
    {
        ASSERT_EQ(Ask([&] { return center->RequestLecturerToken("t"); }, GameCenter::kLecturerTokenMessage), 0);
        Clear();
        CustomUI* made = MakeRegisteredPage(name);
        ASSERT_NE(made, nullptr) << name;
        page = dynamic_cast<ConvertibleBondZWPage*>(made);
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->Create(false)) << name;
        page->SetVisible(true);
        ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows";
        // The best-five reply of the same poll.
        ASSERT_TRUE(RunUntil(page, [&] { return Find(GameCenter::kBest5Message) != nullptr; }));
        Settle(page);
    }

    // The figures of every bond of the overall list, from the replies the
    // data center holds.
    std::vector<BondFigures> Figures()
    {
        std::vector<BondFigures> out;
        for (size_t i = 0; i < center->zwBondOverall.Count(); ++i) {
            const GameCenter::ConvertibleBond_ZW& r = *center->zwBondOverall.At(i);
            BondFigures f;
            f.bondName = r.text10002;
            f.bondCode = r.text10001;
            f.stockName = r.text10004;
            f.stockCode = r.text10003;
            const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(r.text10003));
            f.industry = stock ? stock->Classification : "";
            MatchFigures bond, share;
            for (size_t k = 0; k < center->matches.Count(); ++k) {
                const GameCenter::Match& m = *center->matches.At(k);
                if (m.symbol == r.text10001) {
                    EXPECT_TRUE(ReadMatch(m.content, bond)) << m.symbol;
                }
                if (m.symbol == r.text10003) {
                    EXPECT_TRUE(ReadMatch(m.content, share)) << m.symbol;
                }
            }
            EXPECT_GT(bond.price, 0) << f.bondCode;
            EXPECT_GT(share.price, 0) << f.stockCode;
            double bid = 0, ask = 0;
            for (size_t k = 0; k < center->best5.Count(); ++k)
                if (center->best5.At(k)->symbol == r.text10001) {
                    bid = FirstPrice(center->best5.At(k)->depthBuy);
                    ask = FirstPrice(center->best5.At(k)->depthSell);
                }
            // The demo's best five holds the stocks alone: a bond keeps the
            // best prices of its match reply.
            if (!(ask > 0)) {
                bid = bond.bid;
                ask = bond.ask;
            }
            EXPECT_GT(ask, 0) << f.bondCode;
            const auto percent = [](double now, double reference) { return (now - reference) * 100 / reference; };
            f.bondPrice = Plain(PrintfText("%.2f", bond.price));
            f.bondChange = { PrintfText("%.2f%%", percent(bond.price, bond.reference)), SignOf(bond.price - bond.reference) };
            f.bondVolume = Plain(std::to_string(bond.total));
            f.stockPrice = Plain(PrintfText("%.2f", share.price));
            f.stockChange = { PrintfText("%.2f%%", percent(share.price, share.reference)),
                              SignOf(share.price - share.reference) };
            // The local bond table's five-day average stands before the
            // service's.
            const auto* table = dynamic_cast<const ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(r.text10001));
            f.avgVolume5 = Plain(PrintfText("%.2f", double(table ? table->volume5Davg : r.float10045)));
            f.spread = Plain(bid > 0 && ask > 0 ? PrintfText("%.2f%%", double(float((ask - bid) / ask)) * 100) : GetText(8186));
            const float parity = float(share.price * 100 / double(r.float10055));
            f.parity = Plain(PrintfText("%.2f", double(parity)));
            f.premium = Plain(PrintfText("%.2f%%", double(float(ask / double(parity) - 1)) * 100));
            f.bestAsk = Plain(PrintfText("%.2f", ask));
            f.status = Plain(r.text10054);
            f.count10040 = Plain(std::to_string(r.int10040));
            f.count10047 = Plain(std::to_string(r.int10047));
            f.count10048 = Plain(std::to_string(r.int10048));
            f.balance = Plain(PrintfText("%.2f%%", double(r.float10068)));
            f.conversionPrice = Plain(PrintfText("%.2f", double(r.float10055)));
            f.conversionRatio = Plain(PrintfText("%.2f", double(100 / r.float10055) * 1000));
            // Within three months of its listing (the clock: 2024-05-06) a
            // bond shows no waiting period yet.
            f.waiting = Plain(r.text10010 > "2024-02-06" ? std::string("0.00") : PrintfText("%.2f", double(r.float10041)));
            const std::string approved = r.text10072.empty() ? r.text10053 : r.text10072;
            // "YYYY-MM-DD" as the data center keeps it.
            EXPECT_EQ(approved.size(), 10u) << f.bondCode;
            if (approved.size() == 10) {
                f.approvedDay = approved.substr(5);
                f.approvedYear = approved.substr(0, 4);
            }
            out.push_back(std::move(f));
        }
        return out;
    }
    // One frame at a window size, laid out and its texts scaled as the
    // program does; the real face measures what fits.
    DrawnFrame DrawAt(int32_t width, int32_t height)
    {
        const float scale = float(width) / float(DesignSize::Width);
        display->SetTextScale(scale, scale);
        display->ClearTextCache();
        context->Manager()->Resize(width, height);
        // As the main frame fits its page to the window.
        page->FitToFrame();
        DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager(), width, height);
        display->SetTextScale(1, 1);
        display->ClearTextCache();
        return frame;
    }

    // The columns of the headings drawn, as their titles span them.
    std::vector<HeadingColumn> Columns(const std::vector<DrawnText>& headings) const
    {
        std::vector<HeadingColumn> columns;
        for (size_t i = 0; i < headings.size(); ++i)
            if (const VisualComponent* title = page->TitleLabel(int32_t(i)))
                columns.push_back({ headings[i].text, title->Left, title->Left + title->Width });
        return columns;
    }

    std::unique_ptr<ClockSourceScope> clock;
    ConvertibleBondZWPage* page { nullptr };
};

struct WindowSize {
    int32_t width, height;
};
const WindowSize kSizes[] = { { 1280, 683 }, { 1920, 1080 } };

// The overall list, all nineteen headings, then each bond's line: its name
// and code, price, change in its sign's colour, volume, five-day average,
// bid/ask gap, parity, premium over parity at the best ask, the service's
// status, its stock's name, code and industry, price and change in its
// sign's colour, the lots left, shares converted, the balance ratio, the
// conversion price, the waiting period and the approval date. Every figure
// whole at the smallest window too.
TEST_F(LecturerListsDemo, TheOverallListReadsEachBondsFiguresUnderItsHeadingsInTheirColours)
{
    display->RemoveFonts();
    display->AddFont(ShapeFontIOS::Create());
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    const std::vector<BondFigures> figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        const DrawnFrame drawn = DrawAt(size.width, size.height);
        const size_t heading = drawn.Find("核准日");
        ASSERT_LT(heading, drawn.texts.size()) << drawn.Joined();
        const std::vector<DrawnText> headings = LineCellsLeftToRight(drawn.texts, heading, 0, 5);
        EXPECT_TRUE(RowReads(headings, 0,
                             { { "條件" }, { "可轉債" }, { "債價" }, { "漲跌" }, { "成交量" }, { "5日均量" },
                               { "價差" }, { "平價" }, { "溢價率" }, { "狀態" }, { "股票" }, { "股價" }, { "漲跌" },
                               { "剩餘張數" }, { "轉換股數" }, { "餘額比" }, { "轉換價" }, { "閉鎖期" },
                               { "核准日" } }))
            << drawn.Joined();
        for (const BondFigures& f : figures) {
            SCOPED_TRACE(f.bondCode);
            const size_t at = drawn.Find(f.bondName);
            ASSERT_LT(at, drawn.texts.size()) << drawn.Joined();
            const CellWant::Place below = CellWant::kNextLine;
            const std::vector<CellWant> cells {
                { f.bondName, CellWant::kFlat }, { f.bondCode, CellWant::kFlat, below },
                f.bondPrice, f.bondChange, f.bondVolume, f.avgVolume5, f.spread, f.parity, f.premium, f.status,
                { f.stockName, CellWant::kFlat }, { f.stockCode, CellWant::kFlat, below },
                { f.industry, CellWant::kAnyColour, below }, f.stockPrice, f.stockChange, f.count10047,
                f.count10048, f.balance, f.conversionPrice, f.waiting, { f.approvedDay, CellWant::kFlat },
                { f.approvedYear, CellWant::kFlat, below }
            };
            EXPECT_TRUE(RowReads(drawn, at, cells)) << drawn.Joined();
            EXPECT_TRUE(CellsInColumns(drawn.texts, at, CellColumns(cells, 1), Columns(headings))) << drawn.Joined();
        }
    }
}

// The strategy tabs, each tab's headings left to right, then each bond the
// tab lists on its line under them from its stock's name, code and
// industry on: the stock's change in its sign's colour and every other
// figure uncoloured (the amber of a short issue period included), at both
// window sizes.
TEST_F(LecturerListsDemo, EachStrategyTabReadsItsBondsFiguresUnderItsHeadingsInTheirColours)
{
    display->RemoveFonts();
    display->AddFont(ShapeFontIOS::Create());
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWStgUI"));
    auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page);
    ASSERT_NE(strategy, nullptr);
    ASSERT_TRUE(RunUntil(page, [&] { return center->treasuryShares.Count() > 0; }));
    const std::vector<BondFigures> figures = Figures();
    ASSERT_EQ(figures.size(), 3u);
    using Cells = std::vector<CellWant>;
    const CellWant::Place below = CellWant::kNextLine;
    const auto bond = [&](const BondFigures& f) {
        return Cells { { f.bondName, CellWant::kFlat }, { f.bondCode, CellWant::kFlat, below } };
    };
    const auto quotes = [&](const BondFigures& f) {
        Cells cells { f.stockChange, f.stockPrice };
        for (const CellWant& c : bond(f))
            cells.push_back(c);
        cells.push_back(f.bondPrice);
        return cells;
    };
    const auto discount = [&](const BondFigures& f) {
        Cells cells = bond(f);
        for (const CellWant& c : { f.stockPrice, f.bondPrice, f.bestAsk, f.premium, f.conversionPrice,
                                   f.conversionRatio, f.count10040 })
            cells.push_back(c);
        return cells;
    };
    const auto signals = [&](const BondFigures& f, bool spread) {
        Cells cells = quotes(f);
        cells.push_back(f.parity);
        cells.push_back(f.count10040);
        if (spread)
            cells.push_back(f.spread);
        return cells;
    };
    struct Tab {
        std::vector<std::string> headings;
        std::function<Cells(const BondFigures&)> cells;
    };
    const std::vector<std::string> discountHeadings { "可轉債", "股價", "債價", "賣價", "溢價率", "轉換價", "轉換比例", "發行年期" };
    const std::vector<std::string> signalHeadings { "漲跌", "股價", "可轉債", "債價", "平價", "發行年期", "價差" };
    const Tab tabs[ConvertibleBondZWStgUI::kTabs] = {
        { { "漲跌", "股價", "可轉債", "債價", "平價", "發行年期", "價差", "閉鎖期" },
          [&](const BondFigures& f) {
              Cells cells = signals(f, true);
              cells.push_back(f.waiting);
              return cells;
          } },
        { discountHeadings, discount },
        { { "漲跌", "股價", "可轉債", "債價", "平價", "發行年期" }, [&](const BondFigures& f) { return signals(f, false); } },
        { signalHeadings, [&](const BondFigures& f) { return signals(f, true); } },
        { discountHeadings, discount },
        { signalHeadings, [&](const BondFigures& f) { return signals(f, true); } },
        { { "漲跌", "股價", "可轉債", "債價", "5日均量", "剩餘張數", "轉換股數", "餘額比" },
          [&](const BondFigures& f) {
              Cells cells = quotes(f);
              for (const CellWant& c : { f.avgVolume5, f.count10047, f.count10048, f.balance })
                  cells.push_back(c);
              return cells;
          } },
    };
    for (int32_t tab = 0; tab < ConvertibleBondZWStgUI::kTabs; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        Clear();
        strategy->SelectFuncTab(strategy->FuncButton(tab));
        if (tab == ConvertibleBondZWStgUI::kSignalTab) {
            // Today's signals, every one of them.
            ASSERT_TRUE(RunUntil(page, [&] { return Find(ConvertibleBondZWPage::kMsgToday) != nullptr; }));
            Settle(page);
            strategy->HistoryButton()->Down = true;
            strategy->OnHistoryButton();
        }
        for (const WindowSize& size : kSizes) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
            const DrawnFrame drawn = DrawAt(size.width, size.height);
            std::vector<CellWant> headings { { "條件" }, { "股票" } };
            for (const std::string& h : tabs[tab].headings)
                headings.push_back({ h });
            const size_t heading = drawn.Find(tabs[tab].headings.back());
            ASSERT_LT(heading, drawn.texts.size()) << drawn.Joined();
            const std::vector<DrawnText> line = LineCellsLeftToRight(drawn.texts, heading, 0, 5);
            EXPECT_TRUE(RowReads(line, 0, headings)) << drawn.Joined();
            size_t read = 0;
            for (const BondFigures& f : figures) {
                SCOPED_TRACE(f.bondCode);
                const ConvertibleBondRow* row = nullptr;
                for (const auto& r : page->Rows())
                    if (r->cbId == f.bondCode)
                        row = r.get();
                ASSERT_NE(row, nullptr);
                const size_t at = drawn.Find(f.stockName);
                EXPECT_EQ(at < drawn.texts.size(), row->included) << drawn.Joined();
                if (!row->included || at >= drawn.texts.size())
                    continue;
                Cells cells { { f.stockName, CellWant::kFlat }, { f.stockCode, CellWant::kFlat, below },
                              { f.industry, CellWant::kAnyColour, below } };
                for (const CellWant& c : tabs[tab].cells(f))
                    cells.push_back(c);
                EXPECT_TRUE(RowReads(drawn, at, cells)) << drawn.Joined();
                EXPECT_TRUE(CellsInColumns(drawn.texts, at, CellColumns(cells, 1), Columns(line))) << drawn.Joined();
                ++read;
            }
            EXPECT_GE(read, 1u) << "the tab lists no bond of the demo's";
        }
    }
}

} // namespace
