#pragma once

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reply fixtures shared by the record tests: a reply text read the way the
// request road reads it, and a bare row of cells.

// The tree of `json`; a text the parser refuses fails the calling test.
inline DataNode Parsed(const std::string& json)
{
    DataNode node;
    JsonParser parser(node);
    EXPECT_TRUE(parser.Parse(json)) << json;
    return node;
}

// A row whose children hold `cells` in order, as a "Data" array row reads.
inline DataNode CellRow(const std::vector<std::string>& cells)
{
    DataNode row;
    for (const std::string& cell : cells) {
        row.children.emplace_back();
        row.children.back().value = cell;
    }
    return row;
}
