// The broker-flow page: controls, the two functions, the period choice, the
// request chains, messages and placement.
#include "screens/chips/AnalyseChipsUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/common/TimePickUI.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace chips_ui {

constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoStockText = 88;
constexpr int32_t kPickOk = 1;
// Day counts that SelectPeriod looks up in the ranking table and requests when missing. A button
// whose number is not listed here, such as 30, sends no ranking request and goes straight to
// building rows.
constexpr int32_t kTableDays[] = { 1, 2, 3, 4, 5, 10, 20, 60, 100, 120, 240 };
// Symbol() returns a reference, so the case without an owner needs a string that outlives the
// call.
const std::string kNoSymbol;

// Controls that only one function shows; the rest stay as laid out.
const char* const kPageControls[] = {
    "LeftChartPanel", "LeftVolumePanel", "RightChartPanel", "RightVolumePanel", "BoardPanel", "TitleViewer",
    "ChipsViewer", "LeftSeperatePanel0", "LeftSeperatePanel1", "RightSeperatePanel0", "RightSeperatePanel1",
    "TopLabel0", "TopLabel1", "TopLabel2", "TopLabel3", "Top15BuyListBox", "Top15SellListBox", "UpdateLabel",
    "BuyTitleButton", "SellTitleButton", "TopPanel", "PkBuyListBox", "PkSellListBox", "PkSeperatePanel",
    "TopButton0", "TopButton1", "FromToPanel0", "FromToPanel1", "DetailTitlePanel0", "DetailTitlePanel1",
    "FromToLabel", "BranchListPanel", "BranchListBox", "ScrollBar", "DetailNetPanel", "DetailNameLabel",
    "PriceViewer", "StateViewer", "DetailListBox", "TimerButton",
};
// Shown for function 0, after SelectFunction has hidden everything in kPageControls. A control
// added here must be in that list too, or it stays on screen when function 1 is chosen.
const char* const kRankingControls[] = {
    "TitleViewer", "ChipsViewer", "BoardPanel", "LeftSeperatePanel0", "LeftSeperatePanel1", "RightSeperatePanel1",
    "RightChartPanel", "RightVolumePanel", "TopLabel0", "TopLabel1", "TopLabel2", "TopLabel3", "Top15BuyListBox",
    "Top15SellListBox", "UpdateLabel", "BuyTitleButton", "SellTitleButton", "TopPanel", "PkBuyListBox",
    "PkSellListBox", "PkSeperatePanel", "PriceViewer",
};
const char* const kBranchControls[] = {
    "LeftChartPanel", "LeftVolumePanel", "RightChartPanel", "RightVolumePanel", "TopButton0", "TopButton1",
    "FromToPanel0", "FromToPanel1", "DetailTitlePanel0", "DetailTitlePanel1", "FromToLabel",
};
// Kept apart from kBranchControls because these are shown after SelectSide has run, so they end up
// visible whatever that call does to them.
const char* const kBranchControlsAfterSide[] = {
    "BranchListPanel", "BranchListBox", "ScrollBar", "DetailNetPanel", "DetailNameLabel",
    "PriceViewer", "StateViewer", "DetailListBox", "TimerButton",
};
// Hidden once in OnCreate. None of these names is in kPageControls, so switching functions does
// not bring them back. Four of them still matter while hidden: their widths set the columns of
// BranchListBox.
const char* const kHiddenTemplates[] = {
    "NameLabel", "BuyAvgLabel", "SellAvgLabel", "NetLabel", "LinePanel", "TrianglePanel", "DateLabel", "NumLabel",
    "MarkLabel", "NoDataLabel", "BuyLabel", "SellLabel", "ForeignTitleLabel", "ForeignLabel", "CreditTitleLabel",
    "CreditLabel", "SelfTitleLabel", "SelfLabel",
};
// OnResize keeps the top of these controls and moves their bottom edge to the bottom of BgPanel.
const char* const kStretched[] = {
    "LeftBasePanel", "RightBasePanel", "LeftSeperatePanel1", "RightSeperatePanel1", "Top15BuyListBox",
    "Top15SellListBox", "PkBuyListBox", "PkSellListBox", "BranchListPanel", "ScrollBar", "DetailListBox",
};

} // namespace chips_ui


// Defines the two request chains but sends nothing yet. Each step pairs a reply message with a
// function that either finds the data present or asks for it; the message id is what later leads
// Reply back to the step.
AnalyseChipsUI::AnalyseChipsUI(ViewPageframeUI* owner) : CustomUI("AnalyseChipsUI"), m_owner(owner)
{
    using Outcome = RequestChain::Outcome;
    // Asked from Update only, with a stock and a data center at hand.
    auto loaded = [this](auto& list, size_t more) {
        // The key and the count are read under one lock so that they describe the same load. The
        // key test keeps a previous stock's list from passing as loaded, and the count must exceed
        // the limit: 0 means at least one record.
        RefMutexLock lock(list.mutex());
        return list.Key() == Symbol() && list.Count() > more;
    };
    // The order matters: bars, then corporate data, then indicators. The page's series is built at
    // the indicator step, when the two earlier steps have had their turn.
    dataChain.SetSteps({
        { GameCenter::kKLineMessage,
          [this, loaded] {
              if (loaded(Center()->dailyKLine, kLoadedDays))
                  return Outcome::Ready;
              Center()->RequestDailyKLine(Symbol(), kRequestCount, true, false, ClassName());
              return Outcome::Asked;
          } },
        { GameCenter::kCorporateMessage,
          [this, loaded] {
              if (loaded(Center()->corporateData, 0))
                  return Outcome::Ready;
              Center()->RequestCorporateData(Symbol(), kRequestCount, true, false, ClassName());
              return Outcome::Asked;
          } },
        { GameCenter::kIndicatorDataMessage,
          [this, loaded] {
              // With the indicators already present no request goes out, so no reply will trigger
              // the build. The step therefore makes the same two calls, in the same order, as the
              // indicator case in OnMessage.
              if (loaded(Center()->indicators, 0)) {
                  BuildBarSeries();
                  BuildRankingRows();
                  return Outcome::Ended;
              }
              Center()->RequestIndicatorData(Symbol(), kRequestCount, true, ClassName());
              return Outcome::Asked;
          } },
    });
    brokerDailyChain.SetSteps({
        { GameCenter::kBrokerDailyMessage,
          [this] {
              GameCenter* center = Center();
              // Emptied before the request so that the detail view cannot show one branch's days
              // under another's name. With no branch chosen the chain ends here and the table
              // stays empty.
              center->brokerTopTable.daily.clear();
              if (!m_detailNameLabel || m_detailNameLabel->Caption.empty())
                  return Outcome::Ended;
              // The visible caption doubles as the broker's key in the request, so reformatting
              // that label would change what is asked for.
              center->RequestBrokerDaily(m_detailNameLabel->Caption, Symbol(), firstBarDate, lastBarDate, true,
                                         ClassName());
              return Outcome::Asked;
          } },
    });
    dataChain.RetryFailures();
    brokerDailyChain.RetryFailures();
}

AnalyseChipsUI::~AnalyseChipsUI() = default;

VisualComponent* AnalyseChipsUI::Control(const std::string& name) { return FindControl(*this, name); }

const std::string& AnalyseChipsUI::Symbol() const { return m_owner ? m_owner->CurrentCode() : chips_ui::kNoSymbol; }

// Can be null, so callers test it first. The chain steps do not, and rely on Update having done
// so.
GameCenter* AnalyseChipsUI::Center() const { return screen_kit::WindowCenter(); }

// Binds the controls by name, attaches the handlers and sets the first visibility. A name that is
// missing or of another control type gives a null member, which is why most uses test the pointer.
void AnalyseChipsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto bind = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&bind](const std::string& name) { return dynamic_cast<VCButton*>(bind(name)); };
    auto label = [&bind](const std::string& name) { return dynamic_cast<VCLabel*>(bind(name)); };
    auto list = [&bind](const std::string& name) { return dynamic_cast<VCListBox*>(bind(name)); };
    m_bgPanel = bind("BgPanel");
    for (int32_t i = 0; i < 2; ++i) {
        // Both function buttons share one handler, which recognises the sender by comparing it
        // with these stored pointers. The top and day buttons are bound to shared handlers in the
        // same way.
        m_funcButtons[i] = button("FuncButton" + std::to_string(i));
        if (m_funcButtons[i])
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* b) { SelectFunction(b); };
        m_topButtons[i] = button("TopButton" + std::to_string(i));
        if (m_topButtons[i])
            m_topButtons[i]->ClickHandler = [this](VisualComponent* b) { SelectSide(b); };
    }
    for (int32_t i = 0; i < kDayButtons; ++i) {
        m_dayButtons[i] = button("DateTimeButton" + std::to_string(i));
        if (m_dayButtons[i])
            m_dayButtons[i]->ClickHandler = [this](VisualComponent* b) { SelectPeriod(b); };
    }
    m_infoButton = button("InfoButton");
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { ShowInformation(); };
    m_timerButton = button("TimerButton");
    if (m_timerButton)
        m_timerButton->ClickHandler = [this](VisualComponent*) { OpenTimePicker(); };
    m_leftNameLabel = label("LeftNameLabel");
    m_rightNameLabel = label("RightNameLabel");
    m_updateLabel = label("UpdateLabel");
    m_fromToLabel = label("FromToLabel");
    m_detailNameLabel = label("DetailNameLabel");
    m_nameLabel = label("NameLabel");
    m_buyAvgLabel = label("BuyAvgLabel");
    m_sellAvgLabel = label("SellAvgLabel");
    m_netLabel = label("NetLabel");
    m_linePanel = bind("LinePanel");
    m_dateLabel = label("DateLabel");
    m_numLabel = label("NumLabel");
    m_markLabel = label("MarkLabel");
    m_noDataLabel = label("NoDataLabel");
    m_buyLabel = label("BuyLabel");
    m_sellLabel = label("SellLabel");
    // The two arrays run in parallel: index k must mean the same group in both, or an amount would
    // be paired with another group's title.
    const char* amounts[3] = { "CreditLabel", "ForeignLabel", "SelfLabel" };
    const char* titles[3] = { "CreditTitleLabel", "ForeignTitleLabel", "SelfTitleLabel" };
    for (int32_t k = 0; k < 3; ++k) {
        m_amountLabels[k] = label(amounts[k]);
        m_amountTitleLabels[k] = label(titles[k]);
    }
    for (int32_t k = 0; k < 7; ++k)
        m_circlePanels[k] = bind("CirclePanel" + std::to_string(k));
    m_trianglePanel = bind("TrianglePanel");
    m_rightChartPanel = bind("RightChartPanel");
    m_branchListPanel = bind("BranchListPanel");
    m_scrollBar = dynamic_cast<VCScrollBar*>(bind("ScrollBar"));
    // The names stand in index order. m_rankingLists is read elsewhere through kTop15BuyList,
    // kPkBuyList and the like, so moving a name here without its constant would swap lists.
    const char* rankings[kRankingListCount] = { "Top15BuyListBox", "Top15SellListBox", "PkBuyListBox",
                                                "PkSellListBox" };
    for (int32_t k = 0; k < kRankingListCount; ++k) {
        VCListBox* ranking = m_rankingLists[k] = list(rankings[k]);
        if (!ranking)
            continue;
        ranking->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { ChooseFromRanking(c); };
        ranking->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintRankingCell(c, a); };
        // The two Pk lists get the press and cell handlers above but no header painting.
        if (k == kTop15BuyList || k == kTop15SellList)
            ranking->LinkHoverHandler = [this](VisualComponent* c, const VCHandlerArgs& a) {
                PaintRankingHeader(c, a);
            };
    }
    m_detailListBox = list("DetailListBox");
    if (m_detailListBox)
        m_detailListBox->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintDetailCell(c, a); };
    m_branchListBox = list("BranchListBox");
    m_chipsViewer = list("ChipsViewer");
    if (m_chipsViewer)
        m_chipsViewer->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintSummaryCell(c, a); };
    m_priceViewer = dynamic_cast<VCHTMLViewer*>(bind("PriceViewer"));
    m_stateViewer = dynamic_cast<VCHTMLViewer*>(bind("StateViewer"));
    if (m_branchListPanel) {
        m_branchListPanel->PaintHandler = [this](VisualComponent* p) { PaintBranchList(p); };
        m_branchListPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            PressBranchList(x, y);
        };
    }
    if (VisualComponent* top = bind("TopPanel"))
        top->PaintHandler = [this](VisualComponent* p) { PaintBalance(p); };
    if (VisualComponent* board = bind("BoardPanel"))
        board->PaintHandler = [this](VisualComponent* p) { PaintPies(p); };
    for (const char* name : { "LeftChartPanel", "RightChartPanel" })
        if (VisualComponent* panel = bind(name))
            panel->PaintHandler = [this](VisualComponent* p) { PaintKLine(p); };
    for (const char* name : { "LeftVolumePanel", "RightVolumePanel" })
        if (VisualComponent* panel = bind(name))
            panel->PaintHandler = [this](VisualComponent* p) { PaintVolume(p); };
    if (VisualComponent* panel = bind("DetailNetPanel"))
        panel->PaintHandler = [this](VisualComponent* p) { PaintBranchNet(p); };
    // The pointer hooks go on the right-hand charts and the net panel; LeftChartPanel and
    // LeftVolumePanel are painted but not hooked.
    for (const char* name : { "RightChartPanel", "RightVolumePanel", "DetailNetPanel" })
        HookChartPointer(bind(name), this);

    for (const char* name : chips_ui::kHiddenTemplates)
        ShowControl(Control(name), false);
    for (int32_t k = 0; k < 7; ++k)
        ShowControl(m_circlePanels[k], false);
    ShowControl(m_infoButton, false);
    for (const char* name : { "TimerButton", "TopLabel0", "TopLabel1", "TopLabel2", "TopLabel3", "TopButton0",
                              "TopButton1", "BranchListPanel" })
        ShowControl(Control(name), false);
    for (VCListBox* ranking : m_rankingLists)
        if (ranking && ranking->VScrollBar)
            AddScrollRegion(ranking, ranking->VScrollBar);
    if (m_detailListBox && m_detailListBox->VScrollBar)
        AddScrollRegion(m_detailListBox, m_detailListBox->VScrollBar);
    // The branch list is a hand-painted panel without a scroll bar of its own, so it is paired
    // with the separate ScrollBar control.
    if (m_branchListPanel && m_scrollBar)
        AddScrollRegion(m_branchListPanel, m_scrollBar);
    // Has to follow the label binding above, because it reads the widths of those labels.
    SetListColumns();
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
}

// Drops everything that belongs to the stock on show, but keeps the chosen function, day button
// and date range. Emptying bars is also a signal: SelectPeriod and the ranking reply start the
// data chain when they find no bars.
void AnalyseChipsUI::ResetViews()
{
    for (VCLabel* l : { m_updateLabel, m_fromToLabel, m_detailNameLabel })
        if (l)
            l->Caption.clear();
    bars.clear();
    DeleteRankingRows();
    for (VCListBox* l : { m_rankingLists[kTop15BuyList], m_rankingLists[kTop15SellList], m_chipsViewer,
                          m_rankingLists[kPkBuyList], m_rankingLists[kPkSellList], m_detailListBox })
        if (l)
            l->Items.clear();
    screen_kit::ClearViewers({ m_priceViewer, m_stateViewer });
    pies = ChipsPieOutlines();
    piesBuilt = false;
    visibleCount = kMostVisible;
    crosshairOn = false;
    // A bar index waiting from the old stock would otherwise be applied to the new stock's bars at
    // a later Update.
    pendingBar = -1;
    hoveredBar = -1;
}

// Hiding does no more than call the base class. Showing starts afresh: views are cleared first,
// then the function is chosen, then the period, whose call sends the request or arms the chain.
void AnalyseChipsUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ShowControl(Control("TitleViewer"), false);
    ShowControl(m_chipsViewer, false);
    for (VCLabel* l : m_amountLabels)
        if (l)
            l->Caption.clear();
    dataChain.Stop(CorporateStep);
    dataChain.Stop(IndicatorStep);
    brokerDailyChain.Stop();
    tokenAsked = false;
    pairRows.buyTotal = pairRows.sellTotal = 0;
    ResetViews();
    // SelectFunction replaces a negative day index with 0, so after a custom date range the page
    // reopens on the first day button. It must therefore run before the index is read on the next
    // line.
    SelectFunction(m_funcButtons[std::clamp(functionIndex, 0, 1)]);
    SelectPeriod(dayButtonIndex >= 0 && dayButtonIndex < kDayButtons ? m_dayButtons[dayButtonIndex] : nullptr);
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(Symbol().empty() ? chips_ui::kNoStockText : chips_ui::kLoadingText);
}

// Switches between the two functions by hiding all page controls and then showing the set for the
// chosen one. A null or unknown button leaves the page as it is.
void AnalyseChipsUI::SelectFunction(VisualComponent* button)
{
    int32_t index = -1;
    for (int32_t i = 0; i < 2; ++i)
        if (m_funcButtons[i] && m_funcButtons[i] == button)
            index = i;
    if (index < 0)
        return;
    for (int32_t i = 0; i < 2; ++i)
        m_funcButtons[i]->Down = i == index;
    if (dayButtonIndex < 0)
        dayButtonIndex = 0;
    const std::string& caption = m_funcButtons[index]->Caption;
    // A caption such as "A/B" gives "A" on the left and "B" on the right. Without a slash the
    // whole caption goes left and the right label is emptied.
    const size_t slash = caption.find('/');
    if (m_leftNameLabel)
        m_leftNameLabel->Caption = caption.substr(0, slash);
    if (m_rightNameLabel)
        m_rightNameLabel->Caption = slash == std::string::npos ? std::string() : caption.substr(slash + 1);
    functionIndex = index;
    // Hiding comes first because several controls, RightChartPanel among them, belong to both
    // functions and must end up visible.
    for (const char* name : chips_ui::kPageControls)
        ShowControl(Control(name), false);
    ShowControl(m_infoButton, true);
    // TimerButton is hidden for function 0, so the info button takes its place.
    if (m_infoButton && m_timerButton)
        m_infoButton->Left = m_timerButton->Left;
    if (index == 0) {
        for (const char* name : chips_ui::kRankingControls)
            ShowControl(Control(name), true);
        return;
    }
    for (const char* name : chips_ui::kBranchControls)
        ShowControl(Control(name), true);
    // Entering the branch function selects the first side again, whichever was chosen before.
    SelectSide(m_topButtons[0]);
    for (const char* name : chips_ui::kBranchControlsAfterSide)
        ShowControl(Control(name), true);
    // Moves the info button left of the timer by the distance from the timer's left edge to the
    // panel's right edge. With the timer at 900 and the panel ending at 960, the result is 1800 -
    // 960 = 840, 60 to the left of the timer.
    if (m_infoButton && m_timerButton && m_bgPanel)
        m_infoButton->Left = 2 * m_timerButton->Left - (m_bgPanel->Left + m_bgPanel->Width);
}

// Applies a day button, or the custom range rangeStart to rangeEnd when given null. Rows are built
// at once if the table already holds the rankings; otherwise a request goes out and the ranking
// reply in OnMessage builds them.
void AnalyseChipsUI::SelectPeriod(VisualComponent* dayButton)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kDayButtons; ++i) {
        // Missing buttons must be skipped: with a null argument, a null entry would compare equal
        // and turn a custom range into a day choice.
        if (!m_dayButtons[i])
            continue;
        m_dayButtons[i]->Down = m_dayButtons[i] == dayButton;
        if (m_dayButtons[i] == dayButton)
            index = i;
    }
    dayButtonIndex = index;
    GameCenter* center = Center();
    const std::string& symbol = Symbol();
    // The ranking table carries no stock: rankings of another stock go.
    if (center && symbol != rankedSymbol) {
        // Without this, the emptiness test below would find the former stock's lists and show them
        // as this one's.
        center->brokerTopTable.Clear();
        rankedSymbol = symbol;
    }
    if (index < 0) {
        // A custom range is requested anew each time, without looking in the table. The zero marks
        // that no day count applies.
        dayCount = 0;
        if (!symbol.empty() && center)
            center->RequestBrokerBuySellTop15(symbol, 0, rangeStart, rangeEnd, true, ClassName());
        return;
    }
    dayCount = 0;
    // The caption is data here: the number it opens with becomes the day count, so relabelling a
    // button changes its period.
    ParseIntPrefix(m_dayButtons[index]->Caption, dayCount);
    const bool inTable = std::find(std::begin(chips_ui::kTableDays), std::end(chips_ui::kTableDays), dayCount) !=
                         std::end(chips_ui::kTableDays);
    if (inTable && center && !symbol.empty()) {
        // Each period owns two neighbouring lists: slot 3 uses lists 6 and 7. The test for a
        // negative slot comes first so that it never becomes an index, and one empty list of the
        // pair is enough to ask again.
        const int slot = GameCenter::BrokerTopTable::DayIndex(dayCount);
        const bool empty = slot < 0 || center->brokerTopTable.lists[2 * slot].empty() ||
                           center->brokerTopTable.lists[2 * slot + 1].empty();
        if (empty) {
            center->RequestBrokerBuySellTop15(symbol, dayCount, std::string(), std::string(), true, ClassName());
            return;
        }
    }
    // Reached when no ranking request was sent, so no reply will do this work. Bars already loaded
    // are kept, and changing the period does not load them again.
    BuildRankingRows();
    if (bars.empty())
        dataChain.Arm(KLineStep);
    BuildDetailList();
}

// The bars supply the dates to pick from, so the dialog does not open until they are loaded. It
// gets its own copy, and its result comes back through OnChildClosed.
void AnalyseChipsUI::OpenTimePicker()
{
    if (bars.empty())
        return;
    TimePickUI* picker = m_timePick.Get();
    if (!picker || picker->IsReleased())
        return;
    picker->SetItems(std::vector<ChartBar>(bars.begin(), bars.end()));
    picker->ShowModal(true);
}

// Acts on the time picker alone, and then on kPickOk alone; any other child or result leaves the
// range unchanged.
void AnalyseChipsUI::OnChildClosed(UI* child, int32_t result)
{
    CustomUI::OnChildClosed(child, result);
    TimePickUI* picker = m_timePick.Peek();
    if (!picker || child != picker || result != chips_ui::kPickOk)
        return;
    ChooseRange(picker->GetStart(), picker->GetEnd());
}

void AnalyseChipsUI::ChooseRange(const std::string& start, const std::string& end)
{
    // The ends may be picked in either order. They are compared as text, which matches time order
    // only if the dates are written year first with fixed width.
    rangeStart = std::min(start, end);
    rangeEnd = std::max(start, end);
    // Both ends must be stored before this call, since the null argument makes SelectPeriod read
    // them for its request.
    SelectPeriod(nullptr);
}

void AnalyseChipsUI::ShowInformation()
{
    if (!m_infoButton)
        return;
    int32_t id = 0;
    // The button's hint carries the number of the help text, not words to display. Without a
    // positive number nothing is sent.
    ParseIntPrefix(m_infoButton->Hint, id);
    if (id <= 0)
        return;
    UIMessage message = UIMessage::WithText(MainFrameUI::MsgPageWarning, GetText(id), 0);
    if (UIManager* manager = Manager())
        manager->SendMessage(message);
}

void AnalyseChipsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The steps ask for the stock of this moment; without one they wait.
    if (!Symbol().empty() && Center()) {
        dataChain.Update(seconds);
        brokerDailyChain.Update(seconds);
    }
    // The waiting bar is taken once and reset before its texts are shown, so several changes
    // between two updates cost one redraw. The size test covers bars that were cleared or
    // shortened after the index was set.
    if (pendingBar >= 0) {
        const int32_t bar = pendingBar;
        pendingBar = -1;
        if (size_t(bar) < bars.size())
            ShowBarTexts(&bars[size_t(bar)]);
    }
}

// Marks the message handled whether it succeeded or failed. With a chain, the id selects the step
// the result belongs to; without one, as for the rankings, which are no chain step, the result is
// judged on its own. Both ways share tokenAsked.
void AnalyseChipsUI::Reply(int32_t result, bool& handled, RequestChain* chain, int32_t id)
{
    handled = true;
    if (chain)
        ChipsStepReplySucceeded(*this, *chain, chain->StepOf(id), result, &tokenAsked, Center(), ClassName());
    else
        ChipsReplySucceededOnce(*this, result, tokenAsked, Center(), ClassName());
}

// A hidden page ignores every message and does not pass it to the base class either. The cases
// below treat a result of 0 as success.
void AnalyseChipsUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    // The stock changed while the page was open. Views and chains are cleared before SelectPeriod,
    // because stopping the chains afterwards would also stop the one it had just armed.
    case ViewPageframeUI::MsgStockShown:
        handled = true;
        ResetViews();
        StopChains();
        tokenAsked = false;
        SelectFunction(m_funcButtons[std::clamp(functionIndex, 0, 1)]);
        SelectPeriod(dayButtonIndex >= 0 && dayButtonIndex < kDayButtons ? m_dayButtons[dayButtonIndex] : nullptr);
        if (m_noDataLabel)
            m_noDataLabel->Caption = GetText(Symbol().empty() ? chips_ui::kNoStockText : chips_ui::kLoadingText);
        break;
    case GameCenter::kKLineMessage:
        // Another period's reply is not this page's.
        if (message.p2 != GameCenter::kDailyPeriod)
            break;
        Reply(result, handled, &dataChain, message.id);
        break;
    case GameCenter::kCorporateMessage:
        Reply(result, handled, &dataChain, message.id);
        break;
    case GameCenter::kIndicatorDataMessage:
        Reply(result, handled, &dataChain, message.id);
        // The bar series is built before the ranking rows, as in the chain step. The daily and
        // corporate replies above build nothing and merely report to their step.
        if (result == 0) {
            BuildBarSeries();
            BuildRankingRows();
        }
        break;
    case GameCenter::kBrokerTop15Message:
        Reply(result, handled);
        if (result == 0) {
            BuildRankingRows();
            // When the rankings had to be requested, SelectPeriod returned before arming the
            // chain, so loading of the bars starts here.
            if (bars.empty())
                dataChain.Arm(KLineStep);
            BuildDetailList();
        }
        break;
    case GameCenter::kBrokerDailyMessage:
        Reply(result, handled, &brokerDailyChain, message.id);
        if (result == 0)
            BuildDetailList();
        break;
    case GameCenter::kDataTokenMessage:
        // A fresh token runs the period choice again, once: a server that
        // keeps refusing gets one more 401 and the page stops there.
        if (result == 0 && tokenAsked) {
            // The chain is stopped first, so that SelectPeriod starts it again from the first step
            // if there are still no bars.
            dataChain.Stop();
            SelectPeriod(dayButtonIndex >= 0 && dayButtonIndex < kDayButtons ? m_dayButtons[dayButtonIndex] : nullptr);
        }
        break;
    // Ends the crosshair and the running requests but keeps the bars and rows on screen. Like the
    // token case, it leaves the message unhandled, so the base class sees it too.
    case UIMessageId::DailyReset:
        crosshairOn = false;
        StopChains();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseChipsUI::SetListColumns()
{
    if (m_branchListBox) {
        m_branchListBox->ColumnWidths.clear();
        // A missing label still adds a width of 0, so the later columns keep their positions:
        // without the second label the widths are name, 0, sell, net.
        for (VCLabel* l : { m_nameLabel, m_buyAvgLabel, m_sellAvgLabel, m_netLabel })
            m_branchListBox->ColumnWidths.push_back(l ? l->Width : 0);
    }
}

// The page is fitted first because everything after it is measured from the fitted panel.
void AnalyseChipsUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitPageToArea(*this, m_bgPanel, width, height);
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    // With the panel's bottom at 700, a list whose top is 520 becomes 180 high; one starting below
    // 700 gets 0 instead of a negative height.
    for (const char* name : chips_ui::kStretched)
        if (VisualComponent* c = Control(name))
            c->Height = std::max(0, bottom - c->Top);
    SetListColumns();
    // Lines the last bar up with the right edge. A 600 wide panel showing 60 of 240 bars gives a
    // bar width of 10, a total of 2400 and an offset of -1800; with 20 bars the offset is 400 and
    // the left side stays blank. The test on visibleCount prevents a division by zero.
    if (m_rightChartPanel && visibleCount > 0) {
        barWidth = float(m_rightChartPanel->Width) / float(visibleCount);
        totalWidth = barWidth * float(bars.size());
        xOffset = float(m_rightChartPanel->Width) - totalWidth;
    }
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}
