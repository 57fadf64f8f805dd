#pragma once

#include "globalfunc/TaiwanTime.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string>

// The program's clock stopped at a moment the test sets, for the object's
// lifetime; the earlier clock comes back after it. Each clock starts at the
// moment it is given, so no test reads a moment another one left behind.
class FixedClock {
public:
    explicit FixedClock(time_t at) : m_scope(Read) { Set(at); }
    void Set(time_t at) { Moment().store(at); }

private:
    static std::atomic<time_t>& Moment()
    {
        static std::atomic<time_t> moment { 0 };
        return moment;
    }
    static time_t Read() { return Moment().load(); }

    ClockSourceScope m_scope;
};

// The day key "YYYYMMDD" of the weekday `back` weekdays before the date
// (year, month, day); 0 gives the date itself.
inline std::string WeekdayKeyBefore(int year, int month, int day, int back)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    time_t at = timegm(&t);
    while (back > 0) {
        at -= 86400;
        struct tm d {};
        gmtime_r(&at, &d);
        if (d.tm_wday != 0 && d.tm_wday != 6)
            --back;
    }
    struct tm d {};
    gmtime_r(&at, &d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
    return text;
}
