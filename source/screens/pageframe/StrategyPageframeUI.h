#pragma once

#include "screens/pageframe/GroupStrip.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// What the pages of the strategy services share beside their stock list: the
// title bar they set when shown, the analysis tabs closed up against the list
// column, the strip of strategy groups over the list with its pointer, the
// rows of function buttons of which one is down, and the way a list reply's
// result is taken. Each page keeps its own groups, requests and replies.
// Main thread only.
class StrategyPageframeUI : public ViewPageframeUI {
public:
    static constexpr int32_t kTitleButtons = 13;
    static constexpr int32_t kUnauthorized = 401;

    void FitToFrame() override;
    // The base page's, then the list's chain.
    void Update(float seconds) override;
    // The edition's tabs, then those over the list column hidden again (where
    // the page says so).
    void ApplyEdition(int32_t edition) override;
    // No group or stock chosen, the groups read again.
    void ResetSelection() override;
    // The chosen group's list request (see m_listAsk).
    const RequestChain& ListAsk() const { return m_listAsk; }

    // -- the group strip (pages that bind one)
    virtual void LayoutGroups();
    // The group whose tab holds (x, y), in window coordinates.
    PageframeGroup* FindGroupAt(int32_t x, int32_t y) const { return m_strip.GroupAt(x, y); }
    virtual void PaintGroups(VisualComponent* panel);
    virtual void OnGroupPress(int32_t x, int32_t y);
    virtual void OnGroupDrag(int32_t x, int32_t y);
    // A tap on a tab: by default the tapped group becomes the chosen one and
    // is shown (a tap on the chosen tab changes nothing).
    virtual void OnGroupRelease(int32_t x, int32_t y);
    virtual void OnInfoButton() { }

    // A text's decimal integer from its start (blanks, sign, digits); 0 when
    // there are none.
    static int32_t LeadingInteger(const std::string& text);
    // Shows the tabs 0 to `shown` - 1, then closes up each tab of `order` but
    // the last, right to left, against the one after it in `order`.
    static void LineUpTabs(VCButton* const* tabs, int32_t shown, const std::vector<int32_t>& order);
    // The tabs 0 to `moved` in button order.
    static std::vector<int32_t> TabsInOrder(int32_t moved);
    // Of a row of buttons, `pressed` is down and the others up; its index, or
    // -1 when it is none of them.
    static int32_t PressOneOf(VCButton* const* buttons, int32_t count, const VisualComponent* pressed);
    // The same for a row of function buttons: the index of the one pressed
    // goes to `index`; false (and `index` kept) when it is none of them.
    static bool PressFunction(VCButton* const* buttons, int32_t count, const VisualComponent* pressed,
                              int32_t& index);
    // The button at `index` down, the others up.
    static void MarkDown(VCButton* const* buttons, int32_t count, int32_t index);
    // The five alert streams of the main frame on.
    static void EnableAlertStreams();

protected:
    explicit StrategyPageframeUI(const std::string& className);

    // -- showing
    // The title bar as the strategy pages have it: their title buttons, no
    // tagged buttons, no title.
    void ShowTitleBar();
    // Hiding: the base page's; showing: the title bar set and the page fitted
    // to the frame. True when shown.
    bool ShowFrame(bool visible);
    // A page shown afresh: no stock, the client sized to the background, no
    // group chosen or restored.
    void ResetShownPage();
    // The analysis tab open before, opened again with no description.
    void ReopenAnalysisTab();
    // Before another group's stocks: the quote feeds closed and emptied, no
    // current stock, the list's selection forgotten.
    void LeaveShownStocks();

    // -- controls
    // The button named `name` with its click going to `click`.
    VCButton* BindButton(const std::string& name, std::function<void()> click);
    // The buttons `pattern` numbers ("%d" in it) from 0, each click going to
    // `click` with the button clicked.
    void BindNumberedButtons(const char* pattern, VCButton** buttons, int32_t count,
                             const std::function<void(VisualComponent*)>& click);
    // Whether the strip's bar becomes the drag scroller's target, and with a
    // fixed thumb.
    enum class StripScroller { Own, Target, FixedTarget };
    // Binds the strip: "GroupPanel", the tab template "GroupButton", the
    // caption measurer `labelName` (hidden) and "ScrollBar"; the panel's
    // pointer and paint go to the entry points above.
    void BindGroupStrip(const std::string& labelName, StripScroller scroller);
    // Binds "InfoButton", its click going to OnInfoButton.
    void BindInfoButton();
    // The group just tapped on the strip when it became the chosen one, else
    // null.
    PageframeGroup* TappedGroup(int32_t x, int32_t y);
    // Starts the groups afresh, and adds one at the end.
    void StartGroups();
    PageframeGroup& AddGroup(const std::string& name, const std::string& id);

    // -- the chosen group's list
    // Pages that load it through m_listAsk: its one step sends the list's
    // first request (AskList); a failure of any of the list's replies asks
    // it again with the chain's backoff, and only the first failure in a row
    // is told. The page calls ListLoaded once the list is shown.
    static constexpr size_t kListStep = 0;
    // Sends the chosen group's first request; true when one went out.
    virtual bool AskList() { return false; }
    // The chosen group's list asked afresh, at once (a tap sends it).
    void StartList();
    // The list's step sent at once, its failures in a row still counted.
    void AskListNow();
    void ListLoaded() { m_listAsk.ReplyTo(kListStep, 0); }

    // -- replies
    // A list reply's result: true for 0; 401 runs `refused` (when given);
    // any other result is shown, once in a row while the list's chain asks
    // again.
    bool ReplyOk(int32_t result, const std::function<void()>& refused = nullptr);
    // The same for a data-center list: 401 drops the data center's token when
    // `dropToken` says so.
    bool DataReplyOk(int32_t result, bool dropToken);
    // A service token's reply, always handled: a new token brings the
    // selection back (restored again on the next frame).
    bool TakeTokenReply(int32_t result);
    // The data center's token dropped: the next request asks a new one.
    void DropDataToken();
    // The strategy service's token asked anew.
    void AskVoxaToken();
    void ShowWarningText(int32_t textId);

    // How FitToFrame lines up the analysis tabs (see LineUpTabs).
    int32_t m_shownTabs { 0 };
    std::vector<int32_t> m_tabOrder;
    GroupStrip::Scroll m_stripScroll { GroupStrip::Scroll::Kept };
    // Whether applying the edition hides the tabs over the list column again
    // (fitting the page always does).
    bool m_editionHidesListTabs { true };

    VisualComponent* m_groupPanel { nullptr };
    VCButton* m_groupTemplate { nullptr };
    VCLabel* m_lengthLabel { nullptr };
    VCScrollBar* m_stripBar { nullptr };
    VCButton* m_infoButton { nullptr };
    GroupStrip m_strip { *this, m_groups };
    RequestChain m_listAsk;
};
