#pragma once

#include "screens/pageframe/GrouplessPageframeUI.h"
#include "screens/strategy/PoolTopic.h"

#include <cstdint>
#include <set>
#include <string>

class VCButton;
class VisualComponent;

// The long/short warning page: the partner feed's current warnings in the
// stock list, one row per stock with all its warnings, filtered by eight
// two-state buttons (one to four warnings, last warning long or short) and
// applied with OK; a history mode shows the long or the short pool the feed
// pushes on two topics of its own. The warnings come from the main frame's
// first alert stream (message 309); the pools are subscribed by the page.
// Main thread only.
class ScoutPageframeUI : public GrouplessPageframeUI {
public:
    static constexpr int32_t kFilters = 4;
    static constexpr int32_t kLongSide = 16;
    static constexpr int32_t kShortSide = 32;
    static constexpr int32_t kTitleButtons = 13;
    // The two tabs the page offers.
    static constexpr int32_t kShownTabs = 2;
    static constexpr const char* kWarningTopic = "/topic/longShortWarning";
    static constexpr const char* kLongPoolTopic = "/topic/poolFilter";
    static constexpr const char* kShortPoolTopic = "/topic/poolEmptyFilter";
    enum PoolIndex : size_t { LongPool, ShortPool, kPools };
    // The busy indicator's switch, to every window.
    static constexpr int64_t kBusyOn = 1;
    static constexpr int64_t kBusyOff = 0;

    ScoutPageframeUI();
    ~ScoutPageframeUI() override;

    std::string ClassName() const override { return "ScoutPageframeUI"; }
    UI* New() const override { return new ScoutPageframeUI(); }
    std::string LayoutFileName() const override { return "scoutpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ApplyEdition(int32_t edition) override;

    // -- control handlers (each after the clicked button changed its state)
    void OnFilterClick(VisualComponent* button);
    void OnAllClick();
    void OnLongClick();
    void OnShortClick();
    void OnHistoryClick();
    void OnOkClick();

    // The key of a stock with `count` warnings whose last one is on `side`
    // (kLongSide or kShortSide): 2^(count - 1) + side.
    static int32_t FilterKey(int32_t count, int32_t side);
    const std::set<int32_t>& FilterSet() const { return m_filterSet; }
    bool Waiting() const { return m_waiting; }
    const PoolTopic& WarningTopic() const { return m_warningTopic; }
    const PoolTopic& Pool(size_t i) const { return m_pools[i]; }
    bool HistoryMode() const;

protected:
    // The list from a body, all rows shown (history) or filtered (live).
    void ShowBody(const std::string& body);
    void ShowWarnings();
    // The long or the short button clicked: that side alone pressed; the
    // history view shows its pool, the live view filters on its side alone.
    void OnSideClick(size_t pool);
    // A pool's body came (subscription or message 63): kept, and shown when
    // it is the pool of the history view.
    void TakePoolBody(size_t pool);
    void SetBusy(bool on);
    static bool IsDown(const VCButton* button);
    static void SetDown(VCButton* button, bool down);
    void PlaceTabs();

    VCButton* m_filterButtons[2][kFilters] {}; // [0] long, [1] short
    VCButton* m_allButton { nullptr };
    VCButton* m_longButton { nullptr };
    VCButton* m_shortButton { nullptr };
    VCButton* m_historyButton { nullptr };
    VCButton* m_okButton { nullptr };

    std::set<int32_t> m_filterSet;
    bool m_waiting { false };
    // Subscribed by the main frame, never by the page: only its body is kept.
    PoolTopic m_warningTopic { kWarningTopic };
    PoolTopicSet m_pools { { kLongPoolTopic, kShortPoolTopic } };
};
