#include "datacenter/GameCenter.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"

// The market data of the day before: what a daily reset empties, in this
// order, each list under its own lock.
void GameCenter::ClearDailyRecords()
{
    mediaCategories.Clear();
    for (auto& summaries : sectorSummaries)
        summaries.Clear();
    calendar.Clear();
    etf0050Codes.clear();
    marketCorporateData.Clear();
    corporateData.Clear();
    treasureStocks3.Clear();
    zwBondOverall.Clear();
    marketDailyKLine.Clear();
    marketWeeklyKLine.Clear();
    marketMonthlyKLine.Clear();
    quomSurpriseIndexes.Clear();
    netProfiles.Clear();
    treasuryShares.Clear();
    netBuyInShares.Clear();
    netSellInShares.Clear();
    netBuyInShares2.Clear();
    netSellInShares2.Clear();
    brokerStrategyD101.Clear();
    brokerStrategyD102.Clear();
    quomStocks.Clear();
    strategySetA.Clear();
    strategySetB.Clear();
    concepts.Clear();
}
