// The stock-futures volume list and the top-5 index contributions.
#include "screens/market/MarketUI.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/WholeNumber.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "net/LumenfallFutureStomp.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

using marketdraw::kPriceText;
using marketdraw::kCountText;
// Id of the text put before a future's code; the two joined are the key RefreshFuturesRow looks
// its subscription up by.
constexpr int32_t kFutureDestinationText = 3111;
constexpr size_t kFutureKeyChars = 3;
// The list box holds its cells as one flat run, four to a row. FillFuturesList must push exactly
// this many texts for a row, and OnDrawFuturesCell divides by it to find the column, so a change
// here touches both.
constexpr size_t kFuturesColumns = 4;
// A change text of exactly "0.00(0.00%)" is drawn white.
constexpr const char* kZeroChange = "0.00(0.00%)";
using marketdraw::kRiseText;
using marketdraw::kFallText;
using marketdraw::kFlatText;
constexpr VCColor kRowLine { 0.3f, 0.3f, 0.3f, 1 };

} // namespace

namespace market {

// Fills the item from one element of a contribution list. On false, symbol and name may already be
// written while pointText is not, so the caller has to drop the item, as ParseContributions does.
bool ContributionItem::Parse(const DataNode& node)
{
    symbol = MemberText(node, "symbol");
    name = MemberText(node, "name");
    // A signed figure of index points: "+1.23", "-0.50".
    const std::string_view point = MemberText(node, "point");
    // The sign is required because it is copied into the shown text below; an unsigned "0.00" is
    // refused.
    if (point.empty() || (point.front() != '+' && point.front() != '-'))
        return false;
    // The reader gets the figure without its sign, and the test for a negative value then refuses
    // a doubled sign such as "+-1.23".
    const std::optional<float> value = ReadWholeFloat(point.substr(1));
    if (!value || *value < 0)
        return false;
    // The sign comes from the source text rather than from the number, so "-0.00" keeps its minus
    // and a rise keeps its plus.
    pointText = std::string(1, point.front()) + GetText(kPriceText, double(*value));
    return true;
}

// Looks through the direct children in order, so the first of two members with one name wins. The
// reference points into the node and lasts no longer than it does. A missing member and an empty
// one look the same to the caller.
const NodeValue& MemberText(const DataNode& node, const char* name)
{
    // Static, because a reference to it is returned and must outlive the call.
    static const NodeValue empty;
    for (const DataNode& child : node.children)
        if (child.name.str() == name)
            return child.value;
    return empty;
}

// Calls visit once for each root child named upList or downList, in document order; an element of
// a list is thus read as a child bearing the list's name. False comes back before the first visit,
// so a refused body leaves the visitor uncalled. An object with neither list still gives true.
bool VisitContributions(const std::string& body, const std::function<void(bool up, const DataNode& element)>& visit)
{
    // A contribution body is an object; any other JSON value is not one.
    const size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || body[first] != '{')
        return false;
    // Its up and down lists hold at most the market's stocks, each a code,
    // name and a few figures.
    constexpr size_t kContributionCells = 16;
    DataNode root;
    if (!ParseCappedJson(body, root, JsonNodeCap(GameCenter::kMarketStocks, kContributionCells)))
        return false;
    for (const DataNode& child : root.children) {
        const bool isUp = child.name.str() == "upList";
        if (isUp || child.name.str() == "downList")
            visit(isUp, child);
    }
    return true;
}

bool ParseContributions(const std::string& body, std::vector<ContributionItem>& up,
                        std::vector<ContributionItem>& down)
{
    // Cleared before parsing, so a refused body leaves both lists empty instead of keeping the
    // former figures.
    up.clear();
    down.clear();
    return VisitContributions(body, [&](bool isUp, const DataNode& element) {
        ContributionItem item;
        // An element that does not parse is passed over and the rest still count. The order of the
        // body is kept, and OnPaintContribution numbers the ranks from it.
        if (item.Parse(element))
            (isUp ? up : down).push_back(std::move(item));
    });
}

// Turns ranking texts of the form "first,second" into rows, in ranking order. "1234,ABCD5" gives
// the feed symbol "1234" and looks up the table key "ABC". Texts without a comma, with an empty
// first part, with a short second part or with an unknown key give no row.
std::vector<FuturesRow> FuturesRowsOf(const std::vector<std::string>& ranking)
{
    std::vector<FuturesRow> rows;
    const std::string prefix = GetText(kFutureDestinationText);
    for (const std::string& text : ranking) {
        const size_t comma = text.find(',');
        if (comma == std::string::npos)
            continue;
        const std::string first = text.substr(0, comma), second = text.substr(comma + 1);
        // The table is keyed by the symbol's first three characters.
        if (first.empty() || second.size() < kFutureKeyChars)
            continue;
        // The cast of a null pointer is null, so the one test below covers both a key not found
        // and a record of another type.
        auto* record = dynamic_cast<FuturePreset*>(FuturePreset::Table().FindByKey(second.substr(0, kFutureKeyChars)));
        if (!record)
            continue;
        // A record without a name still becomes a row; FillFuturesList is what keeps it off the
        // screen.
        if (record->Name.empty())
            std::printf("stock id %s\n", first.c_str());
        FuturesRow row;
        row.name = record->Name;
        row.feedSymbol = first;
        row.stockName = record->StockName;
        row.code = record->Code;
        row.destination = prefix + record->Code;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace market

void MarketUI::BuildFuturesRows()
{
    GameCenter* center = CurrentCenter();
    // The rows are replaced whole and FuturesRowsOf sets no quote fields, so RefreshFuturesRow has
    // to run on the new rows before FillFuturesList shows them. Without a center the list becomes
    // empty.
    m_futuresRows = market::FuturesRowsOf(center ? center->stockFuturesVolumeRanking : std::vector<std::string>());
}

void MarketUI::RefreshFuturesRow(market::FuturesRow& row)
{
    SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(row.destination);
    if (!record)
        return;
    double first = 0, second = 0, ref = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0;
    std::string time;
    record->GetBullBearRefPx(first, second, ref);
    // The qualified name calls Subscription's own GetMatch, whatever SubscribedFuture declares.
    // Price and total volume go straight into the row; the other figures are read into locals and
    // dropped. Once set, quoted is not taken back here.
    if (record->Subscription::GetMatch(row.price, volume, row.volume, value3, time, bid, ask) && row.price > 0)
        row.quoted = true;
    // Guards the division; without a reference the former change stays. A price of 51 against 50
    // gives a change of 1 and 2 percent.
    if (ref > 0) {
        row.reference = ref;
        row.change = float(row.price - ref);
        row.changePercent = float(row.change * 100 / ref);
    }
}

void MarketUI::FillFuturesList()
{
    if (!m_futureListBox)
        return;
    // The columns are laid before the items are set, on each fill.
    LayFuturesColumns();
    std::vector<std::string> items;
    items.reserve(m_futuresRows.size() * kFuturesColumns);
    for (const market::FuturesRow& row : m_futuresRows) {
        // A row without its name or its first quote would read as a line
        // of zeros: it waits for them.
        if (row.name.empty() || !row.quoted)
            continue;
        items.push_back(row.name);
        items.push_back(GetText(kCountText, row.volume));
        items.push_back(GetText(kPriceText, row.price));
        // OnDrawFuturesCell picks its colour from this text alone, by its leading minus or by an
        // exact match with kZeroChange, so the two must be changed together.
        items.push_back(GetText(kPriceText, row.change) + "(" + GetText(kPriceText, row.changePercent) + "%)");
    }
    m_futureListBox->SetItems(items);
}

void MarketUI::LayFuturesColumns()
{
    // The hint's fractions are where the columns start; a layout pass may
    // have read them as widths (the name column then has none), so the
    // widths are set again from the starts before every fill.
    if (!m_futureListBox)
        return;
    // With a hint of "0 0.5 0.75 0.875" and a width of 400 the starts are 0, 200, 300 and 350, and
    // the widths come out as 200, 100, 50 and 50.
    m_futureColumns.clear();
    std::istringstream fractions(m_futureListBox->Hint);
    float f = 0;
    while (fractions >> f)
        m_futureColumns.push_back(int32_t(f * float(m_futureListBox->Width)));
    m_futureListBox->Headers.assign(kFuturesColumns, std::string());
    m_futureListBox->ColumnWidths.clear();
    for (size_t c = 0; c < kFuturesColumns; ++c) {
        const int32_t x = c < m_futureColumns.size() ? m_futureColumns[c] : 0;
        const int32_t next = c + 1 < m_futureColumns.size() ? m_futureColumns[c + 1] : m_futureListBox->Width;
        // The last start runs to the list's right edge. Starts that go backwards give a width of
        // 0, not a negative one.
        m_futureListBox->ColumnWidths.push_back(std::max(0, next - x));
    }
}

void MarketUI::OnDrawFuturesCell(VisualComponent* list, int32_t index, const DisplayRect& cell)
{
    auto* box = dynamic_cast<VCListBox*>(list);
    if (!box || index < 0 || size_t(index) >= box->Items.size() || !ChartVisible(box))
        return;
    VCCanvas& canvas = box->Canvas;
    // Colour and font are changed below on the canvas the list itself draws with, so both are put
    // back at the end.
    const VCColor savedColour = canvas.Color;
    const VCFontStyle savedFont = canvas.Font;
    const size_t column = size_t(index) % kFuturesColumns;
    const std::string& text = box->Items[size_t(index)];
    // The list's pen already sits on the cell's middle line (its font is
    // vertically centred), so every column is drawn where the list put it.
    if (column >= 2) {
        // The price takes its colour from the change beside it: index 6 is column 2 of the second
        // row and reads item 7. The name and volume columns keep the list's own colour.
        const size_t changeIndex = column == 2 ? size_t(index) + 1 : size_t(index);
        const std::string change = changeIndex < box->Items.size() ? box->Items[changeIndex] : std::string();
        canvas.Font.TextColor = change == kZeroChange ? kFlatText : !change.empty() && change[0] == '-' ? kFallText
                                                                                                          : kRiseText;
    }
    // Drawn before MoveTo, which takes the pen away from where the list put it.
    canvas.DrawText(text);
    canvas.Color = kRowLine;
    canvas.MoveTo(cell.left, cell.top);
    canvas.LineTo(cell.right, cell.top);
    canvas.Color = savedColour;
    canvas.Font = savedFont;
}

// Contributions.

int32_t MarketUI::ContributionPitch() const
{
    // The step from one row to the next is the gap between the two template controls: tops of 100
    // and 140 give 40. If either is missing the step is 0.
    return m_linePanel && m_itemListPanel ? m_linePanel->Top - m_itemListPanel->Top : 0;
}

int32_t MarketUI::ChosenContributionMarket() const
{
    if (m_contribButtons[0] && m_contribButtons[0]->Down)
        return 0;
    if (m_contribButtons[1] && m_contribButtons[1]->Down)
        return 1;
    // No button is down: painting and pressing then both do nothing.
    return -1;
}

void MarketUI::OnContribButton(VisualComponent* sender)
{
    // The choice is kept in the buttons' Down flags alone, which ChosenContributionMarket reads
    // back, so exactly the sender may stay down.
    for (VCButton* b : m_contribButtons)
        if (b)
            b->Down = b == sender;
}

void MarketUI::OnPaintContribution(VisualComponent* panel)
{
    if (!ChartVisible(panel))
        return;
    const int32_t market = ChosenContributionMarket();
    if (market < 0 || !m_rankLabel || !m_nameLabel || !m_pointLabel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t r = ContributionPitch(), W = panel->Width;
    for (int32_t half = 0; half < 2; ++half) {
        // Two lists to a market, the rising one first: market 1 has its rises at 2 and its falls
        // at 3. OnPressContribution uses the same index.
        const std::vector<market::ContributionItem>& items = m_contributions[market * 2 + half];
        const int32_t dx = half == 1 ? W / 2 : 0;
        for (size_t k = 0; k < items.size() && k < size_t(kContributionRows); ++k) {
            const int32_t dy = int32_t(k) * r;
            // One set of template controls serves all rows: it is filled with a row's texts, drawn
            // at that row's offset, then filled again. After painting, the captions are those of
            // the last row drawn.
            m_rankLabel->Caption = std::to_string(k + 1);
            SetNameBeforeCode(*m_nameLabel, items[k].name, items[k].symbol);
            m_pointLabel->Caption = items[k].pointText;
            m_pointLabel->Font.TextColor = half == 0 ? kRiseText : kFallText;
            for (VisualComponent* c : { static_cast<VisualComponent*>(m_linePanel),
                                        static_cast<VisualComponent*>(m_rankLabel),
                                        static_cast<VisualComponent*>(m_nameLabel),
                                        static_cast<VisualComponent*>(m_pointLabel) })
                DrawControlAt(c, dx, dy);
        }
    }
}

namespace {

// The label's caption came out shortened (cut with its mark).
bool CameOutShortened(const VCLabel& label)
{
    // Lines holds the result of the last layout, so Update must have run since the caption was
    // set.
    return label.Lines.size() == 1 && label.Lines[0] != label.Caption;
}

} // namespace

void MarketUI::SetNameBeforeCode(VCLabel& label, const std::string& name, const std::string& code)
{
    // A long name shrinks to its room; past the least readable size the
    // name, never the code, is shortened.
    label.Caption = name + " " + code;
    label.Update();
    std::string kept = name;
    // Each pass takes at least one byte off the name, so the loop ends, at the latest with just
    // the mark and the code.
    while (CameOutShortened(label) && !kept.empty()) {
        // Removes a whole UTF-8 character: first its continuation bytes (10xxxxxx), then its lead
        // byte below. For "é", C3 A9, A9 goes here and C3 next; cutting between them would leave
        // broken text.
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80)
            kept.pop_back();
        if (!kept.empty())
            kept.pop_back();
        label.Caption = kept + kShortenedNameMark + " " + code;
        label.Update();
    }
}

void MarketUI::OnPressContribution(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!panel)
        return;
    const int32_t market = ChosenContributionMarket();
    // A panel lower than its number of rows gives a row height of 0 and takes no press.
    const int32_t q = panel->Height / kContributionRows, half = panel->Width / 2;
    if (market < 0 || q <= 0)
        return;
    for (int32_t k = 0; k < kContributionRows; ++k) {
        // Both edges count, and the first match wins: with rows of 20, a press at y 20 belongs to
        // the upper row.
        if (!(k * q <= y && y <= (k + 1) * q))
            continue;
        int32_t list = -1;
        // The middle column belongs to the left list. For a width of 101, half is 50, so x 50 is
        // left, 51 to 100 right, and 101 neither.
        if (0 <= x && x <= half)
            list = 0;
        else if (half < x && x <= 2 * half)
            list = 1;
        if (list < 0)
            return;
        const std::vector<market::ContributionItem>& items = m_contributions[market * 2 + list];
        // A press on a slot with no item opens nothing.
        if (size_t(k) < items.size())
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenStockInPage(items[size_t(k)].symbol, std::string(), std::string());
        return;
    }
}
