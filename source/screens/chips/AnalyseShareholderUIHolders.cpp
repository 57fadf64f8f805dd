// The shareholding page's people: the ten largest holders with their
// summary (page 1) and the directors and supervisors with theirs (page 2).
#include "screens/chips/AnalyseShareholderUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/pageframe/InductionScreenKit.h"

#include <algorithm>

namespace share_people {

// Turns the data center's holder and director records for the current symbol into rows, cells and
// summary lines, then paints them. Both Build methods copy their records out under the list's
// lock, pass them in order to a HolderSummary and lay names out ahead of time, so painting works
// from what was built. Holder rows own their laid-out names, and one shared viewer borrows those
// documents in turn, so it has to leave a row's document before that row goes. Director cells go
// into a list box as flat text, with a two-character mark between a cell's upper and lower line.
constexpr int32_t kNumberText = 9;
constexpr int32_t kPaddedText = 16; // plain "%d": a figure keeps its sign and no padding
constexpr int32_t kIntegerText = 16;
constexpr int32_t kNoDataText = 88;
constexpr int32_t kNoneText = 1768;
constexpr int32_t kNewHolderText = 1806;
constexpr int32_t kJoinText = 1807;
// SummaryText counts on this order: increase found, no increase, decrease found, no decrease,
// newcomers. kDirectorSummary follows the same order.
constexpr int32_t kHolderSummary[5] = { 1901, 1902, 1903, 1904, 1905 };
constexpr int32_t kNewDirectorText = 1906;
constexpr int32_t kDirectorSummary[5] = { 1931, 1932, 1933, 1934, 1935 };
constexpr int32_t kChangeHeaderText = 1936;
constexpr int32_t kNothingText = 8107;

// A holding's share in percent as its cell shows it, `unit` after it; "—"
// for a share outside 0-100 or not finite.
std::string SharePercent(float percent, const char* unit = "")
{
    // IsShownShare is false for NaN and above 100.5, so 100.02 still prints while 100.6 becomes
    // the dash, which takes no unit.
    return IsShownShare(percent) ? GetText(kNumberText, double(percent)) + unit : std::string(kNoNumberText);
}
// Counted from 0, this is the last of the five cells BuildDirectorList pushes for a record. Its
// header is rewritten for the month and PaintDirectorCell colours it by sign.
constexpr int32_t kChangeColumn = 4;
const VCColor kRiseText { 0.882353f, 0.231373f, 0.231373f, 1 };
const VCColor kFallText { 0.192157f, 0.662745f, 0.192157f, 1 };
const VCColor kWhiteText { 1, 1, 1, 1 };

// NaN comes out white like zero, as both comparisons fail for it.
const VCColor& SignColour(double value) { return value > 0 ? kRiseText : value < 0 ? kFallText : kWhiteText; }

// The three summary lines of a month: largest increase, largest decrease,
// new people. Names and changes come from the server and are escaped.
std::string SummaryText(const int32_t texts[5], const HolderSummary& summary, const std::string& increaseName,
                        const std::string& increaseChange, const std::string& decreaseName,
                        const std::string& decreaseChange, const std::string& newcomers)
{
    // A key is the year times 100 plus the month, so 202405 gives 5. A key of 0 gives month 0.
    const int32_t month = summary.latestMonthKey % 100;
    // Index 0 is a real record, so only a negative index means that no increase was found.
    std::string text = summary.increase >= 0
        ? GetText(texts[0], month, HtmlEscape(increaseName), HtmlEscape(increaseChange))
        : GetText(texts[1], month);
    text += "<br>";
    text += summary.decrease >= 0 ? GetText(texts[2], month, HtmlEscape(decreaseName), HtmlEscape(decreaseChange))
                                  : GetText(texts[3], month);
    text += "<br>";
    // The newcomers go in as they are, unlike the names above, because a caller may pass a display
    // text instead of names. Escaping people's names is therefore the caller's part.
    text += GetText(texts[4], month) + newcomers;
    return text;
}

// The records of a list of the data center while it is held for `code`,
// taken under the list's lock; none without a data center.
template<typename Record, typename List>
std::vector<RefPtr<Record>> HeldRecords(GameCenter* center, List GameCenter::*member, const std::string& code)
{
    std::vector<RefPtr<Record>> records;
    if (!center)
        return records;
    List& list = center->*member;
    // The lock covers both the key test and the copy, so the records all come from one state of
    // the list. Null entries are dropped, so callers may dereference each element, and a position
    // in the result need not be the position in the list.
    RefMutexLock lock(list.mutex());
    if (list.Key() == code)
        for (size_t i = 0; i < list.Count(); ++i)
            if (RefPtr<Record> r = list.At(i))
                records.push_back(r);
    return records;
}

} // namespace share_people

// Takes one record into the running summary. A change equal to the newcomer text adds the name to
// the joined list; any other is read as a number and held against the best so far. Changes of 300,
// -50, 800 and -200 at indexes 0 to 3 leave increase at 2 and decrease at 3. The index has to be a
// position in the vector where the caller later looks the record up.
void HolderSummary::Add(int32_t index, int32_t monthKey, const std::string& change, const std::string& name,
                        const std::string& newText)
{
    // Done before the newcomer branch returns, so a newcomer's date counts too. An unreadable date
    // has key 0 and cannot displace a real one.
    latestMonthKey = std::max(latestMonthKey, monthKey);
    if (change == newText) {
        if (!newcomers.empty())
            newcomers += GetText(share_people::kJoinText);
        newcomers += name;
        return;
    }
    int32_t value = 0;
    ParseIntPrefix(change, value);
    // A negative index means nothing is held yet, so the first rise is taken whatever bestIncrease
    // holds. A tie keeps the earlier record, and a change of 0 counts on neither side.
    if (value > 0 && (increase < 0 || value > bestIncrease)) {
        increase = index;
        bestIncrease = value;
    } else if (value < 0 && (decrease < 0 || value < bestDecrease)) {
        decrease = index;
        bestDecrease = value;
    }
}

// Makes one comparable number of year and month: "2024/05" with separator '/' and "202405" with
// separator 0 both give 202405. Text after the month is ignored. Text that is too short, has
// another separator or holds a non-digit in these places gives 0.
int32_t AnalyseShareholderUI::MonthKey(const std::string& text, char separator)
{
    // A separator at position 4 moves the month to 5. The size test that follows puts all six
    // digit reads within the text.
    const size_t monthAt = separator ? 5 : 4;
    if (text.size() < monthAt + 2 || (separator && text[4] != separator))
        return 0;
    int32_t key = 0;
    for (size_t i : { size_t(0), size_t(1), size_t(2), size_t(3), monthAt, monthAt + 1 }) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        key = key * 10 + (text[i] - '0');
    }
    return key;
}

// The order matters: the viewer goes back to its own document first, since it could otherwise be
// left pointing at a document that is destroyed with its row.
void AnalyseShareholderUI::ClearHolderRows()
{
    if (m_nameViewer)
        m_nameViewer->SetDocument(m_nameViewer->OwnDocument(), true);
    m_holderRows.clear();
}

// Measures each row once, so that PaintHolderList only has to place it, and gathers the summary in
// the same pass.
void AnalyseShareholderUI::BuildMajorHolders()
{
    using namespace share_people;
    GameCenter* center = Center();
    const std::vector<RefPtr<GameCenter::ShareHolder>> records =
        HeldRecords<GameCenter::ShareHolder>(center, &GameCenter::shareHolders, Symbol());
    if (records.empty()) {
        if (m_noDataLabel)
            m_noDataLabel->Caption = GetText(kNoDataText);
        return;
    }
    ClearHolderRows();
    const std::string newText = GetText(kNewHolderText);
    HolderSummary summary;
    // Label 0 gives the height for all the cells. PaintHolderList reads it the same way, and the
    // two have to agree for the cells to sit in the middle of their rows.
    const int32_t labelHeight = m_itemLabels[0] ? m_itemLabels[0]->Height : 0;
    int32_t top = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const GameCenter::ShareHolder& r = *records[i];
        // These dates carry a '/', while the director records are read with separator 0. A
        // newcomer is recognised only when the record's change is exactly the display text in
        // newText.
        summary.Add(int32_t(i), MonthKey(r.cell0, '/'), r.altCell4, r.cell1, newText);
        auto row = std::make_unique<MajorHolderRow>();
        row->Shares = GetText(kPaddedText, r.cell3);
        row->Percent = SharePercent(r.cell5);
        row->Cell2 = r.cell2;
        row->Change = r.altCell4;
        if (m_nameViewer) {
            // The name is laid out as text: markup in it is not obeyed.
            m_nameViewer->SetDocument(row->Name.get(), true);
            m_nameViewer->Document = { HtmlEscape(r.cell1) };
            m_nameViewer->UpdateDocument(false, 0);
            // Read between laying out and switching back, so that it is this name's height and not
            // that of the viewer's own document.
            row->NameHeight = m_nameViewer->ContentHeight;
            m_nameViewer->SetDocument(m_nameViewer->OwnDocument(), true);
        }
        row->Top = top;
        // A name that wraps makes its row taller and moves the later ones down: with labels 20
        // high and names 20, 40 and 20 high, the rows start at 0, 20 and 60.
        row->Height = std::max(labelHeight, row->NameHeight);
        top += row->Height;
        m_holderRows.push_back(std::move(row));
    }
    // Turns an index kept by the summary back into its record. A negative one gives a null
    // pointer, hence the empty strings below; SummaryText then picks the text that names nobody.
    auto at = [&records](int32_t k) { return k >= 0 ? records[size_t(k)] : RefPtr<GameCenter::ShareHolder>(); };
    RefPtr<GameCenter::ShareHolder> up = at(summary.increase), down = at(summary.decrease);
    const std::string text = SummaryText(kHolderSummary, summary, up ? up->cell1 : std::string(),
                                         up ? up->altCell4 : std::string(), down ? down->cell1 : std::string(),
                                         down ? down->altCell4 : std::string(),
                                         summary.newcomers.empty() ? GetText(kNothingText)
                                                                   : HtmlEscape(summary.newcomers));
    if (m_top10Viewer) {
        m_top10Viewer->Document = { "<b>", text, "</b>" };
        m_top10Viewer->UpdateDocument(false, 0);
    }
}

// Uses the title viewer as a ruler: the text is wrapped at the given width, then the lines are
// read back and joined with the mark DrawSplitCell splits at. Without a viewer, a document or a
// line that has text, the text comes back unwrapped.
std::string AnalyseShareholderUI::LayOutPieces(const std::string& text, int32_t width)
{
    if (!m_supervisorTitleViewer)
        return text;
    VCHTMLViewer& viewer = *m_supervisorTitleViewer;
    // The width is changed for this layout only and put back at once, before any of the returns
    // below.
    const int32_t kept = viewer.Width;
    viewer.Width = width;
    viewer.Document = { HtmlEscape(text) };
    viewer.UpdateDocument(false, 0);
    viewer.Width = kept;
    std::string joined;
    HTMLDocument* document = viewer.GetDocument();
    if (!document)
        return text;
    for (const auto& line : document->Lines) {
        std::string piece;
        for (const HTMLItem& item : line->Items)
            piece += item.Text;
        if (piece.empty())
            continue;
        // The mark is two characters, a backslash and an n, not a line feed. Code that splits a
        // cell steps over it with split + 2, so both sides have to change together.
        if (!joined.empty())
            joined += "\\n";
        joined += piece;
    }
    return joined.empty() ? text : joined;
}

// The list and the viewer are emptied before the records are looked up, so a symbol without
// records shows none from earlier. Each record then adds five cells in column order; the summary
// is gathered even when there is no list box.
void AnalyseShareholderUI::BuildDirectorList()
{
    using namespace share_people;
    if (m_supervisorListBox)
        m_supervisorListBox->Items.clear();
    screen_kit::ClearViewers({ m_supervisorViewer });
    GameCenter* center = Center();
    const std::vector<RefPtr<GameCenter::ShareHoldingStaking>> records =
        share_people::HeldRecords<GameCenter::ShareHoldingStaking>(center, &GameCenter::shareHoldingStakings, Symbol());
    if (records.empty())
        return;
    const std::string newText = GetText(kNewDirectorText);
    HolderSummary summary;
    // A column without a width of its own is wrapped at the list's item width.
    auto columnWidth = [this](size_t column) {
        const VCListBox* list = m_supervisorListBox;
        if (!list)
            return 0;
        return column < list->ColumnWidths.size() ? list->ColumnWidths[column] : list->ItemWidth;
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const GameCenter::ShareHoldingStaking& r = *records[i];
        summary.Add(int32_t(i), MonthKey(r.cell0, 0), r.cell7, r.cell2, newText);
        if (!m_supervisorListBox)
            continue;
        std::vector<std::string>& items = m_supervisorListBox->Items;
        items.push_back(LayOutPieces(r.cell1, columnWidth(0)));
        items.push_back(LayOutPieces(r.cell2, columnWidth(1)));
        // The figure is the cell's upper line and its share the lower one; the next column is
        // built the same way.
        items.push_back(GetText(kIntegerText, r.cell3) + "\\n" + SharePercent(r.cell4, "%"));
        items.push_back(GetText(kIntegerText, r.cell5) + "\\n" + SharePercent(r.cell6, "%"));
        items.push_back(r.cell7 + "\\n" + r.cell8);
    }
    // LayOutPieces leaves the last measured name in this viewer, so it is emptied once the cells
    // are done.
    if (m_supervisorTitleViewer)
        m_supervisorTitleViewer->Document.clear();
    // Escaped here because SummaryText inserts it untouched. The text for no newcomers is a
    // display text and goes in without escaping.
    std::string newcomers = HtmlEscape(summary.newcomers);
    if (newcomers.empty())
        newcomers = GetText(kNoneText);
    // Key 202401 gives month 1 and so 12 for the month before; key 0 gives 0 for both.
    const int32_t month = summary.latestMonthKey % 100;
    // The change compares the month before with the latest one.
    const int32_t before = month > 1 ? month - 1 : month == 1 ? 12 : 0;
    if (m_supervisorListBox && m_supervisorListBox->Headers.size() > size_t(kChangeColumn))
        m_supervisorListBox->Headers[size_t(kChangeColumn)] = GetText(kChangeHeaderText, before, month);
    auto at = [&records](int32_t k) {
        return k >= 0 ? records[size_t(k)] : RefPtr<GameCenter::ShareHoldingStaking>();
    };
    RefPtr<GameCenter::ShareHoldingStaking> up = at(summary.increase), down = at(summary.decrease);
    const std::string text = SummaryText(kDirectorSummary, summary, up ? up->cell2 : std::string(),
                                         up ? up->cell7 : std::string(), down ? down->cell2 : std::string(),
                                         down ? down->cell7 : std::string(), newcomers);
    if (m_supervisorViewer) {
        m_supervisorViewer->Document = { text };
        m_supervisorViewer->UpdateDocument(false, 0);
    }
}

// Draws all rows with the same few controls: the viewer, four labels and the line panel are filled
// for a row, drawn at its offset and used again for the next. Height and font are put back after
// each use, while the captions keep the last row's text.
void AnalyseShareholderUI::PaintHolderList(VisualComponent* panel)
{
    using namespace share_people;
    if (!panel)
        return;
    if (m_holderRows.empty()) {
        DrawOverPanel(m_noDataLabel, panel);
        return;
    }
    auto shifted = [](VisualComponent* c, int32_t off) { DrawControlAt(c, 0, off); };
    const int32_t labelHeight = m_itemLabels[0] ? m_itemLabels[0]->Height : 0;
    const std::string newText = GetText(kNewHolderText);
    for (const auto& row : m_holderRows) {
        if (m_nameViewer) {
            // Lends the row's stored document to the viewer within this block, so the name is not
            // laid out again on each paint.
            VCHTMLViewer::ShownForDrawing name(*m_nameViewer, row->Name.get());
            const int32_t kept = m_nameViewer->Height;
            m_nameViewer->Height = row->Height;
            // A name 20 high in a row 60 high is drawn 20 below the row's top.
            shifted(m_nameViewer, row->Top + std::max(0, (row->Height - row->NameHeight) / 2));
            m_nameViewer->Height = kept;
        }
        const std::string* cells[4] = { &row->Shares, &row->Percent, &row->Cell2, &row->Change };
        for (int32_t k = 0; k < 4; ++k) {
            // Label 0 only supplies the height, so the four cells use labels 1 to 4.
            VCLabel* label = m_itemLabels[k + 1];
            if (!label)
                continue;
            const VCFontStyle kept = label->Font;
            VCFontStyle font = kept;
            font.TextColor = kWhiteText;
            // The first two cells stay white. The other two take the colour of their sign, except
            // for the newcomer text, which is no number.
            if (k >= 2 && *cells[k] != newText) {
                float value = 0;
                ParseFloatPrefix(*cells[k], value);
                font.TextColor = SignColour(value);
            }
            label->Font = font;
            label->Caption = *cells[k];
            shifted(label, row->Top + std::max(0, (row->Height - labelHeight) / 2));
            label->Font = kept;
        }
        shifted(m_listLinePanel, row->Top + row->Height);
    }
}

// Null colours leave both lines of the cell in the canvas font's own colour.
void AnalyseShareholderUI::PaintTitleCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    DrawSplitCell(*list, list->Items[size_t(args.Index)], args.Rect, nullptr, nullptr);
}

// Colours the two lines of a change cell separately, each by the sign of its own text: 0 above
// 0.01 gives a white upper line and a lower one in the rise colour.
void AnalyseShareholderUI::PaintDirectorCell(VisualComponent* control, const VCHandlerArgs& args)
{
    using namespace share_people;
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    // Items run record by record, so the remainder is the column.
    if (args.Index % kDirectorColumns != kChangeColumn) {
        DrawSplitCell(*list, text, args.Rect, nullptr, nullptr);
        return;
    }
    const size_t split = text.find("\\n");
    int32_t first = 0;
    // Without a mark, split is npos and substr takes the whole text, so both colours then come
    // from the same figure.
    ParseIntPrefix(text.substr(0, split), first);
    float rest = 0;
    ParseFloatPrefix(split == std::string::npos ? text : text.substr(split + 2), rest);
    const VCColor upper = SignColour(first), lower = SignColour(rest);
    DrawSplitCell(*list, text, args.Rect, &upper, &lower);
}
