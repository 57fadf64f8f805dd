#pragma once

#include "ui/CustomUI.h"

#include <list>
#include <string>
#include <vector>

class UI_ScrollCtrl;
class VCButton;

// A frame with a row of tab buttons "PageButton%d", each showing one page
// screen directly below the frame, with a history of the pages shown before
// so that a derived frame can go back. A derived frame gives the class and
// layout names and the page count and fills the page table. Main thread only.
class PageFrameUI : public CustomUI {
public:
    struct PageEntry {
        VCButton* button { nullptr };
        CustomUI* screen { nullptr }; // owned; created on first show, then a child of the frame
        bool active { false };
    };

    using CustomUI::CustomUI;
    ~PageFrameUI() override;

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    virtual int32_t PageCount() const = 0;
    virtual void OnPageHook(VisualComponent*) { }
    virtual void OnPagePress(VisualComponent*, int32_t, int32_t, int32_t) { }
    virtual void OnPageMove(VisualComponent*, int32_t, int32_t) { }
    // The page of that tab button; null hides every page.
    virtual void ShowPage(VCButton* button);

    void ShowPageAt(int32_t index);
    bool ShowPageByName(const std::string& className);
    bool GoBack(bool remove);
    void EnablePages(bool enable);
    UI_ScrollCtrl* GetPageScrollCtrl();

    const std::vector<VCButton*>& PageButtons() const { return m_pageButtons; }
    std::vector<PageEntry>& Pages() { return m_pages; }
    const std::list<VCButton*>& History() const { return m_history; }
    int32_t CurrentIndex() const { return m_currentIndex; }

protected:
    std::vector<VCButton*> m_pageButtons;
    std::vector<PageEntry> m_pages;
    std::list<VCButton*> m_history; // most recent first
    int32_t m_currentIndex { 0 };
    bool m_goingBack { false };
    bool m_scrollMade { false };
};
