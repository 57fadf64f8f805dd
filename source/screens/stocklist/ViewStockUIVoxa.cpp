/*
 * Builds the rows of the stock list from the strategy history held by the data center, for four
 * kinds of list that differ in a constexpr VoxaLoader record. LoadVoxaRows turns one stored reply,
 * cowbear-match or stock-quote, into a map of figures by stock code. It then walks the history,
 * tests records against those figures and merges the records of one code into a single row with
 * its signals. Sorting, filter bar, column buttons and the pre-open notice follow, as they act on
 * the finished rows. The reply must already be stored when a load runs.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "screens/stocklist/StockListLoading.h"
#include "ui/ControlBinding.h"

#include <cmath>
#include <map>

namespace {

// Ids that take the up threshold. The tomorrow lists are shorter: 901, for instance, has a
// threshold but no tomorrow test.
constexpr const char* kAttackUpIds = "101,102,103,104,105,901,907,908";
constexpr const char* kAttackDownIds = "201,202,203,204,205,206,902,909,910";
constexpr const char* kTomorrowLongIds = "101,102,103,104,105";
constexpr const char* kTomorrowShortIds = "201,202,203,204,205,206";
// Below this day's volume a stock is too thin to list.
constexpr int32_t kMinimumVolume = 300;
// Tomorrow's candidates close within 2% of the day's extreme.
constexpr double kTomorrowReach = 0.02;
// An empty cowbear-match reply is stored as {"data":[]} (11 characters).
constexpr size_t kMatchTextMinimum = 12;
constexpr size_t kReferenceElements = 2000;
// A stock's figures in the cowbear-match or stock-quote reply: a dozen
// members; the reply lists at most the whole market.
constexpr size_t kReferenceCells = 24;
// Pre-open notices start at 08:25.
constexpr int32_t kPreOpenHour = 8;
constexpr int32_t kPreOpenMinute = 25;
// Column buttons of the strategy lists: all but EPS and PER.
constexpr int32_t kStrategyHiddenColumns[] = { 4, 5 };

// An empty id counts as one of the list, as the service sends none for
// its long lists.
bool StrategyIdIn(const char* list, const std::string& id) { return id.empty() || CommaListHasId(list, id); }

// One stock's figures of the cowbear-match or stock-quote reply.
struct Reference {
    // The match reply fills attack, volumeP, price and changeRange, the quote reply average, open,
    // high, low and close; volume comes from both. What a reply does not carry stays 0.
    float attack { 0 };
    float volumeP { 0 };
    int32_t volume { 0 };
    double price { 0 };
    float changeRange { 0 };
    float average { 0 };
    float open { 0 };
    float high { 0 };
    float low { 0 };
    float close { 0 };
};
using ReferenceMap = std::map<std::string, Reference>;

// A missing member leaves value as it was, so a figure the reply lacks keeps its initial 0.
void ReadFloatChild(DataNode& node, const char* name, float& value)
{
    if (DataNode* child = node.FindChild(name))
        ParseFloatPrefix(child->value, value);
}

// The "data" elements of a stored reply by "symbol"; a later element of a
// symbol replaces the earlier one. Elements without a symbol are counted.
void ReadReferences(const std::string& text, bool quote, ReferenceMap& out, int32_t& skipped)
{
    DataNode root;
    root.children.reserve(kReferenceElements);
    // Empty text and a failed parse end alike, with out untouched. The caller still counts the
    // reference as present, so a list that is always gated then gets no rows.
    if (text.empty() || !ParseCappedJson(text, root, JsonNodeCap(GameCenter::kMarketStocks, kReferenceCells)))
        return;
    for (DataNode* element = root.FindChild("data"); element; element = root.NextChild()) {
        DataNode* symbol = element->FindChild("symbol");
        if (!symbol) {
            ++skipped;
            continue;
        }
        Reference r;
        if (DataNode* volume = element->FindChild("volume"))
            ParseIntPrefix(volume->value, r.volume);
        // The flag must match the reply the text came from. Each branch looks up names of its own,
        // and a name not found leaves a 0 that later tests would take for a real figure.
        if (quote) {
            ReadFloatChild(*element, "avgPrice", r.average);
            ReadFloatChild(*element, "open", r.open);
            ReadFloatChild(*element, "high", r.high);
            ReadFloatChild(*element, "low", r.low);
            ReadFloatChild(*element, "close", r.close);
        } else {
            ReadFloatChild(*element, "attack_m", r.attack);
            ReadFloatChild(*element, "volume_p", r.volumeP);
            if (DataNode* price = element->FindChild("price"))
                ParseDoublePrefix(price->value, r.price);
            ReadFloatChild(*element, "change_range", r.changeRange);
        }
        out[symbol->value] = r;
    }
}

// Long candidates close near the high above the average, short ones near the
// low below it. A close of 0 has no ratio and fails.
bool PassesTomorrowTest(const std::string& id, const Reference& r)
{
    // The long list is asked first, so a record without an id, which StrategyIdIn accepts for both
    // lists, is judged as long. An id in neither list passes untested.
    const bool isLong = StrategyIdIn(kTomorrowLongIds, id);
    const bool isShort = !isLong && StrategyIdIn(kTomorrowShortIds, id);
    if (!isLong && !isShort)
        return true;
    if (r.close == 0)
        return false;
    // With a close of 100 and a high of 101.5 the distance is 0.015 and passes if the average is
    // below 100; a high of 103 gives 0.03 and fails. The quotient is narrowed to float first, so a
    // high of 102 still passes: 0.02 as a float lies just below the double it is compared with.
    if (isLong)
        return double(float((r.high - r.close) / r.close)) < kTomorrowReach && r.close > r.average;
    // With the low under the close the ratio is negative, so the bound is mirrored: a close of 100
    // and a low of 99 give -0.01, which is above -0.02.
    return double(float((r.low - r.close) / r.close)) > -kTomorrowReach && r.close < r.average;
}

} // namespace

// What tells the four strategy-service loaders apart.
struct ViewStockUI::VoxaLoader {
    // MatchThenQuote falls back to the quote reply when the match text is too short. The other two
    // go without a reference if their own reply is not stored.
    enum class Source { MatchThenQuote, Quote, Match };
    // Where a gated row takes its figures: from the reference as far as it has them, from the
    // history record, attack and volume from the match reply with price and change from the
    // record, or nowhere.
    enum class Values { Reference, Record, AttackFromMatch, None };
    // Whether the first signal of a date is marked; WithHistory does so only for a load with the
    // history flag.
    enum class FirstOfDay { Never, WithHistory, Always };
    Source source;
    bool alwaysGated;  // a stock missing from the reference is dropped
    bool volumeGate;   // the reference volume must reach kMinimumVolume
    Values values;
    bool tested;       // strategy filter and attack threshold
    FirstOfDay firstOfDay;
    // Signals are gathered in either case, but cleared from the finished row when the load lacks
    // the history flag.
    bool historyOnlyWithFlag;
    int32_t units;        // filter-bar units; 5 with the history flag when 7
    bool fiveWithHistory;
    int32_t endHour;      // pre-open notice until, or -1
    int32_t endMinute;
    int32_t noticeText;
};

namespace {

constexpr ViewStockUI::VoxaLoader kPowerData { ViewStockUI::VoxaLoader::Source::MatchThenQuote, true, true,
                                               ViewStockUI::VoxaLoader::Values::Reference, true,
                                               ViewStockUI::VoxaLoader::FirstOfDay::Never, false, 7, false, 9, 4,
                                               8209 };
// Gated only for stocks found in the quote reply and only without the history flag; a stock
// missing there is listed untested. The notice runs from 08:25 to 09:14.
constexpr ViewStockUI::VoxaLoader kTypeList { ViewStockUI::VoxaLoader::Source::Quote, false, true,
                                              ViewStockUI::VoxaLoader::Values::Record, true,
                                              ViewStockUI::VoxaLoader::FirstOfDay::WithHistory, false, 7, true, 9,
                                              14, 8210 };
constexpr ViewStockUI::VoxaLoader kPowerList { ViewStockUI::VoxaLoader::Source::Match, false, false,
                                               ViewStockUI::VoxaLoader::Values::AttackFromMatch, true,
                                               ViewStockUI::VoxaLoader::FirstOfDay::WithHistory, false, 7, true, 9,
                                               0, 8219 };
// The volume gate is the one test here, and the gated step copies no figures into the row. The end
// hour of -1 turns the notice off.
constexpr ViewStockUI::VoxaLoader kPoolList { ViewStockUI::VoxaLoader::Source::Quote, false, true,
                                              ViewStockUI::VoxaLoader::Values::None, false,
                                              ViewStockUI::VoxaLoader::FirstOfDay::Always, true, 5, false, -1, 0,
                                              0 };

} // namespace

// Sets dimmed and returns it. The up list is asked first, so a record without an id takes the up
// threshold. A threshold of 0 or an id in neither list turns the test off. An attack equal to the
// threshold passes: at 1.5, a value of 1.4 is below and 1.5 is not.
bool MyStockInfo::BelowAttackThreshold(const std::string& strategyId, float upThreshold, float downThreshold)
{
    dimmed = false;
    float threshold = 0;
    if (StrategyIdIn(kAttackUpIds, strategyId))
        threshold = upThreshold;
    else if (StrategyIdIn(kAttackDownIds, strategyId))
        threshold = downThreshold;
    if (threshold > 0 && threshold > attackValue)
        dimmed = true;
    return dimmed;
}

bool MyStockInfo::PassesStrategyFilter(const StockPreset& stock, const GameCenter& center) const
{
    // A lower bound of 0 switches the whole range off, whatever the upper one holds. Both ends are
    // inclusive: with bounds of 1000 and 2000, a volume of 50 at a price of 20 gives 1000 and
    // passes.
    if (center.estimateGold[0] > 0) {
        const double amount = double(signalVolumeValue) * price;
        if (amount < center.estimateGold[0] || amount > center.estimateGold[1])
            return false;
    }
    if (center.spreadRate[0] > 0) {
        // The change is tested by size alone, so -3.5 and 3.5 are treated alike.
        const float rate = std::fabs(changePercent);
        if (rate < center.spreadRate[0] || rate > center.spreadRate[1])
            return false;
    }
    return !(center.excludeDayTradingForbidden && stock.DayTradingForbidden > 0);
}

void ViewStockUI::LoadVoxaPowerData() { LoadVoxaRows(kPowerData, false, false); }
void ViewStockUI::LoadVoxaTypeList(bool history, bool tomorrow) { LoadVoxaRows(kTypeList, history, tomorrow); }
void ViewStockUI::LoadVoxaPowerList(bool history) { LoadVoxaRows(kPowerList, history, false); }
void ViewStockUI::LoadVoxaPoolList(bool history) { LoadVoxaRows(kPoolList, history, false); }

void ViewStockUI::LoadVoxaRows(const VoxaLoader& loader, bool history, bool tomorrow)
{
    using Source = VoxaLoader::Source;
    using Values = VoxaLoader::Values;
    Clear();
    skippedEntries = 0;
    GameCenter* center = CurrentCenter();
    ReferenceMap references;
    bool haveReference = false;
    bool fromMatch = false;
    if (center) {
        const bool matchText = center->cowbearMatchText.size() >= kMatchTextMinimum;
        if (loader.source != Source::Quote && matchText) {
            haveReference = fromMatch = true;
        } else if (loader.source != Source::Match && !center->quoteText.empty()) {
            haveReference = true;
        }
        // fromMatch picks both the text and the way it is read, so the two stay in step. The
        // choice was made by text length alone; a match reply that fails to parse is not replaced
        // by the quote reply.
        if (haveReference)
            ReadReferences(fromMatch ? center->cowbearMatchText : center->quoteText, !fromMatch, references,
                           skippedEntries);
    }
    // Holds one row per code, however many records the code has, and hands the codes to the later
    // loop in sorted order.
    std::map<std::string, MyStockInfo> stored;
    // The power list makes no row without its reference.
    const bool makeRows = center && (haveReference || !loader.alwaysGated);
    for (size_t i = 0; makeRows && i < center->strategyHistory.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(i);
        if (!record)
            continue;
        std::string dateTime, code;
        if (!stocklist::SplitHistoryKey(record->key, stocklist::kKeyMinuteDigits, dateTime, code)) {
            ++skippedEntries;
            continue;
        }
        StockPreset* stock = stocklist::StrategyListedStock(code);
        if (!stock)
            continue;
        auto found = references.find(code);
        const bool inReference = found != references.end();
        // found may be read only where gated holds: the stock is then in the reference, or the
        // next check drops the record first. With the history flag, records of a list that is not
        // always gated pass untested.
        const bool gated = loader.alwaysGated || (!history && inReference);
        if (loader.alwaysGated && !inReference)
            continue;
        MyStockInfo row;
        if (gated) {
            const Reference& r = found->second;
            // A volume the reply lacks is 0 and fails here; 299 is dropped and 300 kept.
            if (loader.volumeGate && r.volume < kMinimumVolume)
                continue;
            // Only the quote reply fills close, average, high and low. On match figures the test
            // would see a close of 0 and drop the stocks it judges.
            if (tomorrow && loader.source == Source::Quote && !PassesTomorrowTest(record->id, r))
                continue;
            Values values = loader.values;
            if (values == Values::Reference && !fromMatch)
                row.attackValue = record->attack_m;
            else if (values == Values::Reference || values == Values::AttackFromMatch) {
                row.attackValue = r.attack;
                row.signalVolumeValue = r.volumeP;
                if (values == Values::Reference) {
                    row.price = r.price;
                    row.changePercent = r.changeRange;
                }
            } else if (values == Values::Record) {
                row.attackValue = record->attack_m;
                row.signalVolumeValue = record->volume_p;
            }
            if (values == Values::Record || values == Values::AttackFromMatch) {
                row.price = record->signalPrice;
                row.changePercent = record->signalChangeRange;
            }
            if (loader.tested) {
                // The quote reference carries no amount: the threshold alone.
                const bool filter = values != Values::Reference || fromMatch;
                // The filter reads price, signal volume and change from the row, so it must follow
                // the assignments above.
                if (filter && !row.PassesStrategyFilter(*stock, *center))
                    continue;
                if (row.BelowAttackThreshold(record->id, center->upMultiple, center->downMultiple))
                    continue;
                // The threshold test has just left dimmed false; from here the flag tells whether
                // the record is no current match.
                row.dimmed = !record->current_match;
            }
        }
        FillFromStock(row, code, *stock, false);
        row.RefreshFromFeed();
        // The signal entry is made from the row, so the alert has to be in the row first.
        stocklist::TakeHistoryAlert(row, dateTime, *record);
        auto held = stored.find(code);
        const bool ruled = loader.firstOfDay == VoxaLoader::FirstOfDay::Always ||
                           (loader.firstOfDay == VoxaLoader::FirstOfDay::WithHistory && history);
        MyStockInfo::SignalEntry entry = stocklist::EntryFromAlert(row, false);
        // The first record of a code supplies the row and later ones only append their signal, so
        // the order of strategyHistory decides whose figures the row keeps.
        if (held == stored.end()) {
            entry.firstOfDay = ruled;
            row.signalHistory.assign(1, entry);
            stored.emplace(code, row);
        } else {
            std::vector<MyStockInfo::SignalEntry>& entries = held->second.signalHistory;
            // An entry is marked when its date differs from that of the entry before it: dates 1,
            // 1, 2 give marked, unmarked, marked. This counts on records of one date following
            // each other.
            entry.firstOfDay = ruled && (entries.empty() || entries.back().date != entry.date);
            entries.push_back(entry);
        }
    }

    longShortCodes.clear();
    matchChain.Start(PowerMatchStep, stocklist::kMatchChainStart);
    for (auto& [code, held] : stored) {
        // The list owns a copy; the map entry ends with this load. The copy starts without a
        // subscription and gets the topic of its own code.
        auto row = std::make_unique<MyStockInfo>(held);
        row->voxaRow = true;
        row->longShortSubscription.clear();
        row->longShortTopic = stocklist::kLongShortTopicPrefix + code;
        if (loader.historyOnlyWithFlag && !history)
            row->signalHistory.clear();
        m_rows.push_back(std::move(row));
        minuteBarCodes.insert(code);
        if (!longShortCodes.empty())
            longShortCodes += ",";
        // Gives quoted codes with commas between them and none at the end, such as "A1","B2".
        longShortCodes += "\"" + code + "\"";
    }
    SortRowsByAlert();
    RenumberRows();

    const int32_t units = loader.fiveWithHistory && history ? 5 : loader.units;
    PlaceFilterBar(0, 5, units);
    for (VCButton* button : m_rankButtons)
        ShowControl(button, true);
    for (int32_t column : kStrategyHiddenColumns)
        ShowControl(RankButton(column), false);
    SortRows();
    // Replays the filter button in force, once the new rows have their order.
    OnFilterButton(FilterButton(filterIndex));

    VCLabel* notice = m_labels[NoDataLabel];
    // The caption changes only on a label that is visible at this point, so this must come after
    // the steps that settle what the list shows.
    if (loader.endHour >= 0 && notice && notice->Visible && IsNowAtOrAfter(kPreOpenHour, kPreOpenMinute) &&
        IsNowAtOrBefore(loader.endHour, loader.endMinute))
        notice->Caption = GetText(loader.noticeText);
}
