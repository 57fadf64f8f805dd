#pragma once

// Whether each cell of a list row stands in its own heading's column, not
// merely after the cell before: its text starts within the column the
// heading's title spans.
#include "support/DrawnTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// One heading's column on the surface: from `left` up to `right`.
struct HeadingColumn {
    std::string heading;
    int32_t left { 0 };
    int32_t right { 0 };
};

// The heading each of `cells` belongs to, as RowReads reads them from a
// row's first cell, under heading `first`: a cell of its own takes the next
// heading, a further line (kNextLine) stays under its cell's.
inline std::vector<int> CellColumns(const std::vector<CellWant>& cells, int first)
{
    std::vector<int> columns;
    int column = first - 1;
    for (const CellWant& cell : cells) {
        if (cell.place == CellWant::kNextCell || columns.empty())
            ++column;
        columns.push_back(column);
    }
    return columns;
}

// The texts drawn from `at` on, the k-th in column columns[k] of `columns`
// (a negative one is not checked).
inline ::testing::AssertionResult CellsInColumns(const std::vector<DrawnText>& drawn, size_t at,
                                                 const std::vector<int>& cellColumns,
                                                 const std::vector<HeadingColumn>& columns)
{
    std::ostringstream faults;
    for (size_t k = 0; k < cellColumns.size(); ++k) {
        const int column = cellColumns[k];
        if (column < 0)
            continue;
        if (at + k >= drawn.size() || size_t(column) >= columns.size()) {
            faults << "cell " << k << " has no column " << column << "; ";
            continue;
        }
        const DrawnText& cell = drawn[at + k];
        const HeadingColumn& c = columns[size_t(column)];
        if (cell.x < c.left || cell.x >= c.right)
            faults << "\"" << cell.text << "\" starts at x " << cell.x << ", outside " << c.heading << "'s column "
                   << c.left << " to " << c.right << "; ";
    }
    if (faults.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}
