// The band page: controls, colours, showing, the two request steps, messages,
// layout, the range, window and info buttons and the crosshair.
#include "screens/analysis/AnalyseFluidUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/ListStep.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int32_t kFluidLoadingText = 87;
constexpr int32_t kFluidEmptyText = 88;
constexpr int32_t kBandColoursText = 2386;
constexpr int32_t kFluidUnauthorised = 401;
constexpr int32_t kFluidRequestRows = 999;
// The test is "more than", so 30 held bars are asked for again and 31 are enough.
constexpr size_t kEnoughDailyBars = 30;
constexpr int32_t kShowPageWarning = 15;
constexpr int32_t kInitialColumns = 45;
constexpr size_t kBandColours = 6;
// Used when the colour text lists fewer than six: bands green, blue,
// yellow and red, the top level white, the close grey.
const ColorRGBA kFallbackColours[kBandColours] = {
    { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 }, { 81 / 255.0f, 180 / 255.0f, 239 / 255.0f, 1 },
    { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 }, { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 },
    { 1, 1, 1, 1 },                                  { 154 / 255.0f, 160 / 255.0f, 166 / 255.0f, 1 },
};

} // namespace

AnalyseFluidUI::AnalyseFluidUI(ViewPageframeUI* frame) : CustomUI("AnalyseFluidUI"), owner(frame)
{
    // The steps capture this object, and their tests and requests read the owner and the data
    // center at the time they run, not here.
    SetRequestSteps();
}

AnalyseFluidUI::~AnalyseFluidUI() = default;

VisualComponent* AnalyseFluidUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalyseFluidUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

// Turns a comma-separated colour text into a list. The fallback is all or nothing: a text with
// five colours loses all five and the six built-in ones are used, while a text with seven keeps
// its seven.
std::vector<ColorRGBA> AnalyseFluidUI::ColoursOf(const std::string& text)
{
    std::vector<ColorRGBA> colours;
    StringSplitter pieces(text, ',');
    for (const std::string& piece : pieces.Pieces())
        colours.push_back(ParseColor(piece));
    if (colours.size() < kBandColours)
        colours.assign(kFallbackColours, kFallbackColours + kBandColours);
    return colours;
}

void AnalyseFluidUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto bind = [this](const std::string& name) { return BindControl(*this, name); };
    auto text = [&bind](const std::string& name) { return dynamic_cast<VCLabel*>(bind(name)); };
    auto pressable = [&bind](const std::string& name) { return dynamic_cast<VCButton*>(bind(name)); };
    auto numbered = [](const char* format, int32_t k) {
        char name[32];
        std::snprintf(name, sizeof name, format, int(k));
        return std::string(name);
    };
    m_bgPanel = bind("BgPanel");
    m_xPanel = bind("XPanel");
    m_yPanel = bind("YPanel");
    m_xLabel = text("XLabel");
    m_yLabel = text("YLabel");
    m_perBase = bind("PerBasePanel");
    m_perPanel = bind("PerPanel");
    m_pbrBase = bind("PbrBasePanel");
    m_pbrPanel = bind("PbrPanel");
    m_perLabel = text("PerLabel");
    m_pbrLabel = text("PbrLabel");
    m_infoButton = pressable("InfoButton");
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_noDataLabel = text("NoDataLabel");
    for (int32_t k = 0; k < kSideButtons; ++k) {
        m_perButtons[k] = bind(numbered("PerButton%d", k));
        m_pbrButtons[k] = bind(numbered("PbrButton%d", k));
    }
    for (int32_t k = 0; k < kRanges; ++k) {
        m_dateButtons[k] = pressable(numbered("DateButton%d", k));
        m_filterButtons[k] = pressable(numbered("FilterButton%d", k));
    }
    // The order matters: even places are the left panes and odd ones the right, 0 and 1 belong to
    // PER, 2 and 3 to PBR. OnResize moves the PBR pair by these indices.
    const char* viewers[kInfoViewers] = { "LHTMLViewer0", "RHTMLViewer0", "LHTMLViewer1", "RHTMLViewer1" };
    for (int32_t k = 0; k < kInfoViewers; ++k)
        m_viewers[k] = dynamic_cast<VCHTMLViewer*>(bind(viewers[k]));
    for (VisualComponent* c : { m_xPanel, m_yPanel, static_cast<VisualComponent*>(m_xLabel),
                                static_cast<VisualComponent*>(m_yLabel), static_cast<VisualComponent*>(m_numLabel),
                                static_cast<VisualComponent*>(m_dateLabel),
                                static_cast<VisualComponent*>(m_noDataLabel) })
        ShowControl(c, false);
    for (VisualComponent* chart : { m_perPanel, m_pbrPanel }) {
        if (!chart)
            continue;
        HookChartPointer(chart, this);
        // Both charts share one handler, so the painter has to tell PER from PBR by the panel it
        // is given.
        chart->PaintHandler = [this](VisualComponent* panel) { PaintChart(panel); };
    }
    for (int32_t k = 0; k < kRanges; ++k) {
        if (m_dateButtons[k])
            m_dateButtons[k]->ClickHandler = [this](VisualComponent* b) { OnDateButton(b); };
        if (m_filterButtons[k])
            m_filterButtons[k]->ClickHandler = [this](VisualComponent* b) { OnFilterButton(b); };
    }
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent* b) { OnInfoButton(b); };
    if (VCObject* bg = Controls().FindByName("BgPanel"); bg && bg->GetComponent())
        context.anchor = bg;
    // Both charts read the same text, so they start with equal colours but hold them in separate
    // lists.
    perColours = ColoursOf(GetText(kBandColoursText));
    pbrColours = ColoursOf(GetText(kBandColoursText));
}

void AnalyseFluidUI::ShowInfoViewers(bool show)
{
    for (VCHTMLViewer* viewer : m_viewers)
        ShowControl(viewer, show);
}

void AnalyseFluidUI::ClearInfoViewers()
{
    for (VCHTMLViewer* viewer : m_viewers)
        if (viewer) {
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
}

void AnalyseFluidUI::SetNoDataText(int32_t text)
{
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(text);
}

// Starts the chain at its first step, so the daily bars are checked again before the performance
// records, even if the records were what failed.
void AnalyseFluidUI::ArmRequests() { requests.Start(KLineStep); }

void AnalyseFluidUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    SetDragScrollPanel(nullptr);
    crossX = crossYPer = -1;
    crosshairOn = false;
    dayRows.clear();
    ClearBandRows();
    // Set before the date button is pressed below, as that press builds the band rows. A panel 900
    // wide gives 20 pixels a column; without a panel the step is 0, and SelectColumnAt then takes
    // nothing.
    columnStep = m_perPanel ? float(m_perPanel->Width) / float(kInitialColumns) : 0;
    loaded = false;
    selectionChanged = false;
    selectedIndex = -1;
    m_tokenAsked = false;
    ShowInfoViewers(false);
    ArmRequests();
    // The range chosen earlier survives hiding, and the clamp keeps it inside the button array.
    // The averaging window does not survive: each showing goes back to the first filter, 60 rows.
    OnDateButton(m_dateButtons[std::clamp(rangeIndex, 0, kRanges - 1)]);
    OnFilterButton(m_filterButtons[0]);
    const bool noStock = !owner || owner->CurrentCode().empty();
    SetNoDataText(noStock ? kFluidEmptyText : kFluidLoadingText);
}

// The daily bars, then the performance records: a set already held for the
// stock is not asked for again, and the held records build the rows.
void AnalyseFluidUI::SetRequestSteps()
{
    // Update runs the steps only with a data center and a stock.
    requests.SetSteps({
        ListStep(
            [this] {
                // No null test is needed for the center or the owner, because RunRequestSteps lets
                // the chain run only when it has a center and a non-empty code.
                GameCenter* center = CurrentCenter();
                // Held across both the key and the record test, so the two answers describe the
                // same set.
                RefMutexLock lock(center->dailyKLine.mutex());
                return center->dailyKLine.Key() == owner->CurrentCode() &&
                       center->dailyKLine.Records().size() > kEnoughDailyBars;
            },
            [this] {
                CurrentCenter()->RequestDailyKLine(owner->CurrentCode(), kFluidRequestRows, true, false, ClassName());
            }),
        ListStep(
            [this] {
                GameCenter* center = CurrentCenter();
                RefMutexLock lock(center->performance.mutex());
                // A set for another stock fails on the key. Unlike the daily bars, a single record
                // is enough here.
                return center->performance.Key() == owner->CurrentCode() && !center->performance.Records().empty();
            },
            [this] { CurrentCenter()->RequestPerformance(owner->CurrentCode(), kFluidRequestRows, true, ClassName()); },
            [this] {
                BuildDayRows();
                ShowInfoViewers(false);
            }),
    });
    requests.RetryFailures();
}

// The steps wait while there is no stock or the rows are loaded.
void AnalyseFluidUI::RunRequestSteps(float seconds)
{
    GameCenter* center = CurrentCenter();
    const std::string code = owner ? owner->CurrentCode() : std::string();
    // Once loaded is set the chain stands still until a new showing, another stock or the daily
    // reset clears the flag.
    if (!center || code.empty() || loaded)
        return;
    requests.Update(seconds);
}

void AnalyseFluidUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    RunRequestSteps(seconds);
    // The panes are filled here and not in the pointer handler, so several moves between two
    // updates cost one fill. The index is tested again because the rows may have been cleared or
    // rebuilt since it was chosen.
    if (selectionChanged) {
        selectionChanged = false;
        if (selectedIndex >= 0 && selectedIndex < int32_t(perRows.size()))
            FillInfoPanes(selectedIndex);
    }
}

void AnalyseFluidUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page drops its messages, the base class's share included. That loses nothing of the
    // page's own state, since OnShow clears the rows and starts the requests anew.
    if (!IsVisible())
        return;
    switch (message.id) {
    case 20: // ViewPageframeUI::MsgStockShown
        // The old stock's rows go at once, so its chart cannot stand under the new stock while the
        // replies are awaited. The message is left unhandled and goes on to the base class.
        dayRows.clear();
        ClearBandRows();
        ArmRequests();
        loaded = false;
        crosshairOn = false;
        m_tokenAsked = false;
        ShowInfoViewers(false);
        SetNoDataText(!owner || owner->CurrentCode().empty() ? kFluidEmptyText : kFluidLoadingText);
        break;
    case GameCenter::kKLineMessage:
    case GameCenter::kPerformanceMessage: {
        const int32_t result = int32_t(message.p1);
        const bool kline = message.id == GameCenter::kKLineMessage;
        // The chain is told which step was answered. K-line replies for other periods share the
        // message id and must not finish the daily step.
        if (!kline)
            requests.ReplyTo(PerformanceStep, result);
        else if (message.p2 == GameCenter::kDailyPeriod)
            requests.ReplyTo(KLineStep, result);
        // A good k-line reply just lets the chain move on; the performance reply is the one that
        // builds the day rows and ends the loading.
        if (result == 0) {
            if (!kline) {
                BuildDayRows();
                loaded = true;
            }
        } else if (result == kFluidUnauthorised) {
            // A refused token does not count as a failure to show. The flag remembers that this
            // page asked for a new one, and the token message then starts the chain again.
            if (GameCenter* center = CurrentCenter()) {
                m_tokenAsked = true;
                center->RequestDataToken(true, std::string());
            }
        } else if ((!kline || message.p2 == GameCenter::kDailyPeriod) && requests.TellsFailure()) {
            // Shown once; the chart keeps what it had and asks again after a
            // while.
            ShowErrorCode(result);
            SetNoDataText(kFluidEmptyText);
        }
        handled = true;
        break;
    }
    case GameCenter::kDataTokenMessage:
        // Only the steps a refused token stopped are sent again, once.
        if (message.p1 == 0 && m_tokenAsked) {
            m_tokenAsked = false;
            ArmRequests();
        }
        break;
    case UIMessageId::DailyReset:
        // The day rows are kept here, unlike on a change of stock, so the chart has something to
        // show until the new records rebuild them.
        ArmRequests();
        loaded = false;
        crosshairOn = false;
        ShowInfoViewers(false);
        break;
    default: break;
    }
    // Just the data replies above set the flag; the stock, token and reset messages also reach the
    // base class.
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseFluidUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Must come first: the heights below are all taken from the background panel after it has been
    // fitted.
    FitPageToArea(*this, m_bgPanel, width, height);
    const int32_t bgTop = m_bgPanel ? m_bgPanel->Top : 0;
    const int32_t bgHeight = m_bgPanel ? m_bgPanel->Height : height;
    if (m_perBase && m_pbrBase) {
        // The two frames share the height from the PER frame's top down.
        const int32_t h = (bgTop + bgHeight - m_perBase->Top) / 2;
        m_perBase->Height = h;
        m_pbrBase->Top = m_perBase->Top + h;
        // Takes what is left instead of h, so an odd pixel is not lost: in the same example the
        // top is 400 and the height 701 - 400 = 301.
        m_pbrBase->Height = bgTop + bgHeight - m_pbrBase->Top;
    }
    if (m_pbrLabel && m_pbrBase)
        m_pbrLabel->Top = m_pbrBase->Top;
    const int32_t dateHeight = m_dateLabel ? m_dateLabel->Height : 0;
    int32_t chartHeight = 0;
    // The chart ends one date label above its frame's bottom. A frame from 100 to 400, a panel at
    // 140 and a label 20 high give 240. A frame too small for both gives 0, never a negative
    // height. The PBR chart gets the same height.
    if (m_perBase && m_perPanel)
        chartHeight = std::max(0, m_perBase->Top + m_perBase->Height - m_perPanel->Top - dateHeight);
    for (VisualComponent* chart : { m_perPanel, m_pbrPanel })
        if (chart)
            chart->Height = chartHeight;
    // The PBR side is stacked downwards from its frame: label, info panes, chart. This has to
    // follow the move of the frame above, and the side buttons below in turn need the chart's new
    // top.
    if (m_pbrBase) {
        const int32_t viewerTop = m_pbrBase->Top + (m_pbrLabel ? m_pbrLabel->Height : 0);
        for (int32_t k : { 2, 3 })
            if (m_viewers[k])
                m_viewers[k]->Top = viewerTop;
        if (m_pbrPanel)
            m_pbrPanel->Top = viewerTop + (m_viewers[2] ? m_viewers[2]->Height : 0);
    }
    // Spaces the four buttons evenly, with a gap above the first and below the last as well, hence
    // five gaps. A chart 240 high with buttons of 30 gives (240 - 120) / 5 = 24, so they start 24,
    // 78, 132 and 186 below its top. The first button's height stands for all in the gap.
    auto spread = [chartHeight](VisualComponent* const* buttons, VisualComponent* chart) {
        if (!chart || !buttons[0])
            return;
        const int32_t gap = (chartHeight - kSideButtons * buttons[0]->Height) / (kSideButtons + 1);
        int32_t top = chart->Top + gap;
        for (int32_t k = 0; k < kSideButtons; ++k)
            if (buttons[k]) {
                buttons[k]->Top = top;
                top += buttons[k]->Height + gap;
            }
    };
    spread(m_perButtons, m_perPanel);
    spread(m_pbrButtons, m_pbrPanel);
    // The rows are built again after the layout, when the panels have their final height.
    BuildBandRows();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void AnalyseFluidUI::OnDateButton(VisualComponent* button)
{
    // A negative answer means no button of the row was pressed; the range then stays as it was,
    // but the rows are still rebuilt.
    if (const int32_t k = StrategyPageframeUI::PressOneOf(m_dateButtons, kRanges, button); k >= 0)
        rangeIndex = k;
    ShowInfoViewers(false);
    BuildBandRows();
}

void AnalyseFluidUI::OnFilterButton(VisualComponent* button)
{
    const int32_t chosen = StrategyPageframeUI::PressOneOf(m_filterButtons, kRanges, button);
    if (chosen < 0)
        return;
    // The second button, for example, is index 1 and selects 120 rows. Before any day rows exist
    // the choice is just remembered.
    averageWindow = fluidband::kAverageWindows[chosen];
    if (!dayRows.empty())
        ComputeAverages(averageWindow);
}

void AnalyseFluidUI::OnInfoButton(VisualComponent* button)
{
    if (!button)
        return;
    // The button's hint carries the number of the first of three consecutive texts: a hint of 500
    // joins texts 500, 501 and 502 into one warning. Zero or less sends nothing.
    int32_t n = 0;
    ParseIntPrefix(button->Hint, n);
    if (n <= 0)
        return;
    UIMessage message { kShowPageWarning, 0, 0, nullptr,
                        std::make_shared<const std::string>(GetText(n) + GetText(n + 1) + GetText(n + 2)) };
    if (UIManager* manager = Manager())
        manager->SendMessage(message);
}

void AnalyseFluidUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The crosshair locks where it finds a column.
    intraday::ToggleCursor(
        crosshairOn, pointerX, pointerY, x, y, [this] { ShowInfoViewers(false); },
        [this] {
            // The panes appear at once, but their content follows with the next Update, through
            // the flag that UpdateCrosshair sets.
            ShowInfoViewers(true);
            SelectColumnAt();
        },
        false);
}

void AnalyseFluidUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(crosshairOn, pointerX, pointerY, x, y, [this] { SelectColumnAt(); });
}

// Finds the column under pointerX and moves the crosshair there. Column i is centred at (i + 0.5)
// * columnStep + columnOffset: with a step of 20 and no offset, a pointer at 50 lies in column 2,
// which runs from 40 to 60.
void AnalyseFluidUI::SelectColumnAt()
{
    if (perRows.empty() || columnStep <= 0)
        return;
    const float half = 0.5f * columnStep;
    const float width = m_perPanel ? float(m_perPanel->Width) : 0;
    int32_t taken = -1;
    for (size_t i = 0; i < perRows.size(); ++i) {
        const float c = (float(i) + 0.5f) * columnStep + columnOffset;
        // The first two tests pass over columns scrolled wholly out of the panel; the last two ask
        // whether the pointer is inside.
        if (c + half >= 0 && c - half <= width && c - half < float(pointerX) && float(pointerX) < c + half) {
            taken = int32_t(i);
            break;
        }
    }
    // Right of the panel the last row is taken, so dragging past the edge ends on it.
    if (taken < 0 && float(pointerX) > width)
        taken = int32_t(perRows.size()) - 1;
    // With no column found, the previous selection and crosshair stay where they are.
    if (taken < 0)
        return;
    selectedIndex = taken;
    UpdateCrosshair(taken);
    crosshairOn = true;
}

void AnalyseFluidUI::UpdateCrosshair(int32_t index)
{
    // One index serves both lists, so a row missing from either one stops the update before
    // anything is changed.
    if (index < 0 || index >= int32_t(perRows.size()) || index >= int32_t(pbrRows.size()))
        return;
    const FluidRow& per = perRows[size_t(index)];
    const FluidRow& pbr = pbrRows[size_t(index)];
    crossX = int32_t((float(index) + 0.5f) * columnStep + columnOffset);
    // Maps a close to pixels below the panel's top. On an axis from 10 to 30 and a panel 240 high,
    // a close of 25 gives (30 - 25) * 240 / 20 = 60. A flat axis would divide by zero and, like a
    // missing panel, gives -1.
    auto yOf = [](const BandAxis& axis, float close, VisualComponent* panel) {
        const float span = axis.top - axis.bottom;
        return span != 0 && panel ? int32_t((axis.top - close) * float(panel->Height) / span) : -1;
    };
    crossYPer = yOf(perAxis, per.close, m_perPanel);
    crossYPbr = yOf(pbrAxis, pbr.close, m_pbrPanel);
    crossClosePer = per.close;
    crossClosePbr = pbr.close;
    if (m_xLabel)
        m_xLabel->Caption = per.label;
    // Set even when the same column is chosen again; Update clears it and fills the panes.
    selectionChanged = true;
}
