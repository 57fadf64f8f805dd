#pragma once

#include "screens/pageframe/GrouplessPageframeUI.h"
#include "screens/strategy/PoolTopic.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// One cell of the robot page's group grid: its place in grid coordinates
// (y before scrolling), the group's display text number (its identity), the
// caption and whether it is ticked.
struct RobotGroupItem {
    int32_t x { 0 };
    int32_t width { 0 };
    int32_t y { 0 };
    int32_t height { 0 };
    int32_t textId { 0 };
    std::string caption;
    bool ticked { false };
};

// The robot stock page: two side buttons (long, short), a two-column grid of
// tick cells, one per robot group of the side, and OK, which fills the stock
// list with the stocks of the ticked groups, each row tagged with the groups
// that picked it. A group's stocks come from a ranking list of the data
// center, from a set of the two signal-type lists, or from a robot pool the
// partner feed pushes. The side's lists are fetched as one chain of requests
// when the side is chosen and again every 60 s from 09:00 to 13:35 on
// trading days. Main thread only.
class AIPageframeUI : public GrouplessPageframeUI {
public:
    enum Side : int32_t { LongSide = 0, ShortSide = 1, kSides = 2 };
    static constexpr int32_t kLongCountText = 2500;
    static constexpr int32_t kShortCountText = 2520;
    // The texts of a side's groups end before the next block of twenty.
    static constexpr int32_t kMostGroups = 19;
    static constexpr int32_t kPoolsPerSide = 3;
    static constexpr int32_t kColumns = 2;
    static constexpr int32_t kUnauthorized = 401;
    static constexpr int32_t kTitleButtons = 13;
    static constexpr float kChainSeconds = 60.0f;
    static constexpr float kResetSoon = 0.1f;
    // The window in which the chains are asked again (Taiwan time).
    static constexpr int32_t kFirstHour = 9, kFirstMinute = 0;
    static constexpr int32_t kLastHour = 13, kLastMinute = 35;
    // Groups of the two sides (display text numbers).
    enum LongGroup : int32_t {
        SectorMoneyFlowLong = 2501,
        TaiexLong,
        TechLong,
        StrongStocks,
        TpexVolumeLong,
        VolumeKeltnerLong,
        RobotLong1,
        RobotLong2,
        RobotLong3,
    };
    enum ShortGroup : int32_t {
        SectorMoneyFlowShort = 2521,
        TaiexShort,
        OnlyType206,
        OnlyType202,
        BothTypes,
        WeakStocks,
        TpexVolumeShort,
        VolumeKeltnerShort,
        RobotShort1,
        RobotShort2,
        RobotShort3,
    };

    AIPageframeUI();
    ~AIPageframeUI() override;

    std::string ClassName() const override { return "AIPageframeUI"; }
    UI* New() const override { return new AIPageframeUI(); }
    std::string LayoutFileName() const override { return "aipageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ApplyEdition(int32_t edition) override;

    // -- control handlers
    void OnSideRelease(VisualComponent* button);
    void OnGridPress(int32_t x, int32_t y);
    void OnGridRelease(int32_t x, int32_t y);
    void OnGridPaint(VisualComponent* panel);
    void OnOkClick();

    // The items of the side, ticked from its selection, laid out in the grid.
    void BuildItems(int32_t side);
    void LayoutGrid();
    // Empties the list and fills it with the groups of the side's selection.
    void BuildList(int32_t side);
    // The index of the item under a point of the grid (strict), or -1.
    int32_t FindItemAt(int32_t x, int32_t y) const;

    // The group ids of a side, in ascending order.
    static std::vector<int32_t> GroupIds(int32_t side);
    // The three sets of the signal-type lists: codes of `a` found in `b`,
    // codes of `a` not in `b` (both in a's order) and codes of `b` not in
    // `a` (in b's order); duplicates stay.
    struct TypeSets {
        std::vector<std::string> both;
        std::vector<std::string> onlyA;
        std::vector<std::string> onlyB;
    };
    static TypeSets SplitTypes(const std::vector<std::string>& a, const std::vector<std::string>& b);
    // The codes a group contributes now (empty for a group without source).
    std::vector<std::string> GroupCodes(const GameCenter& center, int32_t textId, const TypeSets& types) const;

    int32_t CurrentSide() const { return m_side; }
    const std::deque<RobotGroupItem>& Items() const { return m_items; }
    const std::set<int32_t>& Selection(int32_t side) const { return m_selection[side == ShortSide]; }
    float Countdown(int32_t side) const { return m_countdown[side == ShortSide]; }
    // The reply the side's chain waits for, 0 when none runs.
    int32_t AwaitedReply(int32_t side) const { return m_awaiting[side == ShortSide]; }
    // The side's chain as one step: a failure at any of its replies runs it
    // again from its first request after 2 s, doubling to 60 s, and only
    // the first failure in a row is told.
    const RequestChain& SideAsk(int32_t side) const { return m_sideAsk[side == ShortSide]; }
    const PoolTopic& Pool(int32_t side, int32_t i) const { return m_pools[size_t(side * kPoolsPerSide + i)]; }

protected:
    // Sends the side's request that follows the reply `afterReply` (0: the
    // first of the chain); the chain then waits for its reply, or ends when
    // nothing went out.
    void RunChain(int32_t side, int32_t afterReply);
    void StartChainIfDue(int32_t side, float seconds);
    // The chain reply `message` belongs to, or -1 when no chain waits for it.
    int32_t ChainOf(int32_t message) const;
    void SubscribePools();

    VCButton* m_sideButtons[kSides] {};
    VisualComponent* m_grid { nullptr };
    VCLabel* m_topLabel { nullptr };
    VCButton* m_templates[kSides] {};
    VCButton* m_okButton { nullptr };
    VCScrollBar* m_gridBar { nullptr };

    std::deque<RobotGroupItem> m_items;
    int32_t m_pressed { -1 };
    std::set<int32_t> m_selection[kSides];
    int32_t m_side { LongSide };
    float m_countdown[kSides] {};
    int32_t m_awaiting[kSides] {};
    RequestChain m_sideAsk[kSides];
    // rebot.1-3, then rebotEmpty.1-3.
    PoolTopicSet m_pools;
};
