#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VCButton;
class VCLabel;

// The deployment setting that holds the social-network page of `edition`:
// editions 3 and 5 share one; null for editions without a page (7 and
// more, or below 0).
const char* SocialPageSetting(int32_t edition);
// The deployment setting that holds the service's web page.
constexpr const char* kServiceWebPageSetting = "ServiceWebPage";

// The settings and about page of the main frame (menu button 34): a column
// of tab buttons opens one tab screen at a time on "BgBasePanel" (password
// change, account, feedback mail, release notes); the member's account name,
// the version and the links to the service's pages. Tab screens are made
// with the page and loaded on first selection. Main thread only.
class SettingPageframeUI : public CustomUI {
public:
    // The tab buttons' numbers, in tab order.
    static constexpr int32_t kTabButtons[] = { 0, 1, 3, 4 };
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kBlogEdition = 6;
    static constexpr int32_t kTitleButtons = 4; // sign-out only
    static constexpr const char* kVersionPrefix = "Ver.";

    SettingPageframeUI() : CustomUI("SettingPageframeUI") { }
    ~SettingPageframeUI() override;

    std::string ClassName() const override { return "SettingPageframeUI"; }
    UI* New() const override { return new SettingPageframeUI(); }
    std::string LayoutFileName() const override { return "settingpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void FitToFrame() override;
    void OnResize(int32_t width, int32_t height) override;
    void OnChildClosed(UI*, int32_t) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    // Opens the tab of `button` (a tab button) and closes the open one; null
    // only closes.
    void SelectTab(VisualComponent* button);

    int32_t SelectedIndex() const { return m_selected; }
    // The screen of tab `index` (made with the page), or null.
    CustomUI* TabScreen(int32_t index) const;
    bool IsTabOpen(int32_t index) const;
    VCButton* TabButton(int32_t index) const;

    void OpenSocialPage();
    void OpenWebPage();

private:
    struct Tab {
        VCButton* button { nullptr };
        std::unique_ptr<CustomUI> unloaded; // ours until its layout loads
        CustomUI* screen { nullptr }; // its manager's once loaded
        bool open { false };
    };
    bool LoadTab(Tab& tab);
    void PlaceTab(Tab& tab);

    std::vector<Tab> m_tabs;
    int32_t m_selected { 0 };
    VisualComponent* m_bg { nullptr };
    VisualComponent* m_bgBase { nullptr };
    VisualComponent* m_facebook { nullptr };
    VisualComponent* m_blog { nullptr };
    VCLabel* m_version { nullptr };
    VCLabel* m_account { nullptr };
    VisualComponent* m_label0 { nullptr };
};
