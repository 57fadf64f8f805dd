#pragma once

// A page's stock list as one frame draws it: the names of the rows a member
// sees, top to bottom, in the order they are drawn, and each row's change in
// the red of a rise or the green of a fall (white only on a limit, where the
// change sits on the limit's box).
#include "support/DrawnTexts.h"

#include "screens/stocklist/ViewStockUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

// The codes of the rows the list shows on screen, top to bottom by where
// they lie (the list paints its rows in its own order, wherever they are).
inline std::vector<std::string> OnScreenCodes(const ViewStockUI& list)
{
    std::vector<ViewStockUI::VisibleRow> rows = list.VisibleRows();
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    std::vector<std::string> codes;
    for (const ViewStockUI::VisibleRow& row : rows)
        codes.push_back(row.code);
    return codes;
}

inline const MyStockInfo* ListRow(const ViewStockUI& list, const std::string& code)
{
    for (const auto& row : list.Rows())
        if (row->code == code)
            return row.get();
    return nullptr;
}

// Where a row lies in the drawing: from its name up to the next row's name.
struct DrawnListRow {
    std::string code;
    size_t begin { 0 };
    size_t end { 0 };
};

// Whether a drawn text shows a rise (a leading plus before a number that is
// not zero, or the up arrow) or a fall (a leading minus before one, or the
// down arrow). "+0.00%" is flat.
inline bool SignedNonZero(const std::string& text, char sign)
{
    return text.size() > 1 && text[0] == sign && isdigit(static_cast<unsigned char>(text[1])) &&
           std::strtod(text.c_str() + 1, nullptr) != 0;
}
inline bool ShowsRise(const std::string& text)
{
    return text.find("\u25B2") != std::string::npos || SignedNonZero(text, '+');
}
inline bool ShowsFall(const std::string& text)
{
    return text.find("\u25BC") != std::string::npos || SignedNonZero(text, '-');
}

// The on-screen rows' names, each with its code after it, are drawn in the
// order of the rows, and every text of a row that shows a rise is red, a
// fall green (a row at its limit draws its figures on the limit's box and is
// left out). Returns the rows in the order their names were drawn.
inline std::vector<DrawnListRow> ExpectListDrawn(const std::vector<DrawnText>& drawn, const ViewStockUI& list)
{
    std::vector<DrawnListRow> rows;
    std::vector<const MyStockInfo*> infos;
    size_t at = 0;
    for (const std::string& code : OnScreenCodes(list)) {
        const MyStockInfo* row = ListRow(list, code);
        if (!row)
            continue;
        const size_t name = DrawnAt(drawn, row->name, at);
        EXPECT_NE(name, std::string::npos) << code << " " << row->name << " is not drawn after the row before";
        if (name == std::string::npos)
            continue;
        // The code under the name, as the row's next text.
        EXPECT_TRUE(name + 1 < drawn.size() && drawn[name + 1].text == code)
            << code << " is not drawn right after " << row->name;
        if (!rows.empty())
            rows.back().end = name;
        rows.push_back({ code, name, drawn.size() });
        infos.push_back(row);
        at = name + 1;
    }
    EXPECT_FALSE(rows.empty()) << "no row of the list is drawn";
    for (size_t r = 0; r < rows.size(); ++r) {
        if (infos[r]->spreadType == "1" || infos[r]->spreadType == "5")
            continue;
        for (size_t i = rows[r].begin; i < rows[r].end; ++i) {
            const std::string& text = drawn[i].text;
            const uint32_t colour = drawn[i].colour;
            if (ShowsRise(text)) {
                EXPECT_TRUE(IsRisingRed(colour)) << rows[r].code << " " << text << " drawn in " << std::hex << colour;
            } else if (ShowsFall(text)) {
                EXPECT_TRUE(IsFallingGreen(colour)) << rows[r].code << " " << text << " drawn in " << std::hex << colour;
            }
        }
    }
    return rows;
}

// The codes of drawn rows, in their order.
inline std::vector<std::string> CodesOf(const std::vector<DrawnListRow>& rows)
{
    std::vector<std::string> codes;
    for (const DrawnListRow& row : rows)
        codes.push_back(row.code);
    return codes;
}

// Whether `text` is drawn within the row.
inline bool DrawnInRow(const std::vector<DrawnText>& drawn, const DrawnListRow& row, const std::string& text)
{
    for (size_t i = row.begin; i < row.end && i < drawn.size(); ++i)
        if (drawn[i].text == text)
            return true;
    return false;
}
