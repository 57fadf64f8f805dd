// The main-force page: controls, layout, requests and replies, the days
// and their scales, the wheel zoom and the cursor.
#include "screens/analysis/MainForceScreens.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/ListStep.h"
#include "screens/common/ChartPointerHooks.h"
#include "screens/common/ChipsDateAxis.h"
#include "screens/common/ChipsTwoLineHeader.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ChipsDataToken.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIMessage.h"
#include "graphics/controls/UI_ScrollCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mainforce_screen {

constexpr int32_t kRequestBars = 999;
// The test is strictly greater, so a list of exactly 30 bars is still asked for again.
constexpr size_t kEnoughBars = 30;
constexpr int32_t kUnauthorised = 401;
constexpr int32_t kLoadingText = 87;
// Used both when there is no stock and, in ShowFailedReply, when a reply failed with no days to
// show.
constexpr int32_t kNoStockText = 88;
constexpr int32_t kDayText = 106;
constexpr int32_t kIntText = 16;
constexpr int32_t kFloatText = 9;
constexpr int32_t kDateDigits = 8;
constexpr int32_t kColumns = 5;
// Must stay equal to kBarBand in MainForcePaint.cpp, or the cursor would react to a different
// width than the bar on screen.
constexpr float kBand = 0.375f;

} // namespace mainforce_screen

// Compares just the two ends and takes the list to be sorted one way or the other. Dates with the
// year first order correctly as text: "20240315" is greater than "20240102". Fewer than two rows,
// or a null row at either end, count as oldest first.
bool NewestFirst(const RecordList<GameCenter::CandleChartData>& list)
{
    const size_t n = list.Count();
    if (n < 2)
        return false;
    RefPtr<GameCenter::CandleChartData> first = list.At(0), last = list.At(n - 1);
    return first && last && first->date > last->date;
}


AnalyseMainforceUI::AnalyseMainforceUI(ViewPageframeUI* owner) : CustomUI("AnalyseMainforceUI"), pageFrame(owner)
{
    // Bars, indicators or institutional rows already held for the stock are
    // not asked for again;
    // without a stock or a data center the days are built from what there is.
    requests.SetSteps({
        ListStep(
            [this] {
                // The lists are shared, so a filled list counts as held only if its key is the
                // current stock. An empty code or a missing center also counts as done, which lets
                // the chain pass on.
                GameCenter* center = CurrentCenter();
                const std::string code = CurrentCode();
                return code.empty() || !center ||
                       (center->dailyKLine.Key() == code && center->dailyKLine.Count() > mainforce_screen::kEnoughBars);
            },
            [this] {
                // Uses the center without a null test and relies on the condition above having
                // been false, which needs a center and a stock code.
                CurrentCenter()->RequestDailyKLine(CurrentCode(), mainforce_screen::kRequestBars, true, false,
                                                   ClassName());
            }),
        ListStep(
            [this] {
                GameCenter* center = CurrentCenter();
                const std::string code = CurrentCode();
                return code.empty() || !center || (center->indicators.Key() == code && center->indicators.Count() > 0);
            },
            [this] {
                CurrentCenter()->RequestIndicatorData(CurrentCode(), mainforce_screen::kRequestBars, true, ClassName());
            }),
        ListStep(
            [this] {
                GameCenter* center = CurrentCenter();
                const std::string code = CurrentCode();
                return code.empty() || !center ||
                       (center->corporateData.Key() == code && center->corporateData.Count() > 0);
            },
            [this] {
                CurrentCenter()->RequestCorporateData(CurrentCode(), mainforce_screen::kRequestBars, true, false,
                                                      ClassName());
            },
            [this] { BuildDays(); }),
    });
    requests.RetryFailures();
}

AnalyseMainforceUI::~AnalyseMainforceUI() = default;

VisualComponent* AnalyseMainforceUI::Control(const std::string& name) { return FindControl(*this, name); }

GameCenter* AnalyseMainforceUI::CurrentCenter() const { return screen_kit::WindowCenter(); }

std::string AnalyseMainforceUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

// The scroll position is the index of the first visible day, with no second copy kept. Whoever
// moves the scroll bar has therefore moved the window, and has to call Rescale for the axes to
// follow.
int32_t AnalyseMainforceUI::WindowStart() const { return m_scrollBar ? m_scrollBar->Position : 0; }

// A series draws only while its box is both visible and ticked. An index out of range or a box the
// layout lacks counts as off.
bool AnalyseMainforceUI::SeriesOn(int32_t box) const
{
    const VCCheckBox* b = box >= 0 && box < kSeriesBoxes ? m_boxes[box] : nullptr;
    return b && b->Visible && b->Checked;
}

void AnalyseMainforceUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Binds a control by its layout name and, on request, hides it. Most of the hidden ones are
    // stamps that the paint code places and draws itself; the viewers wait for SelectDay to show
    // them.
    auto any = [this](const std::string& name, bool hide) {
        VisualComponent* c = BindControl(*this, name);
        if (hide)
            ShowControl(c, false);
        return c;
    };
    // The names are lookup keys and must match the layout letter for letter, odd spellings
    // included. A missing control, or one of another kind after the cast, leaves a null pointer,
    // which is why the methods test each control before use.
    m_bgPanel = any("BgPanel", false);
    m_leftBase = any("LeftBasePanel", false);
    m_rightBase = any("RightBasePanel", false);
    m_dataList = dynamic_cast<VCListBox*>(any("DataListBox", false));
    m_titleLabel = dynamic_cast<VCLabel*>(any("TitleLabel", false));
    m_foreignPanel = any("ForienerPanel", false);
    m_foreignBase = any("ForienerBasePanel", true);
    m_creditPanel = any("CreditPanel", false);
    m_selfPanel = any("SelfPanel", false);
    m_numLabel = dynamic_cast<VCLabel*>(any("NumLabel", true));
    m_lnumLabel = dynamic_cast<VCLabel*>(any("LNumLabel", true));
    m_dayLabel = dynamic_cast<VCLabel*>(any("DayLabel", true));
    m_noDataLabel = dynamic_cast<VCLabel*>(any("NoDataLabel", true));
    char name[32];
    // The number in the name is the series index used by SeriesOn and the box constants of the
    // paint code, so renumbering boxes in the layout would switch the wrong series.
    for (int32_t i = 0; i < kSeriesBoxes; ++i) {
        std::snprintf(name, sizeof name, "BitCheckBox%d", int(i));
        m_boxes[i] = dynamic_cast<VCCheckBox*>(any(name, false));
    }
    for (int32_t i = 0; i < kViewers; ++i) {
        std::snprintf(name, sizeof name, "HTMLViewer%d", int(i));
        m_viewers[i] = dynamic_cast<VCHTMLViewer*>(any(name, true));
    }
    m_xPanel = any("XPanel", true);
    m_xLabel = dynamic_cast<VCLabel*>(any("XLabel", true));
    m_scrollBar = dynamic_cast<VCScrollBar*>(any("ScrollBar", false));

    if (m_dataList) {
        // The list calls back for each cell, and PaintDataCell works out the column from the
        // index.
        m_dataList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintDataCell(c, a); };
        // Header cells are drawn through the list's header handler.
        m_dataList->LinkHoverHandler = DrawChipsTwoLineHeader;
    }
    VisualComponent* charts[3] = { m_foreignPanel, m_creditPanel, m_selfPanel };
    for (VisualComponent* chart : charts)
        HookChartPointer(chart, this);
    if (m_foreignPanel)
        m_foreignPanel->PaintHandler = [this](VisualComponent* p) { PaintForeignChart(p); };
    if (m_creditPanel)
        m_creditPanel->PaintHandler = [this](VisualComponent* p) { PaintCreditChart(p); };
    if (m_selfPanel)
        m_selfPanel->PaintHandler = [this](VisualComponent* p) { PaintSelfChart(p); };
    if (m_scrollBar) {
        // Starts with an empty range; BuildDays sets the real one once the number of days is
        // known.
        m_scrollBar->Max = 0;
        m_scrollBar->Position = 0;
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScroll(); };
    }
    if (m_dataList && m_dataList->VScrollBar)
        AddScrollRegion(m_dataList, m_dataList->VScrollBar);
    for (VisualComponent* chart : charts)
        if (chart && m_scrollBar)
            AddWheelRegion(chart, m_scrollBar);
}

void AnalyseMainforceUI::OnRelease()
{
    days.clear();
    CustomUI::OnRelease();
}

void AnalyseMainforceUI::LayoutBoxes(int32_t gap)
{
    // The boxes are updated first because their full widths are read below to place their
    // neighbours.
    for (VCCheckBox* box : m_boxes)
        if (box)
            box->Update();
    auto after = [gap](VCCheckBox* box, const VCCheckBox* before) {
        if (box && before)
            box->Left = before->Left + before->GetFullWidth() + gap;
    };
    // Order matters within the first chain: box 2 is placed from box 1, so box 1 must already have
    // moved. With box 0 at 10, 60 wide, and a gap of 8, box 1 starts at 78. Boxes 3 and 4 follow
    // the close boxes 5 and 6 of their own charts.
    after(m_boxes[1], m_boxes[0]);
    after(m_boxes[2], m_boxes[1]);
    after(m_boxes[3], m_boxes[5]);
    after(m_boxes[4], m_boxes[6]);
}

void AnalyseMainforceUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitPageToArea(*this, m_bgPanel, width, height);
    const int32_t bgH = m_bgPanel ? m_bgPanel->Height : height;
    const int32_t bgY = m_bgPanel ? m_bgPanel->Top : 0;
    const int32_t barH = m_scrollBar ? m_scrollBar->Height : 0;
    if (m_scrollBar)
        m_scrollBar->Top = bgY + bgH - barH;
    for (VisualComponent* c : { m_leftBase, m_rightBase })
        if (c)
            c->Height = bgH;
    if (m_dataList)
        m_dataList->Height = std::max(0, bgY + bgH - m_dataList->Top);
    const int32_t titleH = m_titleLabel ? m_titleLabel->Height : 0;
    const int32_t titleY = m_titleLabel ? m_titleLabel->Top : bgY;
    const int32_t dayH = m_dayLabel ? m_dayLabel->Height : 0;
    const int32_t stripH = m_foreignBase ? m_foreignBase->Height : 0;
    // Each chart has a strip above for its boxes and a row below for day labels. With a height of
    // 700, title 30, scroll bar 10, strip 40 and labels 20, the charts get (700 - 40 - 180) / 3 =
    // 160. A page too small for the fixed parts gives 0, not a negative height.
    const int32_t chartH = std::max(0, (bgH - titleH - barH - 3 * (dayH + stripH)) / 3);
    // Continuing those numbers with the title at 0, the charts start at 70, 290 and 510; the last
    // one's labels end at 690, where the scroll bar begins.
    const int32_t foreignY = titleY + titleH + stripH;
    const int32_t creditY = foreignY + chartH + dayH + stripH;
    const int32_t selfY = creditY + chartH + dayH + stripH;
    const int32_t ys[3] = { foreignY, creditY, selfY };
    VisualComponent* charts[3] = { m_foreignPanel, m_creditPanel, m_selfPanel };
    for (int32_t i = 0; i < 3; ++i)
        if (charts[i]) {
            charts[i]->Top = ys[i];
            charts[i]->Height = chartH;
        }
    const int32_t gap = m_boxes[0] && m_bgPanel ? m_boxes[0]->Left - m_bgPanel->Left : 0;
    LayoutBoxes(gap);
    // Boxes 3 and 5 sit in the strip above the credit chart, and boxes 4 and 6 in the one above
    // the self chart.
    for (int32_t i : { 3, 5 })
        if (m_boxes[i])
            m_boxes[i]->Top = creditY - stripH;
    for (int32_t i : { 4, 6 })
        if (m_boxes[i])
            m_boxes[i]->Top = selfY - stripH;
    // A default slot width for a page without days. When days are loaded it is replaced below by
    // the width for the current zoom.
    if (m_foreignPanel && m_foreignPanel->Width > 0)
        slotWidth = float(m_foreignPanel->Width) / float(kShowCount);
    // Each info box rests on the bottom edge of its own chart. The left side is left to SelectDay,
    // which depends on the cursor.
    for (int32_t i = 0; i < kViewers; ++i)
        if (m_viewers[i])
            m_viewers[i]->Top = ys[i] + chartH - m_viewers[i]->Height;
    if (!days.empty() && m_foreignPanel && visibleCount > 0)
        slotWidth = float(m_foreignPanel->Width) / float(visibleCount);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void AnalyseMainforceUI::HideViewers()
{
    for (VCHTMLViewer* v : m_viewers)
        ShowControl(v, false);
}

void AnalyseMainforceUI::SetNoDataCaption()
{
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(CurrentCode().empty() ? mainforce_screen::kNoStockText : mainforce_screen::kLoadingText);
}

// A failed reply keeps the days shown; with none, the page says "no data"
// in place of "loading", which no reply would end.
void AnalyseMainforceUI::ShowFailedReply()
{
    // Without a stock the caption already says so and is left alone.
    if (days.empty() && m_noDataLabel && !CurrentCode().empty())
        m_noDataLabel->Caption = GetText(mainforce_screen::kNoStockText);
}

void AnalyseMainforceUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // Showing the page starts the requests from the first step and drops cursor, zoom and days, so
    // nothing from an earlier showing remains while replies are awaited.
    requests.Start(KLineStep);
    days.clear();
    cursorPoint[0] = cursorPoint[1] = -1;
    cursorMode = false;
    tokenAsked = false;
    HideViewers();
    visibleCount = kShowCount;
    if (m_scrollBar && m_foreignPanel)
        m_scrollBar->PageSize = m_foreignPanel->Width / 10;
    const int32_t gap = m_boxes[0] && m_bgPanel ? (m_boxes[0]->Left - m_bgPanel->Left) / 2 : 0;
    LayoutBoxes(gap);
    SetNoDataCaption();
}

// tokenAsked keeps repeated unauthorised replies from asking again and again. It is cleared by a
// good reply, a change of stock or a new showing of the page.
void AnalyseMainforceUI::AskToken() { AskTokenOnce(tokenAsked, CurrentCenter()); }

void AnalyseMainforceUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    requests.Update(seconds);
}

void AnalyseMainforceUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page takes no part in messages, not even through the base class; OnShow starts the
    // requests afresh when it returns.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    // handled stays as it came in here, in the daily reset and in the token case, so the base
    // class gets those messages too.
    case ViewPageframeUI::MsgStockShown:
        days.clear();
        visibleCount = kStockChangeCount;
        requests.Start(KLineStep);
        cursorMode = false;
        tokenAsked = false;
        HideViewers();
        SetNoDataCaption();
        break;
    case UIMessageId::DailyReset:
        requests.Start(KLineStep);
        cursorMode = false;
        break;
    case GameCenter::kDataTokenMessage:
        // A token has arrived, so the requests that were refused are run again from the first
        // step.
        if (result == 0) {
            requests.Start(KLineStep);
        }
        break;
    case GameCenter::kCorporateMessage:
    case GameCenter::kIndicatorDataMessage:
        // The step is told of the reply first, whatever the result, and only then does the page
        // react to it.
        requests.ReplyTo(message.id == GameCenter::kCorporateMessage ? CorporateStep : IndicatorStep, result);
        if (result == mainforce_screen::kUnauthorised) {
            AskToken();
        } else if (result == 0) {
            // Either reply rebuilds all the days from the lists held at that moment, so the order
            // in which the two arrive does not matter.
            tokenAsked = false;
            BuildDays();
        } else {
            ShowFailedReply();
        }
        handled = true;
        break;
    case GameCenter::kKLineMessage:
        // K-line replies carry their period in p2, and those of other periods must not complete
        // the daily step.
        if (message.p2 == GameCenter::kDailyPeriod)
            requests.ReplyTo(KLineStep, result);
        if (result == 0 && message.p2 == GameCenter::kDailyPeriod) {
            // A good daily reply builds nothing here; BuildDays runs with the later steps.
            tokenAsked = false;
        } else if (result == mainforce_screen::kUnauthorised) {
            AskToken();
        } else if (result != 0) {
            ShowFailedReply();
        }
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseMainforceUI::BuildDays()
{
    days.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    // The lists are shared with other pages: only the current stock's count.
    if (center && !code.empty() && center->dailyKLine.Key() == code) {
        // Checked apart from the K-line key: if the institutional rows belong to another stock,
        // the days are still built, just without their figures.
        const bool corporateOurs = center->corporateData.Key() == code;
        const size_t count = center->dailyKLine.Count();
        days.reserve(count);
        int32_t lastMonth = 0, lastYear = 0;
        // Walked oldest first whichever way the list holds the days.
        const bool newestFirst = NewestFirst(center->dailyKLine);
        for (size_t j = 0; j < count; ++j) {
            // For a list of five held newest first, j = 0 reads row 4 and j = 4 reads row 0.
            RefPtr<GameCenter::CandleChartData> bar = center->dailyKLine.At(newestFirst ? count - 1 - j : j);
            // The length test protects the substr calls below, which throw when they start beyond
            // the end of the text.
            if (!bar || bar->date.size() < size_t(mainforce_screen::kDateDigits))
                continue;
            // "20240315" splits into 2024, 3 and 15.
            int32_t year = 0, month = 0, dayOfMonth = 0;
            ParseIntPrefix(bar->date.substr(0, 4), year);
            ParseIntPrefix(bar->date.substr(4, 2), month);
            ParseIntPrefix(bar->date.substr(6, 2), dayOfMonth);
            MainforceDay day;
            // lastYear and lastMonth carry over from one day to the next, so the days must come in
            // date order. Days left with an empty axisLabel get no month line in the charts.
            day.axisLabel = DayAxisLabel(bar->date, year, month, lastYear, lastMonth);
            day.dayLabel = GetText(mainforce_screen::kDayText, month, dayOfMonth);
            day.close = bar->close;
            // The margin change and the dealers' net are the institutional
            // row's, as the margin and institutional pages read them; the
            // indicator row's columns 5 and 6 are the chips page's main-force
            // net and buyer-seller count.
            if (corporateOurs)
                if (RefPtr<GameCenter::CorporateData> row = center->corporateData.FindByName(bar->date)) {
                    // Rows are matched by date, not by position, so gaps or another order in the
                    // institutional list do no harm. A day without a row keeps the defaults of
                    // MainforceDay.
                    day.creditValue = row->cell27;
                    day.selfValue = row->selfEmploy;
                }
            days.push_back(std::move(day));
        }
    }
    if (m_dataList) {
        std::vector<std::string> items;
        items.reserve(days.size() * mainforce_screen::kColumns);
        // The list shows the newest day first, while days runs oldest first. Each pass adds
        // exactly kColumns cells, the date first; PaintDataCell depends on that pattern.
        for (auto it = days.rbegin(); it != days.rend(); ++it) {
            items.push_back(it->dayLabel);
            items.push_back(GetText(mainforce_screen::kIntText, it->creditValue));
            items.push_back(GetText(mainforce_screen::kIntText, it->selfValue));
            for (const float foreign : { it->foreignValue1, it->foreignValue2 })
                items.push_back(std::isfinite(foreign) ? GetText(mainforce_screen::kFloatText, double(foreign))
                                                       : std::string(kNoNumberText));
        }
        m_dataList->SetItems(items);
        if (m_dataList->VScrollBar)
            GetScrollCtrl()->SetTarget(m_dataList->VScrollBar, false);
    }
    const int32_t n = int32_t(days.size());
    visibleCount = std::min(visibleCount, n);
    if (m_foreignPanel && visibleCount > 0)
        slotWidth = float(m_foreignPanel->Width) / float(visibleCount);
    if (m_scrollBar) {
        // The window is put at its newest end: 100 days with 60 in view give a maximum of 40, and
        // days 40 to 99 are shown.
        m_scrollBar->Max = std::max(n - visibleCount, 0);
        m_scrollBar->Position = m_scrollBar->Max;
    }
    // The old point belonged to the previous days and slot width, so the cursor line disappears
    // until a day is picked again.
    cursorPoint[0] = cursorPoint[1] = -1;
    if (days.empty())
        SetNoDataCaption();
    // Last, because the scales are taken from the window that the scroll position and count have
    // just set.
    Rescale();
}

void AnalyseMainforceUI::ForeignScale(float minimum, float maximum, int32_t& top, int32_t& bottom)
{
    // Out-of-range values (the seeds of an empty window) saturate.
    auto trunc = [](float v) {
        if (!(v == v))
            return 0;
        return int32_t(std::max(-2.0e9f, std::min(2.0e9f, v)));
    };
    // The added 1 keeps the highest value below the top edge. From 100.7 to 109.2, low is 100 and
    // high 110; the span of 10 grows to 12, giving 100 to 112 and grid steps of 3.
    const int64_t high = int64_t(trunc(maximum)) + 1, low = trunc(minimum);
    int64_t span = high - low;
    if (span > 0 && span % 4 != 0)
        span = (span + 3) / 4 * 4;
    // A scale whose top or span fits no 32-bit number is no scale: top and
    // bottom both 0, and the chart draws no line.
    const std::optional<int32_t> fittedTop = CheckedInt<int32_t>(low + span);
    // The span has its own check: a bottom of -2000000000 and a top of 2000000000 both fit, but
    // their distance does not.
    if (!fittedTop || !CheckedDifference(*fittedTop, int32_t(low))) {
        top = bottom = 0;
        return;
    }
    top = *fittedTop;
    bottom = int32_t(low);
}

// One number serves as top and, negated, as bottom. It is the larger magnitude rounded up to a
// multiple of four: -10 and 7 give 10, then 12. Two zeros give 0, which means no scale.
int32_t AnalyseMainforceUI::BarScale(int32_t minimum, int32_t maximum)
{
    // Widening first matters for the lowest 32-bit value, whose magnitude does not fit in 32 bits.
    const int64_t m = std::max(std::llabs(int64_t(minimum)), std::llabs(int64_t(maximum)));
    const int64_t rounded = (m + 3) / 4 * 4;
    // The limit is the largest multiple of four that fits an int32_t, so capped scales still
    // divide evenly and can be negated.
    return int32_t(std::min<int64_t>(rounded, 2147483644));
}

// Fits the axes to the visible days alone, so it has to run after each change of days, scroll
// position or zoom. With no days the old scales stay.
void AnalyseMainforceUI::Rescale()
{
    if (days.empty())
        return;
    // Start is held inside the days and at least one day is taken, so the loop below runs at least
    // once.
    const int32_t start = std::max(0, std::min(WindowStart(), int32_t(days.size()) - 1));
    const int32_t end = std::min(int32_t(days.size()), start + std::max(visibleCount, 1));
    float lo = 999999, hi = 0;
    // The seeds are deliberately crossed: flo stays above fhi until a usable figure is met, and
    // the test after the loop reads that as no figure at all.
    float flo = 1e9f, fhi = -1e9f;
    int32_t clo = 999999999, chi = -999999999, slo = 999999999, shi = -999999999;
    for (int32_t i = start; i < end; ++i) {
        const MainforceDay& d = days[size_t(i)];
        lo = std::min(lo, d.close);
        hi = std::max(hi, d.close);
        // A holding past 32 bits (or none at all) is not drawn, and so does
        // not stretch the axis.
        for (const float v : { d.foreignValue1, d.foreignValue2 })
            if (CheckedInt<int32_t>(v)) {
                flo = std::min(flo, v);
                fhi = std::max(fhi, v);
            }
        clo = std::min(clo, d.creditValue);
        chi = std::max(chi, d.creditValue);
        slo = std::min(slo, d.selfValue);
        shi = std::max(shi, d.selfValue);
    }
    const float span = AxisSpanForValue(hi - lo);
    // The axis is centred on the middle of the range: closes of 95 to 105 with a span of, say, 12
    // give 94 to 106.
    const float middle = (lo + hi) * 0.5f;
    priceTop = middle + span * 0.5f;
    priceBottom = middle - span * 0.5f;
    GetPriceFormat(priceFormat, priceTop);
    // Without a figure in the window there is no foreign scale.
    if (flo <= fhi)
        ForeignScale(flo, fhi, foreignTop, foreignBottom);
    else
        foreignTop = foreignBottom = 0;
    creditScale[0] = BarScale(clo, chi);
    creditScale[1] = -creditScale[0];
    selfScale[0] = BarScale(slo, shi);
    selfScale[1] = -selfScale[0];
}

// Positive steps show fewer days: 60 less 3 gives 57. The result stays between kMinCount and the
// number of days; with fewer days than kMinCount all of them are shown.
int32_t AnalyseMainforceUI::ZoomedCount(int32_t count, float steps, int32_t dayCount)
{
    const float wanted = float(count) - steps;
    // Capped before the cast, because a float too large for int32_t has no defined conversion.
    // Zero or less becomes 0 and is raised to the lower limit below.
    int32_t next = wanted > 0 ? int32_t(std::min(wanted, 2.0e9f)) : 0;
    const int32_t low = std::min(kMinCount, dayCount);
    return std::max(low, std::min(next, dayCount));
}

void AnalyseMainforceUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float steps)
{
    if (days.empty())
        return;
    const int32_t n = int32_t(days.size());
    // The days hidden to the right of the window, taken before the count changes, so that the zoom
    // can hold the right edge still.
    const int32_t right = n - (visibleCount + WindowStart());
    visibleCount = ZoomedCount(visibleCount, steps, n);
    if (m_foreignPanel && visibleCount > 0)
        slotWidth = float(m_foreignPanel->Width) / float(visibleCount);
    if (m_scrollBar) {
        m_scrollBar->Max = std::max(n - visibleCount, 0);
        // With 200 days, 60 shown from 100, right is 40. Zooming to 50 gives 200 - 40 - 50 = 110,
        // and day 159 stays last. Zooming out beyond the first day would go negative, so the
        // window stops at 0 and its right edge moves instead.
        m_scrollBar->Position = std::max(0, std::min(n - right - visibleCount, m_scrollBar->Max));
    }
    Rescale();
    // The slots have moved under the pointer, so the cursor day and its boxes are worked out again
    // from the wheel's position.
    if (cursorMode) {
        pointer[0] = x;
        pointer[1] = y;
        LocateCursor();
    }
}

void AnalyseMainforceUI::LocateCursor()
{
    if (days.empty() || pointer[0] < 0 || pointer[1] < 0)
        return;
    const int32_t start = WindowStart();
    const int32_t shown = std::min(visibleCount, int32_t(days.size()) - start);
    const float width = m_foreignPanel ? float(m_foreignPanel->Width) : 0;
    const float px = float(pointer[0]);
    bool matched = false;
    for (int32_t i = 0; i < shown; ++i) {
        const float xi = (float(i) + 0.5f) * slotWidth + 0.00005f;
        if (xi + slotWidth / 2 < 0 || xi - slotWidth / 2 > width + 0.5f)
            continue;
        // Half the width of a drawn bar. With 10-pixel slots, slot 2 has its centre at 25 and
        // accepts 21.25 to 28.75.
        const float b = mainforce_screen::kBand * slotWidth;
        if (px >= xi - b && px <= xi + b) {
            cursorIndex = i;
            matched = true;
            break;
        }
        // The pointer is in the gap before this slot, and the gap belongs to the slot on its left:
        // at 20, slot 2 is not reached and slot 1 is taken. Ahead of the first bar there is none,
        // so 0 is used.
        if (px < xi - b) {
            cursorIndex = std::max(i - 1, 0);
            matched = true;
            break;
        }
    }
    // A pointer beyond the right edge picks the last visible day.
    if (!matched && px > width && shown > 0)
        cursorIndex = shown - 1;
    SelectDay();
    // Reached only with days loaded and a pointer inside the positive range, so cursor mode is not
    // switched on by the early return above.
    cursorMode = true;
}

void AnalyseMainforceUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(cursorMode, pointer[0], pointer[1], x, y, [this] { LocateCursor(); });
}

void AnalyseMainforceUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    // The cursor locks where it finds a day.
    intraday::ToggleCursor(
        cursorMode, pointer[0], pointer[1], x, y, [this] { HideViewers(); }, [this] { LocateCursor(); }, false);
}

// The visible days have changed, and the scales are fitted to them. WindowStart reads the new
// position from the bar, so nothing has to be passed on.
void AnalyseMainforceUI::OnScroll() { Rescale(); }
