#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"
#include "ui/ChildHolder.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ParameterPickUI;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// What the strategy service's strips know of a group beyond the base
// record (id = strategy key, name = caption, marker = refresh tag).
struct VoxaGroupInfo {
    int32_t mark { 0 }; // 1..4: the icon drawn on the group
    bool hasHistory { false }; // History (and Tomorrow) are offered
    int32_t conditionId { 0 }; // screening conditions: the key's text id
    int32_t strategySlot { 0 }; // screening conditions: the signals' category
};

// One group as the display texts define it.
struct VoxaGroupDef {
    std::string name;
    std::string key;
    VoxaGroupInfo info;
};

// The strategy service's market-sentiment page: three sets of strategy
// groups behind three function buttons, a drag-scrolled group strip, the
// stock list filled through the service's reply chains (history -> match
// -> list, or type history -> quotes -> list), History and Tomorrow toggles,
// a parameter picker, and a gauge of rising against falling stocks fed by
// the realtime topic "/topic/sentiment/star". Main thread only.
class PowerVoxaPageframeUI : public StrategyPageframeUI {
public:
    // Replies of the strategy service and the data center it uses.
    static constexpr int32_t kQuoteReply = 215;
    static constexpr int32_t kTokenReply = 280;
    static constexpr int32_t kHistoryTodayReply = 291;
    static constexpr int32_t kTypeHistoryReply = 292;
    static constexpr int32_t kHistoryByTypeReply = 293;
    static constexpr int32_t kLongShortListReply = 294;
    static constexpr int32_t kLongShortHistoryReply = 295;
    static constexpr int32_t kMatchReply = 296;
    static constexpr int32_t kJokerReply = 300;
    static constexpr int32_t kDataTokenReply = 186;
    static constexpr int32_t kDailyReset = 358;

    static constexpr int32_t kFuncButtons = 3;
    static constexpr float kRefreshSoon = 0.1f;
    static constexpr float kRefreshSeconds = 60.0f;
    static constexpr int32_t kMarks = 4;
    // An empty kept match reply, {"data":[]}, has 11 characters.
    static constexpr size_t kMatchTextMinimum = 12;
    // Gauge texts: one number, the marker's captions, the Tomorrow refusal.
    static constexpr int32_t kNumberText = 9;
    static constexpr int32_t kBearishText = 8206;
    static constexpr int32_t kBullishText = 8207;
    static constexpr int32_t kTomorrowRefusedText = 8208;
    static constexpr const char* kSentimentTopic = "/topic/sentiment/star";
    static constexpr const char* kErrorTitle = "err";

    PowerVoxaPageframeUI();
    ~PowerVoxaPageframeUI() override;

    std::string ClassName() const override { return "PowerVoxaPageframeUI"; }
    UI* New() const override { return new PowerVoxaPageframeUI(); }
    std::string LayoutFileName() const override { return "powervoxapageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void SelectGroup(PageframeGroup* group) override;
    void RestoreSelection() override;
    // Fills the stock list from the data center's kept replies for the
    // selected group.
    virtual void ShowList();

    // The groups of a function set, from the display texts.
    virtual std::vector<VoxaGroupDef> GroupDefs(int32_t funcSet) const;
    // Three texts from `first`: name, key, has-history ("1").
    static VoxaGroupDef DefAt(int32_t first, int32_t mark);

    // -- the strip (shared with the screening page)
    const VoxaGroupInfo& InfoOf(const PageframeGroup* group) const;

    // -- the reply chain
    // The JSON object {"symbols":[...]} of the strategy history's symbols in
    // list order, each once (exact match); empty when it has none.
    static std::string SymbolsBody(const GameCenter& center);
    static std::vector<std::string> HistorySymbols(const GameCenter& center);
    void RequestMatch();
    void RequestQuotes();
    void OnMatchReply();
    // Sends the selected group's request now; then re-arms the countdown.
    // True when it went out.
    bool SendGroupRequest();
    // The list chain's step: the selected group's request, when the group is
    // one asked by the countdown.
    bool AskList() override;
    // The countdown after a request of `key`, or 0 when it is not asked again.
    float NextRefresh(const std::string& key) const;

    // -- the gauge
    void ShowSentiment(const std::string& text);
    void PaintGauge(VisualComponent* panel);
    void WriteGaugeLabels();

    // -- control handlers
    void PaintGroups(VisualComponent* panel) override;
    void OnGroupRelease(int32_t x, int32_t y) override;
    void OnHistoryButton();
    void OnTomorrowButton();
    void OnSettingButton();
    void OnInfoButton() override;
    void OnFuncButton(VisualComponent* button);
    ParameterPickUI* GetParameterPick();

    int32_t FuncSet() const { return m_funcSet; }
    float RefreshCountdown() const { return m_refreshCountdown; }
    const std::string& SelectedKey() const { return m_selectedGroupId; }
    const std::string& SubscriptionId() const { return m_subscriptionId; }
    float GreenShare() const { return m_greenShare; }
    float RedValue() const { return m_redValue; }
    bool HistoryDown() const;
    bool TomorrowDown() const;

protected:
    explicit PowerVoxaPageframeUI(const std::string& className);
    void SubscribeGauge();
    // A data-center request refused with 401 goes again once the new
    // data-center token is in (message 186).
    void OnDataUnauthorized(int32_t replyId);
    void RetryDataRequest();

    VisualComponent* m_markTemplate { nullptr };
    VisualComponent* m_emotionPanel { nullptr };
    VCButton* m_emotionButton { nullptr };
    VCLabel* m_greenLabel { nullptr };
    VCLabel* m_redLabel { nullptr };
    VCButton* m_historyButton { nullptr };
    VCButton* m_tomorrowButton { nullptr };
    VCButton* m_settingButton { nullptr };
    VCButton* m_funcButtons[kFuncButtons] {};

    int32_t m_funcSet { 0 };
    float m_refreshCountdown { 0 };
    std::string m_subscriptionId;
    // The page's hold on the gauge topic, apart from the holds of its
    // current stock that the base page trims on every stock change.
    FeedHolder m_gaugeFeeds;
    std::string m_topic { kSentimentTopic };
    float m_greenShare { 0 };
    float m_redValue { 0 };
    std::map<const PageframeGroup*, VoxaGroupInfo> m_groupInfo;
    ChildHolder<ParameterPickUI> m_parameterPick;
    // The data-center reply refused with 401 whose request waits for the
    // new token (0 for none).
    int32_t m_dataRetry { 0 };
};

// The long/short pools of the strategy service: two groups per function
// set, asked at each half hour of the session (plus 30 s), listed through
// the long/short list -> quotes -> list chain. The gauge is the sentiment
// page's.
class PoolVoxaPageframeUI : public PowerVoxaPageframeUI {
public:
    PoolVoxaPageframeUI();
    std::string ClassName() const override { return "PoolVoxaPageframeUI"; }
    UI* New() const override { return new PoolVoxaPageframeUI(); }
    std::string LayoutFileName() const override { return "poolvoxapageframeui.xml"; }

    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void ShowList() override;
    // The pool's list (or its history), the next half hour armed in a session.
    bool AskList() override;
    std::vector<VoxaGroupDef> GroupDefs(int32_t funcSet) const override;
    // Seconds from the Taiwan moment `now` to the next half-hour mark after
    // 09:00 plus 30 s.
    static float HalfHourCountdown(const tm& now);
};
