#pragma once

#include "ui/CustomUI.h"
#include "ui/OwnedPages.h"

#include <cstdint>
#include <memory>
#include <vector>

class VCButton;
class VisualComponent;

// The main frame's institutional-investor pages ("法人"): a row of page
// buttons over one page area that shows the futures chips page or one of four
// ranking pages, with the function buttons (buy or sell ranking) and the date
// buttons (the ranking period) the ranking pages share. Which pages the member
// sees depends on the edition. The pages are made with the frame and loaded
// the first time they are needed. Main thread only.
class ToplegalPageframeUI : public CustomUI {
public:
    static constexpr int32_t kPages = 5;
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kDateButtons = 7;
    // The edition with the main-force pages in place of page 2.
    static constexpr int32_t kStrategyEdition = 3;

    ToplegalPageframeUI();
    ~ToplegalPageframeUI() override;

    std::string ClassName() const override { return "ToplegalPageframeUI"; }
    UI* New() const override { return new ToplegalPageframeUI(); }
    std::string LayoutFileName() const override { return "ToplegalPageframeUI.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ApplyEdition(int32_t edition) override;

    void SwitchPage(VisualComponent* button);
    void OnFuncButton(VisualComponent* button);
    void OnDateButton(VisualComponent* button);

    // What the tests and the state report read.
    int32_t CurrentPage() const { return m_currentPage; }
    CustomUI* Page(int32_t index) const;
    CustomUI* ShownPage() const;
    VCButton* PageButton(int32_t i) const { return i >= 0 && i < kPages ? m_pageButtons[i] : nullptr; }
    VCButton* FuncButton(int32_t i) const { return i >= 0 && i < kFuncButtons ? m_funcButtons[i] : nullptr; }
    VCButton* DateButton(int32_t i) const { return i >= 0 && i < kDateButtons ? m_dateButtons[i] : nullptr; }
    VisualComponent* PageArea() const { return m_bgBasePanel; }

private:
    struct PageButtonEntry {
        VCButton* button { nullptr };
        int32_t page { 0 };
    };
    VCButton* ButtonOfPage(int32_t page) const;
    static int32_t Edition();

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };
    VCButton* m_funcButtons[kFuncButtons] {};
    VCButton* m_pageButtons[kPages] {};
    VCButton* m_dateButtons[kDateButtons] {};
    bool m_pageSynced { false };
    std::vector<PageButtonEntry> m_visibleButtons;
    OwnedPages m_pages;
    int32_t m_currentPage { 0 };
};
