#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct ChartBar;

// A series of bars of ChartBar or of a screen's type derived from it, seen
// as ChartBars: the indicator steps run over any of them with one code.
class ChartBarSeries {
public:
    template<typename Bar>
    explicit ChartBarSeries(std::vector<Bar>& bars)
        : m_first(bars.empty() ? nullptr : reinterpret_cast<char*>(static_cast<ChartBar*>(bars.data())))
        , m_stride(sizeof(Bar))
        , m_size(bars.size())
    {
        static_assert(std::is_base_of_v<ChartBar, Bar>, "bars must derive from ChartBar");
    }

    size_t size() const { return m_size; }
    ChartBar& operator[](size_t i) const { return *reinterpret_cast<ChartBar*>(m_first + i * m_stride); }

private:
    char* m_first;
    size_t m_stride;
    size_t m_size;
};

// The fields of one chart bar; ChartBar adds the move rule. Kept apart so
// that copy and move can be defaulted member by member.
struct ChartBarFields {
    std::string dateKey;    // the data source's date ("date" of daily bars); empty for minute bars
    std::string shortLabel; // axis text: hh:mm for minute bars, month/day for daily ones
    std::string axisLabel;  // set where the month or the year changes
    std::string dateText;
    std::string dateText2;
    int32_t timeOffset { 0 }; // minute bars: seconds after 09:00:00 of the bar's day
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    float avgPrice { 0 };
    int32_t rawVolume { 0 };
    int32_t volume { 0 };         // lots of 1,000 shares, or shares with volumeInShares
    bool volumeInShares { false };
    int32_t screenValue1 { 0 };
    int32_t screenValue2 { 0 };
    int64_t screenValue3 { 0 };
    double amount { 0 };          // traded value in currency units
    float turnover { 0 };
    int32_t screenValue4 { 0 };
    int32_t screenValue5 { 0 };

    float ma5 { 0 }, ma10 { 0 }, ma20 { 0 }, ma60 { 0 }, ma120 { 0 }, ma240 { 0 };
    float ema5 { 0 }, ema10 { 0 }, ema20 { 0 }, ema60 { 0 }, ema120 { 0 }, ema240 { 0 };
    float volMa5 { 0 }, volMa10 { 0 }, volMa20 { 0 }, volMa60 { 0 }, volMa120 { 0 }, volMa240 { 0 };
    float ema23 { 0 };
    float macdFast { 0 };
    float macdSlow { 0 };
    float macdSignalState { 0 };
    float macdSignal { 0 };
    float macdOsc { 0 };
    float rsiShort { 0 }, rsiShortGain { 0 }, rsiShortLoss { 0 };
    float rsiLong { 0 }, rsiLongGain { 0 }, rsiLongLoss { 0 };
    float k { 0 };
    float d { 0 };
    float bollUpper1 { 0 }, bollLower1 { 0 }, bollUpper2 { 0 }, bollLower2 { 0 };
    float atr10 { 0 };
    float keltnerUpper { 0 }, keltnerMiddle { 0 }, keltnerLower { 0 };
    float keltnerEma { 0 };
    float atr14 { 0 };
    float plusDm { 0 }, minusDm { 0 };
    float plusDi { 0 }, minusDi { 0 }, adx { 0 };
    float screenValue6 { 0 }; // the screens copy an institutional value here
    int32_t costWeight1 { 0 };
    float costLine1 { 0 };
    int32_t costWeight2 { 0 };
    float costLine2 { 0 };
    int32_t costWeight3 { 0 };
    float costLine3 { 0 };
    std::string note;
    int32_t screenValue7 { 0 };
    int32_t mainforceTotal { 0 }, foreign { 0 }, investment { 0 }, selfEmploy { 0 }, selfHedging { 0 };
    int32_t screenValue8 { 0 };
    int32_t screenValue9 { 0 };
    int32_t breakout { 0 }; // 1, -1 or 0
    double sar { 0 };
    int32_t sarTrend { 0 }; // 1 rising, -1 falling, 0 not yet set
    bool sarReversal { false }; // set where the trend turned; never cleared by the indicators
    float sarExtreme { 0 };
    float sarFactor { 0 };
    float bias { 0 };
    int32_t indicatorValue { 0 };
    int32_t equivalent { 0 };
    std::vector<std::pair<float, float>> marks;
    std::vector<int32_t> eventCodes; // never negative
    bool selected { false };
};

// One K-bar of a chart series (a day, a week, a month or a minute): prices,
// volume, the values of every indicator over the series, and values the
// screens fill. A plain value record; screens derive their own bar types
// from it and append their values after it.
//
// The static steps compute one indicator of bar i of a series from the bars
// before it; StockInfo::ComputeIndicators and UpdateLastBarIndicators run
// them (see Indicators.cpp).
struct ChartBar : ChartBarFields {
    ChartBar() = default;
    ChartBar(const ChartBar&) = default;
    ChartBar& operator=(const ChartBar&) = default;
    // Takes over the texts and lists; the source is left with them empty.
    ChartBar(ChartBar&& other) noexcept : ChartBarFields(std::move(other)) { other.ClearTextsAndLists(); }
    ChartBar& operator=(ChartBar&& other) noexcept
    {
        ChartBarFields::operator=(std::move(other));
        other.ClearTextsAndLists();
        return *this;
    }
    ~ChartBar() = default;

    // Indicator steps over bar i of a series, in float32. Each reads only
    // bars up to i and the state fields of bar i - 1 (see Indicators.cpp).
    struct RsiValues {
        float rsi, gain, loss;
    };
    struct KdValues {
        float k, d;
    };
    struct MacdValues {
        float fast, slow, signal, osc;
    };
    struct MovementPair {
        float plus, minus;
    };

    // Steps over a window of bars, for bars from..to - 1 at once (the full
    // recompute passes the whole series, the last-bar update the newest
    // bar; both run the same sums in the same order). They write the bars.
    static void MovingAverages(const ChartBarSeries& bars, size_t from, size_t to);
    static void VolumeAverages(const ChartBarSeries& bars, size_t from, size_t to);
    static void Bollinger(const ChartBarSeries& bars, size_t from, size_t to, int n);
    static void CostLines(const ChartBarSeries& bars, size_t from, size_t to, int n);

    // EMA of close over n; a period without a field starts from 0.
    static float EmaAt(const ChartBarSeries& bars, size_t i, int n);
    static int32_t BreakoutFlag(const ChartBarSeries& bars, size_t i);
    static float Bias(const ChartBar& bar, float average);
    // RSI over n, its previous averages from the long or the short fields;
    // seeded at bar n from the first n changes, or n - 1 with seedOneShort.
    static RsiValues Rsi(const ChartBarSeries& bars, size_t i, bool longPeriod, int n, bool seedOneShort = false);
    static KdValues Kd(const ChartBarSeries& bars, size_t i, int n);
    static MacdValues Macd(const ChartBarSeries& bars, size_t i, int fast, int slow, int signal);
    static float TrueRangeAverage(const ChartBarSeries& bars, size_t i, int n, float previous);
    static MovementPair DirectionalMovement(const ChartBarSeries& bars, size_t i, int n, MovementPair previous);
    // Writes plusDi, minusDi and adx; leaves them when atr is 0.
    static void Dmi(const ChartBarSeries& bars, size_t i, int n, float atr, MovementPair movement);
    // Writes the channel, and the previous bar's keltnerEma when it was not
    // above 0; the middle line then starts from that typical price, or from 0
    // with fromZero.
    static void Keltner(const ChartBarSeries& bars, size_t i, float atr, bool fromZero = false);
    // The set-up bar (1) gets the step as its factor only with setUpFactor.
    static void Sar(const ChartBarSeries& bars, size_t i, float step, float maximum, bool setUpFactor = true);

private:
    void ClearTextsAndLists()
    {
        dateKey.clear();
        shortLabel.clear();
        axisLabel.clear();
        dateText.clear();
        dateText2.clear();
        note.clear();
        marks.clear();
        eventCodes.clear();
    }
};
