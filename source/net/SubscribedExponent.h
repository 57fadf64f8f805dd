#pragma once

#include "net/Subscription.h"

#include <string>
#include <vector>

// One market index: today's tick rows (from the encoded row list of
// "details" and the "data" ticks that follow), the latest tick, and open,
// high, low and previous close.
class SubscribedExponent : public Subscription {
public:
    ~SubscribedExponent() override { SubscribedExponent::Reset(); }

    bool IsEmpty() const override { return m_data.empty() && m_contentText.empty(); }
    void Reset() override;
    bool ParseContent(const std::string& content) override;

    // Rebuilds rows from the list waiting in text, then adds the pending ticks.
    void LoadRows();
    // Appends "time,value,f1,f2,f3,n" for a data text of more than five
    // fields, unless a row of the same time is held.
    void AddIndexRow(const std::string& data);
    // Keeps the raw "content" text of a MESSAGE body without parsing it.
    void SetContentText(const std::string& body);

    // From data: value, change and change percent against field 5 (the
    // previous close), fields 1 and 3, and the time as received. False
    // unless data has more than five fields.
    bool GetQuote(double& value, double& change, double& changePercent, int32_t& second, double& fourth,
                  std::string& time) const;
    void GetOpenHighLow(double& open, double& high, double& low, double& previousClose) const;

    const std::string& Data() const { return m_data; }
    const std::string& ContentText() const { return m_contentText; }
    const std::vector<std::string>& Rows() const { return m_rows; }
    bool RowsChanged() const { return m_rowsChanged; }

private:
    std::string m_data;
    std::string m_open;
    std::string m_high;
    std::string m_low;
    std::string m_previousClose;
    std::string m_contentText;
    std::vector<std::string> m_rows;
    bool m_rowsChanged { false };
};
