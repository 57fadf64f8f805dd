#pragma once

#include <cstdint>
#include <string>

// The date axis label of a day-based bar dated `year`/`month` from its
// "YYYYMMDD" date: the month's digits on the first bar of a month, the
// year's where the year changed from a `lastYear` above 0 (on the first bar
// of a month only, unless `yearAnywhere`); empty otherwise. `lastYear` and
// `lastMonth` carry the series on to this bar.
std::string DayAxisLabel(const std::string& date, int32_t year, int32_t month, int32_t& lastYear,
                         int32_t& lastMonth, bool yearAnywhere = false);
