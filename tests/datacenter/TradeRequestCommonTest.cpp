/*
 * Checks the JSON request bodies built from symbol lists and from name/value pairs: exact text,
 * member order and escaping of quotes and backslashes.
 */
#include "datacenter/marketdata/TradeRequestCommon.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <gtest/gtest.h>

namespace {

TEST(SymbolListBody, WrittenFromValuesForAnyCount)
{
    EXPECT_EQ(trades::SymbolListBody({}), R"({"symbols":[]})");
    EXPECT_EQ(trades::SymbolListBody({ "2330" }), R"({"symbols":["2330"]})");
    EXPECT_EQ(trades::SymbolListBody({ "2330", "0050" }, "codes"), R"({"codes":["2330","0050"]})");

    // A symbol holding JSON stays one value of the array.
    const std::string body = trades::SymbolListBody({ "1\"],\"x\":[\"2", "a\\b" });
    // Reading the body back proves the escaping. The parser makes each array element a child of
    // the root named after the array, so two symbols must give exactly two children.
    DataNode root;
    JsonParser parser(root);
    ASSERT_TRUE(parser.Parse(body)) << body;
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "symbols");
    EXPECT_EQ(root.children[0].value, "1\"],\"x\":[\"2");
    EXPECT_EQ(root.children[1].value, "a\\b");
}

TEST(SymbolListBody, ObjectMembersKeepTheirOrder)
{
    EXPECT_EQ(trades::ObjectBody({ { "dateFrom", "20240501" }, { "dateTo", "20240506" }, { "symbol", "2\"3" } }),
              R"({"dateFrom":"20240501","dateTo":"20240506","symbol":"2\"3"})");
}

} // namespace
