#pragma once

#include "datacenter/GameCenter.h"
#include "net/FeedHolder.h"
#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCLabel;
class VCScrollBar;

// One stock of an institutional-investor list: the figures its data set gives
// it and its live quote.
struct LegalRankRow {
    int32_t top { 0 };
    int32_t height { 0 };
    std::string code;
    std::string subscriptionId;
    float subscriptionWait { 0 };
    float amount { 0 };
    std::string amountCaption;
    std::string amountText;
    std::string name;
    int32_t value { 0 };
    float valueA { 0 };
    float valueB { 0 };
    int32_t valueC { 0 };
    int32_t valueD { 0 };
    int32_t valueE { 0 };
    int32_t valueF { 0 };
    double amountValue { 0 };
    double price { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    std::string limitState;
    std::string priceText;
    std::string changeText;
    std::string volumeText;
    int32_t volume { 0 };
    float changePercent { 0 };
    uint32_t colour { 0 }; // red in the lowest byte
    double matchNumber { 0 };
    double dayHigh { 0 };
    double dayLow { 0 };
    bool quoteFilled { false };
    bool drawn { false };

    static constexpr uint32_t kUp = 0x3b3be1;
    static constexpr uint32_t kDown = 0x31a931;
    static constexpr uint32_t kWhite = 0xffffff;

    // Fills the quote fields from the quote store; a symbol without a trade
    // yet leaves the row as it is.
    static void FillQuote(LegalRankRow& row);
    // The row of a net buy/sell in shares record, its quote filled; null for
    // a code the stock table does not know.
    static std::unique_ptr<LegalRankRow> FromNetShares(const GameCenter::NetSellBuyInShares& record);
    // Keeps a drawn row's quote coming: subscribes it to the shared pool once
    // (filling its quote at once when the pool has one), and subscribes again
    // when no quote came within quoteWait seconds. Rows not drawn are left.
    static void KeepSubscribed(LegalRankRow& row, float seconds, float quoteWait, FeedHolder& feeds);
};

// The institutional-investor ranking page of the main frame's "法人" pages:
// variant 0 ranks what foreign investors, investment trusts, dealers and the
// three together bought or sold over a period; variants 1 and 2 list the net
// buy/sell in shares of investment trusts and foreign investors; variant 3 the
// main-force lists. Every row shows its stock's live quote. Made by
// ToplegalPageframeUI. Main thread only.
class TopLegalUI : public CustomUI {
public:
    static constexpr int32_t kLists = 8;
    static constexpr int32_t kSortStates = 12;
    static constexpr int32_t kPeriods = 7;
    static constexpr int32_t kVariants = 4;
    static constexpr float kQuoteWait = 10.0f;
    enum ListIndex : int32_t {
        ForeignList = 0,
        CreditList = 1,
        SelfList = 2,
        TotalList = 3,
        ITrustList = 4,
        ForeignIList = 5,
        MForceRatioList = 6,
        MForceBuyList = 7,
    };
    enum RowMode : int32_t { RankingRow = -1, NetBuySellRow = 0, D101Row = 1, D102Row = 2 };
    enum SortState : int32_t { SortDescending = 0, SortAscending = 1, Unsorted = 2 };
    using Rows = std::vector<std::unique_ptr<LegalRankRow>>;

    TopLegalUI(int32_t variant, int32_t rankMode);
    ~TopLegalUI() override;

    std::string ClassName() const override { return "TopLegalUI"; }
    UI* New() const override { return new TopLegalUI(m_variant, m_rankMode); }
    std::string LayoutFileName() const override { return "toplegalui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- page
    void SelectVariant(VisualComponent* button);
    void OnPageButton(VisualComponent* button);
    void OnDateButton(VisualComponent* button);
    void SetRankMode(int32_t mode);
    void SetPeriod(int32_t index);
    void OnListPress(VisualComponent* panel, int32_t x, int32_t y);
    void OnListRelease(VisualComponent* panel, int32_t x, int32_t y);

    // -- rows
    void BuildRankingLists();
    int32_t BuildRankingRows(Rows& list, const std::vector<std::string>& pairs);
    void BuildNetBuySellLists();
    void BuildMainforceLists();
    void ClearRows(Rows& list);
    void SubscribeRows(float seconds);
    void OnQuote(const std::string& id);
    LegalRankRow* FindRowAt(int32_t x, int32_t y);

    // -- painting and sorting
    void PaintRankingPanel(VisualComponent* panel);
    void PaintStrategyPanel(VisualComponent* panel);
    void PaintRow(LegalRankRow& row, int32_t dx, int32_t dy, int32_t mode);
    // Which of lists [first, last] `panel` shows (-1: none), with the panel's
    // shift from the first list's panel in `dx`; the group's header is drawn
    // over the panel.
    int32_t OpenListPanel(VisualComponent* panel, int32_t first, int32_t last, int32_t group, int32_t& dx);
    // The rows of `list` in view, clipped to its panel.
    void PaintListRows(VisualComponent* panel, int32_t list, int32_t dx, int32_t mode);
    void OnFSortButton(VisualComponent* button) { OnSortButton(button, 'F'); }
    void OnSSortButton(VisualComponent* button) { OnSortButton(button, 'S'); }
    void OnISortButton(VisualComponent* button) { OnSortButton(button, 'I'); }
    void OnTSortButton(VisualComponent* button) { OnSortButton(button, 'T'); }
    void SortLists();
    void LayoutRows();

    // What the frame, the tests and the state report read.
    int32_t RankMode() const { return m_rankMode; }
    int32_t Period() const { return m_period; }
    const Rows& List(int32_t index) const { return m_lists[index]; }
    Rows& MutableList(int32_t index) { return m_lists[index]; }
    int32_t SortStateOf(int32_t k) const { return m_sort[k]; }
    VisualComponent* ListPanel(int32_t index) const { return m_listPanels[index]; }
    VCScrollBar* ListScrollBar(int32_t index) const;
    VCButton* SortButton(char group, int32_t i) const;
    int32_t RowHeight() const;

    // The sort key of column k (0 to 5 of the state group) for a list.
    static double SortKey(const LegalRankRow& row, int32_t variant, int32_t list, int32_t column);

private:
    void OnSortButton(VisualComponent* button, char group);
    GameCenter* Center() const;
    static GameCenter* MainCenter();
    void KeepShownFeeds();
    void SetScrollRange(int32_t list, int32_t total, bool pageSize);
    // List set k: 0 and 1 the two net buy-sell lists, 2 and 3 the main-force ones.
    RequestChain::Outcome AskListSet(int32_t k);
    void PressDateButton(int32_t index);
    // The legal rankings: built when held, asked for otherwise.
    void LoadRankings();

    Rows m_lists[kLists];
    FeedHolder m_feeds;
    LegalRankRow* m_pressedRow { nullptr };
    bool m_initPending { true };
    // A 401 asked for a data token; a second one before a success is shown.
    bool m_tokenAsked { false };
    bool m_tokenResent { false };
    // Each set asked once, a little apart; the main-force sets only run down
    // in the strategy edition.
    RequestChain m_netChain;
    RequestChain m_mainforceChain;
    int32_t m_rankMode { 0 };
    int32_t m_period { 0 };
    int32_t m_variant { 0 };
    int32_t m_sort[kSortStates] { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 };

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_expPanel { nullptr };
    VCLabel* m_mainLabel { nullptr };
    VCLabel* m_titleLabels[8] {};
    VisualComponent* m_groupPanels[2] {};
    VisualComponent* m_listPanels[kLists] {};
    VCScrollBar* m_scrollBars[4] {};
    VisualComponent* m_currStatePanel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_difLabel { nullptr };
    VCLabel* m_volLabel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCButton* m_nameButtons[4] {};
    VCLabel* m_captionLabels[4] {};
    VCLabel* m_numLabels[4] {};
    VCButton* m_funcButtons[4] {};
    VCButton* m_dateButtons[kPeriods] {};
    VCButton* m_pageButtons[2] {};
    VisualComponent* m_listBasePanels[4] {};
    VCButton* m_fSortButtons[6] {};
    VCButton* m_sSortButtons[6] {};
    VCButton* m_iSortButtons[2] {};
    VCButton* m_tSortButtons[2] {};
    VCButton* m_arrows[kSortStates] {};
};
