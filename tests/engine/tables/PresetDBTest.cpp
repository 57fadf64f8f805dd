#include "engine/tables/BrokerPreset.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/PresetDB.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

const char kHeader[] = "id\ttype\tCode\tName\tStockNo\tStockName\n";

// A futures table of its own (not the process-wide one), keyed by Code.
struct Futures {
    Futures()
    {
        db.RegisterPrototype(new FuturePreset);
        db.SetKeyColumn(2);
    }
    bool Load(const std::string& body) { return db.Load(dir.Write("future.txt", body), true); }
    FuturePreset* Id(int32_t id) { return dynamic_cast<FuturePreset*>(db.FindById(id)); }
    FuturePreset* Key(const std::string& key) { return dynamic_cast<FuturePreset*>(db.FindByKey(key)); }

    TempDir dir;
    PresetDB db;
};

TEST(PresetDB, LineEndings)
{
    struct Case {
        const char* name;
        std::string body;
        int32_t count;
    } cases[] = {
        { "last line without LF", std::string(kHeader) + "1\t4\tTXF\n2\t4\tMXF", 1 },
        { "all lines end in LF", std::string(kHeader) + "1\t4\tTXF\n2\t4\tMXF\n", 2 },
        { "CR LF", "id\ttype\tCode\r\n1\t4\tTXF\r\n2\t4\tMXF\r\n", 2 },
        { "text begins with LF", "\nid\ttype\tCode\n1\t4\tTXF\n", 0 },
        { "header only", kHeader, 0 },
        { "empty file", "", 0 },
        { "byte-order mark", "\xEF\xBB\xBF" + std::string(kHeader) + "1\t4\tTXF\n", 1 },
    };
    for (const Case& c : cases) {
        Futures f;
        EXPECT_TRUE(f.Load(c.body)) << c.name;
        EXPECT_EQ(f.db.Count(), c.count) << c.name;
    }

    Futures f;
    ASSERT_TRUE(f.Load("id\ttype\tCode\tName\r\n1\t4\tTXF\tA\rB\r\n"));
    EXPECT_EQ(f.Id(1)->Name, "A\rB"); // only the CR before the LF is a line end
    EXPECT_FALSE(f.db.Load(f.dir / "missing.txt", true));
    EXPECT_EQ(f.db.Count(), 1); // a failed load keeps what the table held
}

TEST(PresetDB, Utf16LittleEndianFile)
{
    std::string utf8 = "id\ttype\tCode\tName\n7\t4\tTXF\t臺指\n";
    std::u16string units = u"\uFEFFid\ttype\tCode\tName\n7\t4\tTXF\t臺指\n";
    Futures f;
    ASSERT_TRUE(f.Load(std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2)));
    ASSERT_TRUE(f.Id(7));
    EXPECT_EQ(f.Id(7)->Name, "臺指");
}

TEST(PresetDB, HeaderColumnsAndShortLines)
{
    Futures f;
    // The empty header field adds no column: x goes to Name, y is ignored.
    ASSERT_TRUE(f.Load("id\ttype\t\tName\n5\t4\tx\ty\n"));
    EXPECT_EQ(f.db.ColumnCount(), 3);
    EXPECT_EQ(f.Id(5)->Name, "x");
    EXPECT_EQ(f.Id(5)->Code, "");

    Futures g;
    ASSERT_TRUE(g.Load(std::string(kHeader) + "1\t4\tTXF\t臺指\t2330\t台積電\n2\t4\tMXF\n"));
    EXPECT_EQ(g.Id(2)->Name, ""); // not inherited from the line before
    EXPECT_EQ(g.Id(2)->StockName, "");

    std::string longName(300, 'N');
    Futures h;
    ASSERT_TRUE(h.Load("id\ttype\t" + longName + "\tCode\n1\t4\tx\tTXF\n"));
    ASSERT_EQ(h.db.ColumnCount(), 3); // a name over 255 characters ends the header
    EXPECT_EQ(h.db.Columns()[2], longName.substr(0, 255));
}

TEST(PresetDB, QuoteRules)
{
    struct Case {
        std::string field;
        std::string text;
    } cases[] = {
        { "\"a\"\"b\"", "a\"b" },
        { "\"ab\"", "ab" },
        { "\"\"", "\"" }, // too short to be unquoted; the pair becomes one
        { "x\"\"y", "x\"y" },
        { "\"a\"", "a" },
        { "\"", "\"" },
        { "\"\"\"\"", "\"" }, // unquoted to one pair, then made single
        { "a\"b", "a\"b" },
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnquotePresetField(c.field), c.text) << c.field;
        Futures f;
        ASSERT_TRUE(f.Load("id\ttype\tCode\tName\n1\t4\tK\t" + c.field + "\n"));
        EXPECT_EQ(f.Id(1)->Name, c.text) << c.field;
        // The key column is indexed by the field's text, not as the file spells it.
        Futures keyed;
        ASSERT_TRUE(keyed.Load("id\ttype\tCode\n1\t4\t" + c.field + "\n"));
        if (!c.text.empty()) {
            EXPECT_EQ(keyed.Key(c.text), keyed.Id(1)) << c.field;
        }
    }
}

TEST(PresetDB, IdsTypesAndDuplicates)
{
    Futures f;
    ASSERT_TRUE(f.Load(std::string(kHeader) +
                       "1\t4\tTXF\tfirst\n"
                       "1\t4\tTXF\tsecond\n" // same id: replaces the first
                       "2\t4\tDUP\tolder\n"
                       "3\t4\tDUP\tnewer\n" // same key: both stay, the key finds the later
                       "4\t9\tBAD\tunregistered type\n"
                       "-1\t4\tNEG\tnegative id\n"
                       "\t4\tNOID\tmissing id\n"
                       "5\n"
                       "x7\t4\tZERO\tnot a number\n"));
    EXPECT_EQ(f.db.Count(), 4);
    EXPECT_EQ(f.Id(1)->Name, "second");
    EXPECT_EQ(f.Key("TXF"), f.Id(1));
    EXPECT_EQ(f.Key("DUP"), f.Id(3));
    ASSERT_TRUE(f.Id(2));
    EXPECT_FALSE(f.Key("BAD"));
    EXPECT_FALSE(f.Key("NEG"));
    EXPECT_FALSE(f.Key("NOID"));
    EXPECT_EQ(f.Key("ZERO"), f.Id(0));
    EXPECT_EQ(f.Id(0)->owner, &f.db);
}

TEST(PresetDB, AddAllocatesIdsAndIndexesKeys)
{
    Futures f;
    ASSERT_TRUE(f.Load(std::string(kHeader) + "1\t4\tA\n2\t4\tB\n5\t4\tE\n"));
    auto add = [&](const char* code, int32_t id = -1) {
        auto* r = new FuturePreset;
        r->Code = code;
        r->id = id;
        f.db.Add(r);
        return r->id;
    };
    EXPECT_EQ(add("C"), 3);
    EXPECT_EQ(add("D"), 4);
    EXPECT_EQ(add("F"), 6);
    EXPECT_EQ(add("W", 2), 7); // a taken id moves up to the next free one
    EXPECT_EQ(add("X", 20), 20);
    EXPECT_EQ(add("Y"), 21);
    EXPECT_EQ(add(""), 22); // unlike loading, an empty key is indexed too
    EXPECT_EQ(f.Key("C")->id, 3);
    EXPECT_EQ(f.Key("")->id, 22);

    // Moving a record between tables takes it out of the first.
    Futures other;
    other.Load(kHeader);
    FuturePreset* moved = f.Key("C");
    other.db.Add(moved);
    EXPECT_FALSE(f.Id(3));
    EXPECT_FALSE(f.Key("C"));
    EXPECT_EQ(other.Key("C"), moved);
    EXPECT_EQ(moved->owner, &other.db);

    EXPECT_FALSE(f.db.Remove(moved));
    ASSERT_TRUE(other.db.Remove(moved));
    EXPECT_EQ(moved->owner, nullptr);
    EXPECT_FALSE(other.Key("C"));
    moved->Release(); // the table's reference came back to us
}

TEST(PresetDB, WalksWithFiltersEndOnChanges)
{
    Futures f;
    ASSERT_TRUE(f.Load(std::string(kHeader) +
                       "1\t4\tTXF\t臺股期貨\t\t\n"
                       "2\t4\tCDF\t台積電期貨\t2330\t台積電\n"
                       "3\t4\tDHF\t鴻海期貨\t2317\t鴻海\n"
                       "4\t4\tCDX\tsecond\t2330\t台積電\n"));
    std::vector<int32_t> seen;
    for (BasePreset* r = f.db.First(FuturePreset::IsOfStock, "2330"); r; r = f.db.Next())
        seen.push_back(r->id);
    EXPECT_EQ(seen, (std::vector<int32_t> { 2, 4 }));
    EXPECT_EQ(f.db.First(FuturePreset::IsOfStock, "")->id, 1); // empty accepts an empty StockNo
    EXPECT_EQ(f.db.First(nullptr)->id, 1);

    ASSERT_TRUE(f.db.First(nullptr));
    auto* added = new FuturePreset;
    f.db.Add(added);
    EXPECT_FALSE(f.db.Next()); // an Add ends the walk

    // Removing the walk's current record leaves a walk that goes on safely.
    BasePreset* current = f.db.First(nullptr);
    ASSERT_TRUE(f.db.Remove(current));
    current->Release();
    BasePreset* next = f.db.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 2);
}

TEST(PresetDB, SaveAndLoadRoundTrip)
{
    Futures f;
    const std::string body = std::string(kHeader) +
                             "1\t4\tTXF\t臺股期貨\t\t\n"
                             "2\t4\tCDF\tquote \"in\" text\t2330\t台積電\n"
                             "9\t4\tEMP\t\t\t\n";
    ASSERT_TRUE(f.Load(body));
    std::string path = f.dir / "saved.txt";
    ASSERT_TRUE(f.db.Save(path, true, true));
    std::string saved = TempDir::Read(path);
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(saved.substr(3, 37), "id\ttype\tCode\tName\tStockNo\tStockName\r\n");
    EXPECT_NE(saved.find("\r\n2\t4\tCDF\tquote \"in\" text\t2330\t台積電\r\n9\t4\tEMP\t\t\t\r\n"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");

    Futures g;
    ASSERT_TRUE(g.db.Load(path, true));
    ASSERT_EQ(g.db.Count(), 3);
    for (int32_t id : { 1, 2, 9 }) {
        EXPECT_EQ(g.Id(id)->Code, f.Id(id)->Code);
        EXPECT_EQ(g.Id(id)->Name, f.Id(id)->Name);
        EXPECT_EQ(g.Id(id)->StockNo, f.Id(id)->StockNo);
        EXPECT_EQ(g.Id(id)->StockName, f.Id(id)->StockName);
    }

    // A save that cannot complete leaves the old file as it was.
    EXPECT_FALSE(f.db.Save(f.dir / "no/such/folder/x.txt", true, true));
    std::string bad = "\xFF\xFE"; // not UTF-8: without the mark nothing is written
    f.Id(1)->Name = bad;
    EXPECT_FALSE(f.db.Save(path, true, false));
    EXPECT_EQ(TempDir::Read(path), saved);
}

// A stored text holding a field or line separator is written with spaces in
// their place: read back, the file has the rows it was saved with and no
// other id's record changes.
TEST(PresetDB, SavedTextsCannotSplitAFieldOrALine)
{
    Futures f;
    ASSERT_TRUE(f.Load(std::string(kHeader) + "1\t4\tTXF\t臺股期貨\t\t\n2\t4\tCDF\t台積電期貨\t2330\t台積電\n"));
    f.Id(1)->Name = "x\r\n2\t4\tCDF\tHIJACKED";
    f.Id(1)->StockName = "a\tb\rc\nd";
    const std::string path = f.dir / "saved.txt";
    ASSERT_TRUE(f.db.Save(path, true, false));
    const std::string saved = TempDir::Read(path);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3);

    Futures g;
    ASSERT_TRUE(g.db.Load(path, true));
    ASSERT_EQ(g.db.Count(), 2);
    EXPECT_EQ(g.Id(1)->Name, "x  2 4 CDF HIJACKED");
    EXPECT_EQ(g.Id(1)->StockName, "a b c d");
    EXPECT_EQ(g.Id(2)->Name, "台積電期貨");
    EXPECT_EQ(g.Key("CDF"), g.Id(2));
    EXPECT_EQ(PresetTableText("\t\r\n台泥"), "   台泥");
}

TEST(TableKinds, TypeIdsNamesAndFiles)
{
    struct Case {
        RefPtr<BasePreset> prototype;
        int32_t typeId;
        const char* className;
        const char* file;
    } cases[] = {
        { MakeRef<StockPreset>(), 2, "StockPreset", StockPreset::FileName() },
        { MakeRef<BrokerPreset>(), 3, "BrokerPreset", BrokerPreset::FileName() },
        { MakeRef<FuturePreset>(), 4, "FuturePreset", FuturePreset::FileName() },
        { MakeRef<EtfPreset>(), 5, "EtfPreset", EtfPreset::FileName() },
        { MakeRef<EstimatePreset>(), 6, "EstimatePreset", EstimatePreset::FileName() },
        { MakeRef<ConvertibleBondPreset>(), 7, "ConvertibleBondPreset", ConvertibleBondPreset::FileName() },
        { MakeRef<StringPreset>(), 104, "StringPreset", StringPreset::FileName() },
    };
    const char* files[] = { "stock.txt", "broker.txt", "future.txt", "etf.txt", "estimate.txt", "convertible.txt", "string.txt" };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.prototype->TypeId(), c.typeId);
        EXPECT_STREQ(c.prototype->ClassName(), c.className);
        EXPECT_STREQ(c.file, files[i]);
        RefPtr<BasePreset> fresh = RefPtr<BasePreset>::Adopt(c.prototype->New());
        EXPECT_EQ(fresh->id, -1);
        EXPECT_EQ(fresh->RefCount(), 1);
        EXPECT_STREQ(fresh->ClassName(), c.className);
    }
    // Only the display texts write the base columns.
    DataNode node;
    StringPreset text;
    text.id = 12;
    text.Exchange(node, true);
    EXPECT_EQ(node.FindChild("id")->value, "12");
    EXPECT_EQ(node.FindChild("type")->value, "104");
    DataNode stockNode;
    StockPreset stock;
    stock.Exchange(stockNode, true);
    EXPECT_FALSE(stockNode.FindChild("id"));
    EXPECT_EQ(stockNode.children.size(), 27u);
}

TEST(TableKinds, ColumnRulesOfTheKinds)
{
    TempDir dir;
    PresetDB bonds;
    bonds.RegisterPrototype(new ConvertibleBondPreset);
    bonds.SetKeyColumn(2);
    ASSERT_TRUE(bonds.Load(dir.Write("cb.txt", "id\ttype\tcbId\tissuType\tissuBroker\tendMonthBalance\tamount\n"
                                               "1\t7\t23301\tA\tB\t1234567.5\tx\n"),
                           true));
    auto* bond = dynamic_cast<ConvertibleBondPreset*>(bonds.FindByKey("23301"));
    ASSERT_TRUE(bond);
    EXPECT_EQ(bond->issueType, "A");
    EXPECT_EQ(bond->issueBroker, "B");
    EXPECT_DOUBLE_EQ(bond->endMonthBalance, 1234567.5);
    EXPECT_EQ(bond->amount, 0); // not a number
    EXPECT_TRUE(ConvertibleBondPreset::IsOfStock(bond, "") == false);

    // Saved under the new spellings, which the reader does not take back.
    DataNode node;
    bond->Exchange(node, true);
    EXPECT_TRUE(node.FindChild("issueType"));
    EXPECT_FALSE(node.FindChild("issuType"));
    EXPECT_EQ(node.FindChild("endMonthBalance")->value, "1.23457e+06");
    RefPtr<ConvertibleBondPreset> fresh = MakeRef<ConvertibleBondPreset>();
    fresh->Exchange(node, false);
    EXPECT_EQ(fresh->issueType, "");
    EXPECT_EQ(fresh->issueBroker, "");

    PresetDB brokers;
    brokers.RegisterPrototype(new BrokerPreset);
    ASSERT_TRUE(brokers.Load(dir.Write("b.txt", "id\ttype\tCodeNo\tType1\tType6\n1\t3\t9800\t0\t2\n"), true));
    BasePreset* broker = brokers.FindById(1);
    EXPECT_TRUE(BrokerPreset::HasType(broker, 5));
    EXPECT_FALSE(BrokerPreset::HasType(broker, 0));
    EXPECT_FALSE(BrokerPreset::HasType(broker, 6));
    EXPECT_FALSE(BrokerPreset::HasType(broker, -1));

    PresetDB stocks;
    stocks.RegisterPrototype(new StockPreset);
    ASSERT_TRUE(stocks.Load(dir.Write("s.txt", "id\ttype\tStockNo\tPER\n1\t2\t2330\t18.5\n1\t4\t2317\t9\n"), true));
    auto* stock = dynamic_cast<StockPreset*>(stocks.FindById(1));
    ASSERT_TRUE(stock); // the futures-type line is not loaded into the stock table
    EXPECT_EQ(stock->StockNo, "2330");
    EXPECT_FLOAT_EQ(stock->PER, 18.5f);
    EXPECT_EQ(stock->EPS, 0.0f); // the file has no EPS column
    EXPECT_FALSE(StockPreset::IsClassification(stock, ""));
}

} // namespace
