// The lecturer-service bond lists made through their page makers, against
// the local demo service: every control their handlers use, the chain from
// the lecturer token to rows with prices, sorting, tabs, today's signals,
// failed replies that keep the prices shown, lists failing for a while
// told once and asked again until they fill, the 401 routes and the quote
// poll on a fake clock.
#include "support/DrawnTexts.h"
#include "support/SmallTexts.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/TextDrawn.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"
#include "screens/frame/PageMakers.h"
#include "screens/lecturerbond/ConvertibleBondZWStgUI.h"
#include "screens/lecturerbond/ConvertibleBondZWUI.h"
#include "screens/lecturerbond/LecturerBondScreens.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "ui/LayoutScaling.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<time_t> g_now { 0 };
time_t FakeNow() { return g_now.load(); }
void SetNow(int month, int day, int hour, int minute)
{
    g_now = time_t(TaiwanEpochSeconds(2024, month, day, hour, minute, 0));
}

const char* const kPages[] = { "ConvertibleBondZWUI", "ConvertibleBondZWStgUI" };

class LecturerPagesDemo : public FrameScreenDemo {
protected:
    LecturerPagesDemo()
    {
        demo.folder = "bondlect";
        demo.stringTable = true;
    }
    void SetUp() override
    {
        SetNow(5, 6, 10, 30);
        clock = std::make_unique<ClockSourceScope>(FakeNow);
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
        for (const char* name : kPages)
            RegisterPageMaker(name, nullptr);
        FrameScreenDemo::TearDown();
        clock.reset();
    }
    void Open(const std::string& name)
    {
        CustomUI* made = MakeRegisteredPage(name);
        ASSERT_NE(made, nullptr) << name;
        page = dynamic_cast<ConvertibleBondZWPage*>(made);
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->Create(false)) << name;
        page->SetVisible(true);
    }
    // The lecturer token held, the page shown and its rows built.
    void OpenWithRows(const std::string& name)
    {
        ASSERT_EQ(Ask([&] { return center->RequestLecturerToken("t"); }, GameCenter::kLecturerTokenMessage), 0);
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open(name));
        ASSERT_TRUE(RunUntil(page, [&] { return !page->Rows().empty(); })) << "no rows";
        // The best-five reply of the same poll.
        Settle(page);
    }
    void Send(int32_t id, int32_t p1)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(message, handled);
    }
    void DrawList()
    {
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        page->DrawRows(page->ItemListPanel());
        display->EndFrame();
    }
    std::string Order() const
    {
        std::string out;
        for (const auto& row : page->Rows())
            if (row->included)
                out += (out.empty() ? "" : " ") + row->cbId;
        return out;
    }
    const ConvertibleBondRow* RowOf(const std::string& code) const
    {
        for (const auto& row : page->Rows())
            if (row->cbId == code)
                return row.get();
        return nullptr;
    }

    std::unique_ptr<ClockSourceScope> clock;
    ConvertibleBondZWPage* page { nullptr };
};

} // namespace

TEST_F(LecturerPagesDemo, MakersBuildBothPagesWithEveryControlTheirHandlersUse)
{
    const std::vector<std::string> common = { "ListPanel", "ItemListPanel", "TitlePanel", "LinePanel", "NoDataLabel",
                                              "ContentLabel", "NameLabel", "IndustryLabel", "ArrawButton",
                                              "TypeButton0", "TypeButton1", "ScrollBar", "StarLabel", "StopButton",
                                              "ExportButton", "AddButton", "StockListPanel", "BgPanel" };
    for (const char* name : kPages) {
        ASSERT_NO_FATAL_FAILURE(Open(name));
        std::vector<std::string> names = common;
        for (int32_t i = 0; i < ConvertibleBondUI::kColumns; ++i)
            names.push_back(cbond_page::Numbered("TitleLabel%d", i));
        if (std::string(name) == "ConvertibleBondZWUI") {
            names.insert(names.end(), { "SearchEdit", "SearchButton", "SearchListBox" });
        } else {
            names.push_back("HistoryButton");
            for (int32_t i = 0; i < ConvertibleBondZWStgUI::kTabs; ++i)
                names.insert(names.end(), { cbond_page::Numbered("FuncButton%d", i),
                                            cbond_page::Numbered("TitleListBox%d", i) });
        }
        for (const std::string& control : names)
            EXPECT_NE(page->Control(control), nullptr) << name << ": " << control;
        if (auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page)) {
            const size_t columns[] = { 10, 10, 8, 9, 10, 9, 10 };
            for (int32_t i = 0; i < ConvertibleBondZWStgUI::kTabs; ++i) {
                ASSERT_NE(strategy->TitleList(i), nullptr);
                EXPECT_EQ(strategy->TitleList(i)->ColumnWidths.size(), columns[i]) << i;
                EXPECT_EQ(strategy->TitleList(i)->Headers.size(), columns[i]) << i;
            }
        }
        page->Release();
        page = nullptr;
    }
}

TEST_F(LecturerPagesDemo, OverallListReachesRowsWithPricesMarksAndTheStopTint)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    EXPECT_EQ(page->SymbolsText(), "{\"symbols\":[\"26034\",\"26107\",\"26184\",\"2603\",\"2610\",\"2618\"]}");
    // The first sort: bond codes ascending.
    EXPECT_EQ(Order(), "26034 26107 26184");
    const ConvertibleBondRow* first = RowOf("26034");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->zw.stopMark) << "listed 20 days ago: inside its window";
    EXPECT_EQ(first->measureB, 0);
    for (const auto& row : page->Rows()) {
        EXPECT_GT(row->stockPrice, 0) << row->cbId;
        EXPECT_GT(row->bondPrice, 0) << row->cbId;
        EXPECT_GT(row->parity, 0) << row->cbId;
        EXPECT_GT(row->bondAsk, 0) << row->cbId << ": best five applied";
        EXPECT_LT(row->gap, ConvertibleBondRow::kNoValue) << row->cbId;
    }
    EXPECT_FALSE(RowOf("26107")->zw.stopMark);
    EXPECT_FALSE(page->Control("NoDataLabel")->Visible);
    // On a trading day inside the window the poll goes on.
    EXPECT_GT(page->QuoteTimer(), 0);
    DrawList();
    EXPECT_TRUE(first->onScreen);

    // Three presses on the premium title, and column 9 never sorts.
    VisualComponent* title = page->TitleLabel(8);
    const int32_t x = title->Left + title->Width / 2, y = title->Top + 4;
    EXPECT_EQ(page->HitTestColumnTitle(x, y), 8);
    EXPECT_EQ(page->HitTestColumnTitle(page->TitleLabel(9)->Left + 2, y), -1);
    page->SortByColumn(8);
    EXPECT_EQ(page->SortDirection(), 0);
    page->SortByColumn(8);
    EXPECT_EQ(page->SortDirection(), 1);
    page->SortByColumn(8);
    EXPECT_EQ(page->SortDirection(), 2);
    EXPECT_EQ(Order(), "26034 26107 26184");

    // The search: a digit matches code prefixes, other text names anywhere;
    // the text after a caret inside it is dropped; an empty text changes
    // nothing.
    VCEdit* edit = page->SearchEdit();
    VCListBox* box = page->SearchListBox();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(box, nullptr);
    struct Search {
        const char* text;
        int32_t caret;
        size_t items;
    } searches[] = { { "261", 3, 2 }, { "26", 2, 3 }, { "航", 3, 2 }, { "2610x", 4, 1 }, { "", 0, 1 } };
    for (const Search& c : searches) {
        edit->Text = c.text;
        edit->Caret = c.caret;
        page->UpdateSearchList(edit);
        EXPECT_EQ(box->Items.size(), c.items) << c.text;
    }
    EXPECT_EQ(box->Items.front(), "26107 華航七");
}

TEST_F(LecturerPagesDemo, FailedRepliesKeepThePricesAndRefusalsAskForTokens)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    const double price = RowOf("26107")->bondPrice;
    ASSERT_GT(price, 0);
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/match/26107", fault)) << fault;
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/best5/26107", fault)) << fault;
        Clear();
        page->CollectQuoteSymbols();
        ASSERT_TRUE(RunUntil(page, [&] { return Find(GameCenter::kBest5Message) != nullptr; })) << fault;
        Settle(page);
        ASSERT_EQ(page->Rows().size(), 3u) << fault;
        EXPECT_EQ(RowOf("26107")->bondPrice, price) << fault;
        DrawList();
    }
    // 401 on a quote list asks for the data token, on the overall list for
    // the lecturer's; nothing else changes.
    const std::string token = center->dataToken;
    Clear();
    Send(GameCenter::kMatchListMessage, ConvertibleBondUI::kUnauthorized);
    EXPECT_TRUE(PumpUntilMessage(GameCenter::kDataTokenMessage));
    center->ServiceToken(GameCenter::LecturerService).clear();
    Clear();
    Send(ConvertibleBondZWPage::kMsgOverall, ConvertibleBondUI::kUnauthorized);
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kLecturerTokenMessage));
    Forward(page);
    EXPECT_GT(page->OverallTimer(), 0) << "the token's reply restarts the overall list";
    EXPECT_EQ(page->Rows().size(), 3u);
    // Hidden, the page takes no message.
    page->SetVisible(false);
    Send(GameCenter::kBest5Message, 0);
    Send(ConvertibleBondUI::kMsgDailyReset, 0);
    page->SetVisible(true);
}

// The overall list failing for a while: the member is told once, the page
// asks again after a longer wait each time (before, the list waited for
// ever after one failure), and its rows fill once the service answers,
// with no click.
TEST_F(LecturerPagesDemo, AFailingOverallListIsToldOnceThenTheRowsFill)
{
    ASSERT_EQ(Ask([&] { return center->RequestLecturerToken("t"); }, GameCenter::kLecturerTokenMessage), 0);
    ASSERT_TRUE(KeepFault("pelmoroApi/api/logic/overall", "status500"));
    Clear();
    ASSERT_NO_FATAL_FAILURE(Open("ConvertibleBondZWUI"));
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        Forward(page);
        page->Update(0.05f);
    });
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(page->Rows().empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !page->Rows().empty(); }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Order(), "26034 26107 26184");
}

// Today's signals failing for a while, after the session: the member is
// told once, the signal tab asks again after a longer wait each time
// (before, only at the member's next tab, or each 20 s inside the session,
// with a box each time) and lists the matched signals once the service
// answers, with no click.
TEST_F(LecturerPagesDemo, FailingSignalsAreToldOnceThenTheRowsFill)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWStgUI"));
    auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page);
    ASSERT_NE(strategy, nullptr);
    SetNow(5, 6, 14, 0);
    ASSERT_TRUE(KeepFault("pelmoroApi/api/logic/today", "status500"));
    Clear();
    strategy->SelectFuncTab(strategy->FuncButton(ConvertibleBondZWStgUI::kSignalTab));
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        Forward(page);
        page->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(strategy->TodayAsk(), [&] { return !page->Rows().empty(); }));
    EXPECT_EQ(Order(), "26184 26034");
    std::vector<DrawnText> drawn;
    TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display->GetTextColor1() }); };
    DrawList();
    TextDrawnHook() = nullptr;
    std::vector<std::string> names;
    for (const auto& row : page->Rows())
        if (row->included)
            names.push_back(row->stockName);
    EXPECT_EQ(DrawnOrder(drawn, names), names);
}

TEST_F(LecturerPagesDemo, PollRepeatsOnlyOnTradingDaysFrom0830To1335)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    struct Case {
        int hour, minute;
        bool tradingDay, repeats;
    } cases[] = {
        { 8, 29, true, false }, { 8, 30, true, true }, { 13, 35, true, true },
        { 13, 36, true, false }, { 10, 0, false, false },
    };
    for (const Case& c : cases) {
        SetNow(5, 6, c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        const int32_t sent = page->MatchRequestsSent();
        page->CollectQuoteSymbols();
        page->Update(ConvertibleBondZWPage::kQuoteSoon);
        EXPECT_EQ(page->MatchRequestsSent(), sent + 1) << c.hour << ":" << c.minute;
        EXPECT_EQ(page->QuoteTimer() > 0, c.repeats) << c.hour << ":" << c.minute << " " << c.tradingDay;
        Settle(page);
    }
}

TEST_F(LecturerPagesDemo, StrategyTabsFilterSortAndShowTodaysSignals)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWStgUI"));
    auto* strategy = dynamic_cast<ConvertibleBondZWStgUI*>(page);
    ASSERT_NE(strategy, nullptr);
    ASSERT_TRUE(RunUntil(page, [&] { return center->treasuryShares.Count() > 0; }));
    // A member's click on a tab, press and release: that tab alone stays
    // marked, also when it is clicked again.
    for (int32_t clicks = 0; clicks < 2; ++clicks) {
        VCButton* discount = strategy->FuncButton(1);
        discount->MouseDown(MouseButton::Primary, 4, 4);
        discount->MouseUp(MouseButton::Primary, 4, 4, false);
        EXPECT_EQ(strategy->CurrentFuncTab(), 1);
        for (int32_t i = 0; i < ConvertibleBondZWStgUI::kTabs; ++i)
            EXPECT_EQ(strategy->FuncButton(i)->Down, i == 1) << clicks << " " << i;
    }
    for (int32_t tab = 0; tab < ConvertibleBondZWStgUI::kTabs; ++tab) {
        strategy->SelectFuncTab(strategy->FuncButton(tab));
        EXPECT_EQ(strategy->CurrentFuncTab(), tab);
        const VCListBox* titles = strategy->TitleList(tab);
        ASSERT_NE(titles, nullptr);
        EXPECT_EQ(page->TitleLabel(2)->Left - page->TitleLabel(1)->Left, titles->ColumnWidths[1]) << tab;
        DrawList();
        if (tab == ConvertibleBondZWStgUI::kSignalTab)
            continue;
        std::string shown;
        for (const auto& row : page->Rows()) {
            const bool buyBack = bool(center->treasuryShares.FindByName(row->stockId));
            EXPECT_EQ(row->included, zw_rows::PassesTab(tab, *row, buyBack)) << tab << " " << row->cbId;
            if (row->included)
                shown += row->cbId + " ";
        }
        // The demo's bond deep in the money asks below its conversion value;
        // its stock has a stock future, and its parity is within the
        // futures parity band.
        if (tab == 1 || tab == 4) {
            EXPECT_EQ(shown, "26034 ") << tab;
        }
    }
    // Tab 2: today's signals, the matched ones, all of them with the toggle.
    strategy->SelectFuncTab(strategy->FuncButton(ConvertibleBondZWStgUI::kSignalTab));
    EXPECT_TRUE(strategy->HistoryButton()->Visible);
    Clear();
    ASSERT_TRUE(RunUntil(page, [&] { return Find(ConvertibleBondZWPage::kMsgToday) != nullptr; }));
    Settle(page);
    ASSERT_EQ(page->Rows().size(), 3u);
    EXPECT_EQ(Order(), "26184 26034") << "the demo matches every other signal";
    strategy->HistoryButton()->Down = true;
    strategy->OnHistoryButton();
    EXPECT_EQ(Order(), "26184 26107 26034") << "newest signal first";
    // A tap that travelled selects nothing; a tap on a signal's row shows it
    // in the stock list's view.
    DrawList();
    VisualComponent* list = page->ItemListPanel();
    const ConvertibleBondRow& row = *page->Rows().front();
    const int32_t x = page->TitleLabel(4)->Left - list->Left + 4;
    const int32_t y = page->Control("TitlePanel")->Height + row.top + row.height / 2;
    page->OnListPress(list, x, y);
    page->GetScrollCtrl()->OnDrag(x, y - 40);
    page->OnListClick(list, x, y - 40);
    EXPECT_EQ(page->Tab(), 0);
    page->OnListPress(list, x, y);
    page->OnListClick(list, x, y);
    EXPECT_EQ(page->Tab(), 1);
    EXPECT_FALSE(page->ItemListPanel()->Visible);
    // Beside the stock list the analysis tabs stand side by side, 走勢
    // first and the bond tab after it, pressed.
    auto* realtime = dynamic_cast<VCButton*>(page->Control("PageButton0"));
    auto* bond = dynamic_cast<VCButton*>(page->Control("PageButton13"));
    auto* kline = dynamic_cast<VCButton*>(page->Control("PageButton1"));
    ASSERT_TRUE(realtime && bond && kline);
    EXPECT_TRUE(realtime->Visible && bond->Visible && kline->Visible);
    EXPECT_EQ(realtime->Left + realtime->Width, bond->Left);
    EXPECT_EQ(bond->Left + bond->Width, kline->Left);
    EXPECT_TRUE(bond->Down);
    EXPECT_FALSE(realtime->Down);
    // A refused today list asks for the lecturer's token again.
    Clear();
    Send(ConvertibleBondZWPage::kMsgToday, ConvertibleBondUI::kUnauthorized);
    EXPECT_TRUE(PumpUntilMessage(GameCenter::kLecturerTokenMessage));
    // Leaving the tab hides the toggle and returns to the list view.
    strategy->SelectFuncTab(strategy->FuncButton(0));
    EXPECT_FALSE(strategy->HistoryButton()->Visible);
    EXPECT_EQ(strategy->HistoryTimer(), 0);
    EXPECT_EQ(page->Tab(), 0);
}

// The marks column holds the most marks a row can have, five stars, with
// the real face at the window sizes a member meets, on both pages.
TEST_F(LecturerPagesDemo, TheMarksColumnHoldsFiveStarsAtEveryWindowSize)
{
    display->RemoveFonts();
    display->AddFont(ShapeFontIOS::Create());
    const std::string five = "\u2605\u2605\u2605\u2605\u2605";
    for (const char* name : kPages) {
        ASSERT_NO_FATAL_FAILURE(Open(name));
        auto* star = dynamic_cast<VCLabel*>(page->Control("StarLabel"));
        ASSERT_NE(star, nullptr) << name;
        for (const auto& [width, height] : { std::pair { 1280, 683 }, std::pair { 1920, 1080 } }) {
            SCOPED_TRACE(testing::Message() << name << " at " << width << "x" << height);
            const double ratio = Letterbox::Of(width, height, false).ratioX;
            display->SetTextScale(float(ratio), float(ratio));
            page->Resize(width, height);
            int32_t w = 0, h = 0;
            ASSERT_TRUE(display->SetFont(star->Font.FontName, star->Font.FontSize, star->Font.DisplayStyle()));
            ASSERT_TRUE(display->MeasureText(five, w, h));
            ASSERT_NE(page->TitleLabel(0), nullptr);
            EXPECT_LT(w, page->TitleLabel(0)->Width) << "five stars are " << w << " pixels wide";
        }
        page->Release();
        page = nullptr;
    }
    display->SetTextScale(1, 1);
}

// On the common laptop's screen (1366 x 768) every text of both pages is at
// least 9 window pixels tall, the stop mark of a stopped bond too.
TEST_F(LecturerPagesDemo, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    for (const char* name : kPages) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(OpenWithRows(name));
        EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
        page->Release();
        page = nullptr;
    }
}

// The 閉鎖期 column shows the overall list's key-10041 value as the figure it
// is (a period, never a percentage), and 0.00 for a bond still inside the
// three months after its listing (the demo lists 26034 twenty days ago).
TEST_F(LecturerPagesDemo, TheWaitingPeriodColumnShowsTheKeysFigureAfterTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    VisualComponent* content = page->Control("ContentLabel");
    VisualComponent* title = page->TitleLabel(17);
    ASSERT_TRUE(content && title);
    ASSERT_NE(dynamic_cast<VCLabel*>(title), nullptr);
    EXPECT_EQ(dynamic_cast<VCLabel*>(title)->Caption, GetText(10041));
    std::vector<std::string> column;
    TextDrawnHook() = [&](const std::string& text) {
        if (content->Left + VCDrawShift::X() == title->Left)
            column.push_back(text);
    };
    DrawList();
    TextDrawnHook() = nullptr;
    std::vector<std::string> expected;
    for (const auto& row : page->Rows()) {
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.FindByName(row->cbId);
        ASSERT_TRUE(record) << row->cbId;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", row->cbId == "26034" ? 0.0 : double(record->float10041));
        expected.push_back(text);
    }
    EXPECT_EQ(column, expected);
    EXPECT_NE(expected[1], "0.00") << "a bond listed long ago shows its value";
}

// The overall list's 溢價率 as a member checks it against the figures on its
// line: the premium is the bond's best ask (of the demo's best-five reply)
// over the 平價 drawn, less one, and the 平價 the 股價 drawn times 100 over
// the 轉換價 drawn, to the rounding of the cells; again after a tick moves
// the stock and the bond.
TEST_F(LecturerPagesDemo, TheOverallListsPremiumFollowsTheFiguresOnItsLine)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithRows("ConvertibleBondZWUI"));
    std::string figures; // the stock and bond prices drawn, of the last check
    auto check = [&](const char* moment) {
        figures.clear();
        SCOPED_TRACE(moment);
        std::vector<std::string> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back(text); };
        DrawList();
        TextDrawnHook() = nullptr;
        size_t read = 0;
        for (const auto& row : page->Rows()) {
            if (!row->onScreen)
                continue;
            SCOPED_TRACE(row->cbId);
            // The texts of the row from its bond code on, in column order:
            // 債價 1 after it, 平價 6, 溢價率 7, 股價 12 (past the stock's name
            // and code) and 轉換價 17.
            const auto at = std::find(drawn.begin(), drawn.end(), row->cbId);
            ASSERT_NE(at, drawn.end());
            ASSERT_GT(drawn.end() - at, 17);
            const auto figure = [&](int32_t offset) { return std::atof(at[offset].c_str()); };
            const double parity = figure(6), stock = figure(12), conversion = figure(17);
            ASSERT_GT(conversion, 0) << at[17];
            EXPECT_NEAR(parity, stock * 100 / conversion, 0.006) << at[6] << " " << at[12] << " " << at[17];
            ASSERT_GT(row->bondAsk, 0);
            EXPECT_NEAR(figure(7), (row->bondAsk / parity - 1) * 100, 0.011) << at[7] << " at " << at[6];
            figures += at[1] + " " + at[12] + " ";
            ++read;
        }
        EXPECT_GE(read, 3u);
    };
    check("the first poll");
    const std::string first = figures;
    // A tick of every stock and bond: each match of the quote reply 2% up
    // (its best ask stays that of the best-five reply).
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches.At(i);
        if (!match)
            break;
        std::string& text = match->content;
        const size_t from = text.find("<match>"), to = text.find(',', from);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << text;
        const double price = std::atof(text.c_str() + from + 7);
        char moved[32];
        std::snprintf(moved, sizeof moved, "%.2f", price * 1.02);
        text.replace(from + 7, to - from - 7, moved);
    }
    page->RefreshRowQuotes();
    check("a tick");
    EXPECT_NE(figures, first) << "the tick moved no price";
}
