#include "screens/plenchart/PlenChartLoaders.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/frame/MainFrameUI.h"

#include <cstdio>
#include <vector>

namespace plenchart {

namespace {

// "YYYY/MM/DD" of a compact "YYYYMMDD..." text; empty when it is shorter.
std::string PlenSlashedDate(const std::string& compact)
{
    if (compact.size() < 8)
        return std::string();
    return compact.substr(0, 4) + "/" + compact.substr(4, 2) + "/" + compact.substr(6, 2);
}

// The list index of a period in minutes; -1 for one the data center lacks.
int32_t PlenPeriodIndex(int32_t period)
{
    for (size_t k = 0; k < GameCenter::kMinutePeriodCount; ++k)
        if (GameCenter::kMinutePeriods[k] == period)
            return int32_t(k);
    return -1;
}

} // namespace

bool PreviousDayCdp(GameCenter& center, const std::string& symbol, const std::string& matchTime,
                    std::array<float, kCdpLevels>& levels)
{
    levels.fill(0);
    if (matchTime.size() < 10 || symbol.empty())
        return false;
    const std::string today = matchTime.substr(0, 10);
    float high = 0, low = 0, close = 0;
    {
        RecordList<GameCenter::CandleChartData>& list = center.dailyKLine;
        RefMutexLock lock(list.mutex());
        if (list.Key() != symbol)
            return false;
        const auto& records = list.Records();
        if (records.empty())
            return false;
        size_t pick = records.size() - 1;
        if (PlenSlashedDate(records[pick]->date) == today) {
            // One bar, dated today: no day before it.
            if (pick == 0)
                return false;
            --pick;
        }
        high = records[pick]->high;
        low = records[pick]->low;
        close = records[pick]->close;
    }
    levels = CdpLevels(high, low, close);
    return true;
}

bool EmaLine(GameCenter& center, int32_t period, const std::string& symbol, const std::string& matchTime,
             std::deque<EmaPoint>& line)
{
    GameCenter* main = MainFrameUI::DataCenter();
    if (main && main->isTradingDay && (IsOpeningAuction() || IsPreOpenPeriod()))
        return false;
    const int32_t index = PlenPeriodIndex(period);
    if (index < 0 || matchTime.size() < 10)
        return false;
    const std::string today = matchTime.substr(0, 10);
    std::vector<float> closes;
    std::vector<std::string> times;
    {
        RecordList<GameCenter::MinK>& list = center.minuteBars[index];
        RefMutexLock lock(list.mutex());
        if (list.Key() != symbol)
            return false;
        for (const GameCenter::MinK* record : list.Records()) {
            closes.push_back(record->close);
            times.push_back(record->date);
        }
    }
    line.clear();
    float previous = 0;
    bool started = false;
    for (size_t i = 0; i < closes.size(); ++i) {
        const float value = Ema23At(closes, i, previous);
        int hour = 0, minute = 0;
        // "YYYYMMDDhhmm": today's bars give points.
        if (times[i].size() >= 12 && PlenSlashedDate(times[i]) == today &&
            std::sscanf(times[i].c_str() + 8, "%2d%2d", &hour, &minute) == 2) {
            // A bar before the seed has no EMA: no point, so neither the
            // line nor the header shows a value the list cannot give.
            if (!started && previous > 0)
                line.push_back({ 0, previous });
            started = true;
            if (value > 0)
                line.push_back({ float(hour * 3600 + minute * 60 - 9 * 3600), value });
        }
        previous = value;
    }
    return true;
}

} // namespace plenchart
