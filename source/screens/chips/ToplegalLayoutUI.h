#pragma once

#include "net/FeedHolder.h"
#include "screens/chips/TopLegalUI.h"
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

// A list of the stocks of the two net buy/sell data sets ("NYDS-10025b" for
// investment trusts, "NYDS-10024b" for foreign investors), buy or sell side,
// each with its live quote. No page of the program opens it; a host that
// wants it creates and shows it like any page. Main thread only.
class ToplegalLayoutUI : public CustomUI {
public:
    static constexpr int32_t kColumns = 6;
    static constexpr float kQuoteWait = 10.0f;
    enum Filter : int32_t { BuySide = 0, SellSide = 1 };
    enum Type : int32_t { TrustSet = 0, ForeignSet = 1 };
    using Rows = std::vector<std::unique_ptr<LegalRankRow>>;

    ToplegalLayoutUI();
    ~ToplegalLayoutUI() override;

    std::string ClassName() const override { return "ToplegalLayoutUI"; }
    UI* New() const override { return new ToplegalLayoutUI(); }
    std::string LayoutFileName() const override { return "toplegallayoutui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnResize(int32_t width, int32_t height) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    void OnTypeButton(VisualComponent* button);
    void OnFilterButton(VisualComponent* button);
    void PaintList(VisualComponent* panel);
    void BuildRows();
    void LayoutRows();
    void DrawRow(LegalRankRow& row, int32_t offset);

    // What the tests read.
    const Rows& List() const { return m_rows; }
    Rows& MutableList() { return m_rows; }
    int32_t FilterIndex() const { return m_filter; }
    int32_t TypeIndex() const { return m_type; }
    float TimerOf(int32_t k) const { return m_chain.Countdown(size_t(k)); }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VisualComponent* ListPanel() const { return m_listPanel; }
    VCButton* TypeButton(int32_t i) const { return i >= 0 && i < 2 ? m_typeButtons[i] : nullptr; }
    VCButton* FilterButton(int32_t i) const { return i >= 0 && i < 2 ? m_filterButtons[i] : nullptr; }

private:
    GameCenter* Center() const;
    void SubscribeRows(float seconds);
    // Asks for the net buy/sell list of set `k` ("NYDS-10024b", then
    // "NYDS-10025b"), or builds the rows from what the data center holds.
    RequestChain::Outcome AskSet(int32_t k);

    VisualComponent* m_bgPanel { nullptr };
    VCButton* m_typeButtons[2] {};
    VCButton* m_filterButtons[2] {};
    VCListBox* m_headListBox { nullptr };
    VisualComponent* m_arrowButton { nullptr };
    VisualComponent* m_listPanel { nullptr };
    VisualComponent* m_selectPanel { nullptr };
    VisualComponent* m_currStatePanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VCLabel* m_contentLabel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    VisualComponent* m_bgBasePanel { nullptr };

    Rows m_rows;
    FeedHolder m_feeds;
    bool m_armTimers { true };
    // Two steps that stand alone, one per set.
    RequestChain m_chain;
    int32_t m_filter { BuySide };
    int32_t m_type { TrustSet };
};
