#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class VCButton;
class VisualComponent;

// The strategy service's screening page: three type buttons and two
// function buttons choose a set of conditions shown as a drag-scrolled
// strip; a condition runs at once (one request to the strategy service or
// the data center, or a filter over the local stock table) and its stocks
// fill the list. Refresh and a tap on the chosen condition run it again.
// Main thread only.
class ConditionVoxaPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kTypeButtons = 3;
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kSingleSetType = 2;
    // A condition's description is the text of its id plus this.
    static constexpr int32_t kDescriptionOffset = 1001;
    // Replies.
    static constexpr int32_t kMoneyFlowReply = 109;
    static constexpr int32_t kTurnoverReply = 110;
    static constexpr int32_t kSignalsReply = 240;
    static constexpr int32_t kTaiexLongReply = 271;
    static constexpr int32_t kTaiexShortReply = 272;
    static constexpr int32_t kTechLongReply = 273;
    static constexpr int32_t kTokenReply = 280;
    static constexpr int32_t kHistoryTodayReply = 291;
    static constexpr int32_t kTypeHistoryReply = 292;
    static constexpr int32_t kLongShortListReply = 294;
    static constexpr int32_t kDataTokenReply = 186;
    static constexpr const char* kNoStockCode = "99999999";

    // What running a condition does.
    enum class Action {
        None,
        MoneyFlowRanking, // 109
        TechLong, // 273
        TurnoverRanking, // 110
        TaiexLong, // 271
        TaiexShort, // 272
        HistoryToday, // 291
        CowbearTypeHistory, // 292
        LongShortList, // 294
        StrategySignals, // 240
        StockTable, // at once
    };
    // The action of a condition: by id first, then by key.
    static Action ActionOf(int32_t conditionId, const std::string& key);
    // The reply an action's request is answered with; 0 for none.
    static int32_t ReplyOf(Action action);

    ConditionVoxaPageframeUI();
    ~ConditionVoxaPageframeUI() override;

    std::string ClassName() const override { return "ConditionVoxaPageframeUI"; }
    UI* New() const override { return new ConditionVoxaPageframeUI(); }
    std::string LayoutFileName() const override { return "conditionvoxapageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void SelectGroup(PageframeGroup* group) override;
    void RestoreSelection() override;
    bool AskList() override;

    // The conditions of a (type, function set), from the display texts.
    static std::vector<VoxaGroupDef> ConditionDefs(int32_t type, int32_t funcSet);

    // -- the strip
    void OnGroupRelease(int32_t x, int32_t y) override;
    const VoxaGroupInfo& InfoOf(const PageframeGroup* group) const;

    // -- list loaders
    void ListFromRanking();
    void ListFromTopList(int32_t replyId);
    void ListFromSignals();
    void ListFromHistory();
    void ListFromStockTable(const std::string& key);
    // The stock table's codes whose column named by `key` is above 0.
    static std::vector<std::string> StockTableCodes(const std::string& key);

    // -- buttons
    void OnTypeButton(VisualComponent* button);
    void OnFuncButton(VisualComponent* button);
    void OnInfoButton() override;
    void OnRefreshButton();

    int32_t Type() const { return m_type; }
    int32_t FuncSet() const { return m_funcSet; }
    const std::string& SelectedKey() const { return m_selectedGroupId; }

protected:
    void FillList(const std::vector<std::string>& codes);
    // Sends the selected condition's request; false when it sends nothing.
    bool RunCondition(PageframeGroup* group);
    // A data-center reply: 0 fills with `load`, 401 drops the data-center
    // token and runs the condition again once a new one is in; any other
    // failure runs it again after the list chain's wait.
    void DataReply(int32_t result, const std::function<void()>& load);

    VCButton* m_typeButtons[kTypeButtons] {};
    VCButton* m_funcButtons[kFuncButtons] {};
    VCButton* m_refreshButton { nullptr };

    int32_t m_type { 0 };
    int32_t m_funcSet { 0 };
    std::map<const PageframeGroup*, VoxaGroupInfo> m_groupInfo;
    // Set after a data-center reply was refused with 401: the condition
    // runs again when the new data-center token arrives (message 186).
    bool m_dataRetry { false };
    // The reply the selected condition waits for: a late reply of a
    // condition chosen before (its request still in flight when the member
    // chose another) must not fill the list over the chosen one's.
    int32_t m_awaitedReply { 0 };
};
