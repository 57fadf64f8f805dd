// Local table refreshes from the start-up data sets. A data set is read as a
// whole first: only a text that parsed changes the tables, so a truncated or
// broken reply leaves every record and file as it was. Saves go through the
// tables' atomic rewrite.
#include "screens/frame/MainFrameUI.h"

#include "datacenter/records/BondRecords.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/Profile.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "engine/text/WholeNumber.h"
#include "globalfunc/TaiwanTime.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The tables' data sets have at most 21 cells a row (the ETF returns) and as
// many rows as a data-center reply.
constexpr size_t kTableCells = 24;

// The rows of a data set's "Data" array; false when the text does not parse.
bool ReadRows(const std::string& text, std::vector<Row>& rows)
{
    DataNode root;
    if (text.empty() || !ParseCappedJson(text, root, JsonNodeCap(GameCenter::kDefaultReplyRows, kTableCells)))
        return false;
    for (DataNode* data = root.FindChild("Data"); data; data = root.NextChild()) {
        Row row;
        row.reserve(data->children.size());
        for (const DataNode& value : data->children)
            row.push_back(value.value);
        rows.push_back(std::move(row));
    }
    return true;
}

const std::string& Cell(const Row& row, size_t index)
{
    static const std::string empty;
    return index < row.size() ? row[index] : empty;
}

// A server cell bound for a table: no TAB, CR or LF can reach the file.
std::string TextCell(const Row& row, size_t index)
{
    return PresetTableText(Cell(row, index));
}

// A class code: a whole number from 0; nothing for any other cell.
std::optional<int32_t> ClassCodeCell(const Row& row, size_t index)
{
    const std::optional<int32_t> code = ReadWholeInt(Cell(row, index));
    if (!code || *code < 0)
        return std::nullopt;
    return code;
}

float FloatCell(const Row& row, size_t index)
{
    float value = 0;
    ParseFloatPrefix(Cell(row, index), value);
    return value;
}

const char* MarketClass(int32_t listed)
{
    switch (listed) {
    case 1: return "TWSE";
    case 2: return "OTC";
    case 3: return "ROTC";
    case 4: return "TIB";
    default: return nullptr;
    }
}

bool Any(const BasePreset*, const PresetFilterValue&)
{
    return true;
}

template<typename Each>
void ForEachStock(Each each)
{
    PresetDB& table = StockPreset::Table();
    std::vector<StockPreset*> stocks;
    for (BasePreset* r = table.First(&Any); r; r = table.Next())
        if (auto* stock = dynamic_cast<StockPreset*>(r))
            stocks.push_back(stock);
    for (StockPreset* stock : stocks)
        each(*stock);
}

StockPreset* FindStock(const std::string& code)
{
    return dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
}

int32_t StockPreset::*FlagField(const std::string& flag)
{
    if (flag == "InDisposal")
        return &StockPreset::InDisposal;
    if (flag == "InSplit")
        return &StockPreset::InSplit;
    if (flag == "FullDelivery")
        return &StockPreset::FullDelivery;
    if (flag == "StopTrading")
        return &StockPreset::StopTrading;
    if (flag == "InAttention")
        return &StockPreset::InAttention;
    if (flag == "DayTradingForbidden")
        return &StockPreset::DayTradingForbidden;
    return nullptr;
}

} // namespace

std::string MainFrameUI::TablePath(const char* fileName) const
{
    return (Profile::Current ? Profile::Current->documentsPath : std::string()) + fileName;
}

void MainFrameUI::StampLastUpdate()
{
    if (!Profile::Current)
        return;
    std::tm now {};
    GetTaiwanNow(now);
    Profile::Current->LastUpdateTime.clear();
    AppendDateTime(Profile::Current->LastUpdateTime, now);
    Profile::Current->Save();
}

bool MainFrameUI::ApplyStockClasses(const std::string& text)
{
    std::vector<Row> rows;
    if (!ReadRows(text, rows))
        return false;
    // A stock missing from the set is no longer listed; one in it whose class
    // cell holds no class code keeps the class it had, so one bad cell does
    // not take the stock out of the search and the watch lists.
    std::unordered_set<std::string> inSet;
    for (const Row& row : rows)
        inSet.insert(TextCell(row, 0));
    ForEachStock([&inSet](StockPreset& stock) {
        if (inSet.count(stock.StockNo))
            return;
        stock.IsListed = 0;
        stock.IsETF = 0;
    });
    for (const Row& row : rows) {
        const std::string code = TextCell(row, 0);
        StockPreset* stock = FindStock(code);
        const bool added = !stock;
        if (added) {
            stock = new StockPreset();
            stock->StockNo = code;
            stock->Name = TextCell(row, 1);
        } else {
            stock->UpdateTime = TextCell(row, 2);
        }
        if (const std::optional<int32_t> listed = ClassCodeCell(row, 3))
            stock->IsListed = *listed;
        if (const std::optional<int32_t> etf = ClassCodeCell(row, 4))
            stock->IsETF = *etf;
        if (const char* market = MarketClass(stock->IsListed))
            stock->Class = market;
        if (added)
            StockPreset::Table().Add(stock);
    }
    return true;
}

bool MainFrameUI::ApplyEtfReturns(const std::string& text)
{
    std::vector<Row> rows;
    if (!ReadRows(text, rows))
        return false;
    PresetDB& etfs = EtfPreset::Table();
    for (const Row& row : rows) {
        const std::string code = TextCell(row, 0);
        StockPreset* stock = FindStock(code);
        if (!stock)
            continue;
        auto* etf = dynamic_cast<EtfPreset*>(etfs.FindByKey(code));
        if (!etf) {
            etf = new EtfPreset();
            etf->StockNo = code;
            etf->Name = stock->Name;
            etfs.Add(etf);
        }
        etf->Daily = FloatCell(row, 16);
        etf->Weekly = FloatCell(row, 17);
        etf->Monthly = FloatCell(row, 18);
        etf->Quarterly = FloatCell(row, 19);
        etf->Annual = FloatCell(row, 20);
    }
    return etfs.Save(TablePath(EtfPreset::FileName()), true, true);
}

bool MainFrameUI::ApplyFuturesList(const std::string& text)
{
    std::vector<Row> rows;
    if (!ReadRows(text, rows))
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.CommodityCode.clear();
        stock.FutureName.clear();
    });
    const std::string skipWord = GetText(kFuturesSkipText);
    PresetDB& futures = FuturePreset::Table();
    for (const Row& row : rows) {
        const std::string code = TextCell(row, 0);
        auto* future = dynamic_cast<FuturePreset*>(futures.FindByKey(code));
        const bool added = !future;
        if (added)
            future = new FuturePreset();
        future->Code = code;
        future->StockNo = TextCell(row, 1);
        future->StockName = TextCell(row, 2);
        future->Name = TextCell(row, 3);
        if (added)
            futures.Add(future);
        if (skipWord.empty() || future->Name.find(skipWord) != std::string::npos)
            continue;
        if (StockPreset* stock = FindStock(future->StockNo)) {
            stock->CommodityCode = future->Code;
            stock->FutureName = future->Name;
        }
    }
    return futures.Save(TablePath(FuturePreset::FileName()), true, true);
}

bool MainFrameUI::ApplyStockFlag(const std::string& text, const std::string& flag)
{
    int32_t StockPreset::*field = FlagField(flag);
    std::vector<Row> rows;
    if (!field || !ReadRows(text, rows))
        return false;
    ForEachStock([field](StockPreset& stock) { stock.*field = 0; });
    const bool split = flag == "InSplit";
    for (const Row& row : rows)
        if (StockPreset* stock = FindStock(Cell(row, 0)))
            stock->*field = split ? (Cell(row, 4) == "1" ? 1 : 0) : 1;
    return true;
}

bool MainFrameUI::ApplyValuations(const std::string& text)
{
    std::vector<Row> rows;
    if (!ReadRows(text, rows))
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.EPS = 0;
        stock.PER = 0;
        stock.YIELD = 0;
    });
    for (const Row& row : rows)
        if (StockPreset* stock = FindStock(Cell(row, 0))) {
            stock->PER = FloatCell(row, 3);
            stock->YIELD = FloatCell(row, 4);
            stock->EPS = FloatCell(row, 6);
        }
    const bool saved = StockPreset::Table().Save(TablePath(StockPreset::FileName()), true, true);
    StampLastUpdate();
    SendMessage(MsgTablesChanged, 0, 0);
    return saved;
}

namespace {

// Whether the bond's expiry date is set and not later than `now`.
bool HasExpired(const std::string& expiryDate, const std::tm& now)
{
    if (expiryDate.empty())
        return false;
    std::tm expiry {};
    ParseDateTimePrefix(expiryDate, expiry);
    const int64_t a[] = { expiry.tm_year, expiry.tm_mon, expiry.tm_mday, expiry.tm_hour, expiry.tm_min, expiry.tm_sec };
    const int64_t b[] = { now.tm_year, now.tm_mon, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec };
    for (size_t i = 0; i < 6; ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return true;
}

} // namespace

std::vector<RefPtr<ConvertibleBondPreset>> BondPresetsOf(GameCenter& center)
{
    RecordList<GameCenter::ConvertibleBond>& bonds = center.convertibleBonds;
    std::vector<RefPtr<ConvertibleBondPreset>> presets;
    RefMutexLock hold(bonds.mutex());
    for (uint64_t i = 0; i < bonds.Count(); ++i) {
        RefPtr<GameCenter::ConvertibleBond> bond = bonds.At(i);
        if (!bond)
            continue;
        // The record keeps the bond list's columns in the table's field
        // order: the list row's, then the detail row's.
        RefPtr<ConvertibleBondPreset> preset = MakeRef<ConvertibleBondPreset>();
        preset->cbId = bond->text0;
        preset->name = bond->text3;
        preset->stockId = bond->text1;
        preset->stockName = bond->text2;
        preset->tcri = bond->text4;
        preset->issueType = bond->text5;
        preset->issueBroker = bond->text9;
        preset->premiumRate = bond->cell11;
        preset->conversionPrice = bond->cell12;
        preset->approvalDate = bond->text10;
        preset->receiveDate = bond->text15;
        preset->effectiveDate = bond->text16;
        preset->expiryDate = bond->text21;
        preset->inquiryBidDateBegin = bond->text17;
        preset->inquiryBidDateEnd = bond->text18;
        preset->listingDate = bond->text19;
        preset->dismantlingDate = bond->text20;
        preset->amount = bond->cell6;
        preset->issuePeriod = bond->cell7;
        preset->existance = bond->cell13;
        preset->sellBack = bond->cell14;
        preset->issuePrice = bond->cell8;
        preset->lastClose = bond->cell23;
        preset->spreadRate = bond->cell24;
        preset->volume = bond->cell25;
        preset->volume5Davg = bond->cell26;
        preset->revoke = bond->cell27;
        preset->endMonthBalance = bond->cell28;
        preset->minBidPrice = bond->cell29;
        preset->maxBidPrice = bond->cell30;
        preset->avgBidPrice = bond->cell31;
        preset->startStopingConversion = bond->text32;
        preset->endStopingConversion = bond->text33;
        preset->conversionShares = bond->detail15;
        preset->conversionPrice14399 = bond->detail11;
        preset->refPrice14399 = bond->detail18;
        preset->issuePrice14399 = bond->detail10;
        preset->issueAmount14399 = bond->detail20;
        preset->expiryDate14399 = bond->detailText7;
        presets.push_back(std::move(preset));
    }
    return presets;
}

bool MainFrameUI::ApplyConvertibleBonds(const std::vector<const ConvertibleBondPreset*>& bonds)
{
    if (bonds.empty())
        return false;
    ForEachStock([](StockPreset& stock) {
        stock.ConvertibleBonds.clear();
        stock.CB_ReceiveDate.clear();
    });
    PresetDB& table = ConvertibleBondPreset::Table();
    table.Clear();
    std::tm now {};
    GetTaiwanNow(now);
    for (const ConvertibleBondPreset* bond : bonds) {
        if (!bond)
            continue;
        auto* copy = new ConvertibleBondPreset();
        copy->CopyFrom(*bond);
        table.Add(copy);
        if (HasExpired(bond->expiryDate, now))
            continue;
        StockPreset* stock = FindStock(bond->stockId);
        if (!stock)
            continue;
        const std::string& held = stock->CB_ReceiveDate;
        if (held.empty() || held < bond->receiveDate
            || (held == bond->receiveDate && stock->ConvertibleBonds < bond->cbId)) {
            stock->ConvertibleBonds = bond->cbId;
            stock->CB_ReceiveDate = bond->receiveDate;
        }
    }
    bool saved = StockPreset::Table().Save(TablePath(StockPreset::FileName()), true, true);
    saved = table.Save(TablePath(ConvertibleBondPreset::FileName()), true, true) && saved;
    StampLastUpdate();
    return saved;
}
