// The lecturer-service bond lists' common part: binding, polling, quotes,
// replies and the row frame of the drawing.
#include "screens/lecturerbond/ConvertibleBondZWPage.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "datacenter/services/ServiceRequest.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/Redraw.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <unordered_map>

// Runs a lecturer-service bond list from request to screen: the overall list yields the symbols,
// and the match and best-five requests for those symbols then repeat while the poll window lasts.
// Replies enter through HandleLecturerReply, which tells m_pollChain how a request ended and then
// updates the rows or, when there are none yet, hands over to OnFirstQuotes. RowOfRecord joins an
// overall record with its stock and with bondQuoteCache, so that map must be rebuilt before the
// rows are filled if they are to start with prices. Drawing goes through the same rows with shared
// template controls shifted per cell, while derived pages supply the cells and the sort keys.
ConvertibleBondZWPage::ConvertibleBondZWPage(int32_t firstSortColumn)
{
    sortColumn = firstSortColumn;
    sortDirection = 0;
    // The overall list's reply collects the symbols, and the collection
    // arms the quotes; the quotes' step arms its own next poll.
    m_pollChain.SetSteps({
        { kMsgOverall, [this] { return AskOverall(); }, RequestChain::kNone },
        { kMsgSlot0Match, [this] { return AskQuotes(); }, RequestChain::kNone },
    });
    // A failed list is asked again after 2 s, doubling to 60 s; the member
    // hears of the first failure in a row only.
    m_pollChain.RetryFailures();
}

void ConvertibleBondZWPage::OnCreate(UICreateContext& context)
{
    ConvertibleBondUI::OnCreate(context);
    // The star label and the stop button serve as stamps that DrawMarks draws at a row's offset,
    // so the controls themselves stay hidden.
    auto hidden = [this](const std::string& name) {
        VisualComponent* control = BindControl(*this, name);
        SetControlVisible(control, false);
        return control;
    };
    m_starLabel = dynamic_cast<VCLabel*>(hidden("StarLabel"));
    m_stopButton = dynamic_cast<VCButton*>(hidden("StopButton"));
    m_exportButton = dynamic_cast<VCButton*>(hidden("ExportButton"));
}

std::string ConvertibleBondZWPage::SymbolsText() const { return service_request::SymbolsBody(m_symbols); }

// Reached from AskOverall when the center already holds the list, and from the overall reply when
// it has just arrived. Without a center the earlier symbols are kept.
void ConvertibleBondZWPage::CollectQuoteSymbols()
{
    if (GameCenter* center = Center())
        m_symbols = zw_rows::CollectSymbols(center->zwBondOverall);
    m_pollChain.Arm(kQuoteStep, kQuoteSoon);
}

// A null return means that nothing has been armed and the caller must stop there. The page gets
// going later, when the token's reply arms the overall step in HandleLecturerReply.
GameCenter* ConvertibleBondZWPage::BeginShow()
{
    list_page::ShowPage(*this, kTitleButtonFlags);
    // Puts steps left over from an earlier show to rest, so none fires before the caller arms the
    // chain again.
    m_pollChain.Stop();
    m_resortTimer = 0;
    if (m_searchEdit)
        m_searchEdit->SetText(std::string());
    ShowControl(m_cbSearchListBox, false);
    ShowControl(m_addButton, true);
    SetControlVisible(m_noDataLabel, false);
    GameCenter* center = Center();
    if (center && !center->ServiceToken(GameCenter::LecturerService).empty())
        return center;
    if (center)
        center->RequestLecturerToken(ClassName());
    return nullptr;
}

// Replaces the rows, so a row pointer taken before this call must not be used after it.
void ConvertibleBondZWPage::FillOverallRows()
{
    ClearRows();
    GameCenter* center = Center();
    tm now {};
    GetTaiwanNow(now);
    // The center is tested in the loop condition: without one no row is made and the no-data label
    // comes up.
    for (uint64_t i = 0; center && i < center->zwBondOverall.Count(); ++i) {
        RefPtr<GameCenter::ConvertibleBond_ZW> record = center->zwBondOverall.At(i);
        if (!record)
            continue;
        // The index is the record's place in the overall list, not the row's: if record 1 is
        // skipped, the row of record 2 still gets 2.
        auto row = RowOfRecord(*record, int32_t(i), now);
        if (!row)
            continue;
        EvaluateRow(*row);
        rows.push_back(std::move(row));
    }
    // Counts rows whether or not they are included, so a filter that hides them all does not bring
    // up this label.
    SetControlVisible(m_noDataLabel, rows.empty());
}

void ConvertibleBondZWPage::SortByColumn(int32_t column)
{
    zw_rows::StepSortState(column, sortColumn, sortDirection);
    SortRows();
}

void ConvertibleBondZWPage::SortRows()
{
    if (sortDirection == kTableOrder) {
        zw_rows::SortRowsBy(rows, zw_rows::SortKey::RecordOrder);
    } else {
        // Down stands for direction 0 here. DrawTitledRows later draws this one button at the
        // sorted title, so its state must be set before the next drawing.
        if (m_arrowButton)
            m_arrowButton->Down = sortDirection == 0;
        SortRowsByState();
    }
    // Needed on both paths, because the rows' places on the panel follow from their new order.
    LayoutRows();
}

// Both edges are exclusive: a title with Left 100 and Width 50 takes x from 101 to 149. The caller
// must keep count within m_titleLabels, which is indexed here without a check.
int32_t ConvertibleBondZWPage::TitleColumnAt(int32_t x, int32_t y, int32_t count, int32_t unsorted) const
{
    if (!m_titlePanel || y > m_titlePanel->Top + m_titlePanel->Height)
        return -1;
    for (int32_t c = 0; c < count; ++c) {
        if (c == unsorted)
            continue;
        if (VisualComponent* title = m_titleLabels[c]; title && title->Left < x && x < title->Left + title->Width)
            return c;
    }
    return -1;
}

bool ConvertibleBondZWPage::InPollWindow(int32_t fromHour, int32_t fromMinute)
{
    GameCenter* main = MainCenter();
    // With no main center the answer is false, so AskQuotes does not arm another round.
    return main && main->isTradingDay && IsNowAtOrAfter(fromHour, fromMinute) &&
           IsNowAtOrBefore(kPollToHour, kPollToMinute);
}

void ConvertibleBondZWPage::RunPollTimers(float seconds) { m_pollChain.Update(seconds); }

// A list the center already holds is reused: no request goes out, and the quotes are armed here
// just as the reply would have done. Asked leaves the result to the reply, while Ended says that
// none is to come.
RequestChain::Outcome ConvertibleBondZWPage::AskOverall()
{
    GameCenter* center = Center();
    if (!center)
        return RequestChain::Outcome::Ended;
    if (center->zwBondOverall.Count() == 0) {
        center->RequestBondOverall(ClassName(), true);
        return RequestChain::Outcome::Asked;
    }
    CollectQuoteSymbols();
    return RequestChain::Outcome::Ended;
}

RequestChain::Outcome ConvertibleBondZWPage::AskQuotes()
{
    GameCenter* center = Center();
    // An empty body is never sent: no reply, no rows.
    const bool asked = center && !m_symbols.empty();
    if (asked) {
        center->RequestMatchList(m_symbols, kMatchSlot, false, ClassName());
        center->RequestBest5(m_symbols, ClassName(), false);
        // Counter and code list change only when a request really went out, so they describe the
        // last one sent.
        ++m_matchRequests;
        m_lastMatchCodes = m_symbols;
    }
    // The window is tested after the request, so a page opened at 20:00 still gets one round of
    // quotes and then rests. Inside the window the step is armed even if nothing was sent, so a
    // page without symbols tries again 10 s later.
    if (InPollWindow(kPollFromHour, kPollFromMinute))
        m_pollChain.Arm(kQuoteStep, kQuotePoll);
    return asked ? RequestChain::Outcome::Asked : RequestChain::Outcome::Ended;
}

// True means that the id was one of the shared replies, not that the request succeeded; failed and
// refused replies return true as well.
bool ConvertibleBondZWPage::HandleLecturerReply(const UIMessage& message)
{
    GameCenter* center = Center();
    const int32_t result = message.p1;
    switch (message.id) {
    case kMsgSlot0Match:
    case kMsgBest5:
        // The chain hears of the result first, because TellsFailure below is asked about the
        // failure just reported.
        m_pollChain.Reply(message.id, result);
        if (result == kUnauthorized) {
            // Quotes refused as unauthorized need the data token; a refused overall list needs the
            // lecturer token instead.
            if (center)
                center->RequestDataToken(true, ClassName());
        } else if (result != 0) {
            if (m_pollChain.TellsFailure())
                ShowErrorCode(result);
        } else if (message.id == kMsgBest5) {
            ApplyBestFive();
        } else if (rows.empty()) {
            // Without rows there is nothing to refresh, so the derived page builds them from the
            // match list that has just come in.
            OnFirstQuotes();
        } else {
            RefreshRowQuotes();
        }
        return true;
    case kMsgLecturerToken:
        // This restarts a page whose BeginShow found no token, and also one whose overall list was
        // refused. A failed token reply arms nothing.
        if (result == 0)
            m_pollChain.Arm(kOverallStep);
        return true;
    case kMsgOverall:
        m_pollChain.Reply(message.id, result);
        if (result == kUnauthorized) {
            if (center)
                center->RequestLecturerToken(ClassName());
        } else if (result != 0) {
            if (m_pollChain.TellsFailure())
                ShowErrorCode(result);
        } else {
            CollectQuoteSymbols();
        }
        return true;
    case kMsgDailyReset:
        m_pollChain.Arm(kOverallStep);
        for (auto& row : rows)
            row->stockSubId.clear();
        return true;
    default: return false;
    }
}

void ConvertibleBondZWPage::RebuildQuoteMap()
{
    // Cleared before the center is looked up, so without one the map ends up empty instead of
    // keeping old quotes.
    bondQuoteCache.clear();
    if (GameCenter* center = Center())
        bondQuoteCache = list_page::MatchContents(center->matches, true);
}

std::unique_ptr<ConvertibleBondRow> ConvertibleBondZWPage::RowOfRecord(const GameCenter::ConvertibleBond_ZW& record,
                                                                      int32_t index, const tm& now) const
{
    // An unknown key and a preset of another type both end as null here, which is why callers test
    // the returned row.
    const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(record.text10003));
    if (!stock)
        return nullptr;
    std::unique_ptr<ConvertibleBondRow> row = zw_rows::MakeRow(record, *stock, index, now);
    // Stock and bond quotes sit in one map under their own ids. A missing entry leaves what
    // MakeRow put into the row.
    if (auto quote = bondQuoteCache.find(row->stockId); quote != bondQuoteCache.end())
        row->ApplyStockQuote(quote->second);
    if (auto quote = bondQuoteCache.find(row->cbId); quote != bondQuoteCache.end())
        row->ApplyBondQuote(quote->second, true);
    // Comes last, so the count sees whatever the two quotes changed in the row.
    row->CountMatchedConditions();
    return row;
}

void ConvertibleBondZWPage::RefreshRowQuotes()
{
    GameCenter* center = Center();
    if (!center)
        return;
    // One pass over the reply: the first text of each symbol.
    std::unordered_map<std::string, std::string> quotes;
    // The list is read until At returns null, not up to a count.
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = center->matches.At(i);
        if (!match)
            break;
        // An emplace leaves an existing key alone, so a second match for the same symbol is
        // ignored.
        quotes.emplace(match->symbol, match->content);
    }
    std::vector<std::string> triples;
    triples.reserve(rows.size() * 3);
    for (auto& owned : rows) {
        ConvertibleBondRow& row = *owned;
        // A symbol missing from the reply keeps the quote its row already had.
        if (auto quote = quotes.find(row.stockId); quote != quotes.end())
            row.ApplyStockQuote(quote->second);
        if (auto quote = quotes.find(row.cbId); quote != quotes.end())
            row.ApplyBondQuote(quote->second, false);
        TakeRowQuotes(row, triples);
    }
    // Called once after the loop, with the texts of all rows gathered in one list.
    ShowRowTexts(triples);
}

// Indexes the best-five records by symbol first, so a row costs one lookup instead of a walk
// through the list. Rows are matched by their bond id, and a bond without a record keeps its
// earlier figures.
void ConvertibleBondZWPage::ApplyBestFive()
{
    GameCenter* center = Center();
    if (!center)
        return;
    std::unordered_map<std::string, RefPtr<GameCenter::StockBest5>> depths;
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::StockBest5> record = center->best5.At(i);
        if (!record)
            break;
        depths.emplace(record->symbol, record);
    }
    for (auto& row : rows)
        if (auto found = depths.find(row->cbId); found != depths.end())
            row->ComputeParityAndPremium(found->second->depthBuy, found->second->depthSell);
}

// -- drawing --------------------------------------------------------------------

void ConvertibleBondZWPage::DrawTextCell(int32_t column, const std::string& text, int32_t dy, const VCColor& colour)
{
    if (!m_contentLabel)
        return;
    // The colour stays on the shared label after the call; DrawTitledRows puts the original back
    // once its rows are done.
    m_contentLabel->Font.TextColor = colour;
    DrawCell(m_contentLabel, column, text, dy);
}

void ConvertibleBondZWPage::DrawMarks(ConvertibleBondRow& row, int32_t stopColumn, int32_t dy)
{
    // One star per condition met ("111" shows three).
    std::string stars;
    for (size_t i = 0; i < row.marks.size(); ++i)
        stars += "\u2605";
    DrawCell(m_starLabel, 0, stars, dy);
    if (row.zw.stopMark && m_stopButton && TitleLabel(stopColumn)) {
        // The second argument is a shift, not a position: a title at 120 and a button at 20 give
        // 100, which lands the button on the title's left edge.
        DrawControlAt(m_stopButton, TitleLabel(stopColumn)->Left - m_stopButton->Left, dy);
    }
}

void ConvertibleBondZWPage::FillRowBand(VisualComponent* panel, int32_t height, int32_t dy,
                                        const VCColor& colour) const
{
    if (!panel || !m_nameLabel)
        return;
    GLSetColor(GLColor { colour.r, colour.g, colour.b, colour.a });
    // The top comes from the name label's template place plus the row's shift, so the band moves
    // with the row's text.
    GLFillRect(float(panel->Left), float(m_nameLabel->Top + dy), float(panel->Width), float(height));
}

std::string ConvertibleBondZWPage::SpreadText(const ConvertibleBondRow& row)
{
    // The gap is a fraction, so 0.025 is formatted as 2.5. Values from kNoValue upwards mean that
    // there is none.
    return row.gap < ConvertibleBondRow::kNoValue ? GetText(kPercentText, double(row.gap) * 100)
                                                  : GetText(kNoSpreadText);
}

std::string ConvertibleBondZWPage::PremiumText(const ConvertibleBondRow& row)
{
    return row.premium < ConvertibleBondRow::kNoValue ? GetText(kPercentText, double(row.premium) * 100)
                                                      : std::string("-");
}

void ConvertibleBondZWPage::DrawTitledRows(VisualComponent* panel, int32_t titles)
{
    static constexpr VCColor kStopTint { 0.88f, 0.23f, 0.23f, 0.2f };
    if (!panel)
        return;
    // The templates move there and back: nothing shown changes by it.
    RedrawCapture unchanged;
    // The titles are drawn without a clip; the one set after them starts below the title panel, so
    // rows scrolled upwards cannot paint over the titles.
    panel->Canvas.SetClipRect(nullptr);
    for (int32_t i = 0; i < titles && i < kColumns; ++i)
        if (VisualComponent* title = m_titleLabels[i]) {
            title->Draw();
            // Directions above 1 draw no arrow.
            if (i == sortColumn && sortDirection <= 1 && m_arrowButton) {
                // Places the arrow flush with the title's right end: with title Left 200 and Width
                // 80, arrow Width 10 and Left 5, the shift is 265 and the arrow covers 270 to 280.
                m_arrowButton->DrawAt(title->Left + title->Width - m_arrowButton->Width - m_arrowButton->Left, 0);
            }
        }
    const int32_t titleHeight = m_titlePanel ? m_titlePanel->Height : 0;
    const DisplayRect clip { 0, titleHeight, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&clip);
    const int32_t scrolled = ScrollPosition();
    // Saved because DrawTextCell recolours the shared label for its cells.
    const VCColor plain = m_contentLabel ? m_contentLabel->Font.TextColor : m_textColour;
    for (auto& owned : rows) {
        ConvertibleBondRow& row = *owned;
        int32_t d = 0;
        // PlaceOnScreen also writes the row's vertical shift into d, so d means something only
        // after it has returned true.
        if (!row.included || !row.PlaceOnScreen(scrolled, panel->Height, d))
            continue;
        // The tint goes down before the cells, so the text is drawn on top of it.
        if (row.zw.stopMark)
            FillRowBand(panel, row.height, d, kStopTint);
        DrawRowCells(panel, row, d);
        DrawControlAt(m_linePanel, 0, d);
    }
    if (m_contentLabel)
        m_contentLabel->Font.TextColor = plain;
    panel->Canvas.SetClipRect(nullptr);
}
