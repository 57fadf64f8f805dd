#include "net/SubscribedExponent.h"

#include "engine/documents/DataNode.h"
#include "net/FeedFields.h"

#include <string_view>

void SubscribedExponent::Reset()
{
    Subscription::Reset();
    m_data.clear();
    m_open.clear();
    m_high.clear();
    m_low.clear();
    m_previousClose.clear();
}

bool SubscribedExponent::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    DataNode root;
    if (!ParseJson(content, root))
        return false;
    DataNode* details = root.FindChild("details");
    if (details) {
        // The list is decoded before anything is dropped: a list that does
        // not decode leaves the record as it was.
        std::vector<std::string> rows;
        bool hasList = !details->value.empty();
        if (hasList) {
            std::string held;
            held.swap(m_text);
            m_text = details->value;
            if (!SetList(rows)) {
                m_text = std::move(held);
                return false;
            }
            m_rows = std::move(rows);
        }
        m_text.clear();
        m_data.clear();
        m_pending.clear();
        m_rowsChanged = false;
    }
    if (DataNode* data = root.FindChild("data")) {
        m_data = data->value;
        if (!details) {
            if (!m_text.empty())
                m_pending.push_back(m_data);
            else
                AddIndexRow(m_data);
        }
    }
    TakeText(root, "open", m_open);
    TakeText(root, "high", m_high);
    TakeText(root, "low", m_low);
    TakeText(root, "previousClose", m_previousClose);
    return true;
}

void SubscribedExponent::LoadRows()
{
    for (const std::string& data : ReloadRows(m_rows))
        AddIndexRow(data);
    m_rowsChanged = false;
}

void SubscribedExponent::AddIndexRow(const std::string& data)
{
    std::vector<std::string_view> fields;
    SplitFeedFields(data, fields);
    if (fields.size() <= 5)
        return;
    for (const std::string& row : m_rows) {
        if (std::string_view(row).substr(0, row.find(',')) == fields[4])
            return;
    }
    std::string row;
    for (int index : { 4, 0, 1, 2, 3 }) {
        row.append(fields[index]);
        row.push_back(',');
    }
    row.append(std::to_string(m_rows.size() + 1));
    m_rows.push_back(std::move(row));
    m_rowsChanged = true;
}

void SubscribedExponent::SetContentText(const std::string& body)
{
    DataNode root;
    if (!ParseJson(body, root, EnvelopeCap())) {
        CountRejectedFeedBody();
        return;
    }
    m_contentText.clear();
    TakeText(root, "content", m_contentText);
}

bool SubscribedExponent::GetQuote(double& value, double& change, double& changePercent, int32_t& second,
                                  double& fourth, std::string& time) const
{
    std::vector<std::string_view> fields;
    SplitFeedFields(m_data, fields);
    if (fields.size() <= 5)
        return false;
    value = FeedDouble(fields[0]);
    second = FeedInt(fields[1]);
    fourth = FeedDouble(fields[3]);
    time.assign(fields[4]);
    double previousClose = FeedFloat(fields[5]);
    change = value - previousClose;
    changePercent = previousClose != 0 ? change * 100 / previousClose : 0;
    return true;
}

void SubscribedExponent::GetOpenHighLow(double& open, double& high, double& low, double& previousClose) const
{
    open = FeedDouble(m_open);
    high = FeedDouble(m_high);
    low = FeedDouble(m_low);
    previousClose = FeedDouble(m_previousClose);
    if (open <= 0 && high <= 0 && low <= 0) {
        std::vector<std::string_view> fields;
        SplitFeedFields(m_data, fields);
        if (fields.size() > 5)
            previousClose = FeedDouble(fields[5]);
    }
}
