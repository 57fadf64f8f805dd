#pragma once

#include "engine/core/RefCountable.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class HTTPRequest;
class VCBitmap;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;

// The web view's hook of the research pages: a PDF is never shown embedded
// but handed (as message 365 with the address unchanged) to the visible
// screen, which opens it in the system browser.
void PdfLinkHook(const char* url, bool* allow);

// One research note of a web article list.
struct WebArticleItem {
    WebArticleItem();
    ~WebArticleItem();
    WebArticleItem(const WebArticleItem&) = delete;
    WebArticleItem& operator=(const WebArticleItem&) = delete;

    // Starts or completes the download of the row's picture; true when it is
    // there.
    bool LoadPicture();

    int32_t y { 0 };
    int32_t height { 0 };
    std::string title;
    std::string date;
    std::string id;
    std::string link;
    std::string pictureUrl;
    int32_t page { 0 };
    bool lastPage { false };
    bool open { false };
    bool moreRow { false };
    std::unique_ptr<HTMLDocument> document;
    VCBitmap* picture { nullptr }; // the bitmap cache's
    RefPtr<HTTPRequest> request;
};

// The base of the screens that list research notes on the left and show the
// open one in the web view over "GridPanel" on the right. Main thread only.
class InformationWebUI : public CustomUI {
public:
    static constexpr int32_t kServerNoticeA = 912;
    static constexpr int32_t kServerNoticeB = 943;
    static constexpr int32_t kResearchType = 4;
    enum : int32_t { MsgHideWebViews = 19, MsgOpenOutside = 365 };

    ~InformationWebUI() override;

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearItems(); }
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void Update(float seconds) override;
    void FitToFrame() override;

    virtual WebArticleItem* FindItemAt(int32_t x, int32_t y);
    virtual void ClearItems();
    virtual void RebuildList() { }
    virtual void LayoutItems();
    virtual void OpenItem(WebArticleItem* item);
    virtual void PaintList(VisualComponent* panel);
    virtual void OnListPress(VisualComponent*, int32_t button, int32_t x, int32_t y);
    virtual void OnListRelease(VisualComponent*, int32_t button, int32_t x, int32_t y);
    virtual void OnListDrag(VisualComponent*, int32_t x, int32_t y);

    const std::vector<std::unique_ptr<WebArticleItem>>& Items() const { return m_items; }
    WebArticleItem* OpenedItem() const { return m_openItem; }
    bool LoadMoreRequested() const { return m_loadMore; }
    // The address shown last in the web view (or handed to the browser).
    const std::string& WebAddress() const { return m_webAddress; }
    bool ShowsWebFallback() const { return m_webFallback; }

protected:
    explicit InformationWebUI(const char* name) : CustomUI(name) { }
    GameCenter* Center() const;
    // A reply of a request: true for success; server notices are left to
    // the frame, other failures shown.
    bool Answered(int32_t result);
    // Shows `url` (http or https only) in the web view over "GridPanel";
    // without one the system browser shows it and the panel the title with
    // a reopen button.
    void OpenWebPage(const std::string& url);
    void HideWebView();
    void NoticeDeadWebView();
    void PlaceWebView();
    void StretchToBottom();
    void AfterRebuild();

    std::vector<std::unique_ptr<WebArticleItem>> m_items;
    WebArticleItem* m_pressedItem { nullptr };
    WebArticleItem* m_openItem { nullptr };
    bool m_loadMore { false };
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

// The main frame's daily information page: the member's daily research
// notes of the fixed course group, each shown as a web page.
class DailyInformationUI : public InformationWebUI {
public:
    static constexpr const char* kCourseGroupId = "20240722081671";
    static constexpr int32_t kTitleButtons = 4;

    DailyInformationUI() : InformationWebUI("DailyInformationUI") { }
    ~DailyInformationUI() override = default;

    std::string ClassName() const override { return "DailyInformationUI"; }
    UI* New() const override { return new DailyInformationUI(); }
    std::string LayoutFileName() const override { return "informationdailyui.xml"; }
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void RebuildList() override;
};

// A stock page's daily commentaries: the notes that name the page's stock,
// 20 a page appended as the user asks for more, each row with its picture
// and its title laid out; the open one framed and shown as a web page.
// Made once per page frame, which it keeps as a plain pointer.
class AnalyseDailyUI : public InformationWebUI {
public:
    static constexpr int32_t kPageSize = 20;
    static constexpr int32_t kPickPieces = 3;

    explicit AnalyseDailyUI(ViewPageframeUI* owner);
    ~AnalyseDailyUI() override;

    std::string ClassName() const override { return "AnalyseDailyUI"; }
    UI* New() const override { return new AnalyseDailyUI(m_owner); }
    std::string LayoutFileName() const override { return "analysedailyui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override { }
    void RebuildList() override;
    void PaintList(VisualComponent* panel) override;

    int32_t Page() const { return m_page; }

private:
    const std::string& Symbol() const;

    ViewPageframeUI* m_owner { nullptr };
    int32_t m_page { 1 };
    bool m_urlReady { false };
    VisualComponent* m_imagePanel { nullptr };
    VCHTMLViewer* m_contentViewer { nullptr };
    std::array<VisualComponent*, kPickPieces> m_pickPanels {};
};
