// The kama screen: controls, layout, show, the per-frame update with its
// feed subscriptions, messages, the minute bars with their kama values, the
// score, the quote, the cross-hair and the zoom.
#include "screens/plenchart/AnalysePlenKamaUI.h"

#include "chart/EmptyScale.h"
#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/Geometry.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStockStompClient.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr int32_t kKamaNetPrefixText = 69;
constexpr int32_t kKamaPriceText = 9;
// Destination templates of the three topics, by role (kama, label, score).
constexpr int32_t kKamaTopicTexts[AnalysePlenKamaUI::kTopics] = { 3105, 3103, 3104 };
// In seconds: a bar whose offset is a multiple of this, such as 0, 1800 or 3600, gets a time
// label.
constexpr int32_t kKamaHalfHour = 1800;
constexpr int32_t kKamaEmptyLabels = 11;
constexpr int32_t kKamaScoreMax = 100;
// Points per gauge cell: 100 / 5 fills the 20 cells of kGaugeCells.
constexpr int32_t kKamaScoreStep = 5;
// A kama element a minute of the day at most, each its "time", "kama" and
// "scoringTable".
constexpr size_t kKamaCells = 4;
// "YYYYMMDDhhmm": the part of a kama element's time that is read.
constexpr size_t kKamaTimeDigits = 12;
// "YYYY/MM/DD hh:mm": hh:mm at 11.
constexpr size_t kKamaClockAt = 11;
constexpr size_t kKamaClockLength = 5;

// Clamps before the cast, because converting a double outside the int32_t range is undefined in
// C++. 3e9 becomes 2147483647; NaN and infinities become 0.
int32_t KamaSaturate(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::clamp<double>(v, double(INT32_MIN), double(INT32_MAX)));
}

// The hh:mm of a "YYYY/MM/DD hh:mm..." text; empty when it is too short.
std::string KamaClock(const std::string& dateTime)
{
    if (dateTime.size() < kKamaClockAt + kKamaClockLength)
        return std::string();
    return dateTime.substr(kKamaClockAt, kKamaClockLength);
}

// Reads "YYYYMMDDhhmm" from the start of a kama time; false for a shorter
// text, one with other characters there, or a field out of its range.
bool KamaReadTime(const std::string& text, int& year, int& month, int& day, int& hour, int& minute)
{
    if (text.size() < kKamaTimeDigits)
        return false;
    // Checked before any conversion, so std::stoi below sees nothing but digits and cannot throw.
    for (size_t i = 0; i < kKamaTimeDigits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    auto field = [&text](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
    year = field(0, 4);
    month = field(4, 2);
    day = field(6, 2);
    hour = field(8, 2);
    minute = field(10, 2);
    // Hour and minute need no lower bound, as digits cannot give a negative number. The outputs
    // are already written when this returns false, so callers must use them after true alone.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59;
}

} // namespace

AnalysePlenKamaUI::AnalysePlenKamaUI(ViewPageframeUI* page) : CustomUI("AnalysePlenKamaUI"), owner(page) { }

AnalysePlenKamaUI::~AnalysePlenKamaUI() = default;

VisualComponent* AnalysePlenKamaUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalysePlenKamaUI::HeaderDocument(int32_t band) const
{
    return m_headerDocs.At(band);
}

void AnalysePlenKamaUI::OnRelease()
{
    GiveBackFeeds();
    m_headerDocs.Release(m_largeNameLabel);
}

void AnalysePlenKamaUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    const intraday::ControlBinder bind(*this);
    auto any = [&bind](const std::string& name) { return bind.Any(name); };
    auto label = [&bind](const std::string& name) { return bind.Label(name); };
    // Stamps: drawn by hand by the painters, never by the control root.
    auto stamp = [](VisualComponent* c) {
        SetControlVisible(c, false);
        return c;
    };
    using Chart = intraday::ChartControls;
    const uint32_t stamps =
        Chart::kTags | Chart::kDecorations | Chart::kTemplates | Chart::LockButton | Chart::LargeName;
    BindChart(bind, stamps | Chart::Background | Chart::RealTime | Chart::Description | Chart::BigBase | Chart::Big |
                        Chart::DetailBase, 0, stamps);
    m_kamaPanel = any("KamaPanel");
    m_scorePanel = stamp(any("ScorePanel"));
    m_starPanel = stamp(any("StarPanel"));
    // Stays null when the layout's control is not a plain label. TakeTopicBody and the stock
    // change then look the control up by name as an HTML viewer.
    m_kamaLabel = label("KamaLabel");
    if (!m_kamaLabel)
        any("KamaLabel"); // an HTML viewer in the shipped layout
    m_donutPanel = any("DonusPanel");
    m_bullPanel = stamp(any("BullPanel"));
    m_bearPanel = stamp(any("BearPanel"));
    m_bullLabel = label("BullLabel");
    m_bearLabel = label("BearLabel");
    m_netFundsLabel = label("NetFundsLabel");
    // "FivePricePanel", its templates (hidden there) and "DetailListBox".
    side.Bind(*this);
    // Control names count from 1, so index 0 is "NoDataLabel1" and index 3 is "NoDataLabel4".
    for (int32_t i = 0; i < kNoDataLabels; ++i)
        m_noDataLabels[i] = dynamic_cast<VCLabel*>(stamp(label(intraday::Numbered("NoDataLabel%d", i + 1))));
    m_scrollBar = bind.ScrollBar("ScrollBar");

    intraday::HookPaint({ m_kamaPanel }, [this](VisualComponent* panel) { PaintGauge(panel); });
    intraday::HookPaint({ m_donutPanel }, [this](VisualComponent* panel) { PaintDonut(panel); });
    // Both charts share one pointer position, one cross-hair and one scroll bar, so the same
    // handlers go on each. The painters differ and are hooked separately below.
    for (VisualComponent* chart : { m_realTimePanel, m_bigPanel }) {
        intraday::HookPointer(
            chart, [this](int32_t x, int32_t y) { OnChartMouseMove(x, y); },
            [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); });
        if (chart && m_scrollBar)
            AddWheelRegion(chart, m_scrollBar);
    }
    intraday::HookPaint({ m_realTimePanel }, [this](VisualComponent* panel) { PaintPriceChart(panel); });
    intraday::HookPaint({ m_bigPanel }, [this](VisualComponent* panel) { PaintBands(panel); });
    intraday::HookDepthPanel(side.fivePricePanel, [this](VisualComponent* panel) { PaintFivePrice(panel); });
    VCScrollBar* tradeBar = side.detailListBox ? side.detailListBox->VScrollBar : nullptr;
    intraday::HookTradeList(
        *this, side.detailListBox, [this](VisualComponent* c, const VCHandlerArgs& args) { PaintTickRow(c, args); },
        [tradeBar](bool toEnd) { intraday::JumpScrollBar(tradeBar, toEnd); });
    if (m_scrollBar)
        m_scrollBar->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnScrollChanged(); };
    intraday::AnchorAtBackground(*this, context);
}

void AnalysePlenKamaUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    int32_t x = 0, y = 0;
    const int32_t bottom = intraday::ScaleAtOrigin(*this, m_bgPanel, width, height, x, y);
    // Placed before the big panel is sized, because that panel's height ends at the bar's new Top.
    if (m_scrollBar)
        m_scrollBar->Top = bottom - m_scrollBar->Height;
    intraday::StretchToBottom({ m_bigBasePanel, m_detailBasePanel, side.detailListBox }, bottom);
    if (m_bigPanel)
        m_bigPanel->Height = std::max(0, (m_scrollBar ? m_scrollBar->Top : bottom) - m_bigPanel->Top);
    // The panel's width may just have changed, and the cross-hair and its hit test work in bar
    // widths. A panel 600 wide showing 60 bars gives 10 a bar.
    if (!bars.empty() && visibleCount > 0 && m_realTimePanel)
        barWidth = float(m_realTimePanel->Width) / float(visibleCount);
    UpdateScale();
    EndLayout(*this, x, y);
}

void AnalysePlenKamaUI::SetNoDataTexts(int32_t text) { intraday::SetCaptions(m_noDataLabels, text); }

// Forgets the ids without unsubscribing, so GiveBackFeeds must run first, while the old
// destinations are still known. Clearing the bodies keeps a later rebuild from merging the
// previous stock's kamas. Without a stock the destinations stay empty, and SubscribeFeeds passes
// over them.
void AnalysePlenKamaUI::ResetTopics()
{
    const std::string code = owner ? owner->CurrentCode() : std::string();
    for (int32_t k = 0; k < kTopics; ++k) {
        KamaTopic& topic = m_topics[size_t(k)];
        topic.destination = code.empty() ? std::string() : GetText(kKamaTopicTexts[k], code);
        topic.id.clear();
        topic.body.clear();
    }
}

// Unsubscribes by destination and not by id, so a topic whose id was dropped after a feed error is
// given back as well. The destinations stay; callers that change the stock follow up with
// ResetTopics.
void AnalysePlenKamaUI::GiveBackFeeds()
{
    for (KamaTopic& topic : m_topics) {
        if (!topic.destination.empty())
            PlendorStomp::PoolUnsubscribe(topic.destination, m_feeds);
        topic.id.clear();
    }
    if (!m_fivePriceCode.empty())
        NydraStockStompClient::PoolUnsubscribe(m_fivePriceCode, m_feeds);
    m_fivePriceCode.clear();
    fivePriceId.clear();
}

void AnalysePlenKamaUI::ClearHeaders()
{
    m_headerDocs.ClearLines();
    intraday::EmptyViewers({ m_description });
}

void AnalysePlenKamaUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    // Hidden, the screen holds nothing in the feed pools; shown, it asks
    // again for the current stock.
    GiveBackFeeds();
    if (!visible)
        return;
    crosshairX = crosshairY = -1;
    crosshairOn = false;
    pendingDetailBar = -1;
    holdScroll = false;
    // Each show drops an earlier zoom and starts from the default window.
    visibleCount = kShownBars;
    // The work itself is left to the next Update, which rebuilds the bars from the page frame and
    // then fills the trade list.
    needsRebuild = needsTickList = true;
    side.depth.Clear();
    bars.clear();
    ResetTopics();
    scoreCells.fill(0);
    stars.fill(0);
    SetNoDataTexts(intraday::kLoadingText);
    // Replaces the loading text set just above when there is no stock or the quote is frozen.
    if (!owner || owner->CurrentCode().empty() || owner->QuoteFrozen())
        SetNoDataTexts(intraday::kNoDataText);
}

void AnalysePlenKamaUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The rebuild comes first in the frame: the subscriptions below need bars, and the quote
    // refresh needs the new bars to fit the window and scale.
    intraday::RunPending(needsRebuild, [this] {
        RebuildBars();
        RefreshQuote();
        ShowLatestDetail();
    });
    if (owner && !owner->CurrentCode().empty()) {
        // A kama body is matched to bars by minute, so the feeds wait until there are some. This
        // runs on every frame; SubscribeFeeds skips what already has an id.
        if (!bars.empty())
            SubscribeFeeds();
        if (intraday::Take(needsTickList))
            FillTickList();
    }
    // The index was stored earlier and the bars may have been rebuilt since, so it is checked
    // against the present size. The first bar has no predecessor and passes null.
    if (pendingDetailBar >= 0 && size_t(pendingDetailBar) < bars.size()) {
        const size_t i = size_t(pendingDetailBar);
        BuildDetailTexts(&bars[i], i > 0 ? &bars[i - 1] : nullptr);
    }
    pendingDetailBar = -1;
}

// Needs a non-null owner with a stock, which Update has checked. A refused request leaves its id
// empty, so the next frame asks again.
void AnalysePlenKamaUI::SubscribeFeeds()
{
    const std::string& code = owner->CurrentCode();
    if (fivePriceId.empty()) {
        // Held from the first ask: a stock change gives this symbol back.
        m_fivePriceCode = code;
        if (NydraStockStompClient::PoolSubscribe(code, fivePriceId, m_feeds))
            RefreshFivePrice();
        else
            fivePriceId.clear();
    }
    for (int32_t k = 0; k < kTopics; ++k) {
        KamaTopic& topic = m_topics[size_t(k)];
        if (!topic.id.empty() || topic.destination.empty())
            continue;
        // The pool may already have a message for this destination, so the last one is taken at
        // once instead of waiting for the next to arrive.
        if (PlendorStomp::PoolSubscribe(topic.destination, topic.id, m_feeds))
            TakeTopicBody(k);
        else
            topic.id.clear();
    }
}

void AnalysePlenKamaUI::TakeTopicBody(int32_t role)
{
    KamaTopic& topic = m_topics[size_t(role)];
    // Messages carry no text through here: whether called for a new subscription or a partner
    // message, the body is read back from the client by destination.
    const std::string body = PlendorStomp::GetLastMessage(topic.destination);
    // No body yet keeps what the screen shows.
    if (body.empty())
        return;
    switch (role) {
    case KamaTopicRole:
        // A body without one usable element is not kept: a rebuild merges
        // the last good one.
        if (MergeKamas(bars, body) > 0) {
            topic.body = body;
            UpdateScale();
        }
        break;
    case LabelTopicRole: {
        topic.body = body;
        if (m_kamaLabel) {
            m_kamaLabel->Caption = body;
        } else if (auto* viewer = dynamic_cast<VCHTMLViewer*>(Control("KamaLabel"))) {
            viewer->Document.clear();
            // The body is feed text going into an HTML viewer; escaping makes characters such as <
            // show as themselves instead of being read as markup.
            viewer->Document.push_back("<b>" + HtmlEscape(body) + "</b>");
            viewer->UpdateDocument(false, 0);
        }
        break;
    }
    case ScoreTopicRole: {
        topic.body = body;
        int32_t score = 0;
        ParseIntPrefix(body, score);
        SetScore(score);
        break;
    }
    default: break;
    }
}

void AnalysePlenKamaUI::OnMessage(UIMessage& message, bool& handled)
{
    // Nothing is missed for good while hidden: OnShow requests a rebuild and new subscriptions.
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: {
        // The previous stock's destinations go back before the new ones are made.
        GiveBackFeeds();
        ResetTopics();
        if (m_kamaLabel)
            m_kamaLabel->Caption.clear();
        else if (auto* viewer = dynamic_cast<VCHTMLViewer*>(Control("KamaLabel"))) {
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
        scoreCells.fill(0);
        stars.fill(0);
        side.depth.Clear();
        holdScroll = false;
        // With no bars, Update holds back the new stock's subscriptions until MsgMinuteBarsBuilt
        // has led to a rebuild that finds some.
        bars.clear();
        side.ClearTrades();
        ClearHeaders();
        crosshairOn = false;
        pendingDetailBar = -1;
        RefreshQuote();
        SetNoDataTexts(owner && !owner->CurrentCode().empty() ? intraday::kLoadingText : intraday::kNoDataText);
        break;
    }
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed: RefreshQuote(); break;
    case ViewPageframeUI::MsgMinuteBarsBuilt:
        if (message.p2 > 0) {
            needsRebuild = true;
        } else {
            // Indexes 2 and 0 are "NoDataLabel3" and "NoDataLabel1"; the other two keep their
            // text.
            for (int32_t i : { 2, 0 })
                if (m_noDataLabels[i])
                    m_noDataLabels[i]->Caption = GetText(intraday::kNoDataText);
        }
        break;
    case ViewPageframeUI::MsgQuoteFrozen: SetNoDataTexts(intraday::kNoDataText); break;
    case FeedMessage::kPartnerMessage: {
        char id[32];
        // Rebuilds the id text that the topics hold, so a p1 of 17 is compared as "sub-17".
        std::snprintf(id, sizeof id, "sub-%lld", static_cast<long long>(message.p1));
        // Label first, then score, then the list, as one id can match only one.
        for (int32_t role : { LabelTopicRole, ScoreTopicRole, KamaTopicRole })
            if (!m_topics[size_t(role)].id.empty() && m_topics[size_t(role)].id == id) {
                TakeTopicBody(role);
                break;
            }
        break;
    }
    // Empty ids make the next Update with bars subscribe all three topics again. Destinations and
    // bodies are kept, so a rebuild in between still has its kama values.
    case FeedMessage::kPartnerError:
        for (KamaTopic& topic : m_topics)
            topic.id.clear();
        break;
    case FeedMessage::kFivePrice:
        // Another symbol's update goes on to the screens that hold it.
        intraday::AnswerFeed(message, fivePriceId, nullptr, [this] { RefreshFivePrice(); }, handled);
        break;
    // As with the partner topics, an empty id is what makes SubscribeFeeds ask for the depth
    // again.
    case FeedMessage::kFivePriceError: fivePriceId.clear(); break;
    case UIMessageId::DailyReset:
        fivePriceId.clear();
        side.depth.Clear();
        bars.clear();
        crosshairOn = false;
        pendingDetailBar = -1;
        side.ClearTrades();
        SetNoDataTexts(IsPreOpenPeriod() ? intraday::kNoDataText : intraday::kLoadingText);
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- bars

void AnalysePlenKamaUI::RebuildBars()
{
    bars.clear();
    if (owner)
        intraday::LoadMinutes(
            owner->MinuteBars(), bars,
            [](const PageframeMinuteBar& m, KamaBar& bar, int64_t& total) {
                bar.minuteText = m.timeText;
                bar.dateTime = m.displayText;
                bar.secondsFromOpen = m.seconds;
                // An offset of 5400 is a multiple of 1800, so the 10:30 bar is labelled; 5460 is
                // not, and its label stays empty.
                if (m.seconds % kKamaHalfHour == 0)
                    bar.timeLabel = KamaClock(m.displayText);
                // A negative volume counts as 0, so it cannot lower the running total.
                bar.volume = std::max(0, KamaSaturate(m.volume));
                // Summed in 64 bits and saturated only when stored in the bar, so a very large day
                // stops at the int32_t limit instead of wrapping.
                total += bar.volume;
                bar.cumulativeVolume = KamaSaturate(double(total));
            },
            intraday::FiniteOrZero);
    if (bars.empty()) {
        ClearScale();
        return;
    }
    // The bars are new and carry no kama or score yet; merging the last good body again restores
    // them without waiting for the feed.
    MergeKamas(bars, m_topics[KamaTopicRole].body);
    // The window cannot hold more bars than the day has so far: with 12 bars, 60 becomes 12.
    visibleCount = std::min<int32_t>(visibleCount, int32_t(bars.size()));
    FitWindow();
    UpdateScale();
}

void AnalysePlenKamaUI::ClearScale()
{
    priceLabels = pane::EmptyScaleLabels<PriceLabel>(m_realTimePanel ? m_realTimePanel->Height : 0, kKamaEmptyLabels);
    volumeTop = 0;
}

// Sizes the bars and the scroll range to the present bar count. Call it after visibleCount has
// been limited to that count, as it raises a count of zero or less but does not lower a large one.
void AnalysePlenKamaUI::FitWindow()
{
    const int32_t count = int32_t(bars.size());
    if (visibleCount <= 0)
        visibleCount = std::min(count, kShownBars);
    barWidth = m_realTimePanel && visibleCount > 0 ? float(m_realTimePanel->Width) / float(visibleCount) : 0;
    if (!m_scrollBar)
        return;
    m_scrollBar->Min = 0;
    m_scrollBar->Max = std::max(0, count - visibleCount);
    // With 200 bars and 60 shown, Max is 140. Normally the window jumps there to follow the newest
    // minute; while holdScroll is set it stays put, moved only as far as the range demands.
    m_scrollBar->Position = holdScroll ? std::clamp(m_scrollBar->Position, 0, m_scrollBar->Max) : m_scrollBar->Max;
}

// Without a scroll bar this is the newest window: 200 bars with 60 shown start at 140. With one,
// the position is clamped to that same limit, so the result fits the bars even if the bar has not
// been refitted.
int32_t AnalysePlenKamaUI::WindowStart() const
{
    const int32_t count = int32_t(bars.size());
    const int32_t last = std::max(0, count - std::max(0, visibleCount));
    if (!m_scrollBar)
        return last;
    return std::clamp(m_scrollBar->Position, 0, last);
}

int32_t AnalysePlenKamaUI::WindowCount() const
{
    return std::max(0, std::min<int32_t>(visibleCount, int32_t(bars.size()) - WindowStart()));
}

// An empty, blank or unparsable body returns before any bar is touched. Afterwards elements are
// written as they are read, so when two name the same minute the later one wins.
int32_t AnalysePlenKamaUI::MergeKamas(std::vector<KamaBar>& target, const std::string& body)
{
    if (body.empty())
        return -1;
    const size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return -1;
    DataNode root;
    // A bare array is wrapped as an object with a "kamas" member, so one loop reads both forms.
    if (!ParseCappedJson(body[first] == '[' ? "{\"kamas\":" + body.substr(first) + "}" : body, root,
                         JsonNodeCap(GameCenter::kDayMinutes, kKamaCells)))
        return -1;
    // Minutes by their seconds from 09:00; the first bar of a minute wins.
    std::map<int64_t, size_t> byOffset;
    for (size_t i = 0; i < target.size(); ++i)
        byOffset.emplace(target[i].secondsFromOpen, i);
    bool based = false;
    int64_t base = 0;
    int32_t wellFormed = 0;
    for (DataNode* element = root.FindChild("kamas"); element; element = root.NextChild()) {
        const DataNode* time = element->FindChild("time");
        const DataNode* kama = element->FindChild("kama");
        const DataNode* score = element->FindChild("scoringTable");
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        if (!time || !kama || !score || !KamaReadTime(time->value, year, month, day, hour, minute))
            continue;
        if (!based) {
            // 09:00 on the date of the first element with a readable time serves for the whole
            // body. An element at 09:05 that day gives 300; the same time a day earlier gives 300
            // - 86400 = -86100.
            base = TaiwanEpochSeconds(year, month, day, 9, 0, 0);
            based = true;
        }
        const auto at = byOffset.find(TaiwanEpochSeconds(year, month, day, hour, minute, 0) - base);
        float value = 0;
        ParseFloatPrefix(kama->value, value);
        if (!std::isfinite(value))
            continue;
        // Counted before the bar is looked for. A body about minutes that have no bar yet thus
        // still returns more than 0, and TakeTopicBody keeps it for the next rebuild.
        ++wellFormed;
        if (at == byOffset.end())
            continue;
        KamaBar& bar = target[at->second];
        int32_t points = 0;
        ParseIntPrefix(score->value, points);
        bar.scoreText = score->value;
        bar.score = points;
        // The text is stored beside the number because a kama of 0 and a missing kama would
        // otherwise look alike.
        bar.kamaText = kama->value;
        bar.kama = value;
    }
    return wellFormed;
}

// Tests run from the highest threshold down, so the first match decides: 97 misses 100, meets 95
// and gives { 1/3, 2/3 }. Anything below 85 gives zeros.
std::array<double, AnalysePlenKamaUI::kStars> AnalysePlenKamaUI::StarsOf(int32_t score)
{
    constexpr double kDim = 1.0 / 3, kBright = 2.0 / 3;
    if (score >= 100)
        return { kDim, kDim };
    if (score >= 95)
        return { kDim, kBright };
    if (score >= 90)
        return { kDim, 0 };
    if (score >= 85)
        return { kBright, 0 };
    return { 0, 0 };
}

void AnalysePlenKamaUI::SetScore(int32_t score)
{
    // The feed's score is outside input: only 0..100 lights cells.
    score = std::clamp(score, 0, kKamaScoreMax);
    // Integer division means a part-filled step lights nothing: 73 / 5 = 14, so cells 0 to 13 get
    // 0.5 and the other six 0.
    for (int32_t i = 0; i < kGaugeCells; ++i)
        scoreCells[size_t(i)] = i < score / kKamaScoreStep ? 0.5 : 0;
    stars = StarsOf(score);
}

void AnalysePlenKamaUI::RefreshQuote()
{
    if (owner) {
        const ViewPageframeUI::QuoteCopy& quote = owner->Quote();
        // NaN and infinities become 0 so that they do not spread into the prices, the amounts or
        // the shared unit.
        auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
        refPrice = finite(quote.referencePrice);
        lastPrice = finite(quote.matchPrice);
        highPrice = finite(quote.dayHigh);
        lowPrice = finite(quote.dayLow);
        openPrice = finite(quote.matchValue3);
        const double buy = finite(quote.buyAmount), sell = finite(quote.sellAmount);
        // The three amounts stand one above another: one unit, the larger's.
        const double largest = std::max(std::fabs(buy), std::fabs(sell));
        std::string text;
        FormatAmountInUnitOf(text, 2, false, buy, largest);
        if (m_bullLabel)
            m_bullLabel->Caption = text;
        FormatAmountInUnitOf(text, 2, false, sell, largest);
        if (m_bearLabel)
            m_bearLabel->Caption = text;
        FormatAmountInUnitOf(text, 2, true, buy - sell, largest);
        if (m_netFundsLabel)
            m_netFundsLabel->Caption = GetText(kKamaNetPrefixText) + text;
        // An unusable share splits the donut in half.
        const float share = std::isfinite(quote.sellShare) ? std::clamp(quote.sellShare, 0.0f, 100.0f) : 50.0f;
        // A sell share of 40 gives (100 - 40) * 360 / 100 = 216: the bull sector runs from 0 to
        // 216 degrees and the bear sector takes the rest to 360. The share's fraction is cut off
        // first.
        const int32_t angle = (100 - int32_t(share)) * 360 / 100;
        BuildSectorPolygon(bullSector, 0, float(angle));
        BuildSectorPolygon(bearSector, float(angle), 360);
    }
    if (bars.empty()) {
        ClearScale();
    } else {
        visibleCount = std::min<int32_t>(visibleCount, int32_t(bars.size()));
        FitWindow();
        UpdateScale();
        // Refitting can put another bar under a pointer that has not moved, so the pick is
        // repeated.
        if (crosshairOn)
            PickBarAtPointer();
    }
    // Several quote messages in one frame cost one refill, done by Update.
    needsTickList = true;
}

void AnalysePlenKamaUI::ShowLatestDetail()
{
    // While the cross-hair is on, the detail texts belong to the picked bar and a rebuild must not
    // replace them.
    if (crosshairOn || bars.empty())
        return;
    const size_t n = bars.size();
    BuildDetailTexts(&bars[n - 1], n > 1 ? &bars[n - 2] : nullptr);
}

// -- cross-hair and zoom

void AnalysePlenKamaUI::OnChartDoubleClick(int32_t x, int32_t y)
{
    intraday::ToggleCursor(crosshairOn, pointerX, pointerY, x, y, nullptr, [this] { PickBarAtPointer(); });
}

void AnalysePlenKamaUI::OnChartMouseMove(int32_t x, int32_t y)
{
    intraday::FollowPointer(crosshairOn, pointerX, pointerY, x, y, [this] { PickBarAtPointer(); });
}

void AnalysePlenKamaUI::PickBarAtPointer()
{
    // Written as !(barWidth > 0) so that a NaN width is refused too.
    if (bars.empty() || pointerX < 0 || pointerY < 0 || visibleCount <= 0 || !(barWidth > 0))
        return;
    const int32_t count = WindowCount();
    const float x = float(pointerX);
    for (int32_t i = 0; i < count; ++i) {
        const float centre = (float(i) + 0.5f) * barWidth;
        // A bar's hit range covers the middle three quarters of its slot. At width 10, bar 3 has
        // its centre at 35 and reaches from 31.25 to 38.75.
        const float half = 0.375f * barWidth;
        if (x > centre + half)
            continue;
        // A pointer in the gap before bar i goes to the bar on its left: at width 10, x = 30 lies
        // past bar 2 and short of bar 3, so it picks 2. To the right of the last bar's range the
        // loop ends and the earlier pick stays.
        crosshairIndex = x >= centre - half ? i : std::max(0, i - 1);
        crosshairOn = true;
        // Keeps new minutes from scrolling the window away from the picked bar.
        holdScroll = true;
        PlaceCrosshair();
        return;
    }
}

void AnalysePlenKamaUI::PlaceCrosshair()
{
    // crosshairIndex counts from the window's left edge and `bars` from the day's first minute: 5
    // in a window starting at 140 is bar 145.
    const int32_t index = WindowStart() + crosshairIndex;
    if (crosshairIndex < 0 || index < 0 || size_t(index) >= bars.size())
        return;
    const KamaBar& bar = bars[size_t(index)];
    // Stored for the next Update, so several pointer moves in one frame build the detail texts
    // once.
    pendingDetailBar = index;
    crosshairX = int32_t((float(crosshairIndex) + 0.5f) * barWidth);
    const double h = m_realTimePanel ? double(m_realTimePanel->Height) : 0;
    // The line snaps to the bar's closing price and does not follow the pointer's height.
    crosshairY = int32_t(PriceY(bar.close, h));
    if (m_xLabel)
        m_xLabel->Caption = KamaClock(bar.dateTime);
    if (m_yLabel)
        m_yLabel->Caption = GetText(kKamaPriceText, double(bar.close));
}

double AnalysePlenKamaUI::PriceY(double price, double height) const
{
    const double span = priceTop - priceBottom;
    // No scale (no bars yet): the middle.
    if (!(span > 0) || !std::isfinite(span))
        return height / 2;
    // Panel heights grow downwards. With a scale from 90 to 110 on a height of 200, a price of 105
    // lies at 5 * 200 / 20 = 50. A price off the scale falls outside the panel, as nothing is
    // clamped.
    return (priceTop - price) * height / span;
}

// Positive steps show fewer bars: 60 with 3 steps gives 57, and 100 steps stop at 10. On a day of
// 4 bars the lower limit drops to 4, which keeps the clamp's bounds in order. A step that is not
// finite keeps the present count within those limits.
int32_t AnalysePlenKamaUI::ZoomedCount(int32_t shown, float steps, int32_t count)
{
    const double wanted = std::trunc(double(shown) - double(steps));
    const int32_t fewest = std::min(kFewestZoomBars, count);
    if (!std::isfinite(wanted))
        return std::clamp(shown, fewest, std::max(fewest, count));
    return int32_t(std::clamp<double>(wanted, double(fewest), double(std::max(fewest, count))));
}

void AnalysePlenKamaUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float steps)
{
    if (bars.empty())
        return;
    const int32_t count = int32_t(bars.size());
    const int32_t old = visibleCount;
    visibleCount = ZoomedCount(old, steps, count);
    barWidth = m_realTimePanel && visibleCount > 0 ? float(m_realTimePanel->Width) / float(visibleCount) : 0;
    if (m_scrollBar) {
        m_scrollBar->Min = 0;
        m_scrollBar->Max = std::max(0, count - visibleCount);
        // The window's last bar stays where it was.
        m_scrollBar->Position = std::clamp(m_scrollBar->Position + old - visibleCount, 0, m_scrollBar->Max);
    }
    holdScroll = true;
    UpdateScale();
    if (crosshairOn) {
        // The wheel's own coordinates replace the stored pointer, as the bars now have another
        // width and the pick must be made where the pointer is.
        pointerX = x;
        pointerY = y;
        PickBarAtPointer();
    }
}

void AnalysePlenKamaUI::OnScrollChanged()
{
    // Scrolling back holds the window in place; returning to the right end releases it, and
    // FitWindow follows the newest minute again.
    if (m_scrollBar)
        holdScroll = m_scrollBar->Position < m_scrollBar->Max;
    UpdateScale();
}
