#include "screens/strategy/PoolTopic.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "globalfunc/TextHelpers.h"
#include "net/PlendorStomp.h"

std::string PoolTopic::SubscriptionName(int64_t number) { return "sub-" + std::to_string(number); }

bool PoolTopic::KeepBody(const std::string& latest) { return CopyText(latest, body, false); }

std::vector<std::string> PoolTopic::CodesOf(const std::string& text)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    // A pool lists at most the market's stocks, each a code and a few figures.
    constexpr size_t kPoolStockCells = 16;
    DataNode root;
    if (!ParseCappedJson(text, root, JsonNodeCap(GameCenter::kMarketStocks, kPoolStockCells)))
        return out;
    for (DataNode* element = root.FindChild("stocks"); element; element = root.NextChild())
        if (DataNode* code = element->FindChild("stockNo"))
            out.push_back(code->value);
    return out;
}

void PoolTopic::ReadCodes(const std::string& latest) { codes = CodesOf(latest); }

PoolTopicSet::PoolTopicSet(const std::vector<std::string>& destinations)
{
    for (const std::string& destination : destinations)
        m_topics.emplace_back(destination);
}

bool PoolTopicSet::Subscribe(size_t i)
{
    if (i >= m_topics.size() || !m_topics[i].subscription.empty())
        return false;
    std::string id;
    if (!PlendorStomp::PoolSubscribe(m_topics[i].destination, id, m_holds) || id.empty())
        return false;
    m_topics[i].subscription = id;
    return true;
}

int32_t PoolTopicSet::Find(int64_t number) const
{
    for (size_t i = 0; i < m_topics.size(); ++i)
        if (m_topics[i].Matches(number))
            return int32_t(i);
    return -1;
}

void PoolTopicSet::ResetIds()
{
    for (PoolTopic& topic : m_topics)
        topic.subscription.clear();
}

void PoolTopicSet::Release()
{
    ResetIds();
    m_holds.ReleaseAll();
}

std::string PoolTopicSet::LastBody(size_t i) const
{
    return i < m_topics.size() ? PlendorStomp::GetLastMessage(m_topics[i].destination) : std::string();
}
