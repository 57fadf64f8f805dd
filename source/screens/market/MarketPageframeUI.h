#pragma once

#include "screens/frame/PageInterfaces.h"
#include "ui/CustomUI.h"
#include "ui/OwnedPages.h"

#include <cstdint>
#include <memory>
#include <vector>

class VCButton;
class VisualComponent;

// The main frame's market page: a row of page buttons over one content area
// that shows one of seven market screens at a time (the overview, the TSE,
// OTC and two TXF K-line screens, the Zorva overview and the stock-selection
// chart). The pages are made with the frame and loaded the first time they
// are shown. Main thread only.
class MarketPageframeUI : public CustomUI, public IMarketPage {
public:
    static constexpr int32_t kPages = 7;
    // Detached-window type of page N: N + this.
    static constexpr int32_t kDetachedTypeOffset = 3;

    MarketPageframeUI();
    ~MarketPageframeUI() override;

    std::string ClassName() const override { return "MarketPageframeUI"; }
    UI* New() const override { return new MarketPageframeUI(); }
    std::string LayoutFileName() const override { return "marketpageframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void SetTabIndex(int32_t index) override { SelectPage(index); }

    // The page to show; a visible frame switches at its next update.
    void SelectPage(int32_t index);
    void OnPageButton(VisualComponent* button);
    void OnViewButton();
    void RebuildTabs();

    // What the tests and the state report read.
    int32_t SelectedPage() const { return m_selected; }
    // The page shown, or null.
    CustomUI* ShownPage() const;
    // The page's screen (made with the frame, loaded or not); null out of range.
    CustomUI* Page(int32_t index) const;
    VCButton* PageButton(int32_t index) const;
    VCButton* ViewButton() const { return m_viewButton; }

private:
    struct Tab {
        VCButton* button { nullptr };
        int32_t page { 0 };
    };
    VCButton* ButtonOfPage(int32_t page) const;

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };
    VisualComponent* m_expPanel { nullptr };
    VisualComponent* m_topPanel { nullptr };
    VCButton* m_pageButtons[kPages] {};
    VCButton* m_viewButton { nullptr };
    OwnedPages m_pages;
    std::vector<Tab> m_tabs;
    int32_t m_selected { 0 };
    bool m_selectionApplied { false };
};

// The main frame's title bar as the market pages want it: exit, sign-out and
// search, no tagged buttons, no title.
void ShowMarketPageTitleBar();
