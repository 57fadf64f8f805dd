// The valuation band screen: its controls, the loading chain, replies,
// resizing, drawing the band charts, the cursor and the buttons.
#include "screens/quomira/AnalyseQMFluidUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/quomira/AnalyseQMInductionUI.h"
#include "screens/quomira/PowerQMPageframeUI.h"
#include "screens/quomira/QuomiraBinding.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kFluidRows = 999;
constexpr int32_t kFluidShortRows = 99;
// The bars step passes only with more than this many bars held; with exactly 30 it asks again.
constexpr size_t kFluidEnoughBars = 30;
constexpr int32_t kFluidUnauthorised = 401;
constexpr int32_t kFluidShowWarning = 15;
constexpr int32_t kFluidPaletteText = 2387;
// Averaging windows in days, in the order of the filter buttons; the index of the pressed button
// selects one.
constexpr int32_t kFluidWindows[3] = { 60, 120, 240 };
constexpr float kFluidGridGrey = 0.3f;
constexpr float kFluidCursorColour[4] = { 0.972549f, 0.788235f, 0.109804f, 1.0f };
constexpr float kFluidPriceLineWidth = 3.0f;

template<typename T>
size_t FluidHeld(const RecordList<T>& list, const std::string& code)
{
    // Key and count are read under one lock, so the count cannot belong to another stock's reply
    // that arrives in between. A list held for a different code counts as 0 and is therefore asked
    // for.
    RefMutexLock lock(list.mutex());
    return list.Key() == code ? list.Count() : 0;
}

GLColoredVertex FluidVertex(float x, float y, const ColorRGBA& c)
{
    // The clamp comes first, because a float outside the byte's range has no defined conversion.
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The colour's own alpha is not used
    // and the vertex is opaque.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return GLColoredVertex { x, y, byte(c.r), byte(c.g), byte(c.b), 255 };
}

} // namespace

AnalyseQMFluidUI::AnalyseQMFluidUI(ViewPageframeUI* frame) : CustomUI("AnalyseQMFluidUI"), owner(frame)
{
    auto step = [this](LoadStep which, int32_t reply, size_t next = RequestChain::kFollowing) {
        return RequestChain::Step { reply, [this, which] { return AskStep(which); }, next };
    };
    // Steps are armed and stopped by their LoadStep number, so this list must keep the order of
    // that enum. The stock path runs from bars to basics and ends there. The fund step follows no
    // other step and is reached only by arming it directly.
    loadChain.SetSteps({
        step(BarsStep, GameCenter::kKLineMessage),
        step(DividendsStep, GameCenter::kSeasonDividendMessage),
        step(PerformanceStep, GameCenter::kPerformanceMessage),
        step(PerformanceSumStep, GameCenter::kPerformanceSumMessage),
        step(RevenueStep, GameCenter::kMonthlyRevenueMessage),
        step(BasicsStep, GameCenter::kBasicDataMessage, RequestChain::kNone),
        step(EtfStep, GameCenter::kNetProfileMessage, RequestChain::kNone),
    });
    loadChain.RetryFailures();
}

AnalyseQMFluidUI::~AnalyseQMFluidUI() = default;

std::string AnalyseQMFluidUI::CurrentCode() const { return owner ? owner->CurrentCode() : std::string(); }

GameCenter* AnalyseQMFluidUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

float AnalyseQMFluidUI::PlotWidth() const { return m_plot ? float(m_plot->Width) : 0.0f; }

const std::vector<std::string>& AnalyseQMFluidUI::RequiredControlNames()
{
    // Built once, on the first call, and shared afterwards. BindControls compares the layout with
    // this list, so a control added there needs its name here too.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n {
            "BgPanel", "FluidListPanel", "ScrollBar", "FluidPanel", "XPanel", "XLabel", "YPanel", "YLabel",
            "TitleLabel", "CurrentLabel", "PriceLabel", "NumLabel", "DateLabel", "NoDataLabel", "LHTMLViewer",
            "RHTMLViewer", "InfoButton", "InfoButton2", "EarningEdit", "EPSTitleLabel", "PETitleLabel",
            "PEGTitleLabel", "EPSLabel", "PELabel", "PEGLabel", "FuncNumLabel", "FuncViewer",
        };
        for (int32_t k = 0; k < kValueButtons; ++k)
            n.push_back(screen_kit::Numbered("ValueButton%d", k));
        for (int32_t k = 0; k < kDateButtons; ++k)
            n.push_back(screen_kit::Numbered("DateButton%d", k));
        for (int32_t k = 0; k < kFilterButtons; ++k)
            n.push_back(screen_kit::Numbered("FilterButton%d", k));
        for (int32_t k = 0; k < kMethods; ++k)
            for (const char* f : { "FuncButton%d", "FuncLabel%d", "FuncSLabel%d" })
                n.push_back(screen_kit::Numbered(f, k));
        for (int32_t k = 0; k < kPegPrices; ++k)
            n.push_back(screen_kit::Numbered("PegLabel%d", k));
        return n;
    }();
    return names;
}

void AnalyseQMFluidUI::BindControls()
{
    // The templates are drawn by the paint handler per chart block.
    const quomira::ControlBinder bind { *this };
    auto plain = [&bind](const std::string& name) { return bind.Plain(name); };
    auto stamp = [&bind](const std::string& name) { return bind.Stamp(name); };
    auto text = [&bind](const std::string& name) { return bind.StampLabel(name); };
    // The casts give null for an absent control or one of another kind. That is why each use of
    // these pointers elsewhere tests them first.
    auto label = [&plain](const std::string& name) { return dynamic_cast<VCLabel*>(plain(name)); };
    auto key = [&plain](const std::string& name) { return dynamic_cast<VCButton*>(plain(name)); };
    m_missing = quomira::MissingControls(*this, "AnalyseQMFluidUI", RequiredControlNames());
    m_bgPanel = plain("BgPanel");
    m_listPanel = plain("FluidListPanel");
    m_scrollBar = dynamic_cast<VCScrollBar*>(plain("ScrollBar"));
    m_plot = stamp("FluidPanel");
    m_xPanel = stamp("XPanel");
    m_xLabel = text("XLabel");
    // These two are bound for the effect of Stamp alone; no pointer to them is kept.
    stamp("YPanel");
    stamp("YLabel");
    m_titleLabel = text("TitleLabel");
    m_currentLabel = text("CurrentLabel");
    m_priceLabel = text("PriceLabel");
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_noDataLabel = text("NoDataLabel");
    for (int32_t k = 0; k < kValueButtons; ++k)
        m_valueButtons[k] = stamp(screen_kit::Numbered("ValueButton%d", k));
    m_leftViewer = dynamic_cast<VCHTMLViewer*>(stamp("LHTMLViewer"));
    m_rightViewer = dynamic_cast<VCHTMLViewer*>(stamp("RHTMLViewer"));
    for (int32_t k = 0; k < kDateButtons; ++k)
        m_dateButtons[k] = key(screen_kit::Numbered("DateButton%d", k));
    for (int32_t k = 0; k < kFilterButtons; ++k)
        m_filterButtons[k] = key(screen_kit::Numbered("FilterButton%d", k));
    m_infoButton = key("InfoButton");
    m_infoButton2 = key("InfoButton2");
    m_earningEdit = dynamic_cast<VCEdit*>(plain("EarningEdit"));
    m_epsTitle = label("EPSTitleLabel");
    m_peTitle = label("PETitleLabel");
    m_pegTitle = label("PEGTitleLabel");
    m_epsLabel = label("EPSLabel");
    m_peLabel = label("PELabel");
    m_pegLabel = label("PEGLabel");
    m_funcNumLabel = label("FuncNumLabel");
    m_funcViewer = dynamic_cast<VCHTMLViewer*>(plain("FuncViewer"));
    for (int32_t k = 0; k < kMethods; ++k) {
        m_funcButtons[k] = key(screen_kit::Numbered("FuncButton%d", k));
        m_funcLabels[k] = label(screen_kit::Numbered("FuncLabel%d", k));
        m_funcSLabels[k] = label(screen_kit::Numbered("FuncSLabel%d", k));
    }
    for (int32_t k = 0; k < kPegPrices; ++k)
        m_pegLabels[k] = label(screen_kit::Numbered("PegLabel%d", k));
}

void AnalyseQMFluidUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Binding must come before the handlers, which are attached only to the controls found.
    BindControls();
    for (VCButton* b : m_dateButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { OnDateButton(c); };
    for (VCButton* b : m_filterButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { OnFilterButton(c); };
    for (VCButton* b : m_funcButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* c) { SelectMethod(c); };
    if (m_infoButton)
        m_infoButton->ClickHandler = [this](VisualComponent*) { OnInfoButton(); };
    if (m_infoButton2)
        m_infoButton2->ClickHandler = [this](VisualComponent*) { OnInfoButton2(); };
    if (m_earningEdit)
        m_earningEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnEarningChanged(); };
    if (m_listPanel) {
        m_listPanel->PaintHandler = [this](VisualComponent* p) { OnPaintCharts(p); };
        m_listPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnListPointerMove(x, y); };
        m_listPanel->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnListDoubleClick(x, y);
        };
    }
    if (VCObject* bg = Controls().FindByName("BgPanel"); bg && bg->GetComponent())
        context.anchor = bg;
    AddScrollRegion(m_listPanel, m_scrollBar);
    // The painter reads six entries: 0 to 3 fill the bands, 4 draws the top line and 5 the price
    // line.
    palette = qm_fluid::BandPalette(GetText(kFluidPaletteText));
}

void AnalyseQMFluidUI::SetNoData(int32_t textId)
{
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(textId);
}

// Resets the view and leaves the loading to the next Update through `restart`. Hiding changes none
// of this state.
void AnalyseQMFluidUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    SetDragScrollPanel(nullptr);
    legendRefresh = false;
    selectedDay = -1;
    cursorShown = false;
    days.clear();
    // One day is as wide as the whole plot until the charts are built.
    dayStep = PlotWidth();
    restart = true;
    SetNoData(CurrentCode().empty() ? kNoDataText : kLoadingText);
}

// Starts the loading from the bars and brings the buttons in line with the stored choices by
// calling their handlers. The date range and the method are kept, while the averaging window
// returns to the first button, 60 days.
void AnalyseQMFluidUI::Restart()
{
    for (size_t t = DividendsStep; t <= BasicsStep; ++t)
        loadChain.Stop(t);
    loadChain.Arm(BarsStep);
    projection = qm_fluid::Projection();
    // A choice out of range passes null. OnDateButton then keeps dateChoice as it is but still
    // rebuilds charts and legends.
    OnDateButton(dateChoice >= 0 && dateChoice < kDateButtons ? m_dateButtons[dateChoice] : nullptr);
    OnFilterButton(m_filterButtons[0]);
    SelectMethod(method >= 0 && method < kMethods ? m_funcButtons[method] : nullptr);
    restart = false;
}

void AnalyseQMFluidUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Done before the chain is updated, so the newly armed first step can already run in this same
    // frame.
    if (restart)
        Restart();
    if (!CurrentCode().empty() && CurrentCenter()) {
        // Kept for AskStep, which has no time argument of its own and needs it when it arms the
        // fund step from inside the chain's update.
        m_stepSeconds = seconds;
        loadChain.Update(seconds);
    }
    // Moving the cursor only sets the flag. However many pointer moves arrive between two frames,
    // the legends are rebuilt once. The flag is cleared first, so a request made during the
    // rebuild is kept for the next frame.
    if (legendRefresh) {
        legendRefresh = false;
        UpdateLegends();
    }
}

// Called by the chain for the step that is due. Asked means a request went out and its reply is
// awaited, Ready means the data is already held and the chain can go on, and Ended closes the
// path.
RequestChain::Outcome AnalyseQMFluidUI::AskStep(LoadStep step)
{
    using Outcome = RequestChain::Outcome;
    const std::string code = CurrentCode();
    GameCenter* center = CurrentCenter();
    const std::string tag = ClassName();
    switch (step) {
    case BarsStep:
        if (FluidHeld(center->dailyKLine, code) <= kFluidEnoughBars) {
            center->RequestDailyKLine(code, kFluidRows, true, false, tag);
            return Outcome::Asked;
        }
        if (!quomira::IsEtfCode(code))
            return Outcome::Ready;
        // A fund leaves the stock path here: its own step is armed and this one ends, so
        // dividends, performance, sums, revenue and basics are not asked for.
        loadChain.Arm(EtfStep, m_stepSeconds);
        return Outcome::Ended;
    case DividendsStep:
        if (FluidHeld(center->seasonDividends, code) > 0)
            return Outcome::Ready;
        center->RequestSeasonDividend(code, kFluidShortRows, true, tag);
        return Outcome::Asked;
    case PerformanceStep:
        if (FluidHeld(center->performance, code) > 0)
            return Outcome::Ready;
        center->RequestPerformance(code, kFluidRows, true, tag);
        return Outcome::Asked;
    case PerformanceSumStep:
        if (FluidHeld(center->performanceSums, code) > 0)
            return Outcome::Ready;
        center->RequestPerformanceSum(code, kFluidShortRows, true, tag);
        return Outcome::Asked;
    case RevenueStep:
        if (FluidHeld(center->monthlyRevenues, code) > 0)
            return Outcome::Ready;
        center->RequestMonthlyRevenue(code, kFluidRows, true, std::string());
        return Outcome::Asked;
    case BasicsStep:
        if (FluidHeld(center->basics, code) == 0) {
            center->RequestBasicData(code, kFluidRows, true, tag);
            return Outcome::Asked;
        }
        // All earlier lists are held once this step is reached. OnMessage runs the same two calls
        // when the basics arrive by reply, so held and freshly loaded data lead to the same
        // result.
        BuildStockSeries();
        ComputeProjection();
        return Outcome::Ended;
    case EtfStep:
        if (FluidHeld(center->netProfiles, code) == 0) {
            center->RequestNetProfile(code, kFluidRows, true, tag);
            return Outcome::Asked;
        }
        BuildEtfSeries();
        ComputeProjection();
        return Outcome::Ended;
    }
    // Reached only by a value that names no step; it ends the path without a request.
    return Outcome::Ended;
}

void AnalyseQMFluidUI::AskToken()
{
    if (GameCenter* center = CurrentCenter())
        center->RequestDataToken(true, std::string());
}

void AnalyseQMFluidUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen ignores the message completely and does not pass it to the base class
    // either. OnShow sets `restart`, so the data is taken up again when the screen returns.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // A reply of the chain: 401 asks for a token, another failure is
    // asked again after a while (shown the first time, or not), success
    // arms the step after `answered`.
    auto reply = [&](LoadStep answered, bool showError) {
        // Marked as handled whatever the result, so a failure is not passed on to the base class
        // as well.
        handled = true;
        if (result == kFluidUnauthorised) {
            loadChain.Refused(answered);
            AskToken();
        } else if (result != 0) {
            if (loadChain.Failed(answered, result) && showError)
                ShowErrorCode(result);
        } else {
            loadChain.ReplyTo(answered, result);
        }
    };
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // The old stock's charts go at once, so they are not seen under the new code. `handled`
        // stays false, and the base class receives this message too.
        charts.clear();
        days.clear();
        restart = true;
        cursorShown = false;
        SetNoData(CurrentCode().empty() ? kNoDataText : kLoadingText);
        break;
    case GameCenter::kKLineMessage:
        handled = true;
        // Bars do not go through `reply`. Only a daily reply without error moves the chain on,
        // choosing the path by the code. Replies for other periods belong to other charts and are
        // just marked as handled.
        if (result == kFluidUnauthorised)
            AskToken();
        else if (result == 0 && message.p2 == GameCenter::kDailyPeriod)
            loadChain.Arm(quomira::IsEtfCode(CurrentCode()) ? EtfStep : DividendsStep);
        break;
    case GameCenter::kSeasonDividendMessage: reply(DividendsStep, true); break;
    case GameCenter::kPerformanceMessage: reply(PerformanceStep, false); break;
    case GameCenter::kPerformanceSumMessage: reply(PerformanceSumStep, true); break;
    case GameCenter::kMonthlyRevenueMessage: reply(RevenueStep, true); break;
    case GameCenter::kBasicDataMessage:
        reply(BasicsStep, true);
        // Held back on failure, because the series would otherwise be built without the list that
        // was asked for.
        if (result == 0) {
            BuildStockSeries();
            ComputeProjection();
        }
        break;
    case GameCenter::kNetProfileMessage:
        reply(EtfStep, true);
        if (result == 0) {
            BuildEtfSeries();
            ComputeProjection();
            // A reply without a day of this fund's rows ends the waiting.
            if (days.empty())
                SetNoData(kNoDataText);
        }
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0) {
            for (size_t t = PerformanceStep; t <= EtfStep; ++t)
                loadChain.Stop(t);
            // The usual way here is a 401 reply, which asked for the token. The chain runs again
            // from the bars, and steps whose lists are already held answer Ready, so what was
            // loaded before is not requested twice.
            loadChain.Arm(BarsStep);
        }
        break;
    case UIMessageId::DailyReset:
        // The days and charts are not cleared here, unlike on a change of stock.
        restart = true;
        cursorShown = false;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseQMFluidUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The page is fitted first, since the heights below are measured from the panel's new bottom
    // edge.
    FitPageToArea(*this, m_bgPanel, width, height);
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    // List and scroll bar both reach down to the page's bottom: with the bottom at 700 and a top
    // of 120 the height is 580. A top below the bottom edge gives 0, not a negative height.
    for (VisualComponent* c : { m_listPanel, static_cast<VisualComponent*>(m_scrollBar) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // Chart heights and the pixel places of the axis labels depend on the size, so they are worked
    // out again. Without charts there is nothing to adjust.
    if (!charts.empty()) {
        BuildCharts();
        UpdateLegends();
    }
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// -- drawing

void AnalyseQMFluidUI::OnPaintCharts(VisualComponent* panel)
{
    // Counts the direct line and triangle calls of one paint; stamped controls are not included.
    drawCalls = 0;
    if (!panel)
        return;
    if (charts.empty() || !m_plot) {
        if (m_noDataLabel) {
            const int32_t w = m_noDataLabel->Width, h = m_noDataLabel->Height;
            // The label borrows the list's size for this one drawing so that its text has the
            // whole area, and gets its own size back afterwards.
            m_noDataLabel->Width = panel->Width;
            m_noDataLabel->Height = panel->Height;
            DrawControlPlaced(m_noDataLabel, panel->Left, panel->Top);
            m_noDataLabel->Width = w;
            m_noDataLabel->Height = h;
        }
        return;
    }
    const int32_t scroll = m_scrollBar ? m_scrollBar->Position : 0;
    const float plotLeft = float(m_plot->Left);
    const float plotHeight = float(m_plot->Height);
    const float plotWidth = float(m_plot->Width);
    float scaleX = 1, scaleY = 1;
    if (GameContext* game = GameContext::Current())
        game->GetScale(scaleX, scaleY);
    auto stamp = [](VisualComponent* c, int32_t dy) { DrawControlAt(c, 0, dy); };
    for (const auto& chartPtr : charts) {
        const ValuationChart& chart = *chartPtr;
        // The templates are laid out for a chart at offset 0, so this one offset moves every part
        // of a chart block. A chart at 600 with a scroll of 450 is drawn 150 lower than the
        // templates lie.
        const int32_t o = chart.top - scroll;
        if (o > panel->Top + panel->Height || o + chart.height < 0)
            continue;
        const float plotTop = float(m_plot->Top + o);
        if (m_titleLabel) {
            m_titleLabel->Caption = chart.title;
            stamp(m_titleLabel, o);
        }
        if (!chart.zoneText.empty()) {
            stamp(m_currentLabel, o);
            if (m_priceLabel) {
                m_priceLabel->Caption = chart.zoneText;
                stamp(m_priceLabel, o);
            }
        }
        for (auto [viewer, document] : { std::pair(m_leftViewer, chart.leftLegend.get()),
                                         std::pair(m_rightViewer, chart.rightLegend.get()) })
            if (viewer && document) {
                // The two viewers are shared by all charts and are lent each chart's document in
                // turn. This object has to live until the stamp below is done.
                VCHTMLViewer::ShownForDrawing legend(*viewer, document);
                stamp(viewer, o);
            }
        for (VisualComponent* key : m_valueButtons)
            stamp(key, o);
        const float span = chart.axisMax - chart.axisMin;
        if (m_numLabel) {
            // Centres the number on its grid line. With the plot at 50 and a label 20 high at 45
            // the shift is -5, so the label's middle falls on 50 plus the line's own y.
            const int32_t top = m_plot->Top - m_numLabel->Height / 2 - m_numLabel->Top;
            for (const ValuationChart::AxisLabel& a : chart.axisLabels) {
                GLSetColor(GLColor { kFluidGridGrey, kFluidGridGrey, kFluidGridGrey, 1.0f });
                GLDrawLine(plotLeft, plotTop + float(a.y), plotLeft + plotWidth, plotTop + float(a.y), 1.0f);
                ++drawCalls;
                m_numLabel->Caption = a.text;
                stamp(m_numLabel, top + o + a.y);
            }
        }
        // An axis without height would make Y divide by zero. Title, legends and axis labels are
        // already drawn by now; bands, lines, dates and cursor are left out.
        if (span <= 0)
            continue;
        // Larger values lie higher. With an axis from 20 to 120 on a plot 200 high, the value 70
        // is drawn 100 below the plot's top.
        auto Y = [&](float v) { return plotTop + (chart.axisMax - v) * plotHeight / span; };
        const size_t n = chart.points.size();
        GLColoredList fills;
        // Room for the largest case: four bands with six corners each for every point.
        fills.reserve(n * 24);
        // values[0] is the price and values[1] to values[5] are the band limits, so band k lies
        // between values[k + 1] and values[k + 2]. The valid flags leave out the price, hence
        // valid[k] belongs to values[k + 1].
        for (int32_t k = 0; k < 4; ++k) {
            const ColorRGBA& colour = palette[size_t(k)];
            // Written as j + 1 < n so that an empty chart does not wrap round, as n - 1 would with
            // an unsigned count.
            for (size_t j = 0; j + 1 < n; ++j) {
                const ValuationPoint& p = chart.points[j];
                if (!p.valid[k] || !p.valid[k + 1])
                    continue;
                const ValuationPoint& q = chart.points[j + 1];
                const bool joined = q.valid[k] && q.valid[k + 1];
                const float x0 = plotLeft + float(j) * dayStep;
                // A band reaches to the next day when that day has both limits. Otherwise it runs
                // level for half a day and stops. With a step of 10, day 3 covers 30 to 40 when
                // joined and 30 to 35 when not.
                const float x1 = plotLeft + (joined ? float(j + 1) : float(j) + 0.5f) * dayStep;
                const ValuationPoint& r = joined ? q : p;
                const GLColoredVertex a = FluidVertex(x0, Y(p.values[k + 1]), colour);
                const GLColoredVertex b = FluidVertex(x0, Y(p.values[k + 2]), colour);
                const GLColoredVertex c = FluidVertex(x1, Y(r.values[k + 1]), colour);
                const GLColoredVertex d = FluidVertex(x1, Y(r.values[k + 2]), colour);
                // Two triangles, a-b-d and a-d-c, make up the four-sided piece between two days.
                for (const GLColoredVertex& v : { a, b, d, a, d, c })
                    fills.push_back(v);
            }
        }
        if (!fills.empty()) {
            GLDrawColoredTriangles(fills);
            ++drawCalls;
        }
        // The two curves grow with the interface scale; the grid and cursor lines keep a width of
        // 1.
        const float lineWidth = kFluidPriceLineWidth * scaleX;
        GLPointList top, price;
        for (size_t j = 0; j < n; ++j) {
            const ValuationPoint& p = chart.points[j];
            const float x = plotLeft + float(j) * dayStep;
            // This flag guards values[5], the upper limit of the highest band. Days without it add
            // no point, so the strip runs straight across the gap. The price is added for every
            // day.
            if (p.valid[4])
                top.push_back({ x, Y(p.values[5]) });
            price.push_back({ x, Y(p.values[0]) });
        }
        for (auto [line, colour] : { std::pair(&top, palette[4]), std::pair(&price, palette[5]) })
            if (!line->empty()) {
                GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
                GLDrawLineStrip(*line, lineWidth);
                ++drawCalls;
            }
        if (m_dateLabel) {
            const int32_t dateTop = m_plot->Top + m_plot->Height + o;
            // A tag too close to the one before is left out rather than overlapped.
            float lastRight = -1.0e9f;
            // With a label 60 wide, a step of 25 and the plot at 0, the tag of day 0 spans -30 to
            // 30. One on day 2 would start at 20 and is dropped. The very low starting value lets
            // the first tag through in every case.
            for (size_t j = 0; j < n; ++j) {
                if (chart.points[j].tag.empty())
                    continue;
                const int32_t left = int32_t(plotLeft + float(j) * dayStep) - m_dateLabel->Width / 2;
                if (float(left) < lastRight)
                    continue;
                m_dateLabel->Caption = chart.points[j].tag;
                DrawControlPlaced(m_dateLabel, left, dateTop);
                lastRight = float(left + m_dateLabel->Width);
            }
        }
        // The cursor is drawn in each visible chart at the same x, because one selected day
        // applies to all of them.
        if (cursorShown && cursorX >= 0) {
            GLSetColor(GLColor { kFluidCursorColour[0], kFluidCursorColour[1], kFluidCursorColour[2],
                                 kFluidCursorColour[3] });
            GLDrawLine(plotLeft + cursorX, plotTop, plotLeft + cursorX, plotTop + plotHeight, 1.0f);
            ++drawCalls;
            if (m_xPanel) {
                const int32_t boxLeft = int32_t(plotLeft + cursorX) - m_xPanel->Width / 2;
                const int32_t boxTop = m_plot->Top + m_plot->Height + o;
                DrawControlPlaced(m_xPanel, boxLeft, boxTop);
                if (m_xLabel)
                    DrawControlPlaced(m_xLabel, boxLeft, boxTop + m_xPanel->Height - m_xLabel->Height);
            }
        }
    }
}

// -- cursor

void AnalyseQMFluidUI::OnListDoubleClick(int32_t x, int32_t y)
{
    if (charts.empty())
        return;
    // A second double click puts the cursor away, and the legends return to the last day. With the
    // cursor hidden, the click falls through and selects the day under the pointer.
    if (cursorShown) {
        cursorShown = false;
        selectedDay = int32_t(charts[0]->points.size()) - 1;
        UpdateLegends();
        return;
    }
    const int32_t listLeft = m_listPanel ? m_listPanel->Left : 0;
    // x counts from the list's left edge and is changed to count from the plot's. With x 150, the
    // list at 20 and the plot at 60 the result is 110.
    pointerX = x + listLeft - (m_plot ? m_plot->Left : 0);
    pointerY = y;
    HitTestDay(pointerX);
}

void AnalyseQMFluidUI::OnListPointerMove(int32_t x, int32_t y)
{
    // The pointer moves the cursor only after a double click has brought it up.
    if (!cursorShown)
        return;
    const int32_t listLeft = m_listPanel ? m_listPanel->Left : 0;
    pointerX = x + listLeft - (m_plot ? m_plot->Left : 0);
    pointerY = y;
    HitTestDay(pointerX);
}

// Day i covers the stretch from i to i + 1 steps: with a step of 10, x 34 is day 3. An x left of
// the plot selects the first day and one right of it the last, so dragging past an edge stops at
// the end.
void AnalyseQMFluidUI::HitTestDay(int32_t x)
{
    if (charts.empty())
        return;
    const int32_t count = int32_t(charts[0]->points.size());
    const float width = PlotWidth();
    const float px = float(x);
    for (int32_t i = 0; i < count; ++i) {
        const float c = (float(i) + 0.5f) * dayStep, h = 0.5f * dayStep;
        // Days that lie wholly outside the plot cannot be chosen by a direct hit.
        if (c + h < 0 || c - h > width)
            continue;
        if (c - h < px && px < c + h) {
            SelectDay(i);
            return;
        }
    }
    if (px < 0)
        SelectDay(0);
    else if (px > width)
        SelectDay(count - 1);
}

void AnalyseQMFluidUI::SelectDay(int32_t index)
{
    // The first chart speaks for all: its point count limits the index and its label fills the
    // cursor's box. An index out of range leaves the old selection in place.
    if (charts.empty() || index < 0 || index >= int32_t(charts[0]->points.size()))
        return;
    selectedDay = index;
    // The cursor stands in the middle of the day's stretch: index 3 with a step of 10 gives 35.
    cursorX = (float(index) + 0.5f) * dayStep;
    if (m_xLabel)
        m_xLabel->Caption = charts[0]->points[size_t(index)].label;
    // The legends are left to the next Update, as this can run for every pointer move.
    legendRefresh = true;
    cursorShown = true;
}

// -- buttons

void AnalyseQMFluidUI::OnDateButton(VisualComponent* button)
{
    // A button outside the group leaves the choice as it was. The rebuild runs in either case, and
    // Restart relies on this to refresh the charts.
    if (const int32_t k = StrategyPageframeUI::PressOneOf(m_dateButtons, kDateButtons, button); k >= 0)
        dateChoice = k;
    BuildCharts();
    UpdateLegends();
}

void AnalyseQMFluidUI::OnFilterButton(VisualComponent* button)
{
    const int32_t chosen = StrategyPageframeUI::PressOneOf(m_filterButtons, kFilterButtons, button);
    if (chosen < 0)
        return;
    window = kFluidWindows[chosen];
    // Before any days are loaded only the window is stored.
    if (!days.empty())
        ComputeAverages(window);
}

void AnalyseQMFluidUI::OnInfoButton()
{
    if (!m_infoButton)
        return;
    int32_t n = 0;
    // The hint carries the number of the first of three consecutive texts, which are joined into
    // one warning: 2400 would show 2400, 2401 and 2402. n starts at 0, so a hint without a number
    // ends at the test below.
    ParseIntPrefix(m_infoButton->Hint, n);
    if (n <= 0)
        return;
    UIMessage message =
        UIMessage::WithText(kFluidShowWarning, GetText(n) + GetText(n + 1) + GetText(n + 2), 0);
    if (UIManager* manager = Manager())
        manager->SendMessage(message);
}

void AnalyseQMFluidUI::OnInfoButton2()
{
    // Only web addresses leave the program, and only through the browser.
    if (m_infoButton2 && PowerQMPageframeUI::IsWebAddress(m_infoButton2->Hint))
        OpenInSystemBrowser(m_infoButton2->Hint);
}
