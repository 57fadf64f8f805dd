#pragma once

#include "screens/information/InformationItem.h"
#include "screens/information/InformationListUI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UI_ScrollCtrl;
class VCButton;
class VCEdit;
class VCHTMLViewer;
class VCScrollBar;

// One category button of the information page's strip.
struct InformationGroup {
    int32_t x { 0 };
    int32_t width { 0 };
    std::string id;
    std::string name;
    int32_t totalPages { 0 };
    int32_t loadedPages { 0 };
    bool selected { false };
};

extern template class InformationListUI<InformationItem>;

// The main frame's information page: a strip of categories, the paged list
// of the selected category's articles (20 a page, a "more" row while pages
// remain), a search box, and the reader that shows the open article (web
// pages and videos in the web view over "GridPanel", other articles laid out
// here with their stock links and pictures). Made once by the page table.
// Main thread only.
class InformationUI : public InformationListUI<InformationItem> {
public:
    static constexpr int32_t kPageSize = 20;
    static constexpr int32_t kFlowButtons = 6;
    static constexpr int32_t kTitleButtons = 5;
    static constexpr int32_t kFlowEdition = 4;
    static constexpr int32_t kStockWindow = 0;
    // Messages handled here besides the data-center replies and those of
    // the web view.
    enum : int32_t { MsgShowReader = 18 };

    InformationUI() : InformationUI("InformationUI") { }
    ~InformationUI() override;

    std::string ClassName() const override { return "InformationUI"; }
    UI* New() const override { return new InformationUI(); }
    std::string LayoutFileName() const override { return "informationui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void FitToFrame() override;

    virtual void RebuildItemList();
    void OpenItem(InformationItem* item) override;

    // Categories.
    void RebuildGroups();
    void LayoutGroups();
    void SelectGroup(InformationGroup* group);
    void PaintGroups(VisualComponent* panel);
    void OnGroupPress(VisualComponent*, int32_t button, int32_t x, int32_t y);
    void OnGroupDrag(VisualComponent*, int32_t x, int32_t y);
    void OnGroupRelease(VisualComponent*, int32_t button, int32_t x, int32_t y);
    InformationGroup* FindGroupAt(int32_t x, int32_t y);

    // The list, paging and search.
    void LayoutItems();
    void Search();
    void OnSearchEditPress();
    void OnSearchEditKey(int32_t key);
    void ClearCategoryItems();
    void OnOpenButton();

    // The reader and the stock shortcut buttons.
    void PaintReader(VisualComponent* panel);
    void OnReaderPress(int32_t x, int32_t y);
    void OnReaderDrag(int32_t x, int32_t y);
    void OnReaderRelease(int32_t x, int32_t y);
    void FillFlowButtons();
    void OpenFlow();
    void CloseFlow();
    // The reader ends above the shortcut strip, or above its open button.
    void FitReaderToFlow();
    void OnFlowHome();
    void OnFlowButton(VisualComponent* button);

    // Picks the article a stock code asks for: the first row with an article
    // whose "stocks" text holds `code`, else the first row; -1 for no rows.
    static int32_t PickForStock(const std::vector<std::unique_ptr<InformationItem>>& items, const std::string& code);

    const std::vector<InformationGroup>& Groups() const { return m_groups; }
    const std::string& SelectedCategory() const { return m_categoryId; }
    // The categories' and the article list's requests, each asked again
    // after a failure.
    const RequestChain& CategoriesAsk() const { return m_categoriesAsk; }
    const RequestChain& ListAsk() const { return m_listAsk; }
    int32_t Page() const { return m_page; }

protected:
    explicit InformationUI(const char* name);
    void OnListMessage(UIMessage& message, bool& handled) override;
    void LayOutArticle(InformationItem& item);
    void StretchToBottom(std::initializer_list<VisualComponent*> controls);
    void ReleasePictureTextures();
    UI_ScrollCtrl* ReaderScroll();
    UI_ScrollCtrl* StripScroll();

    std::vector<InformationGroup> m_groups;
    int32_t m_pressedGroup { -1 };
    std::string m_categoryId;
    std::string m_pendingCode;
    int32_t m_page { 1 };
    std::string m_lastKeyword;
    bool m_firstUpdate { false };
    RequestChain m_categoriesAsk;
    RequestChain m_listAsk;
    bool m_fillFlow { false };
    std::unique_ptr<UI_ScrollCtrl> m_readerScroll;
    std::unique_ptr<UI_ScrollCtrl> m_stripScroll;

    VisualComponent* m_groupPanel { nullptr };
    VCButton* m_groupButton { nullptr };
    VCScrollBar* m_stripBar { nullptr };
    VCButton* m_searchButton { nullptr };
    VCEdit* m_searchEdit { nullptr };
    VCButton* m_stockLinkButton { nullptr };
    VCHTMLViewer* m_contentViewer { nullptr };
    VisualComponent* m_youtubePanel { nullptr };
    VisualComponent* m_youtubePlayPanel { nullptr };
    VCScrollBar* m_readerBar { nullptr };
    VCButton* m_flowOpenButton { nullptr };
    VCButton* m_flowCloseButton { nullptr };
    VCButton* m_flowHomeButton { nullptr };
    VisualComponent* m_flowPanel { nullptr };
    std::array<VCButton*, kFlowButtons> m_flowButtons {};
    VCButton* m_openButton { nullptr };
};

// One information article alone in a detached window, looked up by id among
// the categories the main window has loaded; it never asks for articles
// itself. Main thread of its window only.
class InformationFocusUI : public InformationUI {
public:
    static constexpr int32_t kDesignWidth = 1000;
    static constexpr int32_t kDesignHeight = 800;

    InformationFocusUI() : InformationUI("InformationFocusUI") { }
    ~InformationFocusUI() override;

    std::string ClassName() const override { return "InformationFocusUI"; }
    UI* New() const override { return new InformationFocusUI(); }
    std::string LayoutFileName() const override { return "informationfocusui.xml"; }
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnRelease() override;
    void FitToFrame() override { }

    void SetTopic(const std::string& id) { m_topic = id; }
    const std::string& Topic() const { return m_topic; }

private:
    void DropShown();

    std::string m_topic;
    std::unique_ptr<InformationItem> m_shown;
};

// Registers the detached window of an information article.
void RegisterInformationFocusWindow();
