// The chart cell's screen: controls and layout, the stock subscription, the
// minute-bar requests and the store's messages, and the bars of the day
// from the "/topic/mk" body.
#include "screens/techchart/ViewChartUI.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/documents/DataNode.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stockchart/StockChartControls.h"
#include "screens/stockchart/StockChartFeed.h"
#include "screens/techchart/ViewUnitUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCellUnauthorized = 401;
constexpr int32_t kCellPollFromHour = 9, kCellPollToHour = 13, kCellPollToMinute = 31;
constexpr int32_t kCellAuctionHour = 8, kCellAuctionMinute = 25;
constexpr int32_t kCellOpenHour = 9;
constexpr int32_t kCellTypeHtmlViewer = 17;
constexpr float kCellNoLow = 999999.0f;

} // namespace

namespace chartcell {

// The farther of high and low sets the half height, so the reference sits in the middle. Reference
// 100 with a highest close of 105 and a low of 97 gives distances 5 and 3, hence 105 to 95.
Scale StockScale(const std::vector<ChartBar>& bars, float reference)
{
    float low = kCellNoLow, high = 0, lowestClose = kCellNoLow;
    for (const ChartBar& bar : bars) {
        if (!(bar.close > 0))
            continue;
        // A deeper low on a bar that closed higher is not counted; on equal closes the earlier
        // bar's low stays.
        if (bar.close < lowestClose) {
            lowestClose = bar.close;
            low = bar.low;
        }
        high = std::max(high, bar.close);
    }
    const float dh = std::fabs(high - reference), dl = std::fabs(low - reference);
    if (dh > dl)
        return { reference + dh, reference - dh };
    if (dl > dh)
        return { reference + dl, reference - dl };
    return { high, low };
}

Scale PercentScale(float high, float low, float reference, bool equalToRange)
{
    const float dh = std::fabs(high - reference), dl = std::fabs(reference - low);
    if (dh == dl)
        return equalToRange ? Scale { high, low } : Scale {};
    // Guards the division below; equal distances were answered above without dividing, so they
    // need no positive reference.
    if (!(reference > 0))
        return {};
    const float m = std::max(dh, dl);
    // Truncating and adding 1 gives the next whole percent. Reference 200, high 205, low 198: the
    // larger distance 5 is 2.5 percent, cut to 2, plus 1 is 3, so the step is 6 and the scale 206
    // to 194.
    const float step = float((int32_t(m / reference * 100) % 100 + 1)) * reference / 100;
    return { reference + step, reference - step };
}

// Odd counts round down: five characters keep two, and a single character leaves an empty string.
// An empty name comes back as it is.
std::string HalfName(const std::string& name)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < name.size();) {
        starts.push_back(i);
        const int length = Utf8CharLengthAt(name, i);
        // At least one byte is stepped over, so a length of 0 or less cannot stall the loop.
        i += size_t(std::max(length, 1));
    }
    const size_t keep = starts.size() / 2;
    return keep < starts.size() ? name.substr(0, starts[keep]) : name;
}

std::string CutUtf8(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        // Tests the end of the whole character before accepting it. With a limit of 254 and
        // three-byte characters, 84 fit in 252 bytes and the next would end at 255, so the cut
        // falls at 252.
        const size_t next = end + size_t(std::max(Utf8CharLengthAt(text, end), 1));
        if (next > bytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

bool BarsFromRows(const std::vector<KBarRecord>& rows, const std::string& baseDate, std::vector<ChartBar>& bars)
{
    // All rows are checked before `bars` is cleared, since a damaged row met later would leave a
    // half-built list. The length checks also keep the substr calls below in range.
    for (const KBarRecord& row : rows)
        if (row.date.size() < 8 || row.hhmm.size() < 4 || !(row.close > 0))
            return false;
    const int64_t base = TaiwanEpochSeconds(DigitsAt(baseDate, 0, 4), DigitsAt(baseDate, 4, 2),
                                            DigitsAt(baseDate, 6, 2), kCellOpenHour, 0, 0);
    bars.clear();
    bars.reserve(rows.size());
    std::string previousHour;
    for (const KBarRecord& row : rows) {
        const std::string y = row.date.substr(0, 4), mo = row.date.substr(4, 2), d = row.date.substr(6, 2);
        const std::string h = row.hhmm.substr(0, 2), mi = row.hhmm.substr(2, 2);
        ChartBar bar;
        bar.dateKey = row.date + row.hhmm;
        bar.shortLabel = h + ":" + mi;
        // Only the first bar of an hour gets an axis label: month and day at 09, the bare hour
        // otherwise. Bars from 09:01 through 10:00 show the date once and then "10".
        if (h != previousHour || bars.empty())
            bar.axisLabel = h == "09" ? mo + "/" + d : h;
        previousHour = h;
        bar.dateText2 = y + "/" + mo + "/" + d + " " + h + ":" + mi;
        // Taiwan wall time, never the machine's zone.
        const int64_t at = TaiwanEpochSeconds(DigitsAt(y, 0, 4), DigitsAt(mo, 0, 2), DigitsAt(d, 0, 2),
                                              DigitsAt(h, 0, 2), DigitsAt(mi, 0, 2), 0);
        // A bar at 09:01 of the base day lies at 60 and one at 13:30 at 16200, which is
        // kSessionSeconds; earlier bars go negative. The clamp keeps a far-off date from
        // overflowing 32 bits.
        bar.timeOffset = int32_t(std::clamp<int64_t>(at - base, INT32_MIN, INT32_MAX));
        bar.open = float(row.open);
        bar.close = float(row.close);
        bar.high = float(row.high);
        bar.low = float(row.low);
        bar.volume = bar.rawVolume = row.volume;
        bars.push_back(std::move(bar));
    }
    return true;
}

} // namespace chartcell

ViewChartUI::ViewChartUI() : CustomUI("ViewChartUI") { }

ViewChartUI::~ViewChartUI() = default;

GameCenter* ViewChartUI::CurrentCenter() const { return StockChartFeed::CurrentCenter(); }

// Reads the main frame's data center, not CurrentCenter, and answers false while there is none.
bool ViewChartUI::TradingDay()
{
    GameCenter* main = MainFrameUI::DataCenter();
    return main && main->isTradingDay;
}

void ViewChartUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindNamedControls<VisualComponent>(*this, { { &m_bgPanel, "BgPanel" }, { &m_chartPanel, "ChartPanel" } });
    BindNamedControls<VCLabel>(*this, { { &m_dateLabel, "DateLabel" } });
    BindNamedControls<VCPanel>(*this, { { &m_limitPanel, "LimitPanel" } });
    BindNamedControls<VCHTMLViewer>(*this, { { &m_nameViewer, "NameViewer" } });
    // PaintChart is virtual, so the handler reaches a derived cell's override.
    if (m_chartPanel)
        m_chartPanel->PaintHandler = [this](VisualComponent* c) { PaintChart(c); };
    ShowControl(m_dateLabel, false);
    ShowControl(m_limitPanel, false);
    if (m_nameViewer)
        m_nameViewer->LinkClickHandler = [this](VisualComponent*, const VCHandlerArgs& args) {
            OnNameLink(args.Text ? args.Text : "");
        };
}

void ViewChartUI::OnRelease()
{
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void ViewChartUI::SetStock(StockInfo* stock)
{
    m_stock = stock;
    // The empty id makes the next Update subscribe to the new stock, and the poll timer waits for
    // that. Clearing m_hasBars below lets the first poll go out even outside session hours.
    m_subscriptionId.clear();
    m_requestTimer = kRequestSoon;
    m_hasBars = m_barsDirty = false;
}

void ViewChartUI::OnResize(int32_t width, int32_t height)
{
    ScaleLayout(width, height, kDesignWidth, kDesignHeight);
    m_cellWidth = width;
    m_cellHeight = height;
    if (!m_bgPanel || !m_chartPanel)
        return;
    // The name viewer's design font size, from the layout document.
    int32_t designFont = 0;
    // The size is read from the layout document at each resize, not from the control, whose font
    // was already scaled; otherwise repeated resizes would compound.
    DataNode& document = LayoutDocument();
    if (m_nameViewer && !document.children.empty()) {
        for (DataNode& object : document.children.front().children) {
            DataNode* name = object.FindChild("Name");
            DataNode* type = object.FindChild("Type");
            DataNode* property = object.FindChild("Property");
            DataNode* font = property ? property->FindChild("Font") : nullptr;
            DataNode* size = font ? font->FindChild("Size") : nullptr;
            int32_t kind = -1;
            if (type)
                ParseIntPrefix(type->value, kind);
            if (name && size && kind == kCellTypeHtmlViewer && name->value == "NameViewer")
                ParseIntPrefix(size->value, designFont);
        }
    }
    m_bgPanel->Width = width;
    m_bgPanel->Height = height;
    const int32_t dateHeight = m_dateLabel ? m_dateLabel->Height : 0;
    // The panel fills the cell down to the date label: height 600, background top 0, chart top 60
    // and a label of 20 leave 520. The width repeats the left gap on the right.
    m_chartPanel->Height = std::max(0, height + m_bgPanel->Top - m_chartPanel->Top - dateHeight);
    m_chartPanel->Width = std::max(0, width + 2 * (m_bgPanel->Left - m_chartPanel->Left));
    int32_t designWidth = 0;
    ParseIntPrefix(m_bgPanel->Hint, designWidth);
    if (m_nameViewer) {
        float scaleX = 1, scaleY = 1;
        GameContext::GlobalScale(scaleX, scaleY);
        // A design size of 24 in a cell half the design width gives 12 at global scale 1; the
        // floor of 1 keeps a tiny cell from getting size 0.
        if (designWidth > 0 && designFont > 0 && scaleX > 0)
            m_nameViewer->Font.FontSize =
                std::max(1, int32_t(float(designFont) * (float(width) / float(designWidth)) / scaleX));
        m_nameViewer->Width = std::max(0, m_chartPanel->Left + m_chartPanel->Width - m_nameViewer->Left);
    }
    UpdateNameText();
    int32_t x = 0, y = 0;
    GetAnchorPoint(x, y);
    if (x != 0 || y != 0) {
        SetAnchorPoint(0, 0);
        Controls().ResetOrigin();
    }
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    // Bars and axis are only marked here; the next Update rebuilds them, so several resizes
    // between frames cost one rebuild.
    m_barsDirty = true;
    m_axisBuilt = false;
}

void ViewChartUI::OnShow(bool visible)
{
    if (!visible) {
        // Only the cell's own state goes: the quote store serves every other
        // screen and is never reset from here.
        m_feeds.ReleaseAll();
        // With the id gone, the next Update that has a stock subscribes again. m_hasBars stays as
        // it was, so bars already loaded are not requested again outside the session.
        m_subscriptionId.clear();
        m_requestTimer = kRequestSoon;
        return;
    }
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    m_axisBuilt = false;
}

// Works through axis, bars, subscription and poll in that order. While there is no subscription
// the poll timer stands still, and subscribing is tried again each frame.
void ViewChartUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_axisBuilt) {
        BuildAxis();
        m_axisBuilt = true;
    }
    if (!m_stock)
        return;
    if (m_barsDirty) {
        BuildBars();
        // BuildBars may have kept the earlier bars, so this asks whether there are any to scale,
        // not whether the rebuild succeeded. The dirty flag is cleared either way.
        if (!m_bars.empty()) {
            m_hasBars = true;
            ComputeScale();
        }
        m_barsDirty = false;
    }
    if (m_subscriptionId.empty()) {
        if (chartcontrols::SubscribeQuote(*m_stock, m_subscriptionId, m_feeds))
            UpdateNameText();
        return;
    }
    // A timer not above 0 is idle, not due; the countdown runs only after something has set it.
    if (!(m_requestTimer > 0))
        return;
    m_requestTimer -= seconds;
    if (m_requestTimer > 0)
        return;
    // Rearmed before the session check, so a skipped request is looked at again 15 s later;
    // returning first would leave the timer idle and end the polling.
    m_requestTimer = kRequestEvery;
    // Once the day's bars are here, only the session brings new ones.
    if (m_hasBars && !(TradingDay() && IsNowAtOrAfter(kCellPollFromHour, 0) &&
                       IsNowAtOrBefore(kCellPollToHour, kCellPollToMinute)))
        return;
    if (GameCenter* center = CurrentCenter())
        center->RequestMinuteKBars(m_stock->code, true, false, ClassName());
}

void ViewChartUI::BuildBars()
{
    if (!m_stock)
        return;
    tm now {};
    GetTaiwanNow(now);
    // From the opening auction to the open the previous day's line stays.
    if (TradingDay() && now.tm_hour == kCellAuctionHour && now.tm_min >= kCellAuctionMinute)
        return;
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(m_stock->code);
    if (!record || record->IsEmpty())
        return;
    LumenfallKBars parsed;
    LumenfallKBars::ParseText(parsed, record->GetKBarsText(1));
    const std::vector<KBarRecord>& rows = parsed.Bars();
    if (rows.empty())
        return;
    // The base day is the last trade's; without one yet, the bars' own day.
    std::string baseDate = rows.front().date;
    // Picks the digits around the separators: "YYYY-MM-DD" becomes "YYYYMMDD". If the last trade
    // is one day after the bars, their offsets drop by 86400, so 09:01 lies at -86340.
    if (m_stock->matchTime.size() >= 10)
        baseDate = m_stock->matchTime.substr(0, 4) + m_stock->matchTime.substr(5, 2) + m_stock->matchTime.substr(8, 2);
    std::vector<ChartBar> bars;
    if (chartcell::BarsFromRows(rows, baseDate, bars))
        m_bars = std::move(bars);
}

void ViewChartUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // The id must be non-empty, or a message without text would match a cell that has no
    // subscription yet.
    const bool ours = !m_subscriptionId.empty() && message.Text() == m_subscriptionId;
    const int32_t code = int32_t(message.p1);
    switch (message.id) {
    case QuoteMessage::kQuote:
        if (ours && m_stock) {
            m_stock->RefreshFromFeed();
            UpdateNameText();
        }
        break;
    case FeedMessage::kStockError:
        // Update subscribes afresh once the id is empty, and with m_hasBars false the bars are
        // requested again at any hour.
        m_subscriptionId.clear();
        m_requestTimer = kRequestSoon;
        m_hasBars = m_barsDirty = false;
        break;
    case QuoteMessage::kMinuteBars:
        if (ours) {
            // The parsing waits for the next Update, so a burst of messages leads to one
            // BuildBars.
            m_barsDirty = true;
            handled = true;
        }
        break;
    case GameCenter::kDataTokenMessage:
        // A refused poll fetches the token again: a run of failed fetches
        // is told once.
        if (code == 0) {
            m_tokenFailures.Reset();
            m_requestTimer = kRequestSoon;
        } else if (m_tokenFailures.TakeReport()) {
            ShowErrorCode(code);
        }
        break;
    case GameCenter::kMinuteKBarsMessage:
        // Acted on but left for the screen that asked.
        if (code == kCellUnauthorized)
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, std::string());
        break;
    case UIMessageId::DailyReset:
        // Unlike the stock error above, this leaves m_hasBars alone, so a cell with bars polls
        // again only within the session.
        m_subscriptionId.clear();
        m_requestTimer = kRequestSoon;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void ViewChartUI::OnNameLink(const std::string& target)
{
    // Always the cell's own code, whatever follows the "=".
    if (m_stock)
        SendNameLinkMessage(*this, target, m_stock->code);
}
