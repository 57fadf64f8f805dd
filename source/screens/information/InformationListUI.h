#pragma once

#include "graphics/controls/VisualComponent.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCLabel;
class VCListBox;
class VCScrollBar;

// Hooks the drag, press, release and paint of `panel` to members of `screen`.
template<typename Screen>
void HookPointerPanel(VisualComponent& panel, Screen* screen, void (Screen::*drag)(VisualComponent*, int32_t, int32_t),
                      void (Screen::*press)(VisualComponent*, int32_t, int32_t, int32_t),
                      void (Screen::*release)(VisualComponent*, int32_t, int32_t, int32_t),
                      void (Screen::*paint)(VisualComponent*))
{
    panel.MouseMoveHandler = [screen, drag](VisualComponent* c, int32_t x, int32_t y) { (screen->*drag)(c, x, y); };
    panel.MouseDownHandler = [screen, press](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
        (screen->*press)(c, b, x, y);
    };
    panel.MouseUpHandler = [screen, release](VisualComponent* c, int32_t b, int32_t x, int32_t y) {
        (screen->*release)(c, b, x, y);
    };
    panel.PaintHandler = [screen, paint](VisualComponent* c) { (screen->*paint)(c); };
}

// The base of the information screens that list articles (`Item` rows) on
// the left and show the open one over "GridPanel" on the right: the controls
// they share, the list's rows (found, painted, pressed and opened by a tap),
// and the web view over the grid with its way back (without a web view, or
// once it died, the system browser shows the page and the panel the title
// with a reopen button). Main thread only.
template<typename Item>
class InformationListUI : public CustomUI {
public:
    static constexpr int32_t kServerNoticeA = 912;
    static constexpr int32_t kServerNoticeB = 943;
    enum : int32_t { MsgHideWebViews = 19, MsgOpenOutside = 365 };

    ~InformationListUI() override;

    void OnRelease() override { ClearItems(); }
    // Shown screens only: the web view's messages, then the screen's own
    // (OnListMessage), then the base's.
    void OnMessage(UIMessage& message, bool& handled) override;

    virtual void ClearItems();
    virtual void OpenItem(Item* item) = 0;
    virtual Item* FindItemAt(int32_t x, int32_t y);
    virtual void PaintList(VisualComponent* panel);
    virtual void OnListPress(VisualComponent*, int32_t button, int32_t x, int32_t y);
    virtual void OnListDrag(VisualComponent*, int32_t x, int32_t y);
    virtual void OnListRelease(VisualComponent*, int32_t button, int32_t x, int32_t y);

    const std::vector<std::unique_ptr<Item>>& Items() const { return m_items; }
    Item* OpenedItem() const { return m_openItem; }
    bool LoadMoreRequested() const { return m_loadMore; }
    // The address shown last in the web view (or handed to the browser).
    const std::string& WebAddress() const { return m_webAddress; }
    // The web view showed a page over the reader and is gone now (or there
    // was none): the panel shows the title with a reopen button.
    bool ShowsWebFallback() const { return m_webFallback; }

protected:
    explicit InformationListUI(const char* name) : CustomUI(name) { }
    GameCenter* Center() const;
    // Binds the controls every list screen has, hides the row templates and
    // the reopen button, anchors the layout at "BgPanel" and hooks the list
    // panel and the reopen button.
    void BindListControls(UICreateContext& context);
    // A reply of a request: true for success; server notices are left to
    // the frame, other failures shown. With `ask` (the request's one-step
    // chain, which asks a failure again) only the first failure in a row is
    // shown.
    bool Answered(int32_t result, RequestChain* ask = nullptr);
    // Sends `ask`'s request now, its failures in a row counted afresh.
    static void AskNow(RequestChain& ask)
    {
        ask.Start(0, RequestChain::kSoon);
        ask.Update(RequestChain::kSoon);
    }
    // The screen's own messages.
    virtual void OnListMessage(UIMessage& message, bool& handled) = 0;
    // MsgHideWebViews and MsgOpenOutside; true when `message` was one.
    bool HandleWebMessage(const UIMessage& message);
    // Shows `url` (http or https only) in the web view over "GridPanel".
    void OpenWebPage(const std::string& url);
    void HideWebView();
    // After the list is built again: no item open, no title, no "none" note.
    void ForgetOpenItem();
    void NoticeDeadWebView();
    void PlaceWebView();

    std::vector<std::unique_ptr<Item>> m_items;
    Item* m_pressedItem { nullptr };
    Item* m_openItem { nullptr };
    bool m_loadMore { false };
    bool m_listPressed { false };
    bool m_webFallback { false };
    bool m_webShown { false }; // the page is in the web view
    std::string m_webAddress;

    VisualComponent* m_bgPanel { nullptr };
    VCListBox* m_titleList { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_contentLabel { nullptr };
    VCButton* m_updateButton { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VCScrollBar* m_listBar { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VisualComponent* m_gridPanel { nullptr };
    VCButton* m_reopenButton { nullptr };
};
