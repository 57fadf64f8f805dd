#pragma once

#include "net/Subscription.h"

#include <string>
#include <vector>

// The best five bid and ask levels of one stock.
class SubscribedFivePrice : public Subscription {
public:
    bool IsEmpty() const override { return m_depthBuy.empty() && m_depthSell.empty(); }
    bool ParseContent(const std::string& content) override;

    void GetDepthBuy(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthBuy, out); }
    void GetDepthSell(std::vector<DepthLevel>& out) const { ReadDepthLevels(m_depthSell, out); }
    const std::string& DepthBuy() const { return m_depthBuy; }
    const std::string& DepthSell() const { return m_depthSell; }

private:
    std::string m_depthBuy;
    std::string m_depthSell;
};
