#pragma once

#include "net/FeedHolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One pool the partner signal feed pushes on a fixed topic, as a page keeps
// it: the destination, the "sub-%d" id once the page's subscription went
// through (empty before), and what the page took of the last body: the body
// itself (the warning page) or the "stockNo" codes of its "stocks" (the robot
// page). Main thread only.
struct PoolTopic {
    std::string destination;
    std::string subscription;
    std::string body;
    std::vector<std::string> codes;

    PoolTopic() = default;
    explicit PoolTopic(std::string topic) : destination(std::move(topic)) { }

    // "sub-%d" of a subscription number.
    static std::string SubscriptionName(int64_t number);
    bool Matches(int64_t number) const { return !subscription.empty() && subscription == SubscriptionName(number); }

    // The body kept as it came (not unescaped); an empty body keeps the one
    // before. True when it was taken.
    bool KeepBody(const std::string& latest);
    // The codes of the body's "stocks" elements in order, duplicates kept;
    // an element without "stockNo" adds nothing, and a body that is empty or
    // no JSON leaves the list empty.
    void ReadCodes(const std::string& latest);
    static std::vector<std::string> CodesOf(const std::string& body);
};

// The topics one page subscribes itself, in a fixed order, with the page's
// holds on them in the partner pool. A page asks every frame for each topic
// without an id (Subscribe), tells by a message 63's number which topic a
// body is for (Find), and empties every id on 64, 358 and when shown (ResetIds)
// so that the next frames subscribe again and read the kept bodies anew. The
// holds are given back when the page is hidden (Release). Main thread only.
class PoolTopicSet {
public:
    explicit PoolTopicSet(const std::vector<std::string>& destinations);

    size_t Count() const { return m_topics.size(); }
    PoolTopic& operator[](size_t i) { return m_topics[i]; }
    const PoolTopic& operator[](size_t i) const { return m_topics[i]; }

    // Subscribes the topic when it has no id yet; true when it got one just
    // now (the caller then takes the feed's last body for it).
    bool Subscribe(size_t i);
    // The first topic whose id is "sub-<number>", or -1 for none.
    int32_t Find(int64_t number) const;
    void ResetIds();
    void Release();
    // The feed's last body of topic i (empty when none came yet).
    std::string LastBody(size_t i) const;

private:
    std::vector<PoolTopic> m_topics;
    FeedHolder m_holds;
};
