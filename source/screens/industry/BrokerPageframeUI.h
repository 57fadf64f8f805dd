#pragma once

#include "screens/industry/GridEntry.h"
#include "screens/pageframe/GrouplessPageframeUI.h"
#include "ui/ChildHolder.h"

#include <cstdint>
#include <string>
#include <vector>

class BrokerSearchUI;
class VCButton;
class VCEdit;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;

// The broker-branch page: six broker-type tabs over a three-column grid of
// the type's branches; the chosen branch (grid, tabs or the search dialog)
// is named in "TopLabel" as code, blank and name, and its latest ten most
// bought and ten most sold stocks fill the page's stock list. A toggle keeps
// the member's favourite branches. The branch analysis screen of the page
// reads "TopLabel". Main thread only.
class BrokerPageframeUI : public GrouplessPageframeUI {
public:
    static constexpr int32_t kTabs = 6;
    static constexpr int32_t kTitleButtons = 13;
    static constexpr int32_t kAddedText = 5010;
    static constexpr int32_t kRemovedText = 5011;

    BrokerPageframeUI();
    ~BrokerPageframeUI() override;

    std::string ClassName() const override { return "BrokerPageframeUI"; }
    UI* New() const override { return new BrokerPageframeUI(); }
    std::string LayoutFileName() const override { return "brokerpageframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void Update(float seconds) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    // Every edition shows the branch chart's tab and the two beside it.
    void ApplyEdition(int32_t edition) override;

    void SelectBrokerTab(VisualComponent* button);
    void PaintBrokerGrid(VisualComponent* panel);
    // Points relative to "BrokerListPanel".
    void OnBrokerGridPress(int32_t x, int32_t y);
    void OnBrokerGridRelease(int32_t x, int32_t y);
    void OnFavoriteButton();
    bool IsFavoriteBroker(const std::string& code) const;
    BrokerSearchUI* GetSearchScreen();
    void OpenBrokerSearch();
    void OnSearchEditPress();
    void OnSearchEditChange();
    void OnSearchListPick();
    // Fills the stock list from the data center's latest top-10 lists.
    void ShowBrokerTop();

    // -- state the tests and pictures read
    const std::vector<industry::GridEntry>& Brokers() const { return brokers; }
    const std::string& CurrentBrokerCode() const { return currentBrokerCode; }
    std::string TopCaption() const;
    VCButton* TabButton(int32_t k) const { return k >= 0 && k < kTabs ? m_tabButtons[k] : nullptr; }
    VCButton* FavoriteButton() const { return m_favoriteButton; }
    VisualComponent* GridPanel() const { return m_brokerListPanel; }
    VCButton* CellTemplate() const { return m_cellButton; }
    VCScrollBar* GridScroll() const { return m_gridScroll; }
    BrokerSearchUI* SearchScreen() const { return m_search.Peek(); }
    const RequestChain& TopAsk() const { return m_topAsk; }

protected:
    // Names `text` ("code name") in "TopLabel", empties the rankings and asks
    // for the branch's latest top 10.
    void RequestBranch(const std::string& text);
    void SetFavoriteDown(const std::string& code);
    int32_t HitEntry(int32_t x, int32_t y) const;

    int32_t brokerTab { 0 };
    std::vector<industry::GridEntry> brokers; // the branches of the tab
    int32_t pressedEntry { -1 };
    std::string currentBrokerCode;
    // A refused top-10 waits for the new data token, then asks once more.
    bool topAfterToken { false };
    // The branch's top 10: a failure is told once and asked again after
    // 2 s, then 4 ... at most 60 s, until the next branch is chosen.
    RequestChain m_topAsk;
    ChildHolder<BrokerSearchUI> m_search { this };

    VCButton* m_tabButtons[kTabs] {};
    VisualComponent* m_brokerListPanel { nullptr };
    VCLabel* m_topLabel { nullptr };
    VCButton* m_cellButton { nullptr }; // "HLineButton"
    VCButton* m_favoriteButton { nullptr };
    VisualComponent* m_searchPanel { nullptr };
    VCEdit* m_searchEdit { nullptr };
    VCListBox* m_brokerSearchList { nullptr }; // "SearchListBox"
    VCScrollBar* m_gridScroll { nullptr };     // "ScrollBar3"
};
