/*
 * Holds the page's calculations apart from its controls: it groups holdings into coloured pie
 * sectors, orders companies, maps a point to a header or row, and compares two code lists.
 * Everything works on its arguments alone, with no state kept between calls. BuildComposition
 * refills both lists from scratch, so a company order set by SortCompanies has to be applied again
 * afterwards.
 */
#include "screens/industry/EtfRules.h"

#include <algorithm>
#include <cmath>

namespace etf {

namespace {

constexpr float kFullCircle = 360.0f;

// Any column other than value or weight reads the change; SortCompanies rejects columns out of
// range before it gets here.
float SortKey(const EtfCompany& c, int32_t column)
{
    switch (column) {
    case SortValue: return c.value;
    case SortWeight: return c.weight;
    default: return c.change;
    }
}

bool Holds(const std::vector<std::string>& codes, const std::string& code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

ColorRGBA IndustryColour(const std::vector<ColorRGBA>& palette, int32_t ordinal)
{
    if (palette.empty())
        return ColorRGBA { 1, 1, 1, 1 };
    // Multiplying in 64 bits avoids overflow for large ordinals. A negative remainder is folded
    // back into range: with 10 colours, -3 becomes 7.
    const int64_t entry = (int64_t(ordinal) * kPaletteStep) % int64_t(palette.size());
    return palette[size_t(entry < 0 ? entry + int64_t(palette.size()) : entry)];
}

void BuildComposition(const std::vector<EtfHolding>& holdings, const std::vector<ColorRGBA>& palette,
                      std::vector<EtfIndustry>& industries, std::vector<EtfCompany>& companies)
{
    industries.clear();
    companies.clear();
    double total = 0;
    for (const EtfHolding& h : holdings) {
        companies.push_back({ h.code, h.name, h.value, h.weight, h.change });
        auto found = std::find_if(industries.begin(), industries.end(),
                                  [&h](const EtfIndustry& i) { return i.name == h.industry; });
        if (found != industries.end()) {
            // Weights of 30 and 20 for A and B, 30 more for A and 20 without an industry total
            // 100. A gets a share of 0.6 and the sector 0 to 216 degrees, B gets 0.2 and 216 to
            // 288, and the last 72 degrees stay open.
            found->sum += h.weight;
        } else if (!h.industry.empty()) {
            EtfIndustry industry;
            industry.name = h.industry;
            industry.sum = h.weight;
            // The ordinal is the order of first appearance, fixed before sorting, so the colour
            // does not depend on the share.
            industry.ordinal = int32_t(industries.size());
            industries.push_back(std::move(industry));
        }
        total += h.weight;
    }
    const bool shared = total > 0 && std::isfinite(total);
    for (EtfIndustry& i : industries) {
        const double share = shared ? double(i.sum) / total : 0;
        // A share that is not a number would break the ordering std::sort relies on, so it becomes
        // zero.
        i.share = std::isfinite(share) ? float(share) : 0.0f;
    }
    std::sort(industries.begin(), industries.end(),
              [](const EtfIndustry& a, const EtfIndustry& b) { return a.share > b.share; });
    float start = 0;
    for (EtfIndustry& i : industries) {
        i.colour = IndustryColour(palette, i.ordinal);
        if (!shared)
            continue;
        const float end = start + i.share * kFullCircle;
        BuildSectorPolygon(i.sector, start, end);
        start = end;
    }
}

void SortCompanies(std::vector<EtfCompany>& companies, int32_t column, int32_t direction)
{
    if (column < SortValue || column > SortChange || (direction != Descending && direction != Ascending))
        return;
    // Strict comparisons are required by std::sort. Companies with equal keys may end up in any
    // order.
    std::sort(companies.begin(), companies.end(), [column, direction](const EtfCompany& a, const EtfCompany& b) {
        return direction == Descending ? SortKey(a, column) > SortKey(b, column)
                                       : SortKey(a, column) < SortKey(b, column);
    });
}

// Updates only the sort state; the list is reordered by SortCompanies. A second press on a column
// reverses it, and a new column starts descending.
void PressSortColumn(int32_t column, int32_t& sortColumn, int32_t& sortDirection)
{
    if (column == sortColumn) {
        sortDirection = sortDirection == Descending ? Ascending : Descending;
        return;
    }
    sortColumn = column;
    sortDirection = Descending;
}

int32_t CompositionLayout::CompanyHeaderTop() const
{
    // Without an industry the company header follows the pie area directly.
    if (industries == 0)
        return pie;
    // With a pie of 200, a header of 30 and 4 rows of 25, the company header starts at 330.
    return pie + industryHeader + int32_t(industries) * row;
}

int32_t CompositionLayout::ContentHeight() const
{
    return CompanyHeaderTop() + companyHeader + int32_t(companies) * row;
}

int32_t CompositionLayout::ScrollMax(int32_t panelHeight) const { return std::max(0, ContentHeight() - panelHeight); }

CompositionHit HitComposition(const CompositionLayout& layout, const std::vector<int32_t>& widths, int32_t scroll,
                              int32_t x, int32_t y)
{
    CompositionHit hit;
    if (layout.companies == 0)
        return hit;
    const int32_t d = layout.CompanyHeaderTop() - scroll, e = d + layout.companyHeader;
    if (y >= d && y <= e) {
        // The first column is skipped, so widths 100, 80, 60 and x = 190 give header index 1.
        // Points exactly on a column border hit nothing.
        int32_t left = widths.empty() ? 0 : widths[0];
        for (size_t k = 1; k < widths.size(); ++k) {
            if (x > left && x < left + widths[k]) {
                hit.kind = CompositionHit::Header;
                hit.index = int32_t(k) - 1;
                return hit;
            }
            left += widths[k];
        }
        return hit;
    }
    if (y > e && layout.row > 0) {
        // The row height was checked above, so this cannot divide by zero. With the rows starting
        // at 230 and 25 high, y = 260 is row 1.
        const int32_t row = (y - e) / layout.row;
        if (row < int32_t(layout.companies)) {
            hit.kind = CompositionHit::Company;
            hit.index = row;
        }
    }
    return hit;
}

// Newcomers come first, then those that left, each in its list's order: A, B against B, C gives C
// as joined, then A as left.
std::vector<std::pair<std::string, bool>> ChangedCodes(const std::vector<std::string>& first,
                                                       const std::vector<std::string>& second)
{
    std::vector<std::pair<std::string, bool>> changed;
    for (const std::string& code : second)
        if (!Holds(first, code))
            changed.emplace_back(code, true);
    for (const std::string& code : first)
        if (!Holds(second, code))
            changed.emplace_back(code, false);
    return changed;
}

std::string CodeOfChangeRow(const std::string& text)
{
    const size_t blank = text.find(' ');
    // Takes what follows the first blank, so "Alpha 1234" gives "1234"; text without a blank is
    // returned whole.
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

} // namespace etf
