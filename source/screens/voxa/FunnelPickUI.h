#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

class VCButton;
class VCCheckBox;

// The line options of the Voxa realtime chart: the CDP, EMA and average
// groups, each a master switch with a row of editable boxes and a row of
// mirrors shown while the switch is up. It edits the profile's line
// settings only: Ok saves them, Cancel and Return leave them as they were.
// Main thread only.
class FunnelPickUI : public CustomUI {
public:
    // The three groups.
    enum Group : int32_t { GroupCdp = 0, GroupEma = 1, GroupMa = 2, kGroups = 3 };
    static constexpr int32_t kMostBoxes = 6;

    FunnelPickUI();
    std::string ClassName() const override { return "FunnelPickUI"; }
    UI* New() const override { return new FunnelPickUI(); }
    std::string LayoutFileName() const override { return "funnelpickui.xml"; }
    // Its dim cover is the whole window's, not a page's under the frame's bars.
    bool IsInFrame() const override { return false; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    void RefreshCdpGroup() { RefreshGroup(GroupCdp); }
    void RefreshEmaGroup() { RefreshGroup(GroupEma); }
    void RefreshMaGroup() { RefreshGroup(GroupMa); }
    void OnGroupCheckBoxClick(int32_t group);
    void OnGroupOnCheckBoxClick(int32_t group);
    void OnOkButtonClick();
    void OnCancelButtonClick();
    void OnInfoButtonClick();

    static int32_t BoxCount(int32_t group) { return group == GroupCdp ? 5 : group == GroupEma ? 3 : 6; }
    VCButton* Switch(int32_t group) const { return group >= 0 && group < kGroups ? m_switches[group] : nullptr; }
    VCCheckBox* Box(int32_t group, int32_t k) const;
    VCCheckBox* Mirror(int32_t group, int32_t k) const;

private:
    void RefreshGroup(int32_t group);
    void Close(int32_t result);

    VCButton* m_switches[kGroups] {};
    VCCheckBox* m_boxes[kGroups][kMostBoxes] {};
    VCCheckBox* m_mirrors[kGroups][kMostBoxes] {};
    VCButton* m_okButton { nullptr };
    VCButton* m_cancelButton { nullptr };
    VCButton* m_infoButton { nullptr };
};
