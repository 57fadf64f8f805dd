#pragma once

#include "net/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

// One K-bar of a chart series.
struct KBarRecord {
    std::string date; // "YYYYMMDD"
    std::string hhmm; // "hhmm"
    int64_t time { 0 }; // date and hhmm as Taiwan time, seconds since the epoch
    double open { 0 };
    double high { 0 };
    double low { 0 };
    double close { 0 };
    int32_t volume { 0 };
    double avgPrice { 0 };
    double price { 0 };
    int32_t mainForce { 0 };
    int32_t foreign { 0 };
    int32_t investment { 0 };
    int32_t selfEmploy { 0 };
    int32_t selfHedge { 0 };
    int32_t equivalent { 0 };
};

// A series of K-bars read from a K-bar text: a JSON object whose "kbars" are
// the bars, or a bare array of bars. Bars are appended, never emptied here.
class LumenfallKBars : public Subscription {
public:
    bool IsEmpty() const override { return m_bars.empty(); }
    // True for any non-empty content, also when it does not parse (that case
    // is counted as a refused body).
    bool ParseContent(const std::string& content) override;

    // Reads a K-bar text into `record` (chart screens read replies this way).
    static void ParseText(Subscription& record, const std::string& text) { record.ParseContent(text); }
    static void ParseBar(DataNode& node, KBarRecord& bar);
    static void ClearBar(KBarRecord& bar) { bar = KBarRecord(); }

    const std::vector<KBarRecord>& Bars() const { return m_bars; }

private:
    std::vector<KBarRecord> m_bars;
};
