// Loads the tables shipped in media/ and checks that every line of them is a
// record: nothing is silently dropped by the loader.
#include "engine/files/IFileSystem.h"
#include "engine/tables/BrokerPreset.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextEncoding.h"

#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Ties one shipped file to the call that loads it and to the process-wide table the records land
// in. The table pointer is borrowed: it is the address of what Table() returns, so nothing here
// frees it.
struct Kind {
    const char* file;
    std::function<bool()> loadDefault;
    PresetDB* table;
    // True where records are found by a text key. The estimate and string tables have no such key,
    // so the fixture sets no key column for them and the uniqueness check passes them by.
    bool keyed;
};

// Builds a new vector at each call, but the pointers lead to the same tables, so set-up, test
// bodies and tear-down all work on the same records.
std::vector<Kind> Kinds()
{
    return {
        { "broker.txt", BrokerPreset::LoadDefault, &BrokerPreset::Table(), true },
        { "convertible.txt", ConvertibleBondPreset::LoadDefault, &ConvertibleBondPreset::Table(), true },
        { "estimate.txt", EstimatePreset::LoadDefault, &EstimatePreset::Table(), false },
        { "etf.txt", EtfPreset::LoadDefault, &EtfPreset::Table(), true },
        { "future.txt", FuturePreset::LoadDefault, &FuturePreset::Table(), true },
        { "stock.txt", StockPreset::LoadDefault, &StockPreset::Table(), true },
        { "string.txt", StringPreset::LoadDefault, &StringPreset::Table(), false },
    };
}

// Loads every table as start-up does: from the resource folder, key column 2.
class MediaTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loaders take no path, so the current folder decides which files they open. A failure
        // here leaves SetUp before any table is touched.
        ASSERT_EQ(GetFileSystem()->ChangeDir("media"), 0);
        for (Kind& kind : Kinds()) {
            // The tables outlive a single test, so each load starts from an empty one, with its
            // key column chosen before the records are read.
            kind.table->Clear();
            if (kind.keyed)
                kind.table->SetKeyColumn(2);
            // An expectation, not an assertion: one bad file does not hide the others, and the
            // change back to the parent folder below is still reached.
            EXPECT_TRUE(kind.loadDefault()) << kind.file;
        }
        // The tests read the files again as "media/" plus the name, which resolves only from the
        // parent folder.
        GetFileSystem()->ChangeDir("..");
    }
    void TearDown() override
    {
        for (Kind& kind : Kinds())
            kind.table->Clear();
    }
};

TEST_F(MediaTables, EveryLineIsARecord)
{
    for (Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.file);
        std::string bytes = TempDir::Read(std::string("media/") + kind.file);
        ASSERT_FALSE(bytes.empty());
        // The loader drops a last line that has no LF, and the loop below counts only lines that
        // end in one.
        EXPECT_EQ(bytes.back(), '\n');
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        // Only the display texts quote fields (JSON texts among them).
        if (std::string(kind.file) != "string.txt") {
            EXPECT_EQ(bytes.find('"'), std::string::npos);
        }
        std::u32string ignored;
        EXPECT_TRUE(DecodeUtf8(bytes, ignored));

        size_t lines = 0;
        size_t start = 0;
        for (size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n', start)) {
            std::string line = bytes.substr(start, lf - start);
            // Tabs separate fields, so a line with two tabs has three. The header goes through the
            // same check as the records.
            size_t fields = 1 + std::count(line.begin(), line.end(), '\t');
            // The loader accepts short lines, leaving the remaining fields empty, and ignores
            // surplus fields. Only this count against the header reveals either.
            EXPECT_EQ(fields, static_cast<size_t>(kind.table->ColumnCount())) << line;
            ++lines;
            start = lf + 1;
        }
        // The header is the one line that is no record. A repeated id replaces the earlier record
        // and a rejected line adds none, so both leave Count() below this number.
        EXPECT_EQ(static_cast<size_t>(kind.table->Count()), lines - 1);

        // Keys are unique: every record is the one its key finds.
        if (kind.keyed) {
            for (BasePreset* r = kind.table->First(nullptr); r; r = kind.table->Next()) {
                DataNode node;
                r->Exchange(node, true);
                // Taking the key by its column name from the exchanged node lets one loop serve
                // every keyed kind without knowing its class.
                std::string key = node.FindChildByString(kind.table->Columns()[2])->value;
                EXPECT_FALSE(key.empty()) << r->id;
                // When two records share a key, the key finds the later one, so the earlier record
                // fails here.
                EXPECT_EQ(kind.table->FindByKey(key), r) << key;
            }
        }
    }
}

TEST_F(MediaTables, TablesAgreeWithEachOther)
{
    // Without a minimum, an empty table would pass the loop below unchecked.
    EXPECT_GE(StockPreset::Table().Count(), 300);
    for (BasePreset* r = StockPreset::Table().First(nullptr); r; r = StockPreset::Table().Next()) {
        auto* stock = static_cast<StockPreset*>(r);
        EXPECT_FALSE(stock->Name.empty()) << stock->StockNo;
        // Listed, over the counter, or on the emerging board.
        EXPECT_TRUE(stock->IsListed >= 1 && stock->IsListed <= 3) << stock->StockNo;
        EXPECT_EQ(stock->Class, stock->IsListed == 1 ? "TWSE" : stock->IsListed == 2 ? "OTC" : "ROTC")
            << stock->StockNo;
        // The industry name and code are either both filled or both empty.
        EXPECT_EQ(stock->IndustryName.empty(), stock->IndustryCode.empty()) << stock->StockNo;
        if (!stock->CommodityCode.empty()) {
            auto* future = static_cast<FuturePreset*>(FuturePreset::Table().FindByKey(stock->CommodityCode));
            // Asserted because the next lines dereference the result.
            ASSERT_TRUE(future) << stock->CommodityCode;
            EXPECT_EQ(future->StockNo, stock->StockNo);
            EXPECT_EQ(future->Name, stock->FutureName);
        }
    }
    ASSERT_TRUE(FuturePreset::Table().FindByKey("TXF"));
    // IsOfStock with an empty string accepts the records whose StockNo is empty, so this walks the
    // futures that belong to no stock.
    for (BasePreset* r = FuturePreset::Table().First(FuturePreset::IsOfStock, std::string()); r;
         r = FuturePreset::Table().Next())
        EXPECT_EQ(static_cast<FuturePreset*>(r)->Code.size(), 3u);
    // The same link from the other side. A stock holds one CommodityCode, so if CDF and CDX both
    // named 2330, one of them would fail here.
    for (BasePreset* r = FuturePreset::Table().First(nullptr); r; r = FuturePreset::Table().Next()) {
        auto* future = static_cast<FuturePreset*>(r);
        if (future->StockNo.empty())
            continue;
        auto* stock = static_cast<StockPreset*>(StockPreset::Table().FindByKey(future->StockNo));
        ASSERT_TRUE(stock) << future->Code;
        EXPECT_EQ(stock->Name, future->StockName);
        EXPECT_EQ(stock->CommodityCode, future->Code);
    }
    // Every ETF must also have a row in the stock table, flagged there and under the same name.
    for (BasePreset* r = EtfPreset::Table().First(nullptr); r; r = EtfPreset::Table().Next()) {
        auto* etf = static_cast<EtfPreset*>(r);
        auto* stock = static_cast<StockPreset*>(StockPreset::Table().FindByKey(etf->StockNo));
        ASSERT_TRUE(stock) << etf->StockNo;
        EXPECT_EQ(stock->Name, etf->Name);
        EXPECT_EQ(stock->IsETF, 1);
    }
    for (BasePreset* r = BrokerPreset::Table().First(nullptr); r; r = BrokerPreset::Table().Next()) {
        auto* broker = static_cast<BrokerPreset*>(r);
        EXPECT_EQ(broker->CodeNo.size(), 4u);
        EXPECT_EQ(broker->Keyword, broker->CodeNo + "-" + broker->Name);
    }
}

TEST_F(MediaTables, EstimateCoversEveryMinuteOfTheSession)
{
    // From 9:00 to 13:30 is 270 minutes, and both ends count, which gives 271. With each minute
    // found below, no room is left for a stray row.
    EXPECT_EQ(EstimatePreset::Table().Count(), 271);
    // Starts far above the expected multiples so that the first row passes the comparison with its
    // predecessor.
    float previous = 1e9f;
    for (int minute = 9 * 60; minute <= 13 * 60 + 30; ++minute) {
        // The id is the clock time written as a number: minute 810 gives 13 * 100 + 30 = 1330, and
        // minute 540 gives 900.
        int32_t id = minute / 60 * 100 + minute % 60;
        auto* row = static_cast<EstimatePreset*>(EstimatePreset::Table().FindById(id));
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->Time, id);
        EXPECT_LE(row->Multiple, previous) << id; // the day's share traded only grows
        EXPECT_GE(row->Multiple, 1.0f) << id;
        previous = row->Multiple;
    }
    EXPECT_FLOAT_EQ(static_cast<EstimatePreset*>(EstimatePreset::Table().FindById(1330))->Multiple, 1.0f);
}

// The expected strings pin argument order, padding and precision: 7 becomes "07", 12.5 becomes
// "12.50", and 1234567 gets no digit grouping.
TEST_F(MediaTables, FormatTextsTakeTheirArguments)
{
    SetTextLanguage(1);
    EXPECT_EQ(GetText(9, 12.5), "12.50");
    EXPECT_EQ(GetText(10, 7), "07");
    EXPECT_EQ(GetText(16, 1234567), "1234567");
    EXPECT_EQ(GetText(105, 2024, 5, 6), "2024-05-06");
    EXPECT_EQ(GetText(107, 2024, 5, 6), "2024/05/06");
    EXPECT_EQ(GetText(108, 2024, 5, 6), "20240506");
    EXPECT_EQ(GetText(109, 9, 5), "09:05");
    EXPECT_EQ(GetText(106, 5, 6), "05/06");
    // Feed destinations and request bodies made with the symbol.
    EXPECT_EQ(GetText(3102, "2330"), GetText(4102) + "2330");
    EXPECT_EQ(GetText(4105, "tick", "2330"), "tick,2330");
    EXPECT_EQ(GetText(4106, "tick", "2330", 100, 50), "tick,2330,100,50");
    EXPECT_EQ(GetText(4113, "total", "2330"), "total,2330");
    // Every other text is checked against its callers' arguments in tests/media.
}

} // namespace
