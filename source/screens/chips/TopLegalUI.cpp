// The institutional-investor ranking page: bindings, variants, periods, rank
// modes, its timers and replies.
#include "screens/chips/TopLegalUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace toplegal_ui {

constexpr int32_t kUnauthorised = 401;
constexpr int32_t kStrategyEdition = 3;
constexpr size_t kTitleBytes = 30;
// Values given to Arm for the two steps of each chain. They differ, so the steps are not all armed
// alike.
constexpr float kNetStarts[2] = { 0.1f, 0.15f };
constexpr float kMainforceStarts[2] = { 0.2f, 0.25f };
constexpr float kStrategyRetry[2] = { 0.1f, 0.2f };
constexpr int32_t kD101Message = 318;
constexpr int32_t kD102Message = 319;

// The format must take exactly one int: "PageButton%d" with 1 gives "PageButton1". Names longer
// than 47 characters are cut to fit the buffer.
std::string Numbered(const char* format, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, format, int(i));
    return name;
}

template<typename T>
T* Bind(TopLegalUI& screen, const char* format, int32_t i)
{
    return dynamic_cast<T*>(BindControl(screen, Numbered(format, i)));
}

template<typename T>
int32_t IndexOf(T* const* buttons, int32_t count, const VisualComponent* button)
{
    // A null button matches nothing, not even an unbound slot that is null itself.
    for (int32_t i = 0; i < count; ++i)
        if (button && buttons[i] == button)
            return i;
    return -1;
}

void Show(VisualComponent* control, bool show) { ShowControl(control, show); }

} // namespace toplegal_ui

using namespace toplegal_ui;

// Prepares the two request chains without asking for data; that waits until Update finds the page
// loaded.
TopLegalUI::TopLegalUI(int32_t variant, int32_t rankMode)
    : CustomUI("TopLegalUI"), m_rankMode(rankMode), m_variant(variant)
{
    // Each step ties a reply message to a list set of AskListSet: 0 and 1 are the net sets, 2 and
    // 3 the strategy sets. The numbers here must follow the cases there.
    auto step = [this](int32_t message, int32_t k) {
        return RequestChain::Step { message, [this, k] { return AskListSet(k); }, RequestChain::kNone };
    };
    m_netChain.SetSteps({ step(GameCenter::kNetSellBuyInSharesMessage, 0),
                          step(GameCenter::kNetSellBuyInShares2Message, 1) });
    m_mainforceChain.SetSteps({ step(toplegal_ui::kD101Message, 2), step(toplegal_ui::kD102Message, 3) });
    m_netChain.RetryFailures();
    m_mainforceChain.RetryFailures();
}

TopLegalUI::~TopLegalUI() = default;

GameCenter* TopLegalUI::Center() const { return screen_kit::WindowCenter(); }

// The edition is read from the main frame's data center, while the lists come from the one of this
// page's window.
GameCenter* TopLegalUI::MainCenter() { return MainFrameUI::DataCenter(); }

VCScrollBar* TopLegalUI::ListScrollBar(int32_t index) const
{
    // The strategy lists scroll with the investment-trust and total bars.
    static constexpr int32_t kBarOfList[kLists] = { 0, 1, 2, 3, 1, 3, 1, 3 };
    // List 5, for instance, scrolls with bar 3. An index outside the lists gives null.
    return index >= 0 && index < kLists ? m_scrollBars[kBarOfList[index]] : nullptr;
}

// The limits match the counts in GroupOf, and an index beyond them gives null.
VCButton* TopLegalUI::SortButton(char group, int32_t i) const
{
    switch (group) {
    case 'F': return i >= 0 && i < 6 ? m_fSortButtons[i] : nullptr;
    case 'S': return i >= 0 && i < 6 ? m_sSortButtons[i] : nullptr;
    case 'I': return i >= 0 && i < 2 ? m_iSortButtons[i] : nullptr;
    case 'T': return i >= 0 && i < 2 ? m_tSortButtons[i] : nullptr;
    default: return nullptr;
    }
}

// The hidden name label sets the height of every row. Without it rows have height 0, so the lists
// have nothing to scroll.
int32_t TopLegalUI::RowHeight() const { return m_nameLabel ? m_nameLabel->Height : 0; }

// Binds the controls by name and connects their handlers. Controls may be missing from the layout,
// so the members can stay null and later code has to test them.
void TopLegalUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    static const char* const kListNames[kLists] = { "ForeignListPanel", "CreditListPanel", "SelfListPanel",
                                                    "TotalListPanel",   "ITrustPanel",     "ForeignIPanel",
                                                    "MForceRatioPanel", "MForceBuyPanel" };
    static const char* const kBarNames[4] = { "ForeignScrollBar", "CreditScrollBar", "SelfScrollBar",
                                              "TotalScrollBar" };
    // Templates are hidden so that they do not appear in their own place; the painters draw them
    // onto the rows. Titles are hidden too, until SelectVariant shows the ones it needs.
    auto hidden = [](VisualComponent* control) {
        SetControlVisible(control, false);
        return control;
    };
    m_bgPanel = BindControl(*this, "BgPanel");
    m_expPanel = BindControl(*this, "ExpPanel");
    m_mainLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "MainLabel")));
    for (int32_t i = 0; i < 8; ++i)
        m_titleLabels[i] = dynamic_cast<VCLabel*>(hidden(Bind<VCLabel>(*this, "TitleLabel%d", i)));
    for (int32_t i = 0; i < 2; ++i)
        m_groupPanels[i] = hidden(BindControl(*this, Numbered("GroupPanel%d", i)));
    for (int32_t i = 0; i < kLists; ++i) {
        VisualComponent* panel = BindControl(*this, kListNames[i]);
        m_listPanels[i] = panel;
        if (!panel)
            continue;
        // Opening a stock takes a press and a release on the same row, so both handlers are
        // needed.
        panel->MouseDownHandler = [this](VisualComponent* sender, int32_t, int32_t x, int32_t y) {
            OnListPress(sender, x, y);
        };
        panel->MouseUpHandler = [this](VisualComponent* sender, int32_t, int32_t x, int32_t y) {
            OnListRelease(sender, x, y);
        };
        // The first four lists are rankings with short rows; the others add captions and four
        // number columns.
        if (i < ITrustList)
            panel->PaintHandler = [this](VisualComponent* sender) { PaintRankingPanel(sender); };
        else
            panel->PaintHandler = [this](VisualComponent* sender) { PaintStrategyPanel(sender); };
    }
    for (int32_t i = 0; i < 4; ++i)
        m_scrollBars[i] = dynamic_cast<VCScrollBar*>(BindControl(*this, kBarNames[i]));
    m_currStatePanel = hidden(BindControl(*this, "CurrStatePanel"));
    m_nameLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "NameLabel")));
    m_difLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "DifLabel")));
    m_volLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "VolLabel")));
    m_linePanel = hidden(BindControl(*this, "LinePanel"));
    for (int32_t i = 0; i < 4; ++i) {
        m_nameButtons[i] = Bind<VCButton>(*this, "NameButton%d", i);
        m_captionLabels[i] = dynamic_cast<VCLabel*>(hidden(Bind<VCLabel>(*this, "CaptionLabel%d", i)));
        m_numLabels[i] = dynamic_cast<VCLabel*>(hidden(Bind<VCLabel>(*this, "NumLabel%d", i)));
    }
    for (int32_t i = 0; i < 4; ++i)
        if ((m_funcButtons[i] = Bind<VCButton>(*this, "FuncButton%d", i))) {
            // Hidden, but still needed: Update hands the button of m_variant to SelectVariant,
            // which finds the variant by it.
            SetControlVisible(m_funcButtons[i], false);
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* sender) { SelectVariant(sender); };
        }
    for (int32_t i = 0; i < kPeriods; ++i)
        if ((m_dateButtons[i] = Bind<VCButton>(*this, "DateButton%d", i))) {
            SetControlVisible(m_dateButtons[i], false);
            // Hidden as well, yet OnPageButton passes the button of the current period on to load
            // it.
            m_dateButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnDateButton(sender); };
        }
    for (int32_t i = 0; i < 2; ++i)
        if ((m_pageButtons[i] = Bind<VCButton>(*this, "PageButton%d", i))) {
            SetControlVisible(m_pageButtons[i], false);
            m_pageButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnPageButton(sender); };
        }
    for (int32_t i = 0; i < 4; ++i)
        m_listBasePanels[i] = BindControl(*this, Numbered("ListBasePanel%d", i));
    using SortHandler = void (TopLegalUI::*)(VisualComponent*);
    // The handler is passed as a member pointer, so the four groups share one way of binding.
    auto sortButton = [this](const char* format, int32_t i, SortHandler onClick) {
        VCButton* button = Bind<VCButton>(*this, format, i);
        if (button)
            button->ClickHandler = [this, onClick](VisualComponent* sender) { (this->*onClick)(sender); };
        return button;
    };
    for (int32_t i = 0; i < 6; ++i) {
        m_fSortButtons[i] = sortButton("FSortButton%d", i, &TopLegalUI::OnFSortButton);
        m_sSortButtons[i] = sortButton("SSortButton%d", i, &TopLegalUI::OnSSortButton);
    }
    for (int32_t i = 0; i < 2; ++i) {
        m_iSortButtons[i] = sortButton("ISortButton%d", i, &TopLegalUI::OnISortButton);
        m_tSortButtons[i] = sortButton("TSortButton%d", i, &TopLegalUI::OnTSortButton);
    }
    for (int32_t i = 0; i < kSortStates; ++i)
        m_arrows[i] = Bind<VCButton>(*this, "ArrawButton%d", i);
    // The page is anchored to its background panel when that exists; otherwise the context keeps
    // its anchor.
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    // Comes last because panels and bars must both be bound. Lists that share a bar are registered
    // with the same one.
    for (int32_t i = 0; i < kLists; ++i)
        AddScrollRegion(m_listPanels[i], ListScrollBar(i));
}

void TopLegalUI::OnRelease()
{
    // The symbols are given back before the base class releases the page.
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void TopLegalUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible)
        return;
    // A hidden page gives its symbols back; its rows ask again when shown.
    m_feeds.ReleaseAll();
    // The ids go together with the feeds. KeepSubscribed asks the pool only for rows whose id is
    // empty, so a row keeping an old id would get no new subscription.
    for (Rows& list : m_lists)
        for (auto& row : list)
            row->subscriptionId.clear();
}

// Switches the page by hiding the variable controls, resetting the sorting, showing what the
// variant needs and then loading its lists. A button that is not one of the four keeps the current
// variant but still runs the whole switch.
void TopLegalUI::SelectVariant(VisualComponent* button)
{
    const int32_t index = IndexOf(m_funcButtons, 4, button);
    for (int32_t i = 0; i < 4; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = (i == index);
    if (index >= 0)
        m_variant = index;
    for (VisualComponent* c : m_listPanels)
        Show(c, false);
    for (VisualComponent* c : m_scrollBars)
        Show(c, false);
    // Starts at 1: the first base panel is left as it is in every variant.
    for (int32_t i = 1; i < 4; ++i)
        Show(m_listBasePanels[i], false);
    for (VisualComponent* c : m_titleLabels)
        Show(c, false);
    for (VisualComponent* c : m_nameButtons)
        Show(c, false);
    for (VisualComponent* c : m_dateButtons)
        Show(c, false);
    for (int32_t i = 0; i < 6; ++i) {
        Show(m_fSortButtons[i], false);
        Show(m_sSortButtons[i], false);
    }
    for (int32_t i = 0; i < 2; ++i) {
        Show(m_iSortButtons[i], false);
        Show(m_tSortButtons[i], false);
        Show(m_pageButtons[i], false);
    }
    // Arrows and states are reset together, so no column of the former variant goes on sorting the
    // new lists.
    for (int32_t k = 0; k < kSortStates; ++k) {
        Show(m_arrows[k], false);
        m_sort[k] = Unsorted;
    }
    // Shows a sort button and puts its arrow one and a half arrow widths in from the right edge: a
    // button at 100 with width 80 and an arrow of 10 place the arrow at 165.
    auto place = [this](VCButton* sortButton, int32_t arrow) {
        Show(sortButton, true);
        VCButton* a = m_arrows[arrow];
        if (sortButton && a)
            a->Left = sortButton->Left + sortButton->Width - (3 * a->Width) / 2;
    };
    // Four lists with two sort columns each. The arrow numbers passed to place must match kArrows
    // in SortLists and the stretches in GroupOf.
    if (m_variant == 0) {
        for (int32_t i = 0; i < 4; ++i) {
            Show(m_listPanels[i], true);
            Show(m_scrollBars[i], true);
            Show(m_nameButtons[i], true);
            Show(m_titleLabels[i], true);
            if (i > 0)
                Show(m_listBasePanels[i], true);
        }
        for (int32_t i = 0; i < 2; ++i) {
            place(m_fSortButtons[i], i);
            place(m_iSortButtons[i], 2 + i);
            place(m_sSortButtons[i], 6 + i);
            place(m_tSortButtons[i], 8 + i);
        }
    } else {
        // The other variants show two lists of six columns, sorted by the F and S buttons. They
        // use bars 1 and 3, the ones ListScrollBar gives for these lists.
        const bool strategy = m_variant == 3;
        Show(m_listPanels[strategy ? MForceRatioList : ITrustList], true);
        Show(m_listPanels[strategy ? MForceBuyList : ForeignIList], true);
        Show(m_scrollBars[1], true);
        Show(m_scrollBars[3], true);
        Show(m_listBasePanels[2], true);
        Show(m_titleLabels[strategy ? 6 : 4], true);
        Show(m_titleLabels[strategy ? 7 : 5], true);
        Show(m_nameButtons[0], true);
        Show(m_nameButtons[2], true);
        for (int32_t i = 0; i < 6; ++i) {
            place(m_fSortButtons[i], i);
            place(m_sSortButtons[i], 6 + i);
        }
    }
    // The strategy lists have no buying and selling pages, so the captions come from the first
    // page button. Whatever records are held are built now; later ones arrive through the
    // mainforce chain.
    if (m_variant == 3) {
        Show(m_pageButtons[0], false);
        Show(m_pageButtons[1], false);
        const std::string caption = m_pageButtons[0] ? m_pageButtons[0]->Caption : std::string();
        for (VCButton* b : { m_tSortButtons[1], m_sSortButtons[1], m_iSortButtons[1], m_fSortButtons[1] })
            if (b)
                b->Caption = caption;
        BuildMainforceLists();
        return;
    }
    // Continues with the captions and loading for the rank mode; a mode other than 1 uses the
    // first button.
    OnPageButton(m_pageButtons[m_rankMode == 1 ? 1 : 0]);
}

// Marks the pressed page, carries its caption to the sort buttons and titles, drops the
// subscriptions and loads the variant's lists. It reads m_rankMode through the builders but does
// not set it.
void TopLegalUI::OnPageButton(VisualComponent* button)
{
    for (VCButton* b : m_pageButtons)
        if (b)
            b->Down = (b == button);
    if (auto* pressed = dynamic_cast<VCButton*>(button)) {
        for (VCButton* b : { m_tSortButtons[1], m_sSortButtons[1], m_iSortButtons[1], m_fSortButtons[1] })
            if (b)
                b->Caption = pressed->Caption;
        // Titles 4 and 5 belong to the net variants. Their hint is the format and the pressed
        // button's caption its argument.
        for (int32_t i = 4; i <= 5; ++i)
            if (VCLabel* title = m_titleLabels[i]) {
                std::string text = FormatTextArgs(title->Hint, pressed->Caption);
                if (text.size() > kTitleBytes)
                    text.resize(kTitleBytes);
                title->Caption = text;
            }
    }
    // The pool forgets the symbols and the rows their ids in one go; otherwise rows would wait on
    // subscriptions that are no longer held.
    LumenfallStockStomp::PoolForgetSymbols(m_feeds);
    for (Rows& list : m_lists)
        for (auto& row : list)
            row->subscriptionId.clear();
    // Rankings also depend on the period, so they go through the date button. Null stands for a
    // period out of range or an unbound button.
    if (m_variant == 0)
        OnDateButton(m_period >= 0 && m_period < kPeriods ? m_dateButtons[m_period] : nullptr);
    else
        BuildNetBuySellLists();
}

// Loads the rankings for the button's period. Null releases the buttons and reloads the present
// period, while a button that is not a date button ends after releasing them.
void TopLegalUI::OnDateButton(VisualComponent* button)
{
    const int32_t index = IndexOf(m_dateButtons, kPeriods, button);
    PressDateButton(index);
    if (index < 0 && button)
        return;
    if (index >= 0)
        m_period = index;
    LoadRankings();
}

void TopLegalUI::SetRankMode(int32_t mode)
{
    m_rankMode = mode;
    // On a hidden page only the mode is stored. A mode without a button passes null, which leaves
    // both page buttons raised.
    if (IsVisible())
        OnPageButton(mode >= 0 && mode < 2 ? m_pageButtons[mode] : nullptr);
}

// Takes the index unchecked. BuildRankingLists tests the range, so an index outside it presses no
// button and gives empty lists.
void TopLegalUI::SetPeriod(int32_t index)
{
    m_period = index;
    PressDateButton(index);
    LoadRankings();
}

void TopLegalUI::PressDateButton(int32_t index)
{
    for (int32_t i = 0; i < kPeriods; ++i)
        if (m_dateButtons[i])
            m_dateButtons[i]->Down = (i == index);
}

void TopLegalUI::LoadRankings()
{
    GameCenter* center = Center();
    if (!center)
        return;
    // A filled updatedAt means the rankings are already held and can be built at once. Otherwise
    // they are requested, and the reply in OnMessage builds them.
    if (!center->legalRankings.updatedAt.empty())
        BuildRankingLists();
    else
        center->RequestLegalRankings(true, ClassName());
}

// Runs one step of a chain. It reports Asked when a request went out and a reply is due, and Ended
// when there is nothing to wait for.
RequestChain::Outcome TopLegalUI::AskListSet(int32_t k)
{
    using Outcome = RequestChain::Outcome;
    GameCenter* center = Center();
    if (!center)
        return Outcome::Ended;
    // A set already held is built instead when its variant shows.
    const bool netLists = k < 2;
    bool empty = false;
    switch (k) {
    // The net sets count as missing only when both sides are empty, so a day with buying records
    // alone is not asked for again.
    case 0: empty = center->netBuyInShares.Count() == 0 && center->netSellInShares.Count() == 0; break;
    case 1: empty = center->netBuyInShares2.Count() == 0 && center->netSellInShares2.Count() == 0; break;
    case 2: empty = center->brokerStrategyD101.Count() == 0; break;
    case 3: empty = center->brokerStrategyD102.Count() == 0; break;
    default: return Outcome::Ended;
    }
    if (empty) {
        if (k == 0)
            center->RequestNetSellBuyInShares(true, ClassName());
        else if (k == 1)
            center->RequestNetSellBuyInShares2(true, ClassName());
        else if (k == 2)
            center->RequestBrokerStrategyD101(ClassName(), true);
        else
            center->RequestBrokerStrategyD102(ClassName(), true);
        return Outcome::Asked;
    }
    // Held records are built only for a variant that shows them, because the lists share scroll
    // bars with the other variants.
    if (netLists && (m_variant == 1 || m_variant == 2))
        BuildNetBuySellLists();
    else if (!netLists && m_variant == 3)
        BuildMainforceLists();
    return Outcome::Ended;
}

// Drives the page: it does the pending start once loaded, keeps the drawn rows subscribed and then
// advances the request chains.
void TopLegalUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsLoaded())
        return;
    // Set again by the daily reset, so this block can run more than once in the page's life.
    if (m_initPending) {
        SelectVariant(m_variant >= 0 && m_variant < 4 ? m_funcButtons[m_variant] : nullptr);
        if (GameCenter* center = Center())
            center->ClearLegalRankings();
        for (size_t k = 0; k < 2; ++k) {
            m_netChain.Arm(k, kNetStarts[k]);
            m_mainforceChain.Arm(k, kMainforceStarts[k]);
        }
        m_initPending = false;
    }
    // Passes the elapsed time to the rows, which measure their wait for a quote with it.
    SubscribeRows(seconds);
    m_netChain.Update(seconds);
    GameCenter* main = MainCenter();
    // Both chains are armed in the start block, but the strategy one advances only in this
    // edition, so elsewhere its requests are not sent from here.
    if (main && main->edition == kStrategyEdition)
        m_mainforceChain.Update(seconds);
}

// Passes quotes to the rows and replies to the lists. Cases that leave handled false go on to the
// base class as well.
void TopLegalUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // `chain`: the one whose step the reply answers, which hears of it
    // first; a failed step is asked again and told the first time only, a
    // refused one waits for the token.
    auto reply = [&](bool strategy, auto build, RequestChain* chain = nullptr) {
        handled = true;
        // The step and its waiting state are read before Reply takes the result, since they
        // describe the chain as it was when the message came.
        const size_t step = chain ? chain->StepOf(message.id) : RequestChain::kNone;
        const bool waited = chain && chain->Waiting(step);
        if (chain)
            chain->Reply(message.id, result);
        // A refused strategy request asks for its token each time. The others ask for the data
        // token once: a second refusal while m_tokenAsked is set falls to the next branch and is
        // treated as an ordinary failure.
        if (result == kUnauthorised && (strategy || !m_tokenAsked)) {
            // Stopped so that the step does not ask again before the token has come; the token
            // message arms it anew.
            if (waited)
                chain->Stop(step);
            if (GameCenter* center = Center()) {
                if (strategy) {
                    center->RequestBondStrategyToken(ClassName());
                } else {
                    // The token reply sends the stopped requests again, once.
                    m_tokenAsked = true;
                    center->RequestDataToken(true, std::string());
                }
            }
        } else if (result != 0) {
            // Without a chain, as for the rankings, each failure is shown.
            if (!chain || chain->TellsFailure())
                ShowErrorCode(result);
        } else {
            // A success clears both marks, so a later refusal may ask for a new token again.
            if (!strategy)
                m_tokenAsked = m_tokenResent = false;
            build();
        }
    };
    switch (message.id) {
    case QuoteMessage::kQuote: OnQuote(message.Text()); break;
    // After a feed error the symbols and ids are dropped together, and the drawn rows subscribe
    // again on the next update.
    case FeedMessage::kStockError:
        LumenfallStockStomp::PoolForgetSymbols(m_feeds);
        for (Rows& list : m_lists)
            for (auto& row : list)
                row->subscriptionId.clear();
        break;
    case GameCenter::kLegalRankingsMessage:
        reply(false, [this] {
            // The reply may come after the variant has changed. The data then stays in the data
            // center, and LoadRankings finds it when the rankings are shown again.
            if (m_variant == 0)
                BuildRankingLists();
        });
        break;
    case GameCenter::kNetSellBuyInSharesMessage:
    case GameCenter::kNetSellBuyInShares2Message:
        reply(
            false,
            [this] {
                if (m_variant == 1 || m_variant == 2)
                    BuildNetBuySellLists();
            },
            &m_netChain);
        break;
    case GameCenter::kBondStrategyTokenMessage:
        // Arms both strategy steps again now that the token has come; a failed token reply leaves
        // them as they are.
        if (result == 0)
            for (size_t k = 0; k < 2; ++k)
                m_mainforceChain.Arm(k, kStrategyRetry[k]);
        break;
    case kD101Message:
    case kD102Message:
        reply(
            true,
            [this] {
                if (m_variant == 3)
                    BuildMainforceLists();
            },
            &m_mainforceChain);
        break;
    case GameCenter::kDataTokenMessage:
        // Acts only if this page asked for the token and has not yet sent its requests again.
        // Without the second mark, a token that is still refused could lead to endless repeats.
        if (result == 0 && m_tokenAsked && !m_tokenResent) {
            m_tokenResent = true;
            // Rankings are asked for only while they show, but the net chain is armed in every
            // variant.
            if (m_variant == 0)
                if (GameCenter* center = Center())
                    center->RequestLegalRankings(true, ClassName());
            for (size_t k = 0; k < 2; ++k)
                m_netChain.Arm(k, kNetStarts[k]);
        }
        break;
    case UIMessageId::DailyReset:
        // The next Update then goes through the start again, and clearing the marks lets a token
        // be asked for afresh.
        m_initPending = true;
        m_tokenAsked = m_tokenResent = false;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// Fits the page and then stretches the lists, bars and base panels down to the bottom of the
// background.
void TopLegalUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Must come first, because the positions read below are those after the fit.
    FitToplegalPage(*this, m_bgPanel, width, height);
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    // One top serves all lists: with a bottom of 700 and a top of 120, each is 580 high. A bottom
    // above the top gives 0 rather than a negative height.
    const int32_t listTop = m_listPanels[ForeignList] ? m_listPanels[ForeignList]->Top : 0;
    for (VisualComponent* panel : m_listPanels)
        if (panel)
            panel->Height = std::max(0, bottom - listTop);
    // Likewise the fourth bar's top sets the height of all four.
    const int32_t barTop = m_scrollBars[3] ? m_scrollBars[3]->Top : listTop;
    for (VCScrollBar* bar : m_scrollBars)
        if (bar)
            bar->Height = std::max(0, bottom - barTop);
    for (VisualComponent* base : m_listBasePanels)
        if (base)
            base->Height = std::max(0, bottom - base->Top);
    // The scroll ranges depend on the panel heights just set.
    LayoutRows();
}

void TopLegalUI::OnListPress(VisualComponent* panel, int32_t x, int32_t y)
{
    // The handler's coordinates are relative to the panel, so its position is added for FindRowAt.
    // A press beside the rows stores null.
    m_pressedRow = panel ? FindRowAt(x + panel->Left, y + panel->Top) : nullptr;
}

void TopLegalUI::OnListRelease(VisualComponent* panel, int32_t x, int32_t y)
{
    LegalRankRow* row = panel ? FindRowAt(x + panel->Left, y + panel->Top) : nullptr;
    // A release on another row opens nothing. If the list was rebuilt since the press, ClearRows
    // has reset m_pressedRow, so a new row cannot match by chance.
    if (row && row == m_pressedRow)
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->OpenStockInPage(row->code, std::string(), std::string());
    // Cleared after every release, so a press counts for one release at most.
    m_pressedRow = nullptr;
}
