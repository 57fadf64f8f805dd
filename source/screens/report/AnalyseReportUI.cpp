// The report screen: controls, the request chain, messages, the reset and
// the layout on resize.
#include "screens/report/AnalyseReportUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/report/ReportLayout.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace report_ui {

constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
constexpr int32_t kKLineCount = 999;
constexpr int32_t kPerformanceCount = 999;
constexpr int32_t kSumCount = 99;
constexpr int32_t kDividendCount = 99;
constexpr int32_t kEtfDividendCount = 50;
constexpr int32_t kRevenueCount = 999;
constexpr int32_t kBasicsCount = 99;
// Messages other screens send that this one takes and ignores.
constexpr int32_t kQuietMessages[] = { 332, 333, 334 };
constexpr int32_t kPassedMessage = 335;

const char* const kListNames[] = { "IncomeListBox", "EpsListBox", "YearDividListBox", "SeasonDividListBox",
                                   "LossListBox", "ProfitListBox", "FinanceListBox", "ContractListBox",
                                   "ExpendListBox", "ManageListBox", "StockListBox", "CashListBox",
                                   "DebtsListBox", "NetvalueListBox", "PerListBox", "PbrListBox", "RewardListBox" };
const char* const kLeftPanels[] = { "ChartPanel0", "ChartLPanel0", "RChartPanel0", "RChartLPanel0" };
const char* const kRightPanels[] = { "ChartPanel1", "ChartLPanel1", "RChartPanel1", "RChartLPanel1" };
const char* const kLeftBottomLists[] = { "IncomeListBox", "YearDividListBox", "LossListBox", "FinanceListBox",
                                         "ExpendListBox", "ManageListBox", "DebtsListBox", "PerListBox",
                                         "RewardListBox" };
const char* const kRightBottomLists[] = { "EpsListBox", "ProfitListBox", "ContractListBox", "StockListBox",
                                          "CashListBox", "NetvalueListBox", "PbrListBox" };

std::string Numbered(const char* stem, int32_t i) { return std::string(stem) + std::to_string(i); }

} // namespace report_ui

using namespace report_ui;

AnalyseReportUI::AnalyseReportUI(ViewPageframeUI* host, const std::string& className)
    : CustomUI(className), hostPageFrame(host), m_className(className)
{
    SetChainSteps();
}

AnalyseReportUI::~AnalyseReportUI() = default;

VisualComponent* AnalyseReportUI::Control(const std::string& name) const
{
    auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

VCScrollBar* AnalyseReportUI::ChartScrollBar(int32_t chart) const
{
    return dynamic_cast<VCScrollBar*>(Control(Numbered("ScrollBar", chart)));
}

GameCenter* AnalyseReportUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

std::string AnalyseReportUI::CurrentCode() const
{
    return hostPageFrame ? hostPageFrame->CurrentCode() : std::string();
}

void AnalyseReportUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_controls.clear();
    kindStrip.clear();
    auto bind = [this](const std::string& name, bool hide) {
        return report_layout::BindNamed(*this, m_controls, name, hide);
    };
    auto family = [&bind](const char* stem, int32_t count, bool hide) {
        for (int32_t i = 0; i < count; ++i)
            bind(Numbered(stem, i), hide);
    };
    bind("BgPanel", false);
    bind("LeftBasePanel", false);
    bind("RightBasePanel", false);
    if (VisualComponent* top = bind("TopPanel", false)) {
        top->MouseDownHandler = [this](VisualComponent*, int32_t b, int32_t x, int32_t y) { OnStripPress(b, x, y); };
        top->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnStripDrag(x, y); };
        top->MouseUpHandler = [this](VisualComponent*, int32_t b, int32_t x, int32_t y) { OnStripRelease(b, x, y); };
        top->PaintHandler = [this](VisualComponent* panel) { PaintKindStrip(panel); };
    }
    bind("LeftTitleLabel", false);
    bind("RightTitleLabel", false);
    bind("DifferentPanel", true);
    bind("DifferentLabel", true);
    for (const char* name : kLeftPanels)
        bind(name, true);
    for (const char* name : kRightPanels)
        bind(name, true);
    for (const char* name : { "InfoButton0", "InfoButton1" })
        if (VisualComponent* b = bind(name, true))
            b->ClickHandler = [this](VisualComponent* sender) { OnInfoButtonClick(sender); };
    family("ButtonPanel", 3, true);
    for (int32_t i = 0; i < 3; ++i) {
        if (VisualComponent* b = bind(Numbered("SeasonLButton", i), true))
            b->ClickHandler = [this](VisualComponent* sender) { OnLeftSeasonClick(sender); };
        if (VisualComponent* b = bind(Numbered("SeasonRButton", i), true))
            b->ClickHandler = [this](VisualComponent* sender) { OnRightSeasonClick(sender); };
    }
    family("SeperatePanel", 5, true);
    family("Title0Label", 6, true);
    family("Data0Label", 5, true);
    family("Title1Label", 2, true);
    family("Data1Label", 2, true);
    family("Title2Label", 2, true);
    family("Data2Label", 2, true);
    family("ValueCheckBox", 2, true);
    for (int32_t i = 0; i < 2; ++i)
        if (VisualComponent* bar = bind(Numbered("ScrollBar", i), false))
            bar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnChartScroll(); };
    family("LTitleLabel", 2, true);
    family("RTitleLabel", 2, true);
    for (int32_t i = 0; i < kKinds; ++i) {
        VisualComponent* b = bind(Numbered("FuncButton", i), true);
        if (auto* button = dynamic_cast<VCButton*>(b)) {
            button->ClickHandler = [this](VisualComponent* sender) { ShowKind(sender); };
            kindStrip.push_back(KindButtonSlot { 0, 0, button });
        }
    }
    family("BitCheckBox", 5, true);
    family("RCheckBox", 5, true);
    family("BtnLabel", 3, true);
    for (const char* name : kListNames)
        bind(name, true);
    for (const char* name : { "LNumLabel", "DateLabel", "MarkLabel", "RNumLabel", "XPanel", "XLabel", "YPanel",
                              "YLabel", "NoDataLabel" })
        bind(name, true);
    bind("Description", false);
    bind("ScrollBar2", true);

    if (Control("BgPanel"))
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
    for (const char* name : kListNames)
        if (auto* list = dynamic_cast<VCListBox*>(Control(name))) {
            list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
                PaintListCell(c, a.Index, a.Rect);
            };
            list->LinkHoverHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
                PaintListHeader(c, a.Index, a.Rect);
            };
            list->MouseDownHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
                OnRevenueListPress(c, b, x, y);
            };
            list->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnRevenueListMove(c, x, y); };
            list->MouseUpHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
                OnRevenueListRelease(c, b, x, y);
            };
            if (list->VScrollBar)
                AddScrollRegion(list, list->VScrollBar);
        }
    for (const char* name : kLeftPanels)
        if (VisualComponent* panel = Control(name)) {
            panel->PaintHandler = [this](VisualComponent* p) { PaintLeftChart(p); };
            AddWheelRegion(panel, Control("ScrollBar0"));
        }
    for (const char* name : kRightPanels)
        if (VisualComponent* panel = Control(name)) {
            panel->PaintHandler = [this](VisualComponent* p) { PaintRightChart(p); };
            AddWheelRegion(panel, Control("ScrollBar1"));
        }
}

void AnalyseReportUI::OnRelease() { ResetReport(); }

void AnalyseReportUI::ShowNoData(int32_t textId)
{
    if (auto* label = dynamic_cast<VCLabel*>(Control("NoDataLabel")))
        label->Caption = GetText(textId);
}

void AnalyseReportUI::RestartChain()
{
    chain.Start(DailyKLineStep);
    m_chainFinished = false;
}

void AnalyseReportUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    currentKind = 0;
    selectedRevenueRow = selectedRevenueColumn = -1;
    resetTimer = 0;
    m_tokenAsked = false;
    RestartChain();
    ResetReport();
    ShowNoData(CurrentCode().empty() ? kNoDataText : kLoadingText);
}

void AnalyseReportUI::FinishChain()
{
    m_chainFinished = true;
    BuildAllRows();
    const size_t kind = size_t(std::clamp(currentKind, 0, kKinds - 1));
    if (kind < kindStrip.size())
        ShowKind(kindStrip[kind].button);
}

void AnalyseReportUI::SetChainSteps()
{
    using Outcome = RequestChain::Outcome;
    using Held = std::function<bool(GameCenter&)>;
    using Ask = std::function<void(GameCenter&, const std::string& code)>;
    // A step asks for its list while it is missing, else the next step
    // follows in the same frame; the last list held builds the rows.
    auto step = [this](Held held, Ask ask, bool last = false) {
        auto fire = [this, held, ask, last] {
            GameCenter& center = *CurrentCenter();
            if (!held(center)) {
                ask(center, CurrentCode());
                return Outcome::Asked;
            }
            if (!last)
                return Outcome::Ready;
            FinishChain();
            return Outcome::Ended;
        };
        return RequestChain::Step { 0, fire, last ? RequestChain::kNone : RequestChain::kFollowing };
    };
    chain.SetSteps({
        step([](GameCenter& c) { return c.dailyKLine.Count() >= size_t(kLoadedDailyRecords); },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestDailyKLine(code, kKLineCount, true, false, ClassName());
             }),
        step([](GameCenter& c) { return c.weeklyKLine.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestWeeklyKLine(code, kKLineCount, true, false, ClassName());
             }),
        step([](GameCenter& c) { return c.monthlyKLine.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestMonthlyKLine(code, kKLineCount, true, false, ClassName());
             }),
        step([](GameCenter& c) { return c.performance.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestPerformance(code, kPerformanceCount, true, ClassName());
             }),
        step([](GameCenter& c) { return c.performanceSums.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestPerformanceSum(code, kSumCount, true, ClassName());
             }),
        step([](GameCenter& c) { return c.seasonDividends.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestSeasonDividend(code, kDividendCount, true, ClassName());
                 if (!code.empty() && code[0] == '0')
                     c.RequestEtfDividend(code, kEtfDividendCount, ClassName(), true);
             }),
        step([](GameCenter& c) { return c.monthlyRevenues.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestMonthlyRevenue(code, kRevenueCount, true, ClassName());
             }),
        step([](GameCenter& c) { return c.capitalExpenditures.Count() > 0; },
             [this](GameCenter& c, const std::string& code) { c.RequestCapitalExpenditure(code, true, ClassName()); }),
        step([](GameCenter& c) { return c.basics.Count() > 0; },
             [this](GameCenter& c, const std::string& code) {
                 c.RequestBasicData(code, kBasicsCount, true, ClassName());
             },
             true),
    });
    chain.RetryFailures();
}

void AnalyseReportUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    GetStripScroller()->Update(seconds);
    if (resetTimer > 0) {
        resetTimer -= seconds;
        if (resetTimer <= 0) {
            resetTimer = 0;
            ResetReport();
            RestartChain();
        }
        return;
    }
    if (!CurrentCode().empty() && CurrentCenter())
        chain.Update(seconds);
}

void AnalyseReportUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // A reply: a refused token asks for a new one and the chain waits for
    // it; another failure shows its code once and the step is asked again.
    auto reply = [&](bool tagged, size_t step) {
        handled = true;
        if (ChipsStepReplySucceeded(*this, chain, step, result, &m_tokenAsked, CurrentCenter(),
                                    tagged ? ClassName() : std::string())
            && step == BasicDataStep)
            FinishChain();
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        m_tokenAsked = false;
        ResetReport();
        RestartChain();
        ShowNoData(CurrentCode().empty() ? kNoDataText : kLoadingText);
        break;
    case GameCenter::kKLineMessage:
        if (message.p2 == GameCenter::kDailyPeriod)
            reply(true, DailyKLineStep);
        else if (message.p2 == GameCenter::kWeeklyPeriod)
            reply(true, WeeklyKLineStep);
        else if (message.p2 == GameCenter::kMonthlyPeriod)
            reply(true, MonthlyKLineStep);
        else
            handled = true;
        break;
    case GameCenter::kPerformanceMessage: reply(true, PerformanceStep); break;
    case GameCenter::kPerformanceSumMessage: reply(false, PerformanceSumStep); break;
    case GameCenter::kSeasonDividendMessage: reply(true, DividendStep); break;
    case GameCenter::kMonthlyRevenueMessage: reply(true, RevenueStep); break;
    case GameCenter::kCapitalExpenditureMessage: reply(true, CapitalExpenditureStep); break;
    case GameCenter::kBasicDataMessage: reply(false, BasicDataStep); break;
    case GameCenter::kEtfDividendMessage:
        // A fund's distributions are asked for beside its season dividends
        // and may come after the chain has built the rows without them; a
        // failure leaves the rows the season dividends give.
        handled = true;
        if (result == 0 && m_chainFinished)
            FinishChain();
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            RestartChain();
        break;
    case UIMessageId::DailyReset: resetTimer = RequestChain::kSoon; break;
    case kPassedMessage: break;
    default:
        for (int32_t id : kQuietMessages)
            if (message.id == id)
                handled = true;
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseReportUI::HideReportControl(const std::string& name, bool clearCaption)
{
    VisualComponent* c = Control(name);
    ShowControl(c, false);
    if (clearCaption)
        if (auto* label = dynamic_cast<VCLabel*>(c))
            label->Caption.clear();
}

void AnalyseReportUI::HideKindControls(bool clearStrips)
{
    // Each family of numbered controls: its stem, its size and whether its
    // captions are emptied.
    struct Family {
        const char* stem;
        int32_t count;
        bool clear;
    };
    const Family families[] = {
        { "ButtonPanel", 3, clearStrips }, { "SeperatePanel", 5, clearStrips }, { "Title0Label", 6, true },
        { "Data0Label", 5, true },         { "Title1Label", 2, false },         { "Title2Label", 2, false },
        { "Data1Label", 2, true },         { "Data2Label", 2, true },           { "LTitleLabel", 2, false },
        { "RTitleLabel", 2, false },       { "InfoButton", 2, false },          { "BitCheckBox", 5, false },
        { "RCheckBox", 5, false },
    };
    for (const Family& family : families)
        for (int32_t i = 0; i < family.count; ++i)
            HideReportControl(Numbered(family.stem, i), family.clear);
    HideReportControl("Description", false);
}

void AnalyseReportUI::ResetReport()
{
    for (auto* rows : { &kind0LeftRows, &kind0RightRows, &kind1Rows, &kind1ExtraRows[0], &kind1ExtraRows[1],
                        &kind1ExtraRows[2], &kind2LeftRows, &kind2RightRows, &kind3LeftRows, &kind3RightRows,
                        &kind4LeftRows, &kind4RightRows, &kind5LeftRows, &kind5RightRows, &kind6LeftRows,
                        &kind6RightRows, &kind7LeftRows, &kind7RightRows, &kind8Rows, &kind8Choices[0],
                        &kind8Choices[1] })
        rows->clear();
    for (int32_t i = 0; i < 3; ++i) {
        kind2LeftChoices[i].clear();
        kind2RightChoices[i].clear();
        kind5LeftChoices[i].clear();
        kind5RightChoices[i].clear();
    }
    seriesColours[0].clear();
    for (const char* name : kLeftPanels)
        HideReportControl(name, true);
    for (const char* name : kRightPanels)
        HideReportControl(name, true);
    HideKindControls(true);
    for (const char* name : kListNames) {
        HideReportControl(name, false);
        if (auto* list = dynamic_cast<VCListBox*>(Control(name)))
            list->Items.clear();
    }
}

void AnalyseReportUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    VisualComponent* bg = Control("BgPanel");
    report_layout::ScaleToBackground(*this, bg, width, height);
    const int32_t bottom = (bg ? bg->Top : 0) + height;
    VCScrollBar* bar0 = ChartScrollBar(0);
    VCScrollBar* bar1 = ChartScrollBar(1);
    const int32_t barHeight = bar0 ? bar0->Height : 0;
    for (VCScrollBar* bar : { bar0, bar1 })
        if (bar)
            bar->Top = bottom - barHeight;
    VisualComponent* leftBase = Control("LeftBasePanel");
    VisualComponent* rightBase = Control("RightBasePanel");
    if (leftBase)
        leftBase->Height = std::max(0, (bar0 ? bar0->Top : bottom) - leftBase->Top);
    if (rightBase)
        rightBase->Height = std::max(0, (bar1 ? bar1->Top : bottom) - rightBase->Top);
    auto endAt = [this](const char* name, VisualComponent* base) {
        VisualComponent* list = Control(name);
        if (list && base)
            list->Height = std::max(0, base->Top + base->Height - list->Top);
    };
    for (const char* name : kLeftBottomLists)
        endAt(name, leftBase);
    for (const char* name : kRightBottomLists)
        endAt(name, rightBase);
    endAt("SeasonDividListBox", bg);

    // The strip starts over at its first tab.
    int32_t sum = 0;
    for (KindButtonSlot& slot : kindStrip) {
        slot.x = sum;
        slot.width = slot.button ? slot.button->Width : 0;
        sum += slot.width;
    }
    if (auto* stripBar = dynamic_cast<VCScrollBar*>(Control("ScrollBar2"))) {
        VisualComponent* top = Control("TopPanel");
        stripBar->Max = std::max(0, sum - (top ? top->Width : 0));
        stripBar->Min = 0;
        stripBar->Position = 0;
        GetStripScroller()->SetTarget(stripBar);
    }
    PlaceLegendBoxes();
    RefreshChartWindows();
    if (bg)
        SetClientSize(bg->Width, bg->Height);
}
