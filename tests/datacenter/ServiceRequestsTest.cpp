/*
 * Checks the parts of a request that need no network: the strategy filter, the query text for the
 * multiples, and the helpers that read and write symbol lists. The center is built on two null
 * pointers and only its multiples are set before each call. The query also depends on a text in
 * the shared string table, so that test adds the text and takes it out again.
 */
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "datacenter/services/ServiceRequest.h"

#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceRequests, MultipleFilterKeepsTheStrategiesAboveTheirThresholds)
{
    // The filter acts only when both multiples are above zero; otherwise even an attack of 0
    // passes. With 2 and 1.5, strategy 902 passes at exactly 1.5, so it is measured against the
    // lower one and equality is enough. The id 9010 shows that a matching prefix does not count.
    struct Case {
        float up, down;
        const char* id;
        float attack;
        bool passes;
    } const cases[] = {
        { 2, 1.5f, "901", 2.5f, true },  { 2, 1.5f, "901", 1.0f, false }, { 2, 1.5f, "902", 1.5f, true },
        { 2, 1.5f, "905", 9, false },    { 0, 1.5f, "905", 0, true },      { -1, 5, "902", 0, true },
        { 3, 0, "905", 0, true },        { 3, 0, "901", 1, true },         { 3, 2, "9010", 9, false },
    };
    GameCenter center(nullptr, nullptr);
    for (const Case& c : cases) {
        center.upMultiple = c.up;
        center.downMultiple = c.down;
        GameCenter::StrategyHistory record;
        record.id = c.id;
        record.attack_m = c.attack;
        EXPECT_EQ(center.PassesMultipleFilter(record), c.passes) << c.up << " " << c.down << " " << c.id;
    }
}

TEST(ServiceRequests, MultiplesQueryUsesTextNineAndTheDefault)
{
    auto* preset = new StringPreset;
    preset->id = 9;
    preset->Text = preset->TextTC = preset->TextSC = "%.2f";
    StringPreset::Table().Add(preset);
    GameCenter center(nullptr, nullptr);
    center.downMultiple = 1.5f;
    center.upMultiple = 0;
    const bool today = true;
    EXPECT_EQ(center.MultiplesQuery(true, &today), "down_m=1.50&today=Y&up_m=0.10");
    center.upMultiple = 2;
    // A false first argument replaces both multiples by the default 0.10, although 1.5 and 2 are
    // set, and a null pointer leaves the today member out.
    EXPECT_EQ(center.MultiplesQuery(false, nullptr), "down_m=0.10&up_m=0.10");
    EXPECT_EQ(center.MultiplesQuery(true, nullptr), "down_m=1.50&up_m=2.00");
    StringPreset::Table().Remove(preset);
    preset->Release();
}

TEST(ServiceRequests, SymbolListsAreReadAndWrittenAsJson)
{
    using namespace service_request;
    std::vector<std::string> symbols;
    EXPECT_TRUE(ParseSymbolList("\"2330\",\"2317\", 2454", symbols));
    EXPECT_EQ(symbols, (std::vector<std::string> { "2330", "2317", "2454" }));
    EXPECT_EQ(SymbolsBody(symbols), "{\"symbols\":[\"2330\",\"2317\",\"2454\"]}");
    EXPECT_EQ(SymbolsBody({ "a\"b", "c\\" }), "{\"symbols\":[\"a\\\"b\",\"c\\\\\"]}");
    // Each of these would break out of the array that the list is placed in, or is no bare list at
    // all. The vector must then keep its old content, so a caller never sees half a list.
    for (const char* bad : { "\"2330\"]", "\"2330\"],\"x\":[\"1\"", "{\"a\":1}", "[\"1\"]", "null" }) {
        symbols = { "kept" };
        EXPECT_FALSE(ParseSymbolList(bad, symbols)) << bad;
        EXPECT_EQ(symbols, (std::vector<std::string> { "kept" })) << bad;
    }
    EXPECT_EQ(Segment("2330/../x y"), "2330%2F..%2Fx%20y");
}

} // namespace
