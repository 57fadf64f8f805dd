/*
 * Empties the center's market lists for a new day. ClearDailyRecords clears its own lists around a
 * call to ClearMarketHistory, the run that sign-out shares. The lists are emptied one after
 * another, so between two steps some are empty while others still hold the old day.
 */
#include "datacenter/DailyRecords.h"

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
    // The summaries are several lists; each is emptied in place and their number stays the same.
    for (auto& summaries : sectorSummaries)
        summaries.Clear();
    calendar.Clear();
    etf0050Codes.clear();
    marketCorporateData.Clear();
    corporateData.Clear();
    treasureStocks3.Clear();
    ClearMarketHistory(*this);
    strategySetA.Clear();
    strategySetB.Clear();
    concepts.Clear();
}

// Touches nothing but these lists, so the center's session, edition and strategy filters stay as
// they are.
void ClearMarketHistory(GameCenter& center)
{
    center.zwBondOverall.Clear();
    center.marketDailyKLine.Clear();
    center.marketWeeklyKLine.Clear();
    center.marketMonthlyKLine.Clear();
    center.quomSurpriseIndexes.Clear();
    center.netProfiles.Clear();
    center.treasuryShares.Clear();
    center.netBuyInShares.Clear();
    center.netSellInShares.Clear();
    center.netBuyInShares2.Clear();
    center.netSellInShares2.Clear();
    center.brokerStrategyD101.Clear();
    center.brokerStrategyD102.Clear();
    center.quomStocks.Clear();
}
