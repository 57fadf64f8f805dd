#pragma once

#include <string>

// The pieces of the legend line that the daily candle pages (margin, day
// trade, institutional investors) write above their chart for one bar.
namespace candle_legend {

// The day and the bar's open, high, low and close (display text 121), the
// prices in the rise, fall or flat text of the bar's body (111, 112, 110).
std::string PricePiece(const std::string& day, float open, float high, float low, float close);

// The bar's 5-, 20- and 60-day averages (display text 7201): each its
// colour's name, its period, its arrow against the bar before (1 up, 2
// down, 3 level; level without a figure before) and its value. Averages of
// 0 or less are left out. A blank goes before each with `leadingBlank`,
// else only between them.
std::string AveragesPiece(const float now[3], const float before[3], bool leadingBlank);

} // namespace candle_legend
