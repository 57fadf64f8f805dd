/*
 * Puts the list's rows in order by sorting m_rows in place, either by the chosen column and press
 * count or by alert time. A column's order is built in layers: a key usually turns a row into a
 * number, Descending or Ascending compares two keys, and RuleA or RuleB wraps the result to decide
 * where rows without volume go. Every layer has to stay a strict ordering, since std::sort has
 * undefined behaviour without one.
 */
#include "screens/stocklist/ViewStockUI.h"

#include "globalfunc/ChartScale.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using Row = std::unique_ptr<MyStockInfo>;
using Before = std::function<bool(const MyStockInfo&, const MyStockInfo&)>;

// A figure that is not a number sorts as the smallest, so the order stays a
// strict one whatever a quote carried.
float Ordered(float value) { return std::isnan(value) ? -std::numeric_limits<float>::infinity() : value; }

// Sort keys. The percentage change is compared at two decimals.
float ChangeKey(const MyStockInfo& r) { return Ordered(RoundToDecimals(2, r.changePercent)); }
// An emerging row's volume is scaled down before comparing: 5000 counts as 5 and sorts below
// another row's plain 6.
float VolumeKey(const MyStockInfo& r) { return r.emerging ? float(r.volume) / 1000.0f : float(r.volume); }

bool HasVolume(const MyStockInfo& r) { return r.volume > 0; }

// Rule A: rows with volume before rows without; the key decides within each.
Before RuleA(Before key)
{
    return [key](const MyStockInfo& a, const MyStockInfo& b) {
        if (HasVolume(a) != HasVolume(b))
            return HasVolume(a);
        return key(a, b);
    };
}

// Rule B: when either row has no volume the larger volume comes first.
Before RuleB(Before key)
{
    return [key](const MyStockInfo& a, const MyStockInfo& b) {
        // Two rows at zero volume compare as equal here and the key is not consulted, whereas
        // RuleA still orders such rows by key.
        if (!HasVolume(a) || !HasVolume(b))
            return a.volume > b.volume;
        return key(a, b);
    };
}

template<typename Key>
Before Descending(Key key)
{
    return [key](const MyStockInfo& a, const MyStockInfo& b) { return key(a) > key(b); };
}
template<typename Key>
Before Ascending(Key key)
{
    return [key](const MyStockInfo& a, const MyStockInfo& b) { return key(a) < key(b); };
}

Before ColumnOrder(int32_t column, bool first)
{
    auto pick = [first](auto key) { return first ? Descending(key) : Ascending(key); };
    switch (column) {
    case 0: return RuleA(pick(ChangeKey));
    case 1: return RuleB(pick(VolumeKey));
    case 2: return RuleA(pick([](const MyStockInfo& r) { return Ordered(r.flowDiff); }));
    case 3:
        return RuleA([first](const MyStockInfo& a, const MyStockInfo& b) {
            // Both tests turn round together: on the first press rows with futures lead and codes
            // ascend, otherwise rows without futures lead and codes descend.
            if (a.hasFutures != b.hasFutures)
                return first ? a.hasFutures : b.hasFutures;
            return first ? a.code < b.code : a.code > b.code;
        });
    case 4: return RuleB(pick([](const MyStockInfo& r) { return Ordered(r.epsValue); }));
    case 5: return RuleB(pick([](const MyStockInfo& r) { return Ordered(r.perValue); }));
    case 6: return RuleB(pick([](const MyStockInfo& r) { return r.star; }));
    case 7: return RuleB(pick([](const MyStockInfo& r) { return Ordered(r.attackValue); }));
    // Reached by -1, which SortRows passes when no column is pressed. It ignores `first`, so the
    // order number always ascends.
    default: return RuleA(Ascending([](const MyStockInfo& r) { return r.orderNumber; }));
    }
}

void SortBy(std::vector<Row>& rows, const Before& before)
{
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return before(*a, *b); });
}

} // namespace

void ViewStockUI::SortRows()
{
    MarkRedraw();
    if (m_sortPressCount == 0)
        SortBy(m_rows, ColumnOrder(-1, true));
    else
        SortBy(m_rows, ColumnOrder(m_sortColumn, m_sortPressCount == 1));
    LayoutRows();
}

void ViewStockUI::SortRowsByAlert()
{
    MarkRedraw();
    SortBy(m_rows, [](const MyStockInfo& a, const MyStockInfo& b) {
        if (!HasVolume(a) || !HasVolume(b))
            return a.volume > b.volume;
        // Date and time are joined and compared as text, larger first. A row with no alert gives
        // an empty string and falls behind the alerted rows that have volume.
        const std::string ta = a.alertDate + a.alertTime;
        const std::string tb = b.alertDate + b.alertTime;
        if (ta != tb)
            return ta > tb;
        return a.code < b.code;
    });
}
