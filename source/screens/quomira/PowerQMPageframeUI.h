#pragma once

#include "screens/pageframe/StrategyPageframeUI.h"

#include <cstdint>
#include <string>
#include <vector>

// The stock-selection service's group page: a drag-scrolled strip of group
// tabs over the stock list. The tabs come from display texts 50002 onward
// (count, then name and id per tab); choosing one asks the stock-selection
// service ("AV_O..." ids, reply 302) or the data center's strategy service
// ("NYDS..." ids, reply 240) for the group's stocks and lists their codes.
// Main thread only.
class PowerQMPageframeUI : public StrategyPageframeUI {
public:
    static constexpr int32_t kTacticsRunReply = 138;
    static constexpr int32_t kTacticsReply = 135;
    static constexpr int32_t kStrategySignalsReply = 240;
    static constexpr int32_t kSelectionStocksReply = 302;
    static constexpr int32_t kStockTextReply = 306;
    static constexpr int32_t kList99Reply = 307;
    static constexpr int32_t kList100Reply = 308;
    static constexpr int32_t kGroupCountText = 50002;
    static constexpr int32_t kTextsPerGroup = 3;
    static constexpr int32_t kShownPageButtons = 17;
    // Buttons above this index keep their layout places; the others close
    // up leftward against the one after them.
    static constexpr int32_t kLastPackedPageButton = 14;
    static constexpr const char* kSelectionPrefix = "AV_O";
    static constexpr const char* kStrategyPrefix = "NYDS";
    static constexpr const char* kMarkerAsked = "1";

    PowerQMPageframeUI();
    ~PowerQMPageframeUI() override = default;

    std::string ClassName() const override { return "PowerQMPageframeUI"; }
    UI* New() const override { return new PowerQMPageframeUI(); }
    std::string LayoutFileName() const override { return "powerqmpageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void ReloadGroups() override;
    void SelectGroup(PageframeGroup* group) override;
    // The chosen tab's stocks, by its id's prefix.
    bool AskList() override;
    void RestoreSelection() override;
    void OnGroupRelease(int32_t x, int32_t y) override;
    void OnInfoButton() override;

    // The tabs this page offers, as (name, id) pairs.
    struct TabDef {
        std::string name;
        std::string id;
    };
    virtual std::vector<TabDef> TabDefs() const;

    // -- the strip
    void LayoutGroups() override;

    // Lists the codes of a stock-selection or strategy reply (one text,
    // codes parted by ","), as its message carries them.
    void ShowCodeList(const UIMessage& reply);
    // The codes of such a text, empty pieces left out.
    static std::vector<std::string> SplitCodes(const std::string& text);
    // An address the system browser may open: http or https only.
    static bool IsWebAddress(const std::string& url);

    const std::string& SelectedKey() const { return m_selectedGroupId; }
    PageframeGroup* PressedGroup() const { return m_strip.Pressed(); }
    // The reply message the page waits for (0: none).
    int32_t PendingReply() const { return m_pendingReply; }

protected:
    explicit PowerQMPageframeUI(const std::string& className);
    // What every page does before asking for a tab's stocks: the quote
    // feeds closed, the stock left, the list's selection forgotten; then
    // the tab marked as asked. False when there is no tab.
    bool BeginSelect(PageframeGroup* group);
    // Picks the tab of the remembered id (else the first) after the tabs
    // were rebuilt, and asks for its stocks.
    void SelectRemembered();
    // A handled reply: 0 lists the codes, 401 drops the data-center token
    // when asked to (else nothing), others show their error.
    void OnListReply(const UIMessage& reply, bool dropTokenOn401);
    // A list reply the page waits for is taken (handled); one asked by
    // another screen, or one of a tab left since, lists nothing here.
    void TakeAwaitedReply(const UIMessage& reply, bool& handled, bool dropTokenOn401);
    void ShowWarningText(int32_t textId);
    // A page shown afresh: no stock, the client sized to the background,
    // no group chosen or restored, the quotes due at once.
    void ResetShownPage();
    // The fit of a page whose first `shown` page buttons all show where the
    // layout put them; the group strip is laid out again `withGroups`.
    void FitWithPageButtons(int32_t shown, bool withGroups);
    // Shows the page afresh (ResetShownPage) with its add button and without
    // its hint button; false when the page was hidden instead.
    bool ShowResetPage(bool visible);

    int32_t m_pendingReply { 0 };
    // The id of the tab last chosen: the one the list's chain asks for.
    std::string m_listId;
};

// The member's saved tactics as tabs: choosing one runs the tactic (138);
// "EditButton" opens the tactics editor, and closing it fetches the
// tactics again (135), keeping the chosen tactic while its id remains.
class PowerQMFilterPageframeUI : public PowerQMPageframeUI {
public:
    PowerQMFilterPageframeUI();
    std::string ClassName() const override { return "PowerQMFilterPageframeUI"; }
    UI* New() const override { return new PowerQMFilterPageframeUI(); }
    std::string LayoutFileName() const override { return "powerqmfilterpageframeui.xml"; }

    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void SelectGroup(PageframeGroup* group) override;
    // The chosen tactic run.
    bool AskList() override;
    void OpenGroupEdit() override;
    std::vector<TabDef> TabDefs() const override;

    bool TacticsRefreshDue() const { return m_refreshTactics; }
    // The tactics' request, asked again after a failure.
    const RequestChain& TacticsAsk() const { return m_tacticsAsk; }

private:
    bool m_refreshTactics { false };
    RequestChain m_tacticsAsk;
};

// The service's three fixed lists as tabs (display texts 50200 onward):
// "2star" (reply 307), "3star" (308) and "new" (306).
class PowerQMFivePageframeUI : public PowerQMPageframeUI {
public:
    static constexpr int32_t kGroupCountText = 50200;
    static constexpr const char* kTwoStars = "2star";
    static constexpr const char* kThreeStars = "3star";
    static constexpr const char* kNewcomers = "new";

    PowerQMFivePageframeUI();
    std::string ClassName() const override { return "PowerQMFivePageframeUI"; }
    UI* New() const override { return new PowerQMFivePageframeUI(); }
    std::string LayoutFileName() const override { return "powerqmfivepageframeui.xml"; }

    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void SelectGroup(PageframeGroup* group) override;
    // The chosen list, by its id.
    bool AskList() override;
    void OnInfoButton() override;
    std::vector<TabDef> TabDefs() const override;
};
