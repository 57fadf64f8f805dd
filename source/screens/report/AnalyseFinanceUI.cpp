// The financial statement screen: controls, function and type choices, the
// request chain, messages and the layout on resize.
#include "screens/report/AnalyseFinanceUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/pageframe/ChipsDataToken.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/report/ReportLayout.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace finance_ui {

// Shows a stock's financial statements by pairing a set of performance records with basic data,
// and keeps the shown values until a usable replacement arrives. OnShow and the stock-change
// message only set a countdown; Update runs it down and starts the chain, replies return through
// OnMessage, and the basic-data reply ends in BuildRowValues. Function and type choices pick which
// part of the held rows is on display. Controls are found by name through the map OnCreate fills,
// so OnCreate must run first, and a name the layout lacks yields null.
constexpr int32_t kFinUnauthorised = 401;
constexpr float kFinStepDelay = 0.1f;
constexpr int32_t kFinPerformanceCount = 999;
constexpr int32_t kFinBasicCount = 1;
constexpr int32_t kFinUnitText = 36; // the name of 100,000,000
constexpr int32_t kFinDailyPeriod = 3; // the K-line reply that starts the chain
constexpr int32_t kFinQuietMessage1 = 164;
constexpr int32_t kFinQuietMessage2 = 167;
constexpr int32_t kFinCapitalExpenditureMessage = 169;

// Null covers two cases, a name the layout lacks and a control of another class, so callers test
// one result for both.
VCLabel* FinanceLabel(const AnalyseFinanceUI& screen, const char* name)
{
    return dynamic_cast<VCLabel*>(screen.Control(name));
}

std::string FinanceNumbered(const char* stem, int32_t i) { return std::string(stem) + std::to_string(i); }

} // namespace finance_ui

using namespace finance_ui;

AnalyseFinanceUI::AnalyseFinanceUI(ViewPageframeUI* host) : CustomUI("AnalyseFinanceUI"), pageFrame(host)
{
    using Outcome = RequestChain::Outcome;
    // A set already held goes on as its reply would: the performance records
    // to the basic data after the step delay, the basic data to the rows.
    auto fire = [this](std::function<bool(GameCenter&)> held, std::function<void(GameCenter&)> ask,
                       std::function<void()> heldNext) {
        // The step outlives the constructor, so the three functions are captured by copy. The
        // centre is looked up on each run because it may be absent, in which case the step ends
        // without asking.
        return [this, held, ask, heldNext] {
            GameCenter* center = CurrentCenter();
            if (!center)
                return Outcome::Ended;
            if (held(*center)) {
                heldNext();
                return Outcome::Ended;
            }
            ask(*center);
            return Outcome::Asked;
        };
    };
    // The order must match ChainStep: PerformanceStep is 0 and BasicDataStep is 1, and those
    // values are what Start and Arm are given.
    chain.SetSteps({
        { GameCenter::kPerformanceMessage,
          fire([](GameCenter& c) { return c.performance.Count() > 0; },
               [this](GameCenter& c) {
                   // The code is read when the step runs, so the request names the stock on the
                   // page at that moment.
                   c.RequestPerformance(CurrentCode(), kFinPerformanceCount, true, std::string());
               },
               [this] { chain.Arm(BasicDataStep, kFinStepDelay); }),
          BasicDataStep, kFinStepDelay },
        { GameCenter::kBasicDataMessage,
          fire([](GameCenter& c) { return c.basics.Count() > 0; },
               [this](GameCenter& c) { c.RequestBasicData(CurrentCode(), kFinBasicCount, true, std::string()); },
               [this] { BuildRowValues(); }),
          RequestChain::kNone },
    });
    chain.RetryFailures();
}

AnalyseFinanceUI::~AnalyseFinanceUI() = default;

VisualComponent* AnalyseFinanceUI::Control(const std::string& name) const
{
    // find is used because operator[] would add a null entry for each unknown name.
    auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

GameCenter* AnalyseFinanceUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

std::string AnalyseFinanceUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

void AnalyseFinanceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Pointers from an earlier creation must not survive into the new set of controls.
    m_controls.clear();
    auto bind = [this](const std::string& name, bool hide) {
        return report_layout::BindNamed(*this, m_controls, name, hide);
    };
    bind("BgPanel", false);
    if (VisualComponent* c = bind("FuncButton", false))
        c->ClickHandler = [this](VisualComponent* s) { OnFuncButtonClick(s); };
    // SelectFunction takes the choice from the list's RowIndex and ignores the coordinates, so the
    // index has to be up to date when this handler runs.
    if (VisualComponent* c = bind("FuncListBox", false))
        c->MouseDownHandler = [this](VisualComponent* s, int32_t, int32_t, int32_t) { SelectFunction(s); };
    bind("FuncLabel", false);
    if (VisualComponent* c = bind("TypeButton", false))
        c->ClickHandler = [this](VisualComponent* s) { OnTypeButtonClick(s); };
    if (VisualComponent* c = bind("TypeListBox", false))
        c->MouseDownHandler = [this](VisualComponent* s, int32_t, int32_t, int32_t) { SelectType(s); };
    bind("TypeLabel", false);
    if (VisualComponent* c = bind("InfoButton", true))
        c->ClickHandler = [this](VisualComponent* s) { OnInfoButtonClick(s); };
    if (VisualComponent* c = bind("ChartPanel", false))
        c->PaintHandler = [this](VisualComponent* p) { PaintChart(p); };
    for (const char* name : { "ValueLabel", "DateLabel", "LinePanel", "NoneLabel", "NameLabel", "NumLabel" })
        bind(name, true);
    bind("UnitLabel", false);
    for (const char* name : { "XPanel", "XLabel", "YPanel", "YLabel" })
        bind(name, true);
    for (int32_t i = 0; i < statement::kChartSlots; ++i)
        bind(FinanceNumbered("BitCheckBox", i), true);
    for (int32_t i = 0; i < 2; ++i) {
        if (VisualComponent* panel = bind(FinanceNumbered("ListPanel", i), false)) {
            panel->MouseDownHandler = [this](VisualComponent* p, int32_t, int32_t x, int32_t y) {
                OnListPanelPress(p, x, y);
            };
            panel->MouseMoveHandler = [this](VisualComponent* p, int32_t x, int32_t y) { OnListPanelDrag(p, x, y); };
            panel->MouseUpHandler = [this](VisualComponent* p, int32_t, int32_t, int32_t) { OnListPanelRelease(p); };
            panel->PaintHandler = [this](VisualComponent* p) { PaintListPanel(p); };
        }
        bind(FinanceNumbered("TitlePanel", i), false);
        bind(FinanceNumbered("TitleLabel", i), true);
    }
    bind("MarkLabel", true);
    bind("ShowCheckBox", false);
    if (Control("BgPanel"))
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
}

// shownCode is left as it is; the next reload finds the rows empty and loads their definitions
// again.
void AnalyseFinanceUI::OnRelease() { ClearRows(); }

void AnalyseFinanceUI::OnFuncButtonClick(VisualComponent*)
{
    // Closing the other list first keeps the two lists from being open together; the function list
    // itself is then toggled.
    ShowControl(Control("TypeListBox"), false);
    if (VisualComponent* list = Control("FuncListBox"))
        ShowControl(list, !list->Visible);
}

void AnalyseFinanceUI::OnTypeButtonClick(VisualComponent*)
{
    ShowControl(Control("FuncListBox"), false);
    if (VisualComponent* list = Control("TypeListBox"))
        ShowControl(list, !list->Visible);
}

void AnalyseFinanceUI::SelectFunction(VisualComponent* sender)
{
    auto* list = dynamic_cast<VCListBox*>(sender);
    if (!list)
        return;
    // The index is stored unchecked. With no row chosen (-1) neither branch below applies: the
    // panels stay hidden, the type list gets one entry and currentType keeps its value.
    currentFunction = list->RowIndex;
    if (auto* label = FinanceLabel(*this, "FuncLabel"))
        if (list->RowIndex >= 0 && size_t(list->RowIndex) < list->Items.size())
            label->Caption = list->Items[size_t(list->RowIndex)];
    // Everything that depends on the function is hidden first, so the branches below only name
    // what they show. The list is included, which closes it after a choice.
    for (const char* name :
         { "FuncListBox", "ChartPanel", "UnitLabel", "TitlePanel0", "ListPanel0", "TitlePanel1", "ListPanel1" })
        ShowControl(Control(name), false);
    VisualComponent* typeButton = Control("TypeButton");
    // The type names come from the button's hint, split at commas. An index past the end gives an
    // empty text, so items has at least one entry and items[0] below is valid.
    StringSplitter typeNames(typeButton ? typeButton->Hint : std::string(), ',');
    auto typeName = [&typeNames](size_t i) { return i < typeNames.Count() ? typeNames[i] : std::string(); };
    auto* types = dynamic_cast<VCListBox*>(Control("TypeListBox"));
    std::vector<std::string> items { typeName(0) };
    const std::string unit = "(" + GetText(kFinUnitText) + ")";
    VisualComponent* header = nullptr;
    auto* title = FinanceLabel(*this, "TitleLabel0");
    // The hint holds the title without its unit. Building the caption from it each time keeps
    // units from piling up as functions are switched.
    const std::string titleHint = title ? title->Hint : std::string();
    if (currentFunction >= 0 && currentFunction <= 2) {
        ShowControl(Control("ChartPanel"), true);
        ShowControl(Control("ListPanel0"), true);
        header = Control("ListPanel0");
        if (title)
            title->Caption = titleHint + unit;
        if (auto* unitLabel = FinanceLabel(*this, "UnitLabel")) {
            unitLabel->Caption = unit;
            ShowControl(unitLabel, true);
        }
        // Function 0 skips the middle type, so its list has two rows and row 1 there means annual.
        // SelectType turns that row back into the type number.
        if (currentFunction != 0)
            items.push_back(typeName(1));
        items.push_back(typeName(2));
    } else if (currentFunction == 3) {
        ShowControl(Control("ListPanel1"), true);
        header = Control("ListPanel1");
        if (title)
            title->Caption = titleHint + "(%)";
        items.push_back(typeName(1));
        items.push_back(typeName(2));
    }
    // The two tables may start at different heights, so the shared title controls move to the top
    // of the one in use. An unknown function leaves them where they are.
    if (header)
        for (const char* name : { "TitlePanel0", "TitleLabel0", "TitleLabel1" })
            if (VisualComponent* c = Control(name))
                c->Top = header->Top;
    if (types) {
        types->Items = items;
        // A new function starts at its first type, because the old row may not exist in the new
        // list or may mean another type.
        if (currentFunction >= 0 && currentFunction < kFunctions) {
            types->RowIndex = 0;
            currentType = 0;
            if (auto* typeLabel = FinanceLabel(*this, "TypeLabel"))
                typeLabel->Caption = items[0];
        }
        // The list is exactly as tall as its entries: with items 20 high, function 0 gets 40 and
        // functions 1 to 3 get 60.
        types->Height = int32_t(items.size()) * types->ItemHeight;
    }
    RefreshFunction();
}

void AnalyseFinanceUI::SelectType(VisualComponent* sender)
{
    auto* list = dynamic_cast<VCListBox*>(sender);
    if (!list)
        return;
    currentType = std::max(0, list->RowIndex);
    // The caption is taken while currentType is still the list row. For function 0 the annual row
    // is 1 here and becomes 2 below, which would be past the end of its two entries.
    if (auto* label = FinanceLabel(*this, "TypeLabel"))
        if (size_t(currentType) < list->Items.size())
            label->Caption = list->Items[size_t(currentType)];
    ShowControl(list, false);
    // Function 0 offers quarterly and annual values only.
    if (list->Items.size() <= 2 && currentType > 0)
        currentType = kTypeAnnual;
    BuildChart();
}

void AnalyseFinanceUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ShowControl(Control("FuncListBox"), false);
    ShowControl(Control("TypeListBox"), false);
    scaleMax = scaleMin = 0;
    currentFunction = currentType = 0;
    dragging = false;
    m_tokenAsked = false;
    // The function goes first because SelectFunction fills the type list that SelectType then
    // reads.
    if (auto* list = dynamic_cast<VCListBox*>(Control("FuncListBox"))) {
        list->RowIndex = 0;
        SelectFunction(list);
    }
    if (auto* list = dynamic_cast<VCListBox*>(Control("TypeListBox"))) {
        list->RowIndex = 0;
        SelectType(list);
    }
    reloadDelay = kFinStepDelay;
}

void AnalyseFinanceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (reloadDelay > 0) {
        // Each stock change sets the delay back to 0.1, so paging quickly through stocks asks only
        // once the page rests. With frames of 0.03 s the fourth one brings it below zero and
        // starts the chain.
        reloadDelay -= seconds;
        if (reloadDelay > 0)
            return;
        reloadDelay = 0;
        chain.Start(PerformanceStep, kFinStepDelay);
        // The values of the stock shown stay until a reply replaces them:
        // a failed reply loses nothing. Another stock starts from bare rows.
        if (rows.empty() || CurrentCode() != shownCode) {
            LoadRowDefinitions();
            // With no code held, BuildRowValues treats the next reply as a first one and accepts
            // it even when it is incomplete.
            shownCode.clear();
            chartPoints.clear();
            scaleMax = scaleMin = 0;
            RefreshFunction();
        }
        return;
    }
    chain.Update(seconds);
}

void AnalyseFinanceUI::AskToken()
{
    // Asked once per reload: a server that keeps refusing does not get an
    // endless loop of token requests.
    AskTokenOnce(m_tokenAsked, CurrentCenter());
}

void AnalyseFinanceUI::OnMessage(UIMessage& message, bool& handled)
{
    // Replies that arrive while hidden can be dropped, since OnShow sets a new reload.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // true when the reply succeeded; a refused token or another failure is
    // handled here.
    auto replyOk = [&]() {
        handled = true;
        if (result == kFinUnauthorised) {
            AskToken();
            return false;
        }
        if (result != 0) {
            ShowErrorCode(result);
            return false;
        }
        return true;
    };
    // The same for a step's reply, which the chain hears of first: a failed
    // step is asked again (a refused one with the token asked for), and
    // only its first failure is told.
    auto stepReplyOk = [&]() {
        chain.Reply(message.id, result);
        // A refused token passes this test every time and reaches AskToken, where the flag limits
        // the requests. Another repeated failure is marked handled here without a message.
        if (result != 0 && result != kFinUnauthorised && !chain.TellsFailure()) {
            handled = true;
            return false;
        }
        return replyOk();
    };
    GameCenter* center = CurrentCenter();
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
    case UIMessageId::DailyReset:
        // handled is not set, so the base class receives this message too. The reload itself waits
        // for Update.
        reloadDelay = kFinStepDelay;
        m_tokenAsked = false;
        break;
    // No rows are built yet, because they need the basic data as well; the chain goes on to ask
    // for it.
    case GameCenter::kPerformanceMessage: stepReplyOk(); break;
    case GameCenter::kBasicDataMessage:
        if (stepReplyOk())
            BuildRowValues();
        break;
    case GameCenter::kKLineMessage:
        // Replies for other periods are marked handled, and their errors are told, but they start
        // nothing.
        if (replyOk() && message.p2 == kFinDailyPeriod)
            chain.Arm(PerformanceStep, kFinStepDelay);
        break;
    case kFinQuietMessage1:
    case kFinQuietMessage2: replyOk(); break;
    case kFinCapitalExpenditureMessage:
    case GameCenter::kPerformanceSumMessage:
        if (result != 0) {
            replyOk();
            break;
        }
        ShowControl(Control("NoneLabel"), false);
        if (!center || center->performance.Count() == 0) {
            ShowControl(Control("NoneLabel"), true);
            return;
        }
        handled = true;
        // The performance records are already held here, so one message builds the rows directly
        // and the other enters the chain at its second step.
        if (message.id == kFinCapitalExpenditureMessage)
            BuildRowValues();
        else
            chain.Arm(BasicDataStep, kFinStepDelay);
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseFinanceUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    VisualComponent* bg = Control("BgPanel");
    report_layout::ScaleToBackground(*this, bg, width, height);
    // The tables reach down to the background's bottom edge after scaling: a background at 10 with
    // height 500 and a panel at 200 give 310. A panel below that edge gets 0, not a negative
    // height.
    if (bg)
        for (const char* name : { "ListPanel0", "ListPanel1" })
            if (VisualComponent* panel = Control(name))
                panel->Height = std::max(0, bg->Top + bg->Height - panel->Top);
    LayoutRows();
}

StatementRows AnalyseFinanceUI::RowDefinitions() const
{
    VisualComponent* name = Control("NameLabel");
    VisualComponent* panel = Control("ListPanel0");
    // The indent is the name label's distance from the table's left edge, so it follows the scaled
    // layout; 0 when either control is absent.
    const int indentStep = name && panel ? name->Left - panel->Left : 0;
    return statement::LoadRowDefinitions([](int id) { return GetText(id); }, indentStep);
}

void AnalyseFinanceUI::LoadRowDefinitions() { rows = RowDefinitions(); }

void AnalyseFinanceUI::BuildRowValues()
{
    GameCenter* center = CurrentCenter();
    // Both sets are needed. Until then the present rows stay untouched.
    if (!center || center->performance.Count() == 0 || center->basics.Count() == 0)
        return;
    // The records stay referenced while the rows are built. A statement
    // without its date, or a basic-data year without its year beside ones
    // with theirs, comes from a row cut short: the reply is damaged.
    std::vector<RefPtr<GameCenter::PerformanceData>> held;
    std::vector<RefPtr<GameCenter::BasicData>> heldBasics;
    statement::PerformanceList list;
    statement::BasicList basics;
    bool damaged = false;
    // held grows on every pass, undated records included, so its size is the next index and the
    // walk ends at the first null. list keeps raw pointers that are valid only while held lives.
    for (RefPtr<GameCenter::PerformanceData> r = center->performance.At(0); r; r = center->performance.At(held.size())) {
        held.push_back(r);
        if (r->date.empty())
            damaged = true;
        else
            list.push_back(r.Get());
    }
    bool undatedYear = false, datedYear = false;
    for (RefPtr<GameCenter::BasicData> b = center->basics.At(0); b; b = center->basics.At(heldBasics.size())) {
        heldBasics.push_back(b);
        undatedYear = undatedYear || b->text0.empty();
        datedYear = datedYear || !b->text0.empty();
    }
    // This needs a second pass, as whether any year is dated is known only after the whole set is
    // read. If all are undated they are all used; in a mixed set the undated ones are left out.
    for (const auto& b : heldBasics)
        if (!(datedYear && b->text0.empty()))
            basics.push_back(b.Get());
    damaged = damaged || (undatedYear && datedYear);
    // Values shown for this stock are replaced only by a whole reply that
    // gives values.
    const std::string code = CurrentCode();
    const bool showing = !shownCode.empty() && code == shownCode;
    if (showing && damaged)
        return;
    // The values are built in a separate set so that a rejected reply leaves the rows on screen
    // unchanged.
    StatementRows fresh = RowDefinitions();
    statement::BuildRowValues(fresh, list, basics);
    const bool filled =
        std::any_of(fresh.begin(), fresh.end(), [](const auto& row) { return !row->values.empty(); });
    if (showing && !filled)
        return;
    rows = std::move(fresh);
    // A result without values leaves the code empty, so the next reload starts from bare
    // definitions and the next reply is not held against old values.
    shownCode = filled ? code : std::string();
    RefreshFunction();
}

int32_t AnalyseFinanceUI::ContentColumns() const
{
    for (const auto& row : rows)
        if (row->function == currentFunction) {
            // The first row of the function stands for all of them. Trailing values are counted by
            // the quarterly ones, and -1 means there is nothing to measure.
            size_t n = currentType >= kTypeAnnual ? row->annualValues.size() : row->values.size();
            if (row->values.empty())
                return -1;
            return int32_t(std::min(n, kVisiblePeriods));
        }
    return -1;
}

void AnalyseFinanceUI::LayoutRows()
{
    VisualComponent* name = Control("NameLabel");
    VisualComponent* num = Control("NumLabel");
    VisualComponent* title = Control("TitleLabel1");
    const int32_t rowHeight = name ? name->Height : 0;
    int32_t y = 0;
    for (auto& row : rows) {
        if (row->function != currentFunction)
            continue;
        // Tops count only the current function's rows: three rows 20 high start at 0, 20 and 40,
        // and y ends at 60. Rows of other functions keep their old positions.
        row->top = y;
        row->height = rowHeight;
        y += rowHeight;
    }
    scrollX = scrollY = 0;
    contentHeight = float(y + (title ? title->Height : 0));
    const int32_t columns = ContentColumns();
    // Five columns of 80 beside a name column of 120 make 520. Without values the earlier width
    // stays.
    if (columns >= 0)
        contentWidth = float(columns * (num ? num->Width : 0) + (name ? name->Width : 0));
}

std::string AnalyseFinanceUI::CellText(double value, bool missing, int& sign)
{
    sign = 0;
    // NaN fails every comparison, so it needs the finite test. A value such as 0.004 also shows as
    // a dash with sign 0, while -0.25 gets sign -1.
    if (missing || !std::isfinite(value) || std::fabs(value) < 0.01)
        return "-";
    std::string text;
    FormatSignedDecimal(text, value, 2, false);
    sign = value > 0 ? 1 : -1;
    return text;
}
