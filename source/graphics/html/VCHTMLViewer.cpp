/*
 * Shows an HTML document in a scrolling panel: it draws the laid-out items, follows the links
 * under the pointer and hosts the controls of forms. UpdateDocument parses the markup again when
 * its inputs have changed and hands the result to SetDocument, which collects the items, builds
 * the form controls and sets the scroll ranges. Items and FormControls point into the shown
 * document's lines, so both must be dropped before those lines go. ShownForDrawing lends the same
 * machinery to another document for one draw and then puts the viewer's state back.
 */
#include "graphics/html/VCHTMLViewer.h"

#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/ShapeSurface.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLFormControls.h"

#include <algorithm>

namespace {

// The alpha of `color` is kept and only red, green and blue come from the packed value, so a link
// colour switched off by alpha 0 stays off.
VCColor WithRgbOf(VCColor color, uint32_t packed)
{
    const VCColor rgb = UnpackColor(packed);
    color.r = rgb.r;
    color.g = rgb.g;
    color.b = rgb.b;
    return color;
}

VCColor OpaqueRgbOf(uint32_t packed)
{
    VCColor color = UnpackColor(packed);
    color.a = 1;
    return color;
}

// The 64-bit sums keep items near the int32 limits from wrapping. An item that only touches the
// area does not count: left 0 with width 10 misses an area that starts at 10.
bool Overlaps(int64_t left, int64_t top, int64_t width, int64_t height, const DisplayRect& area)
{
    return left < area.right && left + width > area.left && top < area.bottom && top + height > area.top;
}

// A bar shown or hidden draws the window again: a viewer's first update
// shows the bars it needs after the frame that first drew it.
void ShowIfNeeded(VCScrollBar& bar, bool needed)
{
    if (bar.Visible == needed)
        return;
    bar.Visible = needed;
    MarkRedraw();
}

// Above Max it becomes Max, else below Min it becomes Min.
void ClampPosition(VCScrollBar& bar)
{
    if (bar.Position > bar.Max)
        bar.Position = bar.Max;
    else if (bar.Position < bar.Min)
        bar.Position = bar.Min;
}

// Registered with the control factory whenever the viewer is linked in.
const bool g_registered = [] {
    VCHTMLViewer::RegisterClass();
    return true;
}();

} // namespace

// --- scroll bars ------------------------------------------------------------

VCHTMLVScrollBar::VCHTMLVScrollBar(VCHTMLViewer* viewer)
    : VCAttachedScrollBar(*viewer, true, 20, ALIGN_BEFORE_BASE)
    , Viewer(viewer)
{
}

VCEnumValue VCHTMLVScrollBar::ParentAlignments(int32_t index)
{
    return AlignNames(true, index);
}

void VCHTMLVScrollBar::Update()
{
    // UpdateScrollRanges and MouseWheel leave Position unchecked, so it is brought into range
    // here: 300 with a Max of 120 becomes 120.
    ClampPosition(*this);
    ShowIfNeeded(*this, (Viewer->AutoScroll && Max > Min) || Viewer->ScrollType == VCHTMLViewer::SCROLL_VERTICAL
        || Viewer->ScrollType == VCHTMLViewer::SCROLL_BOTH);
    // Any other value (PA_NONE or a name the file did not know) leaves it be.
    if (ParentAlign == PA_RIGHT || ParentAlign == PA_LEFT)
        PlaceBeside(*Viewer, ParentAlign == PA_LEFT, true);
    VCScrollBar::Update();
}

VCHTMLHScrollBar::VCHTMLHScrollBar(VCHTMLViewer* viewer)
    : VCAttachedScrollBar(*viewer, false, 20, ALIGN_BEFORE_BASE)
    , Viewer(viewer)
{
}

VCEnumValue VCHTMLHScrollBar::ParentAlignments(int32_t index)
{
    return AlignNames(false, index);
}

void VCHTMLHScrollBar::Update()
{
    ClampPosition(*this);
    ShowIfNeeded(*this, (Viewer->AutoScroll && Max > Min) || Viewer->ScrollType == VCHTMLViewer::SCROLL_HORIZONTAL
        || Viewer->ScrollType == VCHTMLViewer::SCROLL_BOTH);
    if (ParentAlign == PA_BOTTOM || ParentAlign == PA_TOP)
        PlaceBeside(*Viewer, ParentAlign == PA_TOP, true);
    VCScrollBar::Update();
}

// --- viewer -----------------------------------------------------------------

VCEnumValue VCHTMLViewer::ScrollTypeNames(int32_t index)
{
    VCEnumValue value;
    value.Names = { "SCROLL_NONE", "SCROLL_VERTICAL", "SCROLL_HORIZONTAL", "SCROLL_BOTH" };
    value.Index = index;
    return value;
}

void VCHTMLViewer::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::HTMLViewer, [] { return new VCHTMLViewer(); });
}

VCHTMLViewer::VCHTMLViewer() : m_own(std::make_unique<HTMLDocument>())
{
    (void)g_registered;
    Color = VCColor { 1, 1, 1, 1 };
    Font.TextColor = VCColor { 0, 0, 0, 1 };
    Font.FontSize = 12;
    // The viewer starts on its own document; SetDocument may later point m_shown at one it does
    // not own.
    m_shown = m_own.get();
    VScrollBar = new VCHTMLVScrollBar(this);
    HScrollBar = new VCHTMLHScrollBar(this);
    // Shown and placed beside the viewer by their first update; until then
    // they would be drawn at the window's corner.
    VScrollBar->Visible = false;
    HScrollBar->Visible = false;
    AddChild(VScrollBar);
    AddChild(HScrollBar);
}

VCHTMLViewer::~VCHTMLViewer()
{
    // The form controls point into the document's items: they go first.
    FormControls.clear();
    m_retiredControls.clear();
    Items.clear();
}

void VCHTMLViewer::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    std::vector<std::string> document;
    if (LoadListProperty(bag, prefix + "Document", document))
        Document = TextLines(document);
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadColorProperty(bag, prefix + "LinkColor", LinkColor);
    LoadColorProperty(bag, prefix + "ALinkColor", ALinkColor);
    LoadBoolProperty(bag, prefix + "LinkUnderline", LinkUnderline);
    LoadColorProperty(bag, prefix + "HotSpotColor", HotSpotColor);
    LoadBoolProperty(bag, prefix + "AutoScroll", AutoScroll);
    LoadBoolProperty(bag, prefix + "ScrollByLine", ScrollByLine);
    LoadEnumProperty(bag, prefix + "ScrollType", ScrollType);
    LoadIntProperty(bag, prefix + "ClientMargin", ClientMargin);
    LoadIntProperty(bag, prefix + "LineSpacing", LineSpacing);
    VScrollBar->LoadProperties(bag, prefix + "VScrollBar.");
    HScrollBar->LoadProperties(bag, prefix + "HScrollBar.");
    // Layout comes last, as the font, colours, margin and line spacing loaded above all go into
    // it.
    UpdateDocument(false, 0);
}

void VCHTMLViewer::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Document", static_cast<const std::vector<std::string>&>(Document));
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "LinkColor", LinkColor);
    bag.emplace_back(prefix + "ALinkColor", ALinkColor);
    bag.emplace_back(prefix + "LinkUnderline", LinkUnderline);
    bag.emplace_back(prefix + "HotSpotColor", HotSpotColor);
    bag.emplace_back(prefix + "AutoScroll", AutoScroll);
    bag.emplace_back(prefix + "ScrollByLine", ScrollByLine);
    bag.emplace_back(prefix + "ScrollType", ScrollTypeNames(ScrollType));
    bag.emplace_back(prefix + "ClientMargin", ClientMargin);
    bag.emplace_back(prefix + "LineSpacing", LineSpacing);
    VScrollBar->SaveProperties(bag, prefix + "VScrollBar.");
    HScrollBar->SaveProperties(bag, prefix + "HScrollBar.");
}

// A new layout input must be both set in UpdateDocument and compared here; one left out would let
// a changed value keep the old layout on screen.
bool VCHTMLViewer::LayoutInputs::operator==(const LayoutInputs& o) const
{
    return markup == o.markup && face == o.face && background == o.background && width == o.width &&
           size == o.size && pageHeight == o.pageHeight && lineSpacing == o.lineSpacing && maxLines == o.maxLines &&
           textColor == o.textColor && linkColor == o.linkColor && aLinkColor == o.aLinkColor &&
           backgroundColor == o.backgroundColor;
}

void VCHTMLViewer::UpdateDocument(bool append, int32_t maxLines)
{
    HTMLDocument* document = m_shown;
    if (!document) {
        MarkRedraw();
        return;
    }
    auto inputs = std::make_unique<LayoutInputs>();
    Document.GetText(inputs->markup, false);
    // The margin is taken off both sides and the result kept at 0 or more: width 300 with margin 5
    // gives 290, width 8 gives 0.
    inputs->width = HTMLClamp(std::max<int64_t>(0, int64_t(Width) - 2 * int64_t(ClientMargin)));
    inputs->face = Font.FontName;
    inputs->size = Font.FontSize;
    // The mask drops the top byte, so text and link colours that differ only there count as equal;
    // the background colour keeps its top byte.
    inputs->textColor = PackColor(Font.TextColor) & 0x00FFFFFFu;
    inputs->linkColor = PackColor(LinkColor) & 0x00FFFFFFu;
    inputs->aLinkColor = PackColor(ALinkColor) & 0x00FFFFFFu;
    inputs->backgroundColor = PackColor(Color);
    inputs->pageHeight = Height;
    inputs->lineSpacing = LineSpacing;
    // A bitmap already on the panel wins over the document's background. SetDocument puts the one
    // it finds into Glyph, so its name is offered again at the next layout.
    inputs->background = Glyph.Bitmap ? Glyph.Bitmap->name : document->Background;
    inputs->maxLines = maxLines;
    // Screens rebuild their markup on every quote, mostly to the same text:
    // the same layout again would only cost a frame. A form is laid out
    // again all the same: that is how a screen empties its fields.
    if (!append && m_laidOut && FormControls.empty() && *m_laidOut == *inputs)
        return;
    MarkRedraw();
    document->Width = inputs->width;
    document->Face = inputs->face;
    document->Size = inputs->size;
    document->TextColor = inputs->textColor;
    document->LinkColor = inputs->linkColor;
    document->ALinkColor = inputs->aLinkColor;
    document->BackgroundColor = inputs->backgroundColor;
    document->PageHeight = inputs->pageHeight;
    document->LineSpacing = inputs->lineSpacing;
    document->Background = inputs->background;
    const std::string& markup = inputs->markup;
    // When appending, the lines and the style stack stay and Parse goes on from them.
    if (!append) {
        // The form controls point into the lines about to go.
        DropFormControls();
        Items.clear();
        document->ClearStyleStack();
        document->ClearLines();
    }
    document->Parse(markup, maxLines);
    // SetDocument resets m_laidOut, so the new inputs are stored only after it. With keepStyle
    // false the viewer takes over the document's colours, font and background.
    SetDocument(document, false);
    LaidOutWidth = Width;
    LaidOutHeight = Height;
    // An appended layout depends on what came before: the next one runs.
    if (!append)
        m_laidOut = std::move(inputs);
}

// Shows a document that is already laid out. It is not owned and must stay alive while it is
// shown; null leaves an empty viewer with no content size.
void VCHTMLViewer::SetDocument(HTMLDocument* document, bool keepStyle)
{
    MarkRedraw();
    // The remembered inputs describe the former layout; if they stayed, the next UpdateDocument
    // could take it for the current one and return early.
    m_laidOut.reset();
    DropFormControls();
    m_shown = document;
    Items.clear();
    HotLink.clear();
    if (document) {
        // With keepStyle the viewer's own colours, font and glyph stay untouched. ShownForDrawing
        // depends on that, as it does not save them.
        if (!keepStyle) {
            Color = WithRgbOf(Color, document->BackgroundColor);
            LinkColor = WithRgbOf(LinkColor, document->LinkColor);
            ALinkColor = WithRgbOf(ALinkColor, document->ALinkColor);
            Font.FontName = document->Face;
            Font.FontSize = document->Size;
            Font.TextColor = OpaqueRgbOf(document->TextColor);
            // The background fills the viewer: that is its largest use.
            if (!document->Background.empty())
                Glyph.Bitmap = HTMLFindBitmap(document->Background, PictureUse { std::max(Width, 0), std::max(Height, 0) });
        }
        // The margin lies on both sides: a document 400 wide with a margin of 5 scrolls as 410.
        ContentWidth = HTMLClamp(int64_t(document->GetContentWidth()) + 2 * int64_t(ClientMargin));
        ContentHeight = HTMLClamp(int64_t(document->Height) + 2 * int64_t(ClientMargin));
        document->GetItems(Items);
    } else {
        ContentWidth = 0;
        ContentHeight = 0;
    }
    RebuildFormControls();
    UpdateScrollRanges();
}

// Borrows the viewer for another document: it saves what SetDocument overwrites, and the
// destructor puts it back. The layout inputs are moved out, so the reset in SetDocument does not
// destroy them and a later UpdateDocument can still skip an equal layout.
VCHTMLViewer::ShownForDrawing::ShownForDrawing(VCHTMLViewer& viewer, HTMLDocument* document)
    : m_viewer(viewer)
    , m_shown(viewer.m_shown)
    , m_items(viewer.Items)
    , m_formControls(std::move(viewer.FormControls))
    , m_laidOut(std::move(viewer.m_laidOut))
    , m_hotLink(viewer.HotLink)
    , m_contentWidth(viewer.ContentWidth)
    , m_contentHeight(viewer.ContentHeight)
    , m_laidOutWidth(viewer.LaidOutWidth)
    , m_laidOutHeight(viewer.LaidOutHeight)
    , m_vMin(viewer.VScrollBar->Min)
    , m_vMax(viewer.VScrollBar->Max)
    , m_hMin(viewer.HScrollBar->Min)
    , m_hMax(viewer.HScrollBar->Max)
{
    // The shown document's form controls wait aside (they point into its
    // items): only the borrowed document's are dropped on the way back.
    viewer.FormControls.clear();
    RedrawCapture forThisDrawing;
    viewer.SetDocument(document, true);
}

VCHTMLViewer::ShownForDrawing::~ShownForDrawing()
{
    RedrawCapture goingBack;
    m_viewer.DropFormControls();
    m_viewer.m_shown = m_shown;
    m_viewer.Items = std::move(m_items);
    m_viewer.FormControls = std::move(m_formControls);
    m_viewer.m_laidOut = std::move(m_laidOut);
    m_viewer.HotLink = std::move(m_hotLink);
    m_viewer.ContentWidth = m_contentWidth;
    m_viewer.ContentHeight = m_contentHeight;
    m_viewer.LaidOutWidth = m_laidOutWidth;
    m_viewer.LaidOutHeight = m_laidOutHeight;
    m_viewer.VScrollBar->Min = m_vMin;
    m_viewer.VScrollBar->Max = m_vMax;
    m_viewer.HScrollBar->Min = m_hMin;
    m_viewer.HScrollBar->Max = m_hMax;
}

void VCHTMLViewer::DrawDocumentAt(HTMLDocument* document, int32_t dx, int32_t dy)
{
    // Must live until DrawAt has returned: its destructor brings the former document back.
    ShownForDrawing shown(*this, document);
    DrawAt(dx, dy);
}

void VCHTMLViewer::DropFormControls()
{
    // During a form event a control's own method is still running, so the controls are parked in
    // m_retiredControls instead of being deleted under it. The clear below then removes only the
    // emptied pointers.
    if (m_formEventDepth > 0) {
        for (auto& control : FormControls)
            m_retiredControls.push_back(std::move(control));
    }
    FormControls.clear();
}

void VCHTMLViewer::EndFormEvent()
{
    // Form events can nest, as when a handler sets off another control: going from depth 2 to 1
    // frees nothing, and only the outermost end deletes the retired controls. The caller may be
    // one of them.
    if (m_formEventDepth > 0 && --m_formEventDepth == 0)
        m_retiredControls.clear();
}

void VCHTMLViewer::RebuildFormControls()
{
    DropFormControls();
    for (HTMLItem* item : Items) {
        switch (item->Kind) {
        case HTML_ITEM_SUBMIT:
            FormControls.push_back(std::make_unique<VCHTMLButton>(this, item));
            break;
        case HTML_ITEM_EDIT:
            FormControls.push_back(std::make_unique<VCHTMLEdit>(this, item));
            break;
        case HTML_ITEM_TEXTAREA:
            FormControls.push_back(std::make_unique<VCHTMLRichEdit>(this, item));
            break;
        case HTML_ITEM_CHECKBOX:
            FormControls.push_back(std::make_unique<VCHTMLCheckBox>(this, item));
            break;
        // Hidden items get no control, yet their text still reaches the query because BuildQuery
        // reads the document's items.
        default:
            break;
        }
    }
}

int32_t VCHTMLViewer::LineCount() const
{
    return m_shown ? int32_t(std::min<size_t>(m_shown->Lines.size(), INT32_MAX)) : -1;
}

int32_t VCHTMLViewer::LineTop(int32_t n) const
{
    if (!m_shown)
        return -1;
    if (n < 0)
        return 0;
    int64_t top = 0;
    const size_t count = std::min<size_t>(size_t(n), m_shown->Lines.size());
    for (size_t i = 0; i < count; ++i)
        top += m_shown->Lines[i]->Height;
    return HTMLClamp(top);
}

int32_t VCHTMLViewer::LineAt(int32_t offset) const
{
    if (!m_shown)
        return 0;
    const auto& lines = m_shown->Lines;
    if (lines.empty())
        return -1;
    int64_t rest = offset;
    for (size_t i = 0; i < lines.size(); ++i) {
        rest -= lines[i]->Height;
        if (rest < 0)
            return int32_t(i);
    }
    return int32_t(lines.size() - 1);
}

void VCHTMLViewer::UpdateScrollRanges()
{
    VScrollBar->Min = 0;
    const int64_t overflowY = int64_t(ContentHeight) - Height;
    if (ScrollByLine) {
        int32_t m = LineAt(HTMLClamp(overflowY));
        if (m < 0)
            m = 0;
        else if (int64_t(Height) + LineTop(m) < ContentHeight)
            m = m + 1;
        VScrollBar->Max = m;
    } else {
        VScrollBar->Max = HTMLClamp(std::max<int64_t>(0, overflowY));
    }
    HScrollBar->Min = 0;
    HScrollBar->Max = HTMLClamp(std::max<int64_t>(0, int64_t(ContentWidth) - Width));
}

int32_t VCHTMLViewer::HorizontalOffset() const
{
    return HScrollBar->Position;
}

int32_t VCHTMLViewer::VerticalOffset() const
{
    // By line, Position is a line number and becomes pixels here: with lines of 20, position 3
    // scrolls by 60. Drawing, hit tests and form controls share this offset and so stay aligned.
    return ScrollByLine ? LineTop(VScrollBar->Position) : VScrollBar->Position;
}

void VCHTMLViewer::Update()
{
    // A new width moves the line breaks, so the markup is laid out again before the panel updates.
    if (Width != LaidOutWidth)
        UpdateDocument(false, 0);
    else if (Height != LaidOutHeight)
        LaidOutHeight = Height;
    VCBitPanel::Update();
}

void VCHTMLViewer::Draw()
{
    // The order is back to front: form controls cover their items, and the bevel is painted over
    // content that reaches the edge.
    PaintBackground();
    DrawDocument();
    for (auto& control : FormControls)
        control->Draw();
    PaintBevel();
    VisualComponent::Draw();
}

void VCHTMLViewer::DrawDocument()
{
    if (!m_shown)
        return;
    const int64_t originX = int64_t(ClientMargin) - HorizontalOffset();
    const int64_t originY = int64_t(ClientMargin) - VerticalOffset();
    const DisplayRect client { 0, 0, Width, Height };
    const DisplayRect clip = Canvas.GetClipRect();
    const bool hasClip = CurrentDisplay && clip.Width() > 0 && clip.Height() > 0;
    // Items change the canvas font and colour, so both are put back after the loop; the early
    // continues stay inside the loop and still reach that point.
    m_savedFont = Canvas.Font;
    const VCColor savedColor = Canvas.Color;
    for (HTMLItem* item : Items) {
        const int64_t x = originX + item->X;
        const int64_t y = originY + item->Y;
        if (!Overlaps(x, y, item->Width, item->Height, client))
            continue;
        if (hasClip && !Overlaps(x, y, item->Width, item->Height, clip))
            continue;
        Canvas.MoveTo(HTMLClamp(x), HTMLClamp(y));
        if (item->Kind == HTML_ITEM_IMAGE) {
            if (!item->Bitmap)
                continue;
            Canvas.Color = OpaqueRgbOf(item->Color);
            item->Bitmap->SetBlendMode(ShapeSurface::BlendAlpha);
            VCGlyph glyph;
            glyph.Bitmap = item->Bitmap;
            glyph.U = item->TexLeft;
            glyph.V = item->TexTop;
            glyph.UW = item->TexWidth;
            glyph.VH = item->TexHeight;
            glyph.Stretch = item->Width > 0 && item->Height > 0;
            Canvas.DrawGlyphSized(item->Width, item->Height, &glyph, true);
        } else if (item->Kind == HTML_ITEM_TEXT) {
            if (item->Text.empty() || item->Size <= 0)
                continue;
            VCFontStyle& font = m_itemFont;
            // Each run starts from the viewer's font, so settings an item does not have are kept
            // and nothing carries over from the run before.
            font = Font;
            font.FontName = item->Face;
            font.FontSize = item->Size;
            font.Bold = item->Bold;
            font.Italic = item->Italic;
            font.Underline = (!item->Link.empty() && LinkUnderline) || item->Underline;
            font.HAlign = VCFontStyle::ALIGN_LEFT;
            font.VAlign = VCFontStyle::VALIGN_DEFAULT;
            font.TextColor = OpaqueRgbOf(item->Color);
            // A link under the pointer takes LinkColor and one at rest ALinkColor, each only with
            // an alpha above 0; otherwise the run keeps its own colour. The hot spot is filled
            // first so that the text lies over it.
            if (item->Hot) {
                if (HotSpotColor.a > 0) {
                    Canvas.Color = HotSpotColor;
                    Canvas.FillRect(item->Width, item->Height);
                }
                if (LinkColor.a > 0)
                    font.TextColor = LinkColor;
            } else if (!item->Link.empty() && ALinkColor.a > 0) {
                font.TextColor = ALinkColor;
            }
            Canvas.Font = font;
            Canvas.DrawText(item->Text.find(kNoBreakSpace) == std::string::npos ? item->Text : HTMLShownText(item->Text));
        }
    }
    Canvas.Font = m_savedFont;
    Canvas.Color = savedColor;
}

HTMLItem* VCHTMLViewer::ItemAt(int32_t x, int32_t y, bool linksOnly)
{
    if (x < 0 || y < 0 || x > Width || y > Height)
        return nullptr;
    const int64_t originX = int64_t(ClientMargin) - HorizontalOffset();
    const int64_t originY = int64_t(ClientMargin) - VerticalOffset();
    for (HTMLItem* item : Items) {
        if (linksOnly && item->Link.empty())
            continue;
        const int64_t left = originX + item->X;
        const int64_t top = originY + item->Y;
        // The edges do not count: an item at 10 with width 5 is hit from 11 to 14. Where items
        // overlap, the first in the list wins.
        if (left < x && x < left + item->Width && top < y && y < top + item->Height)
            return item;
    }
    return nullptr;
}

void VCHTMLViewer::MouseMove(int32_t x, int32_t y)
{
    VCBitPanel::MouseMove(x, y);
    // All marks are cleared first, so at most one item is hot, even when several share its link.
    for (HTMLItem* item : Items)
        item->Hot = false;
    HTMLItem* item = ItemAt(x, y, true);
    if (item) {
        item->Hot = true;
        // The handler runs only when the link changes, so moving between two items with the same
        // link is silent. Hot is set before the call because a handler may replace the items.
        if (item->Link != HotLink) {
            HotLink = item->Link;
            CallLinkHover(HotLink.c_str());
        }
    } else if (!HotLink.empty()) {
        HotLink.clear();
        CallLinkHover(nullptr);
    }
}

void VCHTMLViewer::MouseDown(int32_t button, int32_t x, int32_t y)
{
    VCBitPanel::MouseDown(button, x, y);
    if (button != MouseButton::Primary && button != MouseButton::Secondary)
        return;
    if (HTMLItem* item = ItemAt(x, y, true)) {
        // A copy: the handler may replace the document and its items.
        const std::string link = item->Link;
        CallLinkClick(link.c_str());
    }
}

void VCHTMLViewer::MouseWheel(int32_t delta)
{
    // The sum is not held to the bar's range here; the bar's next update does that. With
    // ScrollByLine the delta counts lines.
    VScrollBar->Position = HTMLClamp(int64_t(VScrollBar->Position) + delta);
    VCBitPanel::MouseWheel(delta);
}

void VCHTMLViewer::CallLinkClick(const char* text)
{
    VCHandlerArgs args;
    args.Text = text;
    Fire(LinkClickHandler, args);
}

void VCHTMLViewer::CallLinkHover(const char* text)
{
    // A null text tells the handler that the pointer has left the link.
    VCHandlerArgs args;
    args.Text = text;
    Fire(LinkHoverHandler, args);
}
