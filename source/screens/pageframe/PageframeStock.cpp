// The page frame's current stock: making a code current, the quote copy
// from the quote store, the header in the description viewer, the search
// box and the header's links.
#include "graphics/display/Redraw.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include "engine/core/CheckedNumber.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCPanel.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "datacenter/records/StockRecords.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/HTMLItem.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace {

constexpr int32_t kTitleText = 99;
constexpr int32_t kPriceLineText = 116;
constexpr int32_t kColouredText = 115;
constexpr int32_t kEstimatedText = 8228;
constexpr int32_t kIntegerText = 16;
constexpr int32_t kLotsText = 50;
constexpr const char* kNoPrice = "- -";
constexpr const char* kUpColour = "#e13b3b";
constexpr const char* kDownColour = "#31a931";
constexpr const char* kFlatColour = "#ffffff";
constexpr const char* kClassColour = "#10a9cf";
// The last quote while the feed is down.
constexpr const char* kNotLiveColour = "#808080";
// "2024/05/06 10:00:00": the time follows the date and a space.
constexpr size_t kTimeOfTradingDate = 11;
// Price and limit are floating-point values from separate fields, so they are compared within this
// distance and not for equality.
constexpr double kLimitTolerance = 0.0001;
// The estimated volume is shown until the close.
constexpr int kCloseHour = 13;
constexpr int kCloseMinute = 30;
constexpr float kMinuteBarFirstDelay = 0.1f;
// Strips behind the price at limit up (red) and limit down (green).
const VCColor kLimitUpStrip { 0.882353f, 0.231373f, 0.231373f, 1.0f };
const VCColor kLimitDownStrip { 0.192157f, 0.662745f, 0.192157f, 1.0f };
// Header links: "1=" the stock itself, "2=" its classification.
constexpr char kStockLink = '1';
constexpr char kIndustryLink = '2';
// The digit, the equals sign and at least one character behind them.
constexpr size_t kShortestLink = 3;
constexpr const char* kVoxaLongShortTopic = "/topic/cowbear.";
// Running editions with their own requests for a stock.
constexpr int32_t kEditionPlen = 1;
constexpr int32_t kEditionVoxa = 2;
// The detached window of one stock.
constexpr int32_t kStockWindow = 0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The header's name and code, a link to the stock itself on every page but
// the watch list's, then the industry link: two words, linked title or not.
std::string HeaderLinks(const MyStockInfo& stock, bool linkedTitle)
{
    // Names and codes are escaped because they go into markup: a "&" or "<" in a name would
    // otherwise be read as part of the tags. Values inside href use the attribute form, since a
    // quote mark would end the link early.
    std::string title = GetText(kTitleText, HtmlEscape(stock.name), HtmlEscape(stock.code));
    if (linkedTitle)
        title = "<a href=\"1=" + HtmlEscapeAttribute(stock.code) + "\">" + title + "</a>";
    return title + " <a href=\"2=" + HtmlEscapeAttribute(stock.classifyCode) + "\"><font color=\"" + kClassColour +
           "\">" + HtmlEscape(stock.classification) + "</font></a>";
}

} // namespace

// Makes a code current. A listed stock is copied from its row, so the page owns its record;
// another is made from the preset table, and when that gives null the page goes on with no stock.
void ViewPageframeUI::ShowStock(const std::string& code, const std::string& extra)
{
    m_inList = GetStockList()->LocateRow(code) ? 1 : 0;
    // A listed stock that is already current keeps its quote and series, and listeners just hear
    // that it was picked again. New bond codes in `extra` force a rebuild, and a stock outside the
    // list is always made afresh.
    if (code == m_currentCode && m_currentStock && m_inList == 1
        && (extra.empty() || extra == m_currentStock->bondCodes)) {
        SendMessage(MsgStockShownAgain, 0, 0);
        return;
    }
    // `code` is a reference that is still read below, so a caller must pass a copy and not
    // m_currentCode itself, which is emptied here.
    m_currentStock.reset();
    m_currentCode.clear();
    m_currentCodeCopy.clear();
    if (m_inList == 1) {
        if (MyStockInfo* row = GetStockList()->FindMarkedRow())
            m_currentStock = std::make_unique<MyStockInfo>(*row);
    } else {
        m_currentStock.reset(MakeStockInfo(code, 0));
        GetStockList()->ClearRowMarks();
    }
    ShowMadeStock();
}

// Brings the page in line with m_currentStock, which the caller has already set or left null. The
// reset comes first because it stops the chain and empties the data that the edition steps below
// start again. With no stock, the plus button stays hidden and the header ends up empty.
void ViewPageframeUI::ShowMadeStock()
{
    ShowControl(m_plusButton, false);
    ResetStockState();
    if (m_currentStock) {
        ShowControl(m_plusButton, true);
        m_currentCode = m_currentCodeCopy = m_currentStock->code;
        // A stock copied from the list asks for its own quote hold, so the
        // list may let go of the row without the page losing its quote.
        m_currentStock->feedSubscription.clear();
        const int32_t edition = RunningEdition();
        if (edition == kEditionVoxa) {
            m_currentStock->refreshMark = true;
            // The row's subscription is dropped like its quote hold, and the topic is built from
            // this code before KeepCurrentStockFeeds runs.
            m_currentStock->longShortSubscription.clear();
            m_currentStock->longShortTopic = kVoxaLongShortTopic + m_currentCode;
            m_strategyChain.Arm(Timer907, kTimerSoon);
        } else if (edition == kEditionPlen) {
            if (GameCenter* center = CurrentCenter())
                center->RequestLastAverageVolume(m_currentCode, true, ClassName());
        }
        ApplyEdition(edition);
    }
    KeepCurrentStockFeeds();
    // Fills m_quote before the header is built; BuildHeader needs its limit prices to decide on
    // the strip.
    RefreshQuote();
    SendMessage(MsgStockShown, 0, 0);
    BuildHeader(m_currentStock.get());
}

void ViewPageframeUI::SelectStockInList(const std::string& code)
{
    // The list moves to the stock first, so that ShowStock then looks it up in the list's new
    // state.
    GetStockList()->SelectStock(code);
    ShowStock(code, std::string());
}

// Gives a new record that the caller owns, or null for a code that is unknown or not listed. It is
// held in a unique_ptr until the end, so an exception on the way does not leak it.
MyStockInfo* ViewPageframeUI::MakeStockInfo(const std::string& code, int32_t extra)
{
    auto* record = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
    if (!record || !IsListedStock(record->IsListed))
        return nullptr;
    auto stock = std::make_unique<MyStockInfo>();
    stock->code = code;
    stock->secondCode = code;
    stock->name = record->Name;
    stock->SetMarket(record->Class);
    stock->classification = record->Classification;
    stock->classifyCode = record->ClassifyCode;
    // The same letter can stand in both strings with different meanings: 'f' in marketLetters is
    // for futures, 'f' in stateLetters for full delivery.
    stock->hasFutures = !record->CommodityCode.empty();
    if (stock->hasFutures)
        stock->marketLetters += 'f';
    if (record->Class == "OTC")
        stock->marketLetters += 'o';
    if (record->DayTradingForbidden > 0)
        stock->stateLetters += 'b';
    if (record->InSplit > 0)
        stock->stateLetters += 'c';
    if (record->FullDelivery > 0)
        stock->stateLetters += 'f';
    if (!record->ConvertibleBonds.empty()) {
        stock->bondCodes = record->ConvertibleBonds;
        stock->bondReceiveDate = record->CB_ReceiveDate;
        stock->stateLetters += 'b';
    }
    stock->extraValue = extra;
    stock->numberOfShares = record->NumberOfShares;
    // Comes last, when the code and market are already set on the record.
    stock->RefreshFromFeed();
    return stock.release();
}

// Puts everything tied to one stock back to its start: timers, quote, series, header and the data
// sets of the current center. It does not touch the stock record or the code, so it can run before
// the new code is set.
void ViewPageframeUI::ResetStockState()
{
    m_tickRefreshAsked = false;
    m_tickAccumulate = false;
    m_exchange.clear();
    m_spareText.clear();
    m_tickIndex = 0;
    m_minuteBarsChain.Start(MinuteBarsAsk, kMinuteBarFirstDelay);
    // Left unarmed on purpose: BuildMinuteBars arms it when the new stock has bars.
    m_seriesTimers[TimerLargePower] = 0;
    m_estimateChain.Start(EstimateVolumeAsk, kTimerSoon);
    m_detailsChain.Start(MatchDetailsStep, kTimerSoon);
    m_seriesTimers[TimerQuoteRefresh] = kTimerSoon;
    m_volumeNote.clear();
    m_quote = QuoteCopy();
    m_strategyChain.Stop();
    // While this is set RefreshQuote sends no MsgQuoteRefreshed, so the next stock needs it
    // cleared to have its quote announced.
    m_quoteFrozen = false;

    // BuildMinuteBars compares the newest record's time with the last bar. Bars left from the old
    // stock could end at the same minute, say 10:15, and the new stock's bars would then not be
    // built.
    m_minuteBars.clear();
    m_barsBuilt = false;
    // Volumes and tick count belong together: clearing only the count would add the same ticks
    // twice, clearing only the volumes would lose the ticks already counted.
    m_priceVolumes.clear();
    m_ticksConsumed = 0;
    m_largePower.clear();

    ShowControl(m_limitPanel, false);
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    if (GameCenter* center = CurrentCenter())
        ClearStockData(*center);
}

void ViewPageframeUI::ClearStockData(GameCenter& center)
{
    // The data sets of one stock that the analysis screens ask for; a page
    // showing another stock must not show them.
    center.basics.Clear();
    center.performance.Clear();
    center.performanceSums.Clear();
    center.monthlyRevenues.Clear();
    center.seasonDividends.Clear();
    center.etfDividends.Clear();
    center.supervisors.Clear();
    center.capitalExpenditures.Clear();
    center.shareHoldingDistributions.Clear();
    center.shareHolders.Clear();
    center.shareHoldingStakings.Clear();
    center.indicators.Clear();
    center.netProfiles.Clear();
    center.warrants.Clear();
    center.etfShareHoldings.Clear();
    center.stockFundHoldings.Clear();
    // BuildMinuteBars reads the first of these lists. While it is empty that method returns early,
    // and m_barsBuilt stays false after the reset.
    for (auto& list : center.minuteBars)
        list.Clear();
    center.fundsNetFlows.Clear();
    center.calendar.Clear();
    center.calendarB.Clear();
    center.calendarC.Clear();
    center.largeTradings.Clear();
    center.stockHistory.Clear();
    center.newsItems.clear();
    center.minuteBarsText.clear();
}

// The page draws its quote through the header (BuildHeader); the analysis
// screens that draw more are told by MsgQuoteRefreshed and mark themselves.
void ViewPageframeUI::RefreshQuote()
{
    if (m_currentCode.empty())
        return;
    LumenfallStock* entry = GetRealtimeStockStore().GetOrCreate(m_currentCode);
    if (!entry)
        return;
    // An empty entry is asked for through the main frame. IsEmpty is read again below, so an entry
    // filled by that call is used at once.
    if (entry->IsEmpty())
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->GetStoreEntry(m_currentCode);
    if (!entry->IsEmpty()) {
        entry->GetExchange(m_exchange);
        double price = 0, value3 = 0, bid = 0, ask = 0;
        int32_t volume = 0, totalVolume = 0;
        std::string timeText;
        if (entry->ParseMatch(price, volume, totalVolume, value3, timeText, bid, ask)) {
            // The match time starts with its date, and the bars and live ticks take their day from
            // it. When the match cannot be parsed, the earlier date and price stay.
            m_tradingDate = timeText;
            m_quote.matchPrice = price;
            m_quote.totalVolume = totalVolume;
            m_quote.matchValue3 = value3;
        }
        entry->GetBullBearRefPx(m_quote.limitUp, m_quote.limitDown, m_quote.referencePrice);
        entry->GetDayHighLow(m_quote.dayHigh, m_quote.dayLow);
        int32_t buy = 0, sell = 0;
        if (entry->GetBuySell(buy, sell)) {
            m_quote.buyCount = buy;
            m_quote.sellCount = sell;
            // Two int32 counts can add up to more than int32 holds, hence the 64-bit sum. A buy
            // count of 300 and a sell count of 100 give a share of 25; a sum of 0 leaves the share
            // as it was, which also avoids dividing by zero.
            const int64_t sum = int64_t(buy) + int64_t(sell);
            if (sum != 0 && sum <= std::numeric_limits<int32_t>::max() && sum >= std::numeric_limits<int32_t>::min())
                m_quote.sellShare = float(double(sell) * 100.0 / double(sum));
        }
        entry->GetBuySellAmount(m_quote.buyAmount, m_quote.sellAmount);
        m_tradingPhase = entry->TradingSession();

        if (m_tradingPhase == LumenfallStock::kClosedSession) {
            tm now {};
            GetTaiwanNow(now);
            // A closed session freezes the quote in two cases: during continuous trading hours
            // when the stock has not traded today or is in its pre-open or pre-close window, and
            // outside those hours during the opening auction.
            const bool freeze = IsContinuousSession(now)
                ? (!entry->TradingToday() || entry->InPreOpenWindow() || entry->InPreCloseWindow())
                : IsOpeningAuction(now);
            if (freeze) {
                // With the date gone, BuildMinuteBars and AppendLiveTicks return early, so figures
                // of an earlier session are not charted as the present day's.
                m_tradingDate.clear();
                BuildFrozenHeader();
                // Set before the message, so its handlers already see the frozen state, and the
                // check below then holds back MsgQuoteRefreshed.
                m_quoteFrozen = true;
                SendMessage(MsgQuoteFrozen, 0, 0);
            }
        }
    }
    if (!m_quoteFrozen)
        SendQuoteRefreshed();
}

void ViewPageframeUI::SendQuoteRefreshed()
{
    UIManager* manager = Manager();
    // Before the page is loaded or without a manager there is no one to tell, and the message is
    // dropped, not kept for later.
    if (!IsLoaded() || !manager)
        return;
    UIMessage message;
    message.id = MsgQuoteRefreshed;
    message.target = this;
    // The listeners mark what they redraw themselves. BuildFirstIndexLine sends its news by this
    // route too.
    message.handlersMarkRedraw = true;
    manager->SendMessage(message);
}

void ViewPageframeUI::BuildHeader(MyStockInfo* stock)
{
    if (!m_descriptionViewer)
        return;
    // The viewer marks when the markup changed; the limit strip is set here
    // field by field.
    RedrawWhenChanged redraw([this] {
        // The strip's colour and place are what is compared; a missing panel gives the same fixed
        // values before and after, so it does not count as a change.
        const auto* strip = dynamic_cast<const VCPanel*>(m_limitPanel);
        const VisualComponent* panel = m_limitPanel;
        return std::make_tuple(strip ? strip->Color : VCColor {}, panel ? panel->Left : 0, panel ? panel->Top : 0,
                               panel ? panel->Width : 0, panel ? panel->Height : 0);
    });
    TextLines& lines = m_descriptionViewer->Document;
    lines.clear();
    if (stock) {
        const std::string links = HeaderLinks(*stock, ClassName() != "ViewPageframeUI") + " " + m_volumeNote;
        std::string priceLine = kNoPrice;
        ShowControl(m_limitPanel, false);
        // Checked before the colours, so a quote that is not live stays grey even when its price
        // is at a limit.
        if (stock->price > 0 && m_quoteNotLive) {
            // Not live: no colours of a move and no limit strip, only the
            // quote as it last came and when.
            std::string text = stock->priceText + " " + stock->changeText + " " + stock->volumeText;
            if (m_tradingDate.size() > kTimeOfTradingDate)
                text += " " + m_tradingDate.substr(kTimeOfTradingDate);
            priceLine = GetText(kPriceLineText, kNotLiveColour, HtmlEscape(text));
        } else if (stock->price > 0) {
            std::string colour = stock->changePercent > 0 ? kUpColour
                : stock->changePercent < 0                ? kDownColour
                                                          : kFlatColour;
            auto* strip = dynamic_cast<VCPanel*>(m_limitPanel);
            // At a limit the strip carries the colour and the text turns white to stay readable on
            // it. A limit of 0 matches no real price: even 0.01 is further away than the
            // tolerance.
            if (std::fabs(stock->price - m_quote.limitUp) <= kLimitTolerance) {
                if (strip)
                    strip->Color = kLimitUpStrip;
                ShowControl(m_limitPanel, true);
                colour = kFlatColour;
            } else if (std::fabs(stock->price - m_quote.limitDown) <= kLimitTolerance) {
                if (strip)
                    strip->Color = kLimitDownStrip;
                ShowControl(m_limitPanel, true);
                colour = kFlatColour;
            }
            // Price and change take the colour of the move, while the volume has a font element of
            // its own. AlignLimitPanel counts items from the end, so markup added behind the price
            // would move the strip to another item.
            priceLine = GetText(kPriceLineText, colour, HtmlEscape(stock->priceText + " " + stock->changeText + " "))
                + "<font color = \"#F0F0F0\">" + HtmlEscape(stock->volumeText) + "</font>";
        }
        lines.push_back("<b>");
        lines.push_back(links + "<br>");
        lines.push_back(priceLine);
        lines.push_back("</b>");
    }
    m_descriptionViewer->UpdateDocument(false, 0);
    // Must follow UpdateDocument, because it reads item positions from the document just laid out.
    AlignLimitPanel(*this);
}

void ViewPageframeUI::BuildFrozenHeader()
{
    // The header while the quote is frozen: name and links stay, the price gives way to the
    // no-price text in white, and the strip and the volume note are left out.
    if (!m_descriptionViewer)
        return;
    TextLines& lines = m_descriptionViewer->Document;
    lines.clear();
    ShowControl(m_limitPanel, false);
    if (MyStockInfo* stock = m_currentStock.get()) {
        lines.push_back("<b>");
        lines.push_back(HeaderLinks(*stock, ClassName() != "ViewPageframeUI") + "<br>" +
                        GetText(kColouredText, kFlatColour, kNoPrice));
        lines.push_back("</b>");
    }
    m_descriptionViewer->UpdateDocument(false, 0);
}

void ViewPageframeUI::BuildVolumeNote()
{
    // Emptied first, so that from 13:30 on, or when there is no estimate for the code, the header
    // rebuilt at the end loses the old note.
    m_volumeNote.clear();
    if (GameCenter* center = CurrentCenter()) {
        RefPtr<GameCenter::StockEstimateVolume> record = center->estimateVolumes.FindByName(m_currentCode);
        if (record && IsTaiwanTimeBefore(kCloseHour, kCloseMinute)) {
            RefMutexLock lock(center->estimateVolumes.mutex());
            // A count of lots, as the price line's volume: "預估 53779張".
            // The emerging board counts shares: its estimate is shown in
            // lots with up to three decimals, as its traded volume is.
            std::string count;
            const MyStockInfo* stock = m_currentStock.get();
            if (stock && stock->exchange == LumenfallStock::kEmergingExchange) {
                // The value is clamped to the int range before it is rounded and cast.
                // Milliseconds to seconds is the same division by 1000 as shares to lots, so 1500
                // shares come out as 1.5 lots.
                const double shares = std::clamp(double(record->volume), 0.0, double(INT32_MAX));
                FormatMsAsSeconds(int(std::lround(shares)), count);
            } else {
                // An estimate that does not fit an int32 gives no number, and the note shows the
                // no-number text instead.
                const std::optional<int32_t> lots = CheckedRound<int32_t>(record->volume);
                count = lots ? GetText(kIntegerText, *lots) : std::string(kNoNumberText);
            }
            m_volumeNote = GetText(kEstimatedText) + " " + count + GetText(kLotsText);
        }
    }
    BuildHeader(m_currentStock.get());
}

void ViewPageframeUI::AlignLimitPanel(ViewPageframeUI& page)
{
    VCHTMLViewer* viewer = page.m_descriptionViewer;
    if (!viewer || !page.m_limitPanel || !viewer->GetDocument())
        return;
    const std::vector<HTMLItem*> items = viewer->GetDocument()->GetItems();
    // With three items or fewer there is no price item to lie behind, and the panel keeps its
    // place.
    if (items.size() <= 3)
        return;
    // The price is the item before the last. Its position is relative to the viewer, so the
    // viewer's own is added: Left 200 and X 40 put the panel at 240.
    const HTMLItem* item = items[items.size() - 2];
    page.m_limitPanel->Left = viewer->Left + item->X;
    page.m_limitPanel->Top = viewer->Top + item->Y;
    page.m_limitPanel->Width = item->Width;
    page.m_limitPanel->Height = item->Height;
}

void ViewPageframeUI::FindStocks(const std::string& text, std::vector<std::string>& items)
{
    items.clear();
    if (text.empty())
        return;
    // The first character decides for the whole text: a digit searches the codes, anything else
    // the names.
    const bool byCode = IsDigit(text[0]);
    PresetDB& table = StockPreset::Table();
    // Next takes no argument, so the table itself keeps the position; starting another walk of it
    // inside this loop would disturb this one.
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || !IsListedStock(stock->IsListed))
            continue;
        // A code must begin with the text, so "23" finds 2330 but not 1234. A name may contain it
        // anywhere.
        const bool hit = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                : stock->Name.find(text) != std::string::npos;
        if (hit)
            items.push_back(stock->StockNo + " " + stock->Name);
    }
}

std::string ViewPageframeUI::CodeOfSearchItem(const std::string& item)
{
    // Undoes the "code name" form that FindStocks writes: "2330 Name" gives "2330". Without a
    // space, find gives npos and the whole text is taken as the code.
    return item.substr(0, item.find(' '));
}

void ViewPageframeUI::HideSearchList() { ShowControl(m_searchListBox, false); }

void ViewPageframeUI::OnSearchTextChanged()
{
    if (!m_addEdit || !m_searchListBox)
        return;
    const std::string text = m_addEdit->GetText();
    if (text.empty()) {
        HideSearchList();
        return;
    }
    std::vector<std::string> items;
    FindStocks(text, items);
    m_searchListBox->SetItems(items);
    // The old index and scroll position belong to the previous results and would point at another
    // stock in the new ones. With -1, Return takes the first item.
    m_searchListBox->RowIndex = -1;
    m_searchListBox->ScrollY = 0;
    m_searchListBox->Show();
    // A code is shown once it is typed whole: the first digits of a code
    // that no other code begins with yet ("7" of 7402) would show it while
    // the member still types, and the rest of the code would go into the
    // emptied box. A part of a name that finds one stock shows it at once.
    const std::string code = items.size() == 1 ? CodeOfSearchItem(items.front()) : std::string();
    if (items.size() == 1 && (!IsDigit(text[0]) || text == code)) {
        ShowStock(code, std::string());
        HideSearchList();
        m_addEdit->Text.clear();
        // The caret goes back with the text, or it would stand behind the end of an empty box.
        m_addEdit->Caret = 0;
    }
}

// Callers must have checked both controls and the index. The list scrolls just far enough: with
// rows of 20, a height of 100 and ScrollY 0, index 5 ends at 120 and ScrollY becomes 20. Going up,
// the row's top becomes ScrollY.
void ViewPageframeUI::ShowSearchItem(int32_t index)
{
    VCListBox* list = m_searchListBox;
    list->RowIndex = index;
    const int32_t h = list->ItemHeight;
    const int32_t top = index * h;
    const int32_t bottom = top + h;
    if (bottom > list->ScrollY + list->Height)
        list->ScrollY = bottom - list->Height;
    else if (top < list->ScrollY)
        list->ScrollY = top;
    m_addEdit->Text = list->Items[size_t(index)];
}

void ViewPageframeUI::OnSearchEditKey(int32_t key)
{
    if (!m_addEdit || !m_searchListBox || m_searchListBox->Items.empty())
        return;
    const int32_t count = int32_t(m_searchListBox->Items.size());
    const int32_t selection = m_searchListBox->RowIndex;
    if (key == VKey::Down) {
        // Both keys wrap around. With three items, Down goes from -1 to 0 and from 2 back to 0; Up
        // goes from 0 or -1 to 2.
        ShowSearchItem(selection + 1 < count && selection >= -1 ? selection + 1 : 0);
    } else if (key == VKey::Up) {
        ShowSearchItem(selection <= 0 || selection > count ? count - 1 : selection - 1);
    } else if (key == VKey::Return) {
        // With a row selected, the box already holds that item's text, written by ShowSearchItem.
        // With none selected, the first result is taken.
        if (selection < 0 || selection >= count)
            m_addEdit->Text = m_searchListBox->Items.front();
        // A copy taken from the box before it is emptied below.
        const std::string code = CodeOfSearchItem(m_addEdit->Text);
        ShowStock(code, std::string());
        HideSearchList();
        m_addEdit->Text.clear();
        m_addEdit->Caret = 0;
    }
}

void ViewPageframeUI::OnSearchEditPress()
{
    if (m_addEdit)
        m_addEdit->SetText(std::string());
    HideSearchList();
}

void ViewPageframeUI::OnSearchListRelease()
{
    if (!m_searchListBox)
        return;
    // The row index can be -1 or outdated when the release is not on an item; nothing is shown
    // then.
    const int32_t selection = m_searchListBox->RowIndex;
    if (selection < 0 || selection >= int32_t(m_searchListBox->Items.size()))
        return;
    ShowStock(CodeOfSearchItem(m_searchListBox->Items[size_t(selection)]), std::string());
    HideSearchList();
}

void ViewPageframeUI::OpenCurrentStock(const std::string& link)
{
    if (link.size() < kShortestLink)
        return;
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!frame)
        return;
    // The first character picks the target, and the rest of the link is not used: both pages open
    // for m_currentCode, so "1=2330" opens whichever stock is current.
    if (link[0] == kStockLink)
        frame->OpenStockInPage(m_currentCode, std::string(), std::string());
    else if (link[0] == kIndustryLink)
        frame->OpenStockIndustry(m_currentCode);
}

void ViewPageframeUI::OpenInMainPage()
{
    // Compares the exact class name, so a page with a name of its own goes on while the watch-list
    // page, already the place to open stocks in, does nothing.
    if (ClassName() == "ViewPageframeUI")
        return;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenStockInPage(m_currentCode, std::string(), std::string());
}

void ViewPageframeUI::OnViewButton()
{
    if (!m_currentStock)
        return;
    // The hook may be unset, and the button then does nothing.
    if (GetFrameHooks().openDetachedWindow)
        GetFrameHooks().openDetachedWindow(kStockWindow, m_currentCode, std::string());
}

void ViewPageframeUI::OnTechButton()
{
    MainFrameUI* frame = MainFrameUI::Instance();
    if (frame && m_currentStock && !m_currentCode.empty())
        frame->OpenTechChart(m_currentCode, ClassName());
}

void ViewPageframeUI::OnBrowseButton()
{
    MainFrameUI* frame = MainFrameUI::Instance();
    if (!frame)
        return;
    std::vector<std::string> codes;
    // A copy, because the insert below must not add the searched stock to the group itself.
    if (m_selectedGroup)
        codes = m_selectedGroup->codes;
    // A stock found by the search is browsed with the group around it.
    std::string code = m_currentStock ? m_currentCode : std::string();
    // A current stock missing from the group goes to the front: group A, B with stock C is browsed
    // as C, A, B.
    if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
        codes.insert(codes.begin(), code);
    if (codes.empty())
        return;
    // Without a current stock, browsing starts at the group's first code; the check above makes
    // sure there is one.
    if (code.empty())
        code = codes.front();
    frame->OpenBrowsePage(code, codes, ClassName());
}

void ViewPageframeUI::OnBlockButton()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenTileGrid(ClassName());
}
