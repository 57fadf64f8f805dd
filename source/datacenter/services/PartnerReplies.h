#pragma once

#include "datacenter/GameCenter.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DataNode;
class HTTPRequest;

// What the replies of the partner, industry-analysis, stock-selection,
// lecturer and trading services do to the data center once they have been
// read successfully (result 0). Each takes the reply tree (for the plain
// services the "response_data" object) and refills its lists under their
// locks; none posts a message.
namespace replies {

// Most bytes a comparison series may inflate to; a longer series is refused
// as a whole.
constexpr size_t kCompareSeriesLimit = size_t(4) << 20;

// Partner signals.
void FillStockList(GameCenter& center, DataNode& reply);
void FillPoolStocks(GameCenter& center, DataNode& reply);
void FillEnergySurges(RecordList<GameCenter::EnergySurgeLog>& list, DataNode& reply, bool newestFirst);
// `symbols`: the text that receives the stock numbers, or none.
void FillTreasureStocks(RecordList<GameCenter::TreasureStock>& list, DataNode& reply, std::string* symbols);
void FillVolumeAverages(GameCenter& center, DataNode& reply);
// False when "data" is present but does not decode, inflate within the limit
// and parse; the list is emptied either way.
bool FillCompareSeries(RecordList<GameCenter::CompareData>& list, DataNode& reply);
// Rebuilds the list from a JSON array of saved tactics; false, changing
// nothing, when the text is empty or does not parse.
bool FillTactics(RecordList<TacticsRecord>& list, const std::string& tactics);

// Industry analysis.
void FillKortivaStocks(GameCenter& center, DataNode& reply);
void AppendKortivaHistory(GameCenter& center, DataNode& reply);

// Lecturer.
void FillBondOverall(GameCenter& center, DataNode& reply);
void FillLecturerToday(GameCenter& center, DataNode& reply);

// Stock selection.
void MergeQuomStocks(GameCenter& center, DataNode& reply, bool withSymbols);
void FillQuomStock(GameCenter& center, const std::string& stockNo, DataNode& reply);
void FillQuomHistory(GameCenter& center, DataNode& reply, const std::string& stockNo, int32_t type);
void FillQuomStockText(GameCenter& center, DataNode& reply);
void FillSurpriseIndexes(GameCenter& center, DataNode& reply);
void FillQuomConditions(GameCenter& center, DataNode& reply);
void FillQuomTactics(GameCenter& center, DataNode& reply);
void FillQuomCompares(GameCenter& center, DataNode& reply);
void TakeReportUrl(GameCenter& center, DataNode& reply);

// Trading.
void FillInventoryPools(GameCenter& center, DataNode& reply);
void UpdatePositions(GameCenter& center, DataNode& reply);
void FillTransactions(GameCenter& center, DataNode& reply);
// Rebuilds `orders` and sets every inventory record's filled shares and money
// to what this reply's fills say (0 for a stock without fills).
void ApplyAccountState(GameCenter& center, DataNode& reply);
void AddOrderCheck(GameCenter& center, DataNode& reply, double px, int32_t qty);

} // namespace replies

// The requests of the services that take the member envelope.
namespace envelope_request {

// A POST to `url` with an empty field list, the caller's tag and the extra
// value that comes back with the reply's message.
RefPtr<HTTPRequest> New(const std::string& url, const std::string& tag, int32_t extra);

} // namespace envelope_request
