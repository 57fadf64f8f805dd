/*
 * Turns the data center's lists, JSON replies and broker entries into stock rows and then sets up
 * the bars around the list. The loaders that replace the rows start with Clear and a zeroed
 * skippedEntries, add rows through AddStock, copy alert values into them, and finish with one of
 * the bar forms. Those forms sort the rows, so order numbers and listKind must be set before they
 * are called. AddTaggedStocks and ShowRowsInSet work on the rows already there instead.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/RecordParse.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/stocklist/StockListLoading.h"
#include "ui/ControlBinding.h"

#include <cstdlib>
#include <cstring>

namespace {

// Column buttons of the page lists: 0 to 5 (change to PER).
constexpr int32_t kPageColumns = 6;
// Treasure flags: all three lists reach over the filter bar.
constexpr int32_t kAllTreasureLists = 7;
// The treasure bar uses buttons 6, 7 and 8, the last three of the nine filter buttons.
constexpr int32_t kTreasureFirstButton = 6;
constexpr int32_t kTreasureButtons = 3;
constexpr int32_t kFiveButtons = 5;
constexpr int32_t kSevenUnits = 7;
// Reply documents are made for this many elements.
constexpr size_t kReplyElements = 2000;
// A signal, warning or volume-power element: a stock's code, time and a
// dozen figures; the lists hold at most the whole market.
constexpr size_t kReplyElementCells = 24;

// listKind of the warning and partner rows.
constexpr int32_t kLongWarning = 16;
constexpr int32_t kShortWarning = 32;
constexpr int32_t kVolumeKind = 2;
// Warning texts of the 15, 30, 60 and 120 minute lines.
constexpr const char* kWarningSpans[] = { "15", "30", "60", "120" };
// Both text tables run parallel to kWarningSpans: the position of a span there picks its text
// here, so the three must be changed together.
constexpr int32_t kLongWarningTexts[] = { 6994, 6991, 6992, 6993 };
constexpr int32_t kShortWarningTexts[] = { 6998, 6995, 6996, 6997 };
constexpr int32_t kUnknownWarningText = 0;
constexpr size_t kLongSpanAt = 4;  // "long30"
constexpr size_t kShortSpanAt = 5; // "short15"

// Volume-energy tags.
constexpr int32_t kVolumeBurstTag = 2552;
constexpr int32_t kVolumeUpTag = 2551;
constexpr int32_t kOpenChangeTag = 2553;
constexpr int32_t kBurstPower = 4;
constexpr int32_t kUpPower = 2;

// Broker texts: "net buy", a whole number of lots, "lots", "net sell".
constexpr int32_t kNetBuyText = 52;
constexpr int32_t kNetSellText = 53;
constexpr int32_t kIntegerText = 16;
constexpr int32_t kLotsText = 50;
// Whole lots only are shown: 2500 shares count as 2 lots, and 999 shares as 0.
constexpr int32_t kSharesPerLot = 1000;
constexpr uint32_t kBrokerBuyColour = 0x3b3be1;  // #e13b3b, red in the low byte
constexpr uint32_t kBrokerSellColour = 0x31a931; // #31a931

// An empty reply returns false without being parsed, and the loaders then go on with no elements.
// The node cap limits how large a tree a reply can build.
bool ParseReply(const std::string& text, DataNode& root)
{
    root.children.reserve(kReplyElements);
    return !text.empty() && ParseCappedJson(text, root, JsonNodeCap(GameCenter::kMarketStocks, kReplyElementCells));
}

// Each element of the root's `array` with its index and "stockNo"; elements
// without a code are counted in `skipped`.
template<typename Visit>
void ForEachStockElement(DataNode& root, const char* array, int32_t& skipped, Visit visit)
{
    // The index counts skipped elements too, so it is the position in the reply: with the second
    // of three elements lacking a code, the visits get 0 and 2. The root keeps the position
    // between FindChild and NextChild, so a visitor must not walk the root's children itself.
    int32_t index = 0;
    for (DataNode* element = root.FindChild(array); element; element = root.NextChild(), ++index) {
        const NodeValue* code = records::FindText(*element, "stockNo");
        if (!code) {
            ++skipped;
            continue;
        }
        visit(*element, *code, index);
    }
}

// A time text "YYYY/MM/DD hh:mm..." into the row's alert date and time.
void TakeAlertTime(MyStockInfo& row, const std::string& time)
{
    // "2024/03/05 09:31:20" gives the date "2024/03/05" and the time "09:31:20", dropping the
    // separator at position 10. A text of 11 characters or fewer leaves the time empty, since
    // substr(11) would throw on one shorter than that.
    row.alertDate = time.substr(0, 10);
    row.alertTime = time.size() > 11 ? time.substr(11) : std::string();
}

// The alert values of a reply element; absent keys leave the members.
void TakeElementAlert(MyStockInfo& row, DataNode& element)
{
    if (const NodeValue* time = records::FindText(element, "time"))
        TakeAlertTime(row, *time);
    if (const NodeValue* price = records::FindText(element, "price"))
        ParseFloatPrefix(*price, row.alertPrice);
    if (const NodeValue* spread = records::FindText(element, "pxSpread"))
        ParseFloatPrefix(*spread, row.alertSpread);
    if (const NodeValue* rate = records::FindText(element, "pxSpreadRate"))
        ParseFloatPrefix(*rate, row.alertSpreadRate);
}

// Unlike TakeElementAlert, which keeps a member whose key is absent, this overwrites all the alert
// values.
void TakeTreasureAlert(MyStockInfo& row, const GameCenter::TreasureStock& record)
{
    TakeAlertTime(row, record.time);
    row.alertPrice = record.close;
    row.alertSpread = record.pxSpread;
    row.alertSpreadRate = record.pxSpreadRate;
}

void TakeSurgeAlert(MyStockInfo& row, const GameCenter::EnergySurgeLog& record)
{
    TakeAlertTime(row, record.triggerTime);
    row.alertPrice = record.triggerPrice;
    row.alertSpread = record.pxSpread;
    row.alertSpreadRate = record.pxSpreadRate;
}

// The two vectors stay parallel, with the same position meaning the same tag, so they must be
// filled and cleared together.
void AddTag(MyStockInfo& row, int32_t textId)
{
    row.tagTextIds.push_back(textId);
    row.tagTexts.push_back(GetText(textId));
}

// The message text of a warning type and its listKind; false for an empty type.
bool WarningKind(const std::string& type, int32_t& kind, int32_t& textId)
{
    // "long30" gives kind 16 and the text at position 1, 6991; "short15" gives kind 32 and 6998.
    // An unlisted span such as "long45" keeps its kind but has text id 0. A type starting with
    // another letter still returns true, with both values 0.
    kind = 0;
    textId = kUnknownWarningText;
    if (type.empty())
        return false;
    const bool isLong = type[0] == 'l';
    const bool isShort = type[0] == 's';
    if (!isLong && !isShort)
        return true;
    kind = isLong ? kLongWarning : kShortWarning;
    const size_t at = isLong ? kLongSpanAt : kShortSpanAt;
    const std::string span = type.size() > at ? type.substr(at) : std::string();
    for (size_t i = 0; i < std::size(kWarningSpans); ++i)
        if (span == kWarningSpans[i])
            textId = isLong ? kLongWarningTexts[i] : kShortWarningTexts[i];
    return true;
}

} // namespace

// Packs the number of alerts and the kind into one number that ShowRowsInSet can look up. One
// alert of kind 16 gives 1 + 16 = 17, and three of kind 32 give 4 + 32 = 36. Without alerts the
// key is the kind alone. The shift is done in 64 bits because counts above 31 would overflow an
// int32_t.
int64_t MyStockInfo::WarningKey() const
{
    if (alertCount <= 0)
        return listKind;
    if (alertCount > 62)
        return -1; // beyond any 32-bit key
    return (int64_t(1) << (alertCount - 1)) + listKind;
}

// -- bar forms after a fill

void ViewStockUI::SetListHeightTo(int32_t bottom)
{
    // `bottom` is a position, not a height: with the list's top at 100 and a bottom of 700, both
    // controls become 600 high. The scroll bar is measured from the list's top as well, and uses
    // its own only when the layout has no list panel.
    for (VisualComponent* c : { m_panels[StockListPanel], static_cast<VisualComponent*>(m_scrollBar) })
        if (c)
            c->Height = bottom - (m_panels[StockListPanel] ? m_panels[StockListPanel]->Top : c->Top);
}

void ViewStockUI::HideFilterBar()
{
    ShowControl(m_panels[FilterPanel], false);
    for (VCButton* button : m_filterButtons)
        ShowControl(button, false);
}

// Columns 0 to 5 are shown, 6 and 7 hidden. The selection is updated after the sort, when the rows
// have their final places.
void ViewStockUI::ShowPlainColumns()
{
    HideFilterBar();
    for (int32_t i = 0; i < kRankButtons; ++i)
        ShowControl(m_rankButtons[i], i < kPageColumns);
    SortRows();
    UpdateSelection();
}

void ViewStockUI::ShowListOverBar()
{
    // The list grows down to the bar's lower edge: a bar at 660 that is 40 high gives a bottom of
    // 700. The height is set before the rows are sorted and the selection is updated.
    if (VisualComponent* filter = m_panels[FilterPanel])
        SetListHeightTo(filter->Top + filter->Height);
    ShowPlainColumns();
}

// Buttons are laid side by side from the left edge, each `unit` wide. A bar 350 wide with seven
// units has 50 per unit, so five price buttons and the double-width button 5 fill it exactly. The
// division drops any remainder, which stays free at the right.
void ViewStockUI::PlaceFilterBar(int32_t first, int32_t count, int32_t units)
{
    VisualComponent* filter = m_panels[FilterPanel];
    if (filter) {
        SetListHeightTo(filter->Top);
        ShowControl(filter, true);
    }
    // Hiding every button first removes those of an earlier bar that lie outside the new range.
    for (VCButton* button : m_filterButtons)
        ShowControl(button, false);
    const int32_t unit = filter && units > 0 ? filter->Width / units : 0;
    const int32_t left = m_panels[BgPanel] ? m_panels[BgPanel]->Left : (filter ? filter->Left : 0);
    VCButton* previous = nullptr;
    // Each button starts where the last placed one ends, so one missing from the layout leaves no
    // gap.
    auto place = [&](VCButton* button, int32_t width) {
        if (!button)
            return;
        button->Width = width;
        button->Left = previous ? previous->Left + previous->Width : left;
        ShowControl(button, true);
        previous = button;
    };
    for (int32_t i = first; i < first + count; ++i)
        place(FilterButton(i), unit);
    // The seven-unit bar: the dimmed-row toggle after the five price buttons.
    if (units == kSevenUnits)
        place(FilterButton(5), 2 * unit);
}

// Ends by handling the button of filterIndex as if pressed, so the filter chosen earlier applies
// to the new rows. A caller whose bar lacks that button has to change filterIndex first, as
// LoadTreasureStocks does.
void ViewStockUI::ShowFilterBar(int32_t first, int32_t count, int32_t units)
{
    PlaceFilterBar(first, count, units);
    for (int32_t i = 0; i < kRankButtons; ++i)
        ShowControl(m_rankButtons[i], i < kPageColumns);
    SortRows();
    OnFilterButton(FilterButton(filterIndex));
}

// Makes the present order of the rows the loaders' own order, so it belongs after the sort that
// produced it.
void ViewStockUI::RenumberRows()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->orderNumber = int32_t(i);
}

// -- loaders

void ViewStockUI::LoadTreasureStocks(int32_t flags)
{
    Clear();
    skippedEntries = 0;
    GameCenter* center = CurrentCenter();
    if (center) {
        RecordList<GameCenter::TreasureStock>* lists[] = { &center->treasureStocks1, &center->treasureStocks2 };
        // List `kind` is taken when bit kind - 1 is set: flags 5 takes the first list here and the
        // third one below.
        for (int32_t kind = 1; kind <= 2; ++kind) {
            if (!(flags & (1 << (kind - 1))))
                continue;
            RecordList<GameCenter::TreasureStock>& list = *lists[kind - 1];
            for (size_t i = 0; i < list.Count(); ++i) {
                RefPtr<GameCenter::TreasureStock> record = list.At(i);
                MyStockInfo* row = record ? AddStock(record->symbol, int32_t(i), true) : nullptr;
                if (!row)
                    continue;
                row->listKind = kind;
                TakeTreasureAlert(*row, *record);
                row->treasureScoreA = record->value3;
                row->treasureScoreB = record->value4;
                row->RefreshFromFeed();
                row->signalHistory.push_back(stocklist::EntryFromAlert(*row, true));
            }
        }
        // The third list comes last because it is matched against the rows the other two produced.
        if (flags & 4) {
            RecordList<GameCenter::TreasureStock>& list = center->treasureStocks3;
            for (size_t i = 0; i < list.Count(); ++i) {
                RefPtr<GameCenter::TreasureStock> record = list.At(i);
                if (!record)
                    continue;
                MyStockInfo* row = nullptr;
                for (auto& r : m_rows)
                    if (r->code == record->symbol) {
                        row = r.get();
                        break;
                    }
                const std::string date = record->time.substr(0, 10);
                // A record from another day than the row's alert becomes only a history entry.
                // With the alert on 2024/03/05, a record of 2024/03/04 leaves the alert as it is.
                // The scratch entryRow lets EntryFromAlert build the entry without touching the
                // row. A record of the same day, or of a stock not listed yet, goes on to AddStock
                // and sets the alert.
                if (row && row->alertDate != date) {
                    MyStockInfo entryRow;
                    TakeTreasureAlert(entryRow, *record);
                    row->signalHistory.push_back(stocklist::EntryFromAlert(entryRow, true));
                    continue;
                }
                row = AddStock(record->symbol, int32_t(i), true);
                if (!row)
                    continue;
                TakeTreasureAlert(*row, *record);
                row->RefreshFromFeed();
                row->signalHistory.push_back(stocklist::EntryFromAlert(*row, true));
            }
        }
    }
    if (flags >= kAllTreasureLists) {
        ShowListOverBar();
    } else {
        // A choice of another bar (a price range) would hide every row here:
        // the bar starts on its first button.
        if (filterIndex < kTreasureFirstButton || filterIndex >= kTreasureFirstButton + kTreasureButtons)
            filterIndex = kTreasureFirstButton;
        ShowFilterBar(kTreasureFirstButton, kTreasureButtons, kTreasureButtons);
    }
    SetScrollOffset(0);
}

// Order numbers continue from the rows already present, so a second array follows the first. An
// element without "time" still adds its stock, but with no alert or history entry. An array the
// reply lacks adds nothing.
void ViewStockUI::AddSignalElements(DataNode& root, const char* array)
{
    ForEachStockElement(root, array, skippedEntries, [&](DataNode& element, const std::string& code, int32_t) {
        MyStockInfo* row = AddStock(code, int32_t(m_rows.size()), true);
        if (!row || !element.FindChild("time"))
            return;
        TakeElementAlert(*row, element);
        row->RefreshFromFeed();
        row->signalHistory.push_back(stocklist::EntryFromAlert(*row, true));
    });
}

void ViewStockUI::LoadSignalStocks(const std::string& reply)
{
    Clear();
    skippedEntries = 0;
    DataNode root;
    if (ParseReply(reply, root)) {
        AddSignalElements(root, "stocks");
        AddSignalElements(root, "data");
    }
    SortRowsByAlert();
    RenumberRows();
    ShowListOverBar();
}

void ViewStockUI::LoadPlenSignals(const std::string& reply, bool withSurges)
{
    Clear();
    skippedEntries = 0;
    DataNode root;
    if (ParseReply(reply, root))
        AddSignalElements(root, "stocks");
    GameCenter* center = CurrentCenter();
    if (withSurges && center) {
        // Taken before the loop, this number is shared by all the rows added for surges.
        const int32_t order = int32_t(m_rows.size());
        RecordList<GameCenter::EnergySurgeLog>& list = center->energySurgeFeed; // the "PN_O_99" list
        for (size_t i = 0; i < list.Count(); ++i) {
            RefPtr<GameCenter::EnergySurgeLog> record = list.At(i);
            if (!record)
                continue;
            MyStockInfo entryRow;
            TakeSurgeAlert(entryRow, *record);
            MyStockInfo* row = nullptr;
            for (auto& r : m_rows)
                if (r->code == record->stockNo) {
                    row = r.get();
                    break;
                }
            // A stock already listed keeps its alert. The surge joins its history when that is
            // empty or when the surge's day differs from the alert's. Only the alert's date is
            // compared, not those of entries added before.
            if (row) {
                if (row->signalHistory.empty() || row->alertDate != entryRow.alertDate)
                    row->signalHistory.push_back(stocklist::EntryFromAlert(entryRow, true));
                continue;
            }
            row = AddStock(record->stockNo, order, true);
            if (!row)
                continue;
            TakeSurgeAlert(*row, *record);
            row->RefreshFromFeed();
            row->signalHistory.push_back(stocklist::EntryFromAlert(*row, true));
        }
    }
    SortRowsByAlert();
    ShowListOverBar();
}

// A stock may come several times in the reply, and its warnings gather on one row. Each new one
// goes to the front of the history, alertCount follows the history's size, and listKind is that of
// the last element read. Three warnings ending with a long one thus give the WarningKey 4 + 16 =
// 20.
void ViewStockUI::LoadWarningStocks(const std::string& reply)
{
    Clear();
    skippedEntries = 0;
    int32_t order = 0;
    DataNode root;
    if (ParseReply(reply, root))
        ForEachStockElement(root, "stocks", skippedEntries, [&](DataNode& element, const std::string& code, int32_t) {
            MyStockInfo* row = AddStock(code, order, true);
            if (!row)
                return;
            if (!element.FindChild("time")) {
                ++order;
                return;
            }
            TakeElementAlert(*row, element);
            const NodeValue* type = records::FindText(element, "type");
            int32_t kind = 0;
            int32_t textId = kUnknownWarningText;
            const bool typed = type && WarningKind(*type, kind, textId);
            MyStockInfo::SignalEntry entry = stocklist::EntryFromAlert(*row, false);
            if (typed) {
                entry.message = GetText(textId);
                // One letter for each warning so far, this one included: the third warning, if
                // "short15", gets "sss". The entry is not in the history yet, hence the + 1.
                entry.beans.assign(row->signalHistory.size() + 1, (*type)[0]);
            }
            row->signalHistory.insert(row->signalHistory.begin(), entry);
            row->alertCount = int32_t(row->signalHistory.size());
            row->listKind = kind;
            // The order number moves on only with a stock's first warning, so repeats do not use
            // up numbers.
            if (row->signalHistory.size() == 1)
                ++order;
        });
    // Done after the whole reply, because each insertion at the front changes which entry comes
    // first.
    for (auto& row : m_rows)
        if (!row->signalHistory.empty())
            row->signalHistory.front().firstOfDay = true;
    SortRowsByAlert();
    RenumberRows();
    ShowListOverBar();
}

void ViewStockUI::ShowRowsInSet(const std::set<int32_t>& keys)
{
    for (auto& row : m_rows) {
        const int64_t key = row->WarningKey();
        // The range is tested before the key is narrowed. An alertCount of 33 with kind 16 gives
        // 4294967312, which the cast alone would turn into 16 and so match a row without alerts.
        row->shown = key >= INT32_MIN && key <= INT32_MAX && keys.count(int32_t(key)) > 0;
    }
    for (int32_t i = 0; i < kRankButtons; ++i)
        ShowControl(m_rankButtons[i], i < kPageColumns);
    SortRows();
}

void ViewStockUI::LoadVolumePower(const std::string& reply)
{
    Clear();
    skippedEntries = 0;
    DataNode root;
    if (ParseReply(reply, root))
        ForEachStockElement(root, "stocks", skippedEntries, [&](DataNode& element, const std::string& code, int32_t i) {
            MyStockInfo* row = AddStock(code, i, true);
            if (!row)
                return;
            // Both tag lists are emptied together before this element's tags are added, which
            // keeps them parallel.
            row->tagTextIds.clear();
            row->tagTexts.clear();
            row->listKind = kVolumeKind;
            if (const NodeValue* power = records::FindText(element, "power")) {
                // The higher threshold is tested first: a power of 5 gets the burst tag alone, 3
                // the up tag, and 1 neither. Text that is not a number counts as 0. The
                // open-change tag follows in every case, even without a "power" key.
                const int32_t p = int32_t(std::strtol(power->c_str(), nullptr, 10));
                if (p >= kBurstPower)
                    AddTag(*row, kVolumeBurstTag);
                else if (p >= kUpPower)
                    AddTag(*row, kVolumeUpTag);
            }
            AddTag(*row, kOpenChangeTag);
        });
    ShowListOverBar();
}

void ViewStockUI::LoadBrokerStocks(const std::vector<BrokerEntry>& entries)
{
    Clear();
    skippedEntries = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        MyStockInfo* row = AddStock(entries[i].code, int32_t(i), true);
        const int32_t shares = entries[i].netShares;
        // A stock with a balance of zero stays on the list without a broker text.
        if (!row || shares == 0)
            continue;
        row->brokerColor = shares > 0 ? kBrokerBuyColour : kBrokerSellColour;
        // The sign is carried by the words and the colour, so the amount is shown without it:
        // -2500 shares read as a net sell of 2 lots. Dividing before std::abs also keeps the
        // lowest int32_t value from overflowing.
        row->brokerText = GetText(shares > 0 ? kNetBuyText : kNetSellText) +
                          GetText(kIntegerText, std::abs(shares / kSharesPerLot)) + GetText(kLotsText);
    }
    ShowPlainColumns();
}

// Adds to the rows already there, so several calls can put several tags on one stock. A listed
// stock only gains the tag and keeps its listKind; `kind` is given to new rows alone. The bars are
// left to the caller, for instance through ShowFiveFilterButtons.
void ViewStockUI::AddTaggedStocks(int32_t kind, int32_t textId, const std::vector<std::string>& codes)
{
    for (size_t i = 0; i < codes.size(); ++i) {
        bool listed = false;
        for (auto& row : m_rows)
            if (row->code == codes[i]) {
                AddTag(*row, textId);
                listed = true;
            }
        if (listed)
            continue;
        // The scan above has just shown that the code is not listed, so AddStock need not look for
        // duplicates.
        if (MyStockInfo* row = AddStock(codes[i], int32_t(i), false)) {
            row->listKind = kind;
            AddTag(*row, textId);
        }
    }
}

// Buttons 0 to 4 share the bar equally: 500 wide gives 100 each. Button 5 stays hidden, as only
// the seven-unit bar adds it.
void ViewStockUI::ShowFiveFilterButtons() { ShowFilterBar(0, kFiveButtons, kFiveButtons); }
