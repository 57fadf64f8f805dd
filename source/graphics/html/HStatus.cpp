/*
 * Turns HTML tags into lines, items and styles of an HTMLDocument, with one handler class per tag
 * or family of tags. Parse answers whether the tag belongs to the handler, reads its attributes
 * and may start lines or place items at once. ApplyToStyle works on a run of text: it changes the
 * item's look or the document's state. Handlers share the current link, list and form action
 * through Document, and the destructors of HLink, HList and HTextArea write to it too, so the
 * document must outlive them.
 */
#include "graphics/html/HStatus.h"

#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"

#include <algorithm>

namespace {

// Widening before the sum keeps it from overflowing int32_t; HTMLClamp narrows the result.
int32_t SaturatedAdd(int32_t a, int64_t b)
{
    return HTMLClamp(int64_t(a) + b);
}

// Items the handlers place themselves: form fields measure in the
// document's face and size, style 0.
void MeasureFormText(const HTMLDocument& document, const std::string& text, int32_t& width, int32_t& height)
{
    if (HTMLMeasureText(document.Face, document.Size, 0, text, width, height))
        return;
    // Without a real measurement the size is estimated from the text and font size; the document's
    // face is not passed on.
    HTMLItem run;
    run.Text = text;
    run.Size = document.Size;
    HTMLEstimateRun(run, width, height);
}

} // namespace

void HStatus::ApplyToStyle(HTMLItem&) { }

// --- font -------------------------------------------------------------------

HFont::HFont(HTMLDocument* document, std::string face, int32_t size, int32_t color)
    : HStatus(document), Face(std::move(face)), Size(size), Color(color)
{
}

bool HFont::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "font", end))
        return false;
    if (end)
        return true;
    Face = HTMLGetAttribute(tag, "face");
    Color = HTMLParseColor(HTMLGetAttribute(tag, "color"));
    const std::string size = HTMLGetAttribute(tag, "size");
    const size_t plus = size.find('+');
    const size_t minus = size.find('-');
    // A sign makes the size relative to the run it meets: "+2" turns a size of 16 into 18 and "-2"
    // turns it into 14. The sign is looked for anywhere in the value, plus first.
    if (plus != std::string::npos) {
        Mode = SIZE_INCREASE;
        Size = HTMLParseInt(size.substr(plus + 1));
    } else if (minus != std::string::npos) {
        Mode = SIZE_DECREASE;
        Size = HTMLParseInt(size.substr(minus + 1));
    } else {
        Mode = SIZE_SET;
        Size = HTMLParseFontSize(size);
    }
    return true;
}

void HFont::ApplyToStyle(HTMLItem& item)
{
    if (!Face.empty())
        item.Face = Face;
    // -1 stands for no colour, so the run keeps the one it has.
    if (Color != -1)
        item.Color = uint32_t(Color);
    if (Size > 0) {
        if (Mode == SIZE_INCREASE)
            item.Size = SaturatedAdd(item.Size, Size);
        else if (Mode == SIZE_DECREASE)
            item.Size = SaturatedAdd(item.Size, -int64_t(Size));
        else
            item.Size = Size;
    }
}

// --- a ----------------------------------------------------------------------

HLink::~HLink()
{
    Document->CurrentLink.clear();
}

bool HLink::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "a", end))
        return false;
    // Kept on the document rather than in the handler, since HImage copies it straight into the
    // image's item.
    if (!end)
        Document->CurrentLink = HTMLGetAttribute(tag, "href");
    return true;
}

void HLink::ApplyToStyle(HTMLItem& item)
{
    item.Link = Document->CurrentLink;
}

// --- br ---------------------------------------------------------------------

bool HLinefeed::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "br", end) || end)
        return false;
    // The line is measured and closed before the new one starts; HListItem looks at Closed to
    // decide whether a marker needs a fresh line.
    if (HTMLLine* last = Document->LastLine()) {
        last->Measure(false);
        last->Closed = true;
    }
    Document->NewLine(0, false);
    return true;
}

// --- b, strong, i, em -------------------------------------------------------

bool HBold::Parse(const std::string& tag)
{
    bool end = false;
    return HTMLTagIs(tag, "b", end) || HTMLTagIs(tag, "strong", end);
}

void HBold::ApplyToStyle(HTMLItem& item)
{
    item.Bold = true;
}

bool HItalic::Parse(const std::string& tag)
{
    bool end = false;
    return HTMLTagIs(tag, "i", end) || HTMLTagIs(tag, "em", end);
}

void HItalic::ApplyToStyle(HTMLItem& item)
{
    item.Italic = true;
}

// --- center -----------------------------------------------------------------

bool HCenter::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "center", end))
        return false;
    // Alignment is set on a whole line, so the line before the tag is closed first and keeps its
    // own.
    if (!end)
        Document->CloseLine(false);
    return true;
}

void HCenter::ApplyToStyle(HTMLItem&)
{
    Document->SetLastLineAlignment(HTMLLine::ALIGN_CENTER);
}

// --- h1 to h6 ---------------------------------------------------------------

bool HHeadline::Parse(const std::string& tag)
{
    // Both tables are indexed by level, and the margin is a multiple of the heading's own size.
    // With a document size of 16, h1 gets 32 and a margin of 21.44, stored as 21.
    static constexpr double kScale[] = { 2.0, 1.5, 1.17, 1.0, 0.83, 0.67 };
    static constexpr double kMarginScale[] = { 0.67, 0.83, 1.0, 1.33, 1.67, 2.33 };
    static const char* const kNames[] = { "h1", "h2", "h3", "h4", "h5", "h6" };
    bool end = false;
    int level = -1;
    for (int i = 0; i < 6 && level < 0; ++i)
        if (HTMLTagIs(tag, kNames[i], end))
            level = i;
    if (level < 0)
        return false;
    if (end) {
        Document->NewLine(Margin, true);
        return true;
    }
    const double size = double(Document->Size) * kScale[level];
    // The double is clamped before the cast, because converting one outside the integer's range is
    // undefined; the cast drops the fraction.
    HeadingSize = HTMLClamp(int64_t(std::clamp(size, double(INT32_MIN), double(INT32_MAX))));
    const double margin = size * kMarginScale[level];
    Margin = HTMLClamp(int64_t(std::clamp(margin, double(INT32_MIN), double(INT32_MAX))));
    Document->NewLine(Margin, true);
    return true;
}

void HHeadline::ApplyToStyle(HTMLItem& item)
{
    item.Size = HeadingSize;
    item.Bold = true;
}

// --- p ----------------------------------------------------------------------

bool HPage::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "p", end))
        return false;
    if (end) {
        Document->NewLine(0, false);
        return true;
    }
    const std::string align = HTMLGetAttribute(tag, "align");
    Alignment = align == "right" ? HTMLLine::ALIGN_RIGHT : align == "center" ? HTMLLine::ALIGN_CENTER : HTMLLine::ALIGN_LEFT;
    // Right or center in the style wins over the align attribute: align="right" with text-align:
    // center gives center.
    const std::string textAlign = HTMLGetStyleValue(HTMLGetAttribute(tag, "style"), "text-align");
    if (textAlign == "right")
        Alignment = HTMLLine::ALIGN_RIGHT;
    else if (textAlign == "center")
        Alignment = HTMLLine::ALIGN_CENTER;
    HTMLLine* last = Document->LastLine();
    // A last line still without items is used for the paragraph instead of adding another.
    if (last && !last->Items.empty())
        Document->NewLine(0, false);
    Document->SetLastLineAlignment(Alignment);
    return true;
}

void HPage::ApplyToStyle(HTMLItem&)
{
    // Set again when a run is styled, so that lines begun later inside the paragraph, after a br
    // for instance, are aligned as well.
    Document->SetLastLineAlignment(Alignment);
}

// --- span -------------------------------------------------------------------

bool HSpan::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "span", end))
        return false;
    if (end)
        return true;
    const std::string style = HTMLGetAttribute(tag, "style");
    Face = HTMLGetStyleValue(style, "font-family");
    Size = HTMLParseFontSize(HTMLGetStyleValue(style, "font-size"));
    Color = HTMLParseColor(HTMLGetStyleValue(style, "color"));
    LineHeight = HTMLParseFontSize(HTMLGetStyleValue(style, "line-height"));
    FontStyle = HTMLGetStyleValue(style, "font-style");
    TextDecoration = HTMLGetStyleValue(style, "text-decoration");
    return true;
}

void HSpan::ApplyToStyle(HTMLItem& item)
{
    if (!Face.empty())
        item.Face = Face;
    if (Size > 0)
        item.Size = Size;
    if (Color != -1)
        item.Color = uint32_t(Color);
    // A line-height can raise the item's height but not lower it.
    item.Height = std::max(item.Height, LineHeight);
    // Italic and underline are only switched on here; other values leave what an outer tag set.
    if (FontStyle == "italic")
        item.Italic = true;
    if (TextDecoration == "underline")
        item.Underline = true;
}

// --- ol, ul, li -------------------------------------------------------------

HList::~HList()
{
    // Leaves no pointer to a destroyed list. An outer list that is still open puts itself back in
    // ApplyToStyle.
    Document->CurrentList = nullptr;
}

bool HList::Parse(const std::string& tag)
{
    bool end = false;
    const bool ordered = HTMLTagIs(tag, "ol", end);
    if (!ordered && !HTMLTagIs(tag, "ul", end))
        return false;
    int32_t wWidth = 0, wHeight = 0;
    Document->MeasureW(wWidth, wHeight);
    // The height from MeasureW goes to NewLine at both the closing and the opening tag, so the
    // list is set off alike at either end.
    if (end) {
        Document->NewLine(wHeight, true);
        return true;
    }
    Ordered = ordered;
    Counter = 1;
    MarkerType = HTMLListMarkerType(HTMLGetStyleValue(HTMLGetAttribute(tag, "style"), "list-style-type"), Ordered);
    Document->CurrentList = this;
    Document->NewLine(wHeight, true);
    return true;
}

void HList::ApplyToStyle(HTMLItem&)
{
    Document->CurrentList = this;
}

bool HListItem::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "li", end))
        return false;
    if (end) {
        Document->NewLine(0, false);
        return true;
    }
    // An li outside a list is accepted but gets no marker.
    if (!Document->CurrentList)
        return true;
    // Only a closed line forces a new one here; otherwise the marker goes onto the line already
    // open.
    HTMLLine* last = Document->LastLine();
    if (last && last->Closed)
        Document->NewLine(0, false);
    HTMLItem marker;
    // Styling points the document at the innermost open list.
    Document->StyleRun(marker);
    HList* list = Document->CurrentList;
    marker.Text = "  " + HTMLListMarker(list->MarkerType, list->Counter);
    if (HTMLLine* line = Document->LastLine())
        line->AddItem(marker);
    // Three ol items are handed 1, 2 and 3, while a ul leaves the counter alone. Counting stops at
    // INT32_MAX instead of overflowing.
    if (list->Ordered && list->Counter < INT32_MAX)
        ++list->Counter;
    return true;
}

// --- img --------------------------------------------------------------------

bool HImage::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "img", end) || end)
        return false;
    const int32_t width = HTMLParseInt(HTMLGetAttribute(tag, "width"));
    const int32_t height = HTMLParseInt(HTMLGetAttribute(tag, "height"));
    const int32_t left = HTMLParseInt(HTMLGetAttribute(tag, "left"));
    const int32_t top = HTMLParseInt(HTMLGetAttribute(tag, "top"));
    const int32_t color = HTMLParseColor(HTMLGetAttribute(tag, "color"));
    const std::string align = HTMLGetAttribute(tag, "align");
    if (align == "top")
        Alignment = HTMLLine::VALIGN_TOP;
    else if (align == "bottom")
        Alignment = HTMLLine::VALIGN_BOTTOM;
    else if (align == "center")
        Alignment = HTMLLine::VALIGN_MIDDLE;

    HTMLItem item;
    item.Kind = HTML_ITEM_IMAGE;
    item.Text = HTMLGetAttribute(tag, "src");
    item.Link = Document->CurrentLink;
    item.Color = color != -1 ? uint32_t(color) : 0x00FFFFFFu;
    // For an image, Face carries left, top, width and height instead of a font: a width of 32 and
    // a height of 16 alone give "0 0 32 16". With all four zero it is not set.
    if (left != 0 || top != 0 || width != 0 || height != 0)
        item.Face = std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " "
            + std::to_string(height);
    Document->PlaceItem(item);
    if (!align.empty())
        Document->SetLastLineVerticalAlignment(Alignment);
    return true;
}

// --- input ------------------------------------------------------------------

bool HInput::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "input", end) || end)
        return false;
    const std::string type = HTMLGetAttribute(tag, "type");
    HTMLItem item;
    // Name and value travel as one text, as in "q=lang", and the form's action goes in Link.
    item.Text = HTMLGetAttribute(tag, "name") + "=" + HTMLGetAttribute(tag, "value");
    item.Link = Document->FormAction;
    if (type == "submit") {
        item.Kind = HTML_ITEM_SUBMIT;
        int32_t w = 0, h = 0;
        MeasureFormText(*Document, item.Text, w, h);
        item.Width = w;
        item.Height = SaturatedAdd(h, 8);
    } else if (type == "checkbox") {
        item.Kind = HTML_ITEM_CHECKBOX;
        item.Width = 24;
        item.Height = 20;
    } else if (type == "hidden") {
        item.Kind = HTML_ITEM_HIDDEN;
    } else {
        // Any other type, a missing one included, becomes an edit box. A size below 1 counts as
        // 20, so a measured width of 12 then gives 240.
        item.Kind = HTML_ITEM_EDIT;
        int32_t size = HTMLParseInt(HTMLGetAttribute(tag, "size"));
        if (size < 1)
            size = 20;
        int32_t wWidth = 0, wHeight = 0;
        Document->MeasureW(wWidth, wHeight);
        item.Width = HTMLClamp(int64_t(wWidth) * size);
        item.Height = SaturatedAdd(wHeight, 8);
    }
    Document->PlaceItem(item);
    return true;
}

// --- textarea ---------------------------------------------------------------

HTextArea::HTextArea(const HTextArea& other)
    : HStatus(other), Name(other.Name), Content(other.Content), Columns(other.Columns), Rows(other.Rows),
      m_isCopy(true)
{
}

// A copy places the item when it is destroyed, because by then ApplyToStyle has gathered the text
// between the tags. An object that is not a copy places nothing, so one textarea does not yield
// two items.
HTextArea::~HTextArea()
{
    if (!m_isCopy)
        return;
    HTMLItem item;
    item.Kind = HTML_ITEM_TEXTAREA;
    item.Text = Name + "=" + Content;
    item.Link = Document->FormAction;
    int32_t wWidth = 0, wHeight = 0;
    Document->MeasureW(wWidth, wHeight);
    // Cols and rows below 1 fall back to 20 and 5. The product is taken in 64 bits and then
    // clamped, so large values do not wrap.
    item.Width = HTMLClamp(int64_t(wWidth) * (Columns < 1 ? 20 : Columns));
    item.Height = HTMLClamp(int64_t(wHeight) * (Rows < 1 ? 5 : Rows));
    Document->PlaceItem(item);
}

bool HTextArea::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "textarea", end))
        return false;
    if (end)
        return true;
    Columns = HTMLParseInt(HTMLGetAttribute(tag, "cols"));
    Rows = HTMLParseInt(HTMLGetAttribute(tag, "rows"));
    Name = HTMLGetAttribute(tag, "name");
    // Text gathered for an earlier textarea must not run into this one if the handler is parsed
    // into again.
    Content.clear();
    return true;
}

void HTextArea::ApplyToStyle(HTMLItem& item)
{
    // The run's text is collected into the field's content, and its size is zeroed as HTitle does
    // for the text it takes.
    Content += item.Text;
    item.Size = 0;
}

// --- pf ---------------------------------------------------------------------

bool HPageFill::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "pf", end) || end)
        return false;
    // This item has no text and is there to carry the PageFill flag; the new line keeps what
    // follows off its line.
    HTMLItem item;
    item.Kind = HTML_ITEM_HIDDEN;
    item.Color = 0;
    item.PageFill = true;
    Document->PlaceItem(item);
    Document->NewLine(0, false);
    return true;
}

// --- body, html, head, title ------------------------------------------------

bool HBody::Parse(const std::string& tag)
{
    bool end = false;
    if (!HTMLTagIs(tag, "body", end))
        return false;
    if (end)
        return true;
    BackgroundColor = HTMLParseColor(HTMLGetAttribute(tag, "bgcolor"));
    LinkColor = HTMLParseColor(HTMLGetAttribute(tag, "link"));
    ALinkColor = HTMLParseColor(HTMLGetAttribute(tag, "alink"));
    VLinkColor = HTMLParseColor(HTMLGetAttribute(tag, "vlink"));
    TextColor = HTMLParseColor(HTMLGetAttribute(tag, "text"));
    Background = HTMLGetAttribute(tag, "background");
    return true;
}

// The values reach the document when a run is styled, not in Parse. A colour of -1 or an empty
// background leaves the document's own value in place.
void HBody::ApplyToStyle(HTMLItem&)
{
    if (BackgroundColor != -1)
        Document->BackgroundColor = uint32_t(BackgroundColor);
    if (LinkColor != -1)
        Document->LinkColor = uint32_t(LinkColor);
    if (ALinkColor != -1)
        Document->ALinkColor = uint32_t(ALinkColor);
    if (VLinkColor != -1)
        Document->VLinkColor = uint32_t(VLinkColor);
    if (TextColor != -1)
        Document->TextColor = uint32_t(TextColor);
    if (!Background.empty())
        Document->Background = Background;
    // Turns layout back on after a head has switched it off.
    Document->LayoutOn = true;
}

bool HHtmlTag::Parse(const std::string& tag)
{
    return HTMLTagIs(tag, "html");
}

bool HHeader::Parse(const std::string& tag)
{
    return HTMLTagIs(tag, "head");
}

void HHeader::ApplyToStyle(HTMLItem&)
{
    Document->LayoutOn = false;
}

bool HTitle::Parse(const std::string& tag)
{
    return HTMLTagIs(tag, "title");
}

void HTitle::ApplyToStyle(HTMLItem& item)
{
    // Appended rather than assigned, since a title may come in several runs: "A" and then "B" make
    // "AB".
    Document->Title += item.Text;
    item.Size = 0;
}
