/*
 * Labels bars in series order, comparing each date with the year and month the caller carries over
 * from the bar before.
 */
#include "screens/common/ChipsDateAxis.h"

std::string DayAxisLabel(const std::string& date, int32_t year, int32_t month, int32_t& lastYear,
                         int32_t& lastMonth, bool yearAnywhere)
{
    std::string label;
    const bool newMonth = month != lastMonth;
    if (newMonth)
        label = date.substr(4, 2);
    // The year replaces the month: going from 20231229 to 20240102 gives "2024", not "01".
    if ((newMonth || yearAnywhere) && lastYear > 0 && lastYear != year)
        label = date.substr(0, 4);
    lastYear = year;
    lastMonth = month;
    return label;
}
