// The resets of the data-set lists: which lists the sign-out and the daily
// reset empty, and which they keep.
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/SectorRecords.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/records/TreasuryRecords.h"
#include "datacenter/records/QuoteSideRecords.h"

#include <gtest/gtest.h>

namespace {

template<typename T>
void AddOne(RecordList<T>& list)
{
    list.Add(MakeRef<T>());
    list.SetKey("k");
}

void Fill(GameCenter& c)
{
    AddOne(c.concepts);
    AddOne(c.groupShares);
    AddOne(c.treasuryShares);
    AddOne(c.netBuyInShares);
    AddOne(c.netSellInShares);
    AddOne(c.netBuyInShares2);
    AddOne(c.netSellInShares2);
    AddOne(c.strategySetA);
    AddOne(c.strategySetB);
    AddOne(c.warrants);
}

TEST(DataSetLists, SignOutAndDailyResetsEmptyTheirListsOnly)
{
    GameCenter center(nullptr, nullptr);
    Fill(center);
    center.ResetSession();
    for (size_t n : { center.concepts.Count(), center.treasuryShares.Count(), center.netBuyInShares.Count(),
                      center.netSellInShares.Count(), center.netBuyInShares2.Count(), center.netSellInShares2.Count() })
        EXPECT_EQ(n, 0u);
    EXPECT_TRUE(center.concepts.Key().empty());
    // The strategy sets are the day's market data, not the member's.
    EXPECT_EQ(center.strategySetA.Count(), 1u);
    EXPECT_EQ(center.groupShares.Count(), 1u);
    EXPECT_EQ(center.warrants.Count(), 1u);

    Fill(center);
    center.ClearDailyRecords();
    EXPECT_EQ(center.concepts.Count(), 0u);
    EXPECT_EQ(center.strategySetA.Count(), 0u);
    EXPECT_EQ(center.strategySetB.Count(), 0u);
    EXPECT_EQ(center.warrants.Count(), 2u);
}

} // namespace
