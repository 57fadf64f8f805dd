/*
 * Turns markup into lines of positioned items. Parse walks the text, passes tags to StartTag and
 * EndTag, and sends each character as a run of its own through StyleRun and PlaceItem, which fills
 * the last line and wraps when it is full. The tag methods and StyleRun share the style stack: a
 * start tag pushes a copy, an end tag removes it, and whatever lies there styles the next run.
 * Arrange comes last, because it computes coordinates from the line and item sizes found before
 * it.
 */
#include "graphics/html/HTMLDocument.h"

#include "engine/text/TextEncoding.h"
#include "graphics/html/HStatus.h"
#include "graphics/html/HTMLGrammar.h"

#include <algorithm>
#include <cstring>

namespace {

// Single-byte characters a line may break at. BreakPosition tests the blank first, so a blank
// stays at the end of the upper line while the others move down with what follows them.
constexpr const char* kBreakCharacters = " \t\r\n!?%()-{}[]";

// The number sign counts as part of a name, so a reference such as #160 is consumed whole up to
// its semicolon.
bool IsEntityNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
}

// Where the last word of a run may be broken: just after a multi-byte
// character (not a no-break space) or a blank, just before another break character (not at the
// run's first byte); -1 for nowhere. The last position found wins.
int64_t BreakPosition(const std::string& text)
{
    // "ab cd" gives 3, so "ab " stays and "cd" moves; "ab(cd" gives 2, so the bracket moves with
    // "cd".
    int64_t position = -1;
    size_t i = 0;
    while (i < text.size()) {
        // At least 1, so the loop advances whatever the decoder reports, and at most what is left,
        // so a character cut off at the end of the text stays in range.
        size_t length = size_t(std::max(1, Utf8CharLengthAt(text, i)));
        length = std::min(length, text.size() - i);
        const char c = text[i];
        // A no-break space matches none of these branches and so offers no break. The test for
        // zero in the last branch is needed because strchr also finds the terminator of its list.
        if (length > 1 && text.compare(i, length, kNoBreakSpace) != 0)
            position = int64_t(i + length);
        else if (c == ' ')
            position = int64_t(i + 1);
        else if (c != '\0' && std::strchr(kBreakCharacters, c) && i != 0)
            position = int64_t(i);
        i += length;
    }
    return position;
}

} // namespace

// The order of these calls is the order in which StartTag asks the handlers, and the first to
// accept a tag wins.
HTMLDocument::HTMLDocument()
{
    Handlers.push_back(std::make_unique<HFont>(this));
    Handlers.push_back(std::make_unique<HLink>(this));
    Handlers.push_back(std::make_unique<HLinefeed>(this));
    Handlers.push_back(std::make_unique<HBold>(this));
    Handlers.push_back(std::make_unique<HItalic>(this));
    Handlers.push_back(std::make_unique<HCenter>(this));
    Handlers.push_back(std::make_unique<HHeadline>(this));
    Handlers.push_back(std::make_unique<HPage>(this));
    Handlers.push_back(std::make_unique<HSpan>(this));
    Handlers.push_back(std::make_unique<HList>(this));
    Handlers.push_back(std::make_unique<HListItem>(this));
    Handlers.push_back(std::make_unique<HImage>(this));
    Handlers.push_back(std::make_unique<HInput>(this));
    Handlers.push_back(std::make_unique<HTextArea>(this));
    Handlers.push_back(std::make_unique<HPageFill>(this));
    Handlers.push_back(std::make_unique<HBody>(this));
    Handlers.push_back(std::make_unique<HHtmlTag>(this));
    Handlers.push_back(std::make_unique<HHeader>(this));
    Handlers.push_back(std::make_unique<HTitle>(this));
}

// Handlers and stacked copies point back here and their destructors may use the document, so they
// go while its members still exist. Lines is cleared last because a text area copy may place an
// item as it is destroyed.
HTMLDocument::~HTMLDocument()
{
    for (auto& handler : Handlers)
        handler.reset();
    Handlers.clear();
    ClearStyleStack();
    BaseFont.reset();
    Lines.clear();
}

void HTMLDocument::ClearStyleStack()
{
    // Destroying a copy may place an item (a text area); the stack is
    // already empty by then.
    std::vector<std::unique_ptr<HStatus>> stack;
    stack.swap(StyleStack);
    // Destroys the copies outermost first; the vector's own destructor would leave the order open.
    for (auto& status : stack)
        status.reset();
}

// Pointers handed out by GetItems dangle after this, and PlaceItem drops items until NewLine has
// added a line.
void HTMLDocument::ClearLines()
{
    Lines.clear();
}

std::vector<HTMLItem*> HTMLDocument::GetItems()
{
    std::vector<HTMLItem*> items;
    GetItems(items);
    return items;
}

void HTMLDocument::GetItems(std::vector<HTMLItem*>& items)
{
    items.clear();
    for (auto& line : Lines)
        for (HTMLItem& item : line->Items)
            items.push_back(&item);
}

// The lines below keep their old coordinates until Arrange runs again.
bool HTMLDocument::RemoveLine(int32_t index)
{
    if (index < 0 || size_t(index) >= Lines.size())
        return false;
    Lines.erase(Lines.begin() + index);
    return true;
}

// Touches the newest line only. PlaceItem hands the value on to a line it wraps to, whereas
// NewLine leaves the new line at its default.
void HTMLDocument::SetLastLineAlignment(int32_t alignment)
{
    if (HTMLLine* last = LastLine())
        last->Alignment = alignment;
}

void HTMLDocument::SetLastLineVerticalAlignment(int32_t alignment)
{
    if (HTMLLine* last = LastLine())
        last->VerticalAlignment = alignment;
}

TextLines HTMLDocument::CollectText() const
{
    TextLines entries;
    std::string pending;
    for (const auto& line : Lines) {
        for (const HTMLItem& item : line->Items)
            if (item.Kind == HTML_ITEM_TEXT)
                pending += item.Text;
        // Text split by wrapping gathers in pending until a closed line, so "Hello " and "world"
        // on two lines come back as one entry. A closed line without text gives an empty entry.
        if (line->Closed) {
            entries.push_back(pending);
            pending.clear();
        }
    }
    // Text after the last closed line still becomes an entry, but no empty one is added at the
    // end.
    if (!pending.empty())
        entries.push_back(pending);
    for (std::string& entry : entries)
        entry = HTMLShownText(entry);
    return entries;
}

void HTMLDocument::MeasureW(int32_t& width, int32_t& height) const
{
    if (HTMLMeasureText(Face, Size, 0, "W", width, height))
        return;
    // No display to measure with: the run estimate stands in.
    HTMLItem run;
    run.Text = "W";
    run.Size = Size;
    HTMLEstimateRun(run, width, height);
}

// A later handler can overwrite what an earlier one set, so the innermost element has the last
// word. Outside Parse there is no base font and only the stack applies.
void HTMLDocument::StyleRun(HTMLItem& run)
{
    if (BaseFont)
        BaseFont->ApplyToStyle(run);
    for (size_t i = 0; i < StyleStack.size(); ++i)
        StyleStack[i]->ApplyToStyle(run);
}

// --- parsing ----------------------------------------------------------------

void HTMLDocument::Parse(const std::string& text, int32_t maxLines)
{
    // Layout may have been left off by earlier markup, so each parse switches it on again.
    LayoutOn = true;
    BaseFont = std::make_unique<HFont>(this, Face, Size, int32_t(TextColor));
    // PlaceItem silently drops items when there is no line, so one must exist before the first
    // character. A height of 1 also spares NewLine from measuring.
    NewLine(1, false);

    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '<') {
            size_t j = i + 1;
            bool quoted = false;
            bool abandoned = false;
            // Inside double quotes both angle brackets are plain content, so an attribute value
            // may contain them.
            for (; j < n; ++j) {
                const char d = text[j];
                if (d == '"') {
                    quoted = !quoted;
                } else if (!quoted && d == '>') {
                    break;
                } else if (!quoted && d == '<') {
                    // A second opening bracket means the first was only text: in "a < b" followed
                    // by a tag, the first bracket is shown and the tag is still found when the
                    // loop reaches it.
                    abandoned = true;
                    break;
                }
            }
            // An empty pair of brackets is shown as text. A tag that is never closed runs to the
            // end of the text and is still handled as a tag.
            if (!abandoned && j > i + 1) {
                const std::string tag = text.substr(i + 1, j - i - 1);
                if (tag[0] == '/')
                    EndTag(tag);
                else
                    StartTag(tag);
                i = j;
                continue;
            }
        }
        // Tabs and line breaks are dropped, not turned into blanks, so "a" and "b" on two source
        // lines are laid out as "ab".
        if (c == '\t' || c == '\n' || c == '\r')
            continue;

        HTMLItem run;
        size_t length = size_t(std::max(1, Utf8CharLengthAt(text, i)));
        length = std::min(length, n - i);
        run.Text = text.substr(i, length);
        // The loop's own increment adds the last byte.
        i += length - 1;
        if (run.Text == "&") {
            std::string name;
            size_t j = i + 1;
            while (j < n && IsEntityNameChar(text[j]))
                name.push_back(text[j++]);
            // The semicolon is optional. In "&lt;x" the name ends at index 3, the semicolon moves
            // j to 4, and i becomes 3 so that the loop goes on with "x".
            if (j < n && text[j] == ';')
                ++j;
            i = j - 1;
            run.Text = HTMLEntityText(name);
        }
        // Styling is done even while layout is off, so open elements still see each character;
        // only the placing is skipped.
        StyleRun(run);
        if (LayoutOn)
            PlaceItem(run);
        // Counts all lines of the document, those of earlier parses too, and only after a
        // character. With a limit of 3, parsing stops once a fourth line exists.
        if (maxLines > 0 && Lines.size() > size_t(maxLines))
            break;
    }

    BaseFont.reset();
    // NewLine measures the line before it, but nothing follows the last one, so it is measured
    // here before Arrange uses its width.
    if (HTMLLine* last = LastLine())
        last->Measure(false);
    Arrange(false);
}

void HTMLDocument::StartTag(const std::string& tag)
{
    for (auto& handler : Handlers) {
        if (handler->Parse(tag)) {
            // The copy is taken after Parse has accepted the tag, so it carries what that tag left
            // in the prototype. A tag no handler accepts is ignored.
            if (handler->HasEndTag())
                StyleStack.push_back(handler->Clone());
            return;
        }
    }
}

// Searches from the innermost element outwards and closes only the first match, so closing a bold
// element around an open italic one leaves the italic open. An end tag without a match is ignored.
void HTMLDocument::EndTag(const std::string& tag)
{
    for (size_t i = StyleStack.size(); i-- > 0;) {
        if (StyleStack[i]->Parse(tag)) {
            // Taken off the stack before it is destroyed, because its destructor may place an item
            // and must find the stack in a consistent state.
            std::unique_ptr<HStatus> closed = std::move(StyleStack[i]);
            StyleStack.erase(StyleStack.begin() + std::ptrdiff_t(i));
            closed.reset();
            return;
        }
    }
}

// --- line filling -----------------------------------------------------------

void HTMLDocument::PlaceItem(const HTMLItem& placed)
{
    if (Lines.empty())
        return;
    HTMLItem item = placed;
    HTMLLine* last = Lines.back().get();
    // A refusal by AddItem is the signal to wrap; from here on the item goes to a new line that
    // inherits the alignment.
    if (last->AddItem(item))
        return;

    auto line = std::make_unique<HTMLLine>();
    line->MaxWidth = Width;
    line->Height = item.Height;
    line->Alignment = last->Alignment;
    line->VerticalAlignment = last->VerticalAlignment;

    if (!last->Items.empty()) {
        HTMLItem& run = last->Items.back();
        // Only a run in the same style as the new item can be the first part of the same word, so
        // only then is text pulled down with it.
        if (run.Kind == HTML_ITEM_TEXT && !run.Text.empty() && HTMLItem::SameStyle(run, item)) {
            const int64_t position = BreakPosition(run.Text);
            // With "one tw" on the line and "o" arriving, the position is 4: "one " stays, "tw"
            // moves down, and MergeRuns can join it with "o". When the run ends in a blank the
            // position equals its size, and the new item simply starts the next line.
            if (position > 0 && size_t(position) < run.Text.size()) {
                HTMLItem rest = run;
                rest.Text = run.Text.substr(size_t(position));
                run.Text.resize(size_t(position));
                line->Items.push_back(rest);
                last->Measure(false);
            } else if (position < 0 && last->Items.size() >= 2) {
                // No break inside the run, but other items stand before it, so the whole run moves
                // down and an empty one of width 0 remains. A run alone on its line stays and the
                // word is cut there.
                line->Items.push_back(run);
                run.Text.clear();
                run.Width = 0;
                last->Measure(false);
            }
        }
    }
    // Added directly, without asking AddItem, so an item wider than the layout limit still gets a
    // place.
    line->Items.push_back(item);
    line->MergeRuns();
    Lines.push_back(std::move(line));
}

void HTMLDocument::NewLine(int32_t height, bool blank)
{
    // A height below 1 asks for the height of a "W" in the document's font.
    if (height < 1) {
        int32_t wWidth = 0;
        MeasureW(wWidth, height);
    }
    if (HTMLLine* last = LastLine()) {
        last->Measure(false);
        // An empty last line is reused: it grows to the height asked for and is closed, and no
        // second empty line is added.
        if (blank && last->Items.empty()) {
            last->Height = std::max(last->Height, height);
            last->Closed = true;
            return;
        }
    }
    auto line = std::make_unique<HTMLLine>();
    line->MaxWidth = Width;
    line->Height = height;
    line->Closed = blank;
    Lines.push_back(std::move(line));
}

// Ends the current CollectText entry without starting a new line. An empty line is closed only
// when forced.
void HTMLDocument::CloseLine(bool force)
{
    HTMLLine* last = LastLine();
    if (!last || (last->Items.empty() && !force))
        return;
    last->Measure(false);
    last->Closed = true;
}

void HTMLDocument::Arrange(bool rewrap)
{
    // Splits lines between items, using the widths the items already have; it does not join lines
    // again after Width has grown.
    if (rewrap) {
        for (size_t l = 0; l < Lines.size(); ++l) {
            HTMLLine& line = *Lines[l];
            int64_t used = 0;
            for (size_t i = 0; i < line.Items.size(); ++i) {
                const HTMLItem& item = line.Items[i];
                // The first item always stays, however wide, or the loop would push it to new
                // lines without end. With Width 100 and three items of 40, the third moves down.
                if (i > 0 && used + item.Width > Width) {
                    auto rest = std::make_unique<HTMLLine>();
                    rest->MaxWidth = Width;
                    rest->Alignment = line.Alignment;
                    rest->VerticalAlignment = line.VerticalAlignment;
                    rest->Items.assign(line.Items.begin() + std::ptrdiff_t(i), line.Items.end());
                    line.Items.resize(i);
                    // The rest goes in directly below and is itself checked on the next pass. The
                    // reference to the current line survives the insertion because the vector
                    // holds pointers.
                    Lines.insert(Lines.begin() + std::ptrdiff_t(l + 1), std::move(rest));
                    break;
                }
                used += item.Width;
                line.Height = std::max(line.Height, item.Height);
            }
            line.UsedWidth = HTMLClamp(used);
        }
    }

    int64_t y = 0;
    int64_t rightmost = 0;
    bool aligned = false;
    for (size_t l = 0; l < Lines.size(); ++l) {
        HTMLLine& line = *Lines[l];
        int64_t x = 0;
        if (line.Alignment == HTMLLine::ALIGN_RIGHT) {
            x = int64_t(Width) - line.UsedWidth;
            aligned = true;
        } else if (line.Alignment == HTMLLine::ALIGN_CENTER) {
            // With Width 800 and a used width of 200, the line starts at 300.
            x = (int64_t(Width) - line.UsedWidth) / 2;
            aligned = true;
        }
        if (line.Items.empty()) {
            // An empty line at the very end must not add to the document's height.
            if (l + 1 == Lines.size())
                line.Height = 0;
            y += line.Height;
        } else {
            if (l > 0)
                y += LineSpacing;
            bool pageFill = false;
            const int64_t lineHeight = line.Height;
            for (HTMLItem& item : line.Items) {
                item.X = HTMLClamp(x);
                x += item.Width;
                int64_t top = y;
                if (line.VerticalAlignment == HTMLLine::VALIGN_BOTTOM)
                    top = y + lineHeight - item.Height;
                else if (line.VerticalAlignment == HTMLLine::VALIGN_MIDDLE)
                    top = y + lineHeight - (item.Height + lineHeight) / 2;
                item.Y = HTMLClamp(top);
                pageFill = pageFill || item.PageFill;
            }
            // Without a page height (a viewer of height 0) a page fill has
            // nothing to fill to and the line keeps its own height.
            if (pageFill && PageHeight > 0) {
                // With a page height of 1000 and y at 1300, the line becomes 700 high and the next
                // one starts from 2000. At an exact page border it takes a whole page.
                int64_t remainder = y % PageHeight;
                // The remainder takes the sign of y, which can be negative.
                if (remainder < 0)
                    remainder += PageHeight;
                line.Height = HTMLClamp(PageHeight - remainder);
            }
            y += line.Height;
        }
        // Keeps the sums far from overflow whatever the heights.
        y = std::clamp<int64_t>(y, INT32_MIN, INT32_MAX);
        rightmost = std::max(rightmost, x);
    }
    m_contentWidth = rightmost > 0 && !aligned ? HTMLClamp(rightmost) : Width;
    // A layout without any height leaves the previous Height in place.
    if (y > 0)
        Height = HTMLClamp(y);
}
