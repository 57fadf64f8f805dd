#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <string>
#include <vector>

class GameCenter;
class VCLabel;
class VCListBox;
struct VCHandlerArgs;

// The main frame's news page: the latest market news in one scrolled list of
// date, title and source; a click on a row opens the article in the system
// browser. Asks for the news on every showing. Main thread only.
class NewsUI : public CustomUI {
public:
    static constexpr int32_t kNewsCount = 300;
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kTitleButtons = 5;

    NewsUI() : NewsUI("NewsUI") { }
    ~NewsUI() override = default;

    std::string ClassName() const override { return "NewsUI"; }
    UI* New() const override { return new NewsUI(); }
    std::string LayoutFileName() const override { return "newsui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    void FillList();
    void PaintCell(VisualComponent* list, const VCHandlerArgs& args);
    void OnListPress(VisualComponent* list, int32_t button, int32_t x, int32_t y);
    void OnListDrag(VisualComponent* list, int32_t x, int32_t y);
    void OnListRelease(VisualComponent* list, int32_t button, int32_t x, int32_t y);

    // Column widths of a list `width` wide from its hint: numbers separated
    // by white space up to the first that does not read, each a fraction of
    // the width (truncated toward zero).
    static std::vector<int32_t> ColumnWidthsFromHint(const std::string& hint, int32_t width);
    // Fills `list` with the news of `center` (none without one), a row an
    // item: its date, its title and, `withSource`, its source; `links` takes
    // each item's address. The list starts again from its top, and `screen`
    // drag-scrolls it.
    static void FillNewsRows(CustomUI& screen, VCListBox& list, std::vector<std::string>& links, GameCenter* center,
                             bool withSource);

    const std::vector<std::string>& Links() const { return links; }
    VCListBox* List() const { return m_list; }
    const RequestChain& NewsAsk() const { return m_newsAsk; }

protected:
    explicit NewsUI(const char* name);
    GameCenter* Center() const;
    void RequestLatest();

    std::vector<std::string> links;
    VisualComponent* m_bgPanel { nullptr };
    VCListBox* m_list { nullptr };
    // The list's one request, asked on every showing: a failure is told
    // once and asked again after 2 s, then 4 ... at most 60 s.
    RequestChain m_newsAsk;
};

// The same list as a screen of its own filling its whole size; made hidden by
// the sign-in hand-over right before the main frame.
class GlobalNewsUI : public NewsUI {
public:
    GlobalNewsUI() : NewsUI("GlobalNewsUI") { }
    ~GlobalNewsUI() override = default;

    std::string ClassName() const override { return "GlobalNewsUI"; }
    UI* New() const override { return new GlobalNewsUI(); }
    std::string LayoutFileName() const override { return "globalnewsui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;

private:
    VCLabel* m_stdLabel { nullptr };
};
