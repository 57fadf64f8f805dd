#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/ImageLimits.h"
#include "screens/information/InformationListUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLDocument;
class HTTPRequest;
class VCBitmap;
class VCHTMLViewer;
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

    // Starts or completes the download of the row's picture, drawn at most
    // at `use`; true when it is there.
    bool LoadPicture(const PictureUse& use = PictureUse());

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

extern template class InformationListUI<WebArticleItem>;

// The base of the screens that list research notes on the left and show the
// open one in the web view over "GridPanel" on the right. Main thread only.
class InformationWebUI : public InformationListUI<WebArticleItem> {
public:
    static constexpr int32_t kResearchType = 4;

    ~InformationWebUI() override;

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void FitToFrame() override;

    virtual void RebuildList() { }
    virtual void LayoutItems();
    void OpenItem(WebArticleItem* item) override;
    // The open note's address, asked for a note without a link of its own:
    // a failed reply asks again after 2 s, doubling to 60 s, and only the
    // first failure in a row is told.
    const RequestChain& UrlAsk() const { return m_urlAsk; }

protected:
    explicit InformationWebUI(const char* name);
    void OnListMessage(UIMessage& message, bool& handled) override;
    // The largest size a row's picture is drawn at; unbounded by default.
    virtual PictureUse PictureShownAt() const { return PictureUse(); }
    void StretchToBottom();
    void AfterRebuild();

    RequestChain m_urlAsk;
};

// The main frame's daily information page: the member's daily research
// notes of the deployment's course group (settings "DailyCourseGroupId"),
// each shown as a web page.
class DailyInformationUI : public InformationWebUI {
public:
    static constexpr int32_t kTitleButtons = 4;

    DailyInformationUI();
    ~DailyInformationUI() override = default;

    std::string ClassName() const override { return "DailyInformationUI"; }
    UI* New() const override { return new DailyInformationUI(); }
    std::string LayoutFileName() const override { return "informationdailyui.xml"; }
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void RebuildList() override;
    // The notes' request: a failed reply asks again after 2 s, doubling to
    // 60 s, and only the first failure in a row is told.
    const RequestChain& NotesAsk() const { return m_notesAsk; }

private:
    RequestChain m_notesAsk;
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
    // The page of notes asked: a failed reply asks again after 2 s,
    // doubling to 60 s, and only the first failure in a row is told.
    const RequestChain& PageAsk() const { return m_pageAsk; }

private:
    const std::string& Symbol() const;
    // The picture is stretched into the image panel.
    PictureUse PictureShownAt() const override;

    ViewPageframeUI* m_owner { nullptr };
    RequestChain m_pageAsk;
    int32_t m_page { 1 };
    bool m_urlReady { false };
    VisualComponent* m_imagePanel { nullptr };
    VCHTMLViewer* m_contentViewer { nullptr };
    std::array<VisualComponent*, kPickPieces> m_pickPanels {};
};
