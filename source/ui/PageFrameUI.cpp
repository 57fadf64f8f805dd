#include "ui/PageFrameUI.h"

#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/UIList.h"

namespace {

constexpr float kPageScrollDeceleration = 8.0f;

} // namespace

PageFrameUI::~PageFrameUI()
{
    for (PageEntry& page : m_pages)
        if (page.screen && !page.screen->IsLoaded() && !page.screen->IsReleased())
            delete page.screen;
}

void PageFrameUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_pageButtons.clear();
    for (int32_t i = 0; i < PageCount(); ++i) {
        VCObject* entry = Controls().FindByName("PageButton" + std::to_string(i));
        auto* button = entry ? dynamic_cast<VCButton*>(entry->GetComponent()) : nullptr;
        if (!button)
            continue;
        m_pageButtons.push_back(button);
        button->Listener = this;
        button->MouseDownHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) { OnPagePress(c, b, x, y); };
        button->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnPageMove(c, x, y); };
        button->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) {
            ShowPage(dynamic_cast<VCButton*>(c));
        };
    }
}

void PageFrameUI::ShowPage(VCButton* button)
{
    PageEntry* matched = nullptr;
    int32_t previous = -1;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        PageEntry& page = m_pages[i];
        if (page.active)
            previous = int32_t(i);
        if (button && page.button == button) {
            matched = &page;
            m_currentIndex = int32_t(i);
            continue;
        }
        if (page.button)
            page.button->Down = false;
        page.active = false;
        if (page.screen && page.screen->IsLoaded()) {
            page.screen->SetVisible(false);
            page.screen->HideChildren();
        }
    }
    if (!matched)
        return;
    if (matched->button)
        matched->button->Down = true;
    const bool wasActive = matched->active;
    matched->active = true;
    if (CustomUI* screen = matched->screen) {
        if (!screen->IsCreated() && !screen->Create(false)) {
            matched->screen = nullptr; // released by its failed create
        } else {
            // A child of the frame: it goes with the frame, never after it.
            if (screen->Parent() != this)
                Children().Add(screen);
            int32_t x = 0, y = 0, fx = 0, fy = 0, fw = 0, fh = 0;
            screen->GetPosition(x, y);
            GetPosition(fx, fy);
            GetClientSize(fw, fh);
            screen->SetPosition(x, fy + fh);
            screen->Activate(true);
        }
    }
    if (m_goingBack || previous < 0 || wasActive)
        return;
    VCButton* before = m_pages[size_t(previous)].button;
    if (m_history.empty() || m_history.front() != before)
        m_history.push_front(before);
}

void PageFrameUI::ShowPageAt(int32_t index)
{
    ShowPage(index >= 0 && index < PageCount() && size_t(index) < m_pageButtons.size() ? m_pageButtons[size_t(index)]
                                                                                      : nullptr);
}

bool PageFrameUI::ShowPageByName(const std::string& className)
{
    for (PageEntry& page : m_pages) {
        if (page.screen && page.screen->ClassName() == className) {
            ShowPage(page.button);
            return true;
        }
    }
    return false;
}

bool PageFrameUI::GoBack(bool remove)
{
    if (m_history.empty())
        return false;
    VCButton* button = m_history.front();
    if (remove)
        m_history.pop_front();
    m_goingBack = true;
    ShowPage(button);
    m_goingBack = false;
    return true;
}

void PageFrameUI::EnablePages(bool enable)
{
    for (PageEntry& page : m_pages)
        if (page.active && page.screen)
            page.screen->SetEnabled(enable);
}

UI_ScrollCtrl* PageFrameUI::GetPageScrollCtrl()
{
    UI_ScrollCtrl* scroll = GetScrollCtrl();
    if (!m_scrollMade) {
        scroll->SetDeceleration(kPageScrollDeceleration);
        scroll->SetOverscroll(0);
        m_scrollMade = true;
    }
    return scroll;
}

void PageFrameUI::OnShow(bool visible)
{
    if (!visible) {
        ShowPage(nullptr);
        return;
    }
    if (m_currentIndex >= 0 && m_currentIndex < PageCount()) {
        ShowPageAt(m_currentIndex);
    } else if (!m_history.empty()) {
        m_goingBack = true;
        ShowPage(m_history.front());
        m_goingBack = false;
    }
}

void PageFrameUI::OnRelease()
{
    for (PageEntry& page : m_pages) {
        if (!page.screen)
            continue;
        // A released screen belongs to its manager now (it deletes it).
        if (!page.screen->IsReleased()) {
            if (page.screen->IsLoaded())
                page.screen->Release();
            else
                delete page.screen;
        }
        page.screen = nullptr;
    }
}

void PageFrameUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::ShowPage) {
        if (message.p1 != 0)
            ShowPageByName(reinterpret_cast<const char*>(static_cast<intptr_t>(message.p1)));
        else
            ShowPageAt(int32_t(message.p2));
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}
