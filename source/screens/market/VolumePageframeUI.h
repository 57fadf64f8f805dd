#pragma once

#include "screens/market/MarketListPage.h"

#include <cstdint>
#include <string>

// The volume-energy page: a stock-list page whose list shows the partner
// feed's early volume-energy stream, rebuilt from each new body. Main thread
// only.
class VolumePageframeUI : public MarketListPage {
public:
    static constexpr const char* kTopic = "/topic/volumeEnergyEarly";
    static constexpr int32_t kPackedButtons = 14;

    VolumePageframeUI();
    ~VolumePageframeUI() override;

    std::string ClassName() const override { return "VolumePageframeUI"; }
    UI* New() const override { return new VolumePageframeUI(); }
    std::string LayoutFileName() const override { return "volumepageframeui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void SelectGroup(PageframeGroup*) override { }
    void ResetSelection() override;
    void RestoreSelection() override;

    // The list from the body the partner pool keeps for the topic (an empty
    // list while none arrived).
    void ShowLastBody();

    const std::string& Topic() const { return m_topic; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }

private:
    std::string m_topic;
    std::string m_subscriptionId;
};
