#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <vector>

class DataNode;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// One stock of an index contribution list.
struct ContributionRow {
    std::string symbol;
    std::string name;
    std::string pointText;
    std::string price;
    std::string changeText;
    float point { 0 };
    float changePercent { 0 };

    // Fills the row from one list element; members it lacks stay empty or 0.
    void Parse(const DataNode& element);
};

// The index contribution lists of the TSE or the OTC market: the stocks
// that push the index up most ("LongPanel") and those that pull it down most
// ("ShortPanel"), from the index feed's contribution topics. The sort
// buttons toggle between the two directions of their column. Made once by
// the overview and shown modal. Main thread only.
class ContributionUI : public CustomUI {
public:
    static constexpr int32_t kColumns = 4;
    enum Market : int32_t { MarketTse, MarketOtc, kMarkets };

    ContributionUI();
    ~ContributionUI() override;

    std::string ClassName() const override { return "ContributionUI"; }
    UI* New() const override { return new ContributionUI(); }
    std::string LayoutFileName() const override { return "contributionui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    void LoadLists(const std::string& id);
    void OnMarketButton(VisualComponent* sender);
    void OnUpListSortButton(VisualComponent* sender);
    void OnDownListSortButton(VisualComponent* sender);
    void SortLists();
    void OnPaintList(VisualComponent* panel);
    void PaintRow(const ContributionRow& row, int32_t dx, int32_t dy);
    void OnPressList(VisualComponent* panel, int32_t x, int32_t y);

    // The market whose lists are shown: -1 when neither market button is down.
    int32_t ShownMarket() const;
    const std::vector<ContributionRow>& List(int32_t market, bool up) const { return m_lists[market][up ? 0 : 1]; }
    const std::string& SubscriptionId(int32_t market) const { return m_ids[market]; }

protected:
    std::string m_ids[kMarkets];

private:
    void SortColumnPair(int32_t first, VisualComponent* sender);
    void SetScrollRanges();
    void FitCoverToFrame();

    VisualComponent* m_longPanel { nullptr };
    VisualComponent* m_shortPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_closeLabel { nullptr };
    VCLabel* m_spreadLabel { nullptr };
    VCLabel* m_pointLabel { nullptr };
    VCButton* m_upButtons[kColumns] {};
    VCButton* m_dnButtons[kColumns] {};
    VCButton* m_sortButtons[kColumns] {};
    VCButton* m_marketButtons[kMarkets] {};
    VCScrollBar* m_scrollBars[2] {};

    std::string m_topics[kMarkets];
    std::vector<ContributionRow> m_lists[kMarkets][2]; // up, down
};
