#pragma once

#include "globalfunc/Geometry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The ETF page's composition, changes and fund rules, apart from any control
// so that they can be tried on their own. Main thread.

// One industry of an ETF's holdings.
struct EtfIndustry {
    std::string name;
    float sum { 0 };   // the weights of its holdings
    float share { 0 }; // sum / total weight; 0 when the total is 0 or below
    int32_t ordinal { 0 }; // industries met before it in the reply
    ColorRGBA colour {};
    std::vector<float> sector; // (x, y) pairs in the unit square
};

// One held company.
struct EtfCompany {
    std::string code;
    std::string name;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

// One holding as the reply gives it.
struct EtfHolding {
    std::string code;
    std::string name;
    std::string industry;
    float value { 0 };
    float weight { 0 };
    float change { 0 };
};

namespace etf {

constexpr int32_t kPaletteStep = 19;
constexpr int32_t kGridColumns = 3;
// Labels of a stock that joined (only in the second snapshot) or left.
constexpr int32_t kJoinedText = 8227;
constexpr int32_t kLeftText = 8226;

enum SortColumn : int32_t { SortValue = 0, SortWeight = 1, SortChange = 2 };
enum SortDirection : int32_t { Descending = 0, Ascending = 1 };

// Palette entry (ordinal x 19) mod the palette's size; opaque white without
// a palette.
ColorRGBA IndustryColour(const std::vector<ColorRGBA>& palette, int32_t ordinal);

// Companies in reply order and industries largest share first, each with
// its colour and sector. A holding without an industry counts in the total
// and the companies only; with a total of 0 or below (or not finite) every
// share is 0 and no sector is built.
void BuildComposition(const std::vector<EtfHolding>& holdings, const std::vector<ColorRGBA>& palette,
                      std::vector<EtfIndustry>& industries, std::vector<EtfCompany>& companies);

// Sorts by the column and direction; any other state leaves the order.
void SortCompanies(std::vector<EtfCompany>& companies, int32_t column, int32_t direction);

// The sort state after a press on column `column` of the company header.
void PressSortColumn(int32_t column, int32_t& sortColumn, int32_t& sortDirection);

// The vertical layout of the composition panel: pie area, industry header
// and rows (only when there is an industry), company header and rows. The
// painter, the press handler and the scroll range all read it, so they agree.
struct CompositionLayout {
    int32_t pie { 0 };            // "CircleBasePanel" height
    int32_t industryHeader { 0 }; // "EtfIndustryListBox" height
    int32_t companyHeader { 0 };  // "EtfCompanyListBox" height
    int32_t row { 0 };            // "EtfLabel" height
    size_t industries { 0 };
    size_t companies { 0 };

    // Tops relative to the unscrolled panel top.
    int32_t IndustryHeaderTop() const { return pie; }
    int32_t CompanyHeaderTop() const;
    int32_t CompanyRowTop(size_t i) const { return CompanyHeaderTop() + companyHeader + int32_t(i) * row; }
    int32_t ContentHeight() const;
    int32_t ScrollMax(int32_t panelHeight) const;
};

// What a press on the composition panel hits.
struct CompositionHit {
    enum Kind : int32_t { None = 0, Header = 1, Company = 2 } kind { None };
    int32_t index { -1 }; // the sort column, or the company
};

// (x, y) relative to the panel, `scroll` its scroll position; `widths` the
// company header's column widths (name first).
CompositionHit HitComposition(const CompositionLayout& layout, const std::vector<int32_t>& widths, int32_t scroll,
                              int32_t x, int32_t y);

// The stocks held in only one of two snapshots: only in the second (true)
// in its order, then only in the first (false) in its order.
std::vector<std::pair<std::string, bool>> ChangedCodes(const std::vector<std::string>& first,
                                                       const std::vector<std::string>& second);

// The code of a change row's first cell: the text after its first blank, or
// the whole text when it has none.
std::string CodeOfChangeRow(const std::string& text);

} // namespace etf
