#pragma once

#include "graphics/controls/VisualComponent.h"
#include "screens/convertiblebond/ConvertibleBondUI.h"
#include "screens/lecturerbond/LecturerBondRows.h"
#include "ui/RequestChain.h"

#include <string>
#include <vector>

class VCLabel;
class VCButton;

// What the two lecturer-service bond lists share on top of the bond page:
// the overall list fetched once per data center, one match request (slot 0)
// and one best-five request for all bonds and stocks polled every 10 s on
// trading days from 08:30 to 13:35 (the program's clock), the rows filled
// from the overall list, their quotes looked up per reply, the row marks and
// stop tint, and the replies and token retries. No feed is subscribed.
// Main thread only.
class ConvertibleBondZWPage : public ConvertibleBondUI {
public:
    // Messages.
    static constexpr int32_t kMsgSlot0Match = GameCenter::kMatchListMessage;
    static constexpr int32_t kMsgBest5 = GameCenter::kBest5Message;
    static constexpr int32_t kMsgLecturerToken = GameCenter::kLecturerTokenMessage;
    static constexpr int32_t kMsgOverall = 323;
    static constexpr int32_t kMsgToday = 324;
    static constexpr int32_t kMatchSlot = 0;
    // Timers (seconds).
    static constexpr float kQuotePoll = 10.0f;
    static constexpr float kQuoteSoon = 0.1f;
    // The poll runs from 08:30 through 13:35.
    static constexpr int32_t kPollFromHour = 8, kPollFromMinute = 30;
    static constexpr int32_t kPollToHour = 13, kPollToMinute = 35;
    // Display texts.
    static constexpr int32_t kIntegerText = 16;
    static constexpr int32_t kPercentText = 70;
    static constexpr int32_t kNoSpreadText = 8186;
    static constexpr int32_t kTitleButtonFlags = 13;

    void OnCreate(UICreateContext& context) override;
    void CollectQuoteSymbols() override;
    // A press on a column title steps its sort state, then the rows sort.
    void SortByColumn(int32_t column) override;
    // The reply's order, or the arrow's direction and the page's own keys
    // (SortRowsByState); then the rows are laid out.
    void SortRows() override;

    // The quote map from the slot-0 match list (the first text of a symbol).
    void RebuildQuoteMap();
    // Each row's stock and bond quote from the match list, its marks, its
    // tab, and the stock list's price texts.
    void RefreshRowQuotes();
    // Each row's best bid and ask from the best-five list.
    void ApplyBestFive();

    // What the tests and the state report read.
    // The request body as the data center writes it.
    std::string SymbolsText() const;
    float OverallTimer() const { return m_pollChain.Countdown(kOverallStep); }
    float QuoteTimer() const { return m_pollChain.Countdown(kQuoteStep); }

protected:
    // The overall list (once per data center), then the quotes for its
    // symbols, polled while the window lasts.
    enum PollStep : size_t { kOverallStep, kQuoteStep };

    explicit ConvertibleBondZWPage(int32_t firstSortColumn);

    // Steps every show takes before the token decides: the frame's title
    // buttons, fitting, timers at rest, an empty search, the add button.
    // Then the data center when it holds the lecturer token; without the
    // token it is asked for and null returned.
    GameCenter* BeginShow();
    // The rows of the overall list's records whose stock is known, each
    // evaluated as it joins, and the no-data label when there are none.
    void FillOverallRows();
    // The column whose title label lies under x among the first `count`
    // titles, `unsorted` left out; -1 below the titles or between them.
    int32_t TitleColumnAt(int32_t x, int32_t y, int32_t count, int32_t unsorted = -1) const;
    // Counts the overall and quote steps down and fires them.
    void RunPollTimers(float seconds);
    // True on a trading day of the main data center while the program's
    // clock is between from and 13:35, both included.
    static bool InPollWindow(int32_t fromHour, int32_t fromMinute);
    // The replies both pages take alike (199, 218, 322, 323, 358); false for
    // any other id.
    bool HandleLecturerReply(const UIMessage& message);
    // The first match reply that finds no rows.
    virtual void OnFirstQuotes() = 0;
    // Sorts the rows by sortColumn and sortDirection, by the page's keys.
    virtual void SortRowsByState() = 0;
    // A row of the overall list's record (null when its stock is unknown),
    // with the quotes of the quote map and its marks.
    std::unique_ptr<ConvertibleBondRow> RowOfRecord(const GameCenter::ConvertibleBond_ZW& record, int32_t index,
                                                    const tm& now) const;

    // Drawing: the titles and arrow, the clip, and for each visible row in
    // view its stop tint, its cells (DrawRowCells) and separator.
    void DrawTitledRows(VisualComponent* panel, int32_t titles);
    virtual void DrawRowCells(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy) = 0;
    // One cell of the content label in a colour; the label keeps it.
    void DrawTextCell(int32_t column, const std::string& text, int32_t dy, const VCColor& colour);
    // Column 0 (marks) of a row and the stop mark at the given column.
    void DrawMarks(ConvertibleBondRow& row, int32_t stopColumn, int32_t dy);
    // Fills a row's band of the panel (stop tint, the signal veil).
    void FillRowBand(VisualComponent* panel, int32_t height, int32_t dy, const VCColor& colour) const;
    static std::string SpreadText(const ConvertibleBondRow& row);
    static std::string PremiumText(const ConvertibleBondRow& row);

    VCLabel* m_starLabel { nullptr };
    VCButton* m_stopButton { nullptr };
    VCButton* m_exportButton { nullptr };
    VCColor m_textColour { 1, 1, 1, 1 };
    RequestChain m_pollChain;
    float m_resortTimer { 0 };
    std::vector<std::string> m_symbols;

private:
    // The steps of m_pollChain.
    RequestChain::Outcome AskOverall();
    RequestChain::Outcome AskQuotes();
};
