#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCListBox;
class VisualComponent;
struct VCHandlerArgs;

// One sector row of one comparison list.
struct IndustryListRow {
    std::string name;
    float value { 0 }; // spread lists: amount; ratio lists: ratio; difference lists: change percent
    std::string valueText;
    float change { 0 };
    float changePercent { 0 };
    std::string changeText;
};

// The sector list comparison: the main sectors side by side in three pairs
// of lists (spread, ratio, difference), the left list of each pair from the
// largest value down and the right one from the smallest up, each row with
// a bar in proportion to its value. Today compares the long and short
// rankings; 3 to 20 days put one summary in both lists of a pair. A row
// opens the industry page on its sector. Main thread only.
class IndustryListUI : public CustomUI {
public:
    enum ListIndex : int32_t { Spread0, Spread1, Ratio0, Ratio1, Dif0, Dif1, kLists };
    static constexpr int32_t kDateButtons = 5;
    static constexpr int32_t kColumns = 3;
    static constexpr float kRankingPeriod = 30.0f;

    IndustryListUI();
    ~IndustryListUI() override;

    std::string ClassName() const override { return "IndustryListUI"; }
    UI* New() const override { return new IndustryListUI(); }
    std::string LayoutFileName() const override { return "industrylistui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    void OnDateButton(VisualComponent* button);
    void OnBack();
    void OnListDown(VisualComponent* list);
    void PaintItem(VisualComponent* list, const VCHandlerArgs& args);
    void PaintHeader(VisualComponent* list, const VCHandlerArgs& args);
    void BuildLists();

    const std::deque<IndustryListRow>& Rows(int32_t list) const { return m_rows[list]; }
    VCListBox* List(int32_t list) const { return m_lists[list]; }
    VCButton* DateButton(int32_t i) const { return m_dateButtons[i]; }
    // The bar width of a column-1 cell of `list`'s item `index` and the
    // cell's width (-1 when the item holds no bar).
    int32_t BarWidth(const VCListBox& list, int32_t index, int32_t cellWidth) const;

private:
    GameCenter* Center() const;
    int32_t ListOf(const VisualComponent* list) const;
    // A failed reply: 401 asks for a token, another code shows its box
    // unless the member heard of the run of failures it ends (the chain
    // asks again with its backoff).
    void ReplyFailed(int32_t result, bool emptyTag);

    VisualComponent* m_bgPanel { nullptr };
    VCListBox* m_lists[kLists] {};
    VisualComponent* m_separators[3] {};
    VCButton* m_dateButtons[kDateButtons] {};
    VCButton* m_backButton { nullptr };
    int32_t m_dateTab { 0 };
    // The long ranking, every kRankingPeriod in trading sessions, and after
    // its reply the short one; the summaries of a day tab.
    enum ChainStep : size_t { LongStep, ShortStep, SummaryStep };
    RequestChain m_chain;
    std::deque<IndustryListRow> m_rows[kLists];
};
