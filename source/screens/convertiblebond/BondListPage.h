#pragma once

#include "net/FeedHolder.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class GameCenter;
class VCButton;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// What the convertible-bond list pages share on top of the page frame: the
// row panel with its hidden template labels and the scroll bar it drags,
// the match requests (slot 4) for the codes their rows wait on, the rows'
// holds on the quote feeds, and what the tests read of them. Main thread
// only.
class BondListPage : public ViewPageframeUI {
public:
    // Codes waiting for one match request; more go out at once.
    static constexpr size_t kBatchCodes = 20;
    static constexpr float kCollectDelay = 0.1f;
    static constexpr float kRequestInterval = 1.0f;
    static constexpr float kNoQuoteSeconds = 10.0f;
    static constexpr int32_t kAnalysisTabButton = 13;
    static constexpr int32_t kTitleButtons = 13;
    // Messages.
    static constexpr int32_t kMsgStockQuote = 45;
    static constexpr int32_t kMsgStockClosed = 48;
    static constexpr int32_t kMsgMatchReply = 203;
    static constexpr int32_t kMsgBondTokenReply = 315;
    static constexpr int32_t kUnauthorized = 401;
    // Display texts.
    static constexpr int32_t kPriceText = 9;
    static constexpr int32_t kNotListedText = 8221;

    void OnRelease() override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { ViewPageframeUI::OnChildClosed(child, result); }
    void RestoreSelection() override { }

    // Empties the rows (and lets go of what they hold).
    virtual void ClearRows() = 0;

    // What the tests and the state report read.
    const std::set<std::string>& PendingSymbols() const { return pendingSymbols; }
    VisualComponent* Control(const std::string& name) const;
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VisualComponent* ItemListPanel() const { return m_itemListPanel; }
    // How many match requests the page sent and the codes of the last one.
    int32_t MatchRequestsSent() const { return m_matchRequests; }
    const std::vector<std::string>& LastMatchCodes() const { return m_lastMatchCodes; }

protected:
    explicit BondListPage(const char* className);

    GameCenter* Center() const;
    int32_t ScrollPosition() const;
    // Sends the pending codes in one match request and empties the set.
    void SendPendingSymbols();
    // Binds `name` and hides it.
    VisualComponent* BindHidden(const std::string& name);
    // Binds the list panel, the row panel (the page sets its handlers), the
    // hidden line, no-data and template labels and the sort arrow, and the
    // scroll bar the row drag moves.
    void BindListControls();

    VisualComponent* m_listPanel { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VisualComponent* m_noDataLabel { nullptr };
    VCLabel* m_contentLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_industryLabel { nullptr };
    VCButton* m_arrowButton { nullptr };
    VCScrollBar* m_scrollBar { nullptr };

    std::set<std::string> pendingSymbols;
    // The rows' holds on the quote feeds.
    FeedHolder m_rowFeeds;
    int32_t m_matchRequests { 0 };
    std::vector<std::string> m_lastMatchCodes;
};
