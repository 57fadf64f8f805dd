/*
 * Lets a member draw lines, arrows, boxes and text over a picture and save the result as an image
 * file. Presses, moves and releases on the script panel build or move entries of the mark and box
 * lists, which the paint handlers read; a dragged box becomes an ordinary mark on release. Panning
 * and zooming change the scroll control's content rectangle, from which the picture is placed.
 * Saving goes from the submit button to a dialog, comes back as a path message, and ends in a
 * screen capture of the marked picture or in a direct crop and encode.
 */
#include "screens/account/EditPhotoUI.h"

#include "engine/core/Clock.h"
#include "engine/files/FilePath.h"
#include "engine/files/FileRewrite.h"
#include "engine/files/iosFileSystem.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/UI_ScrollViewCtrl.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/ImageOutput.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUIManager.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kJpegQuality = 90;
constexpr GLColor kWeightOutline { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
// Multiplies the opacity of a selected mark or box while the pointer holds it over the delete
// button, so it fades to half before the release removes it.
constexpr float kArmedOpacity = 0.5f;
// The space before each palette cell, as a share of the tool button's width: a button 40 wide
// gives gaps of 6.
constexpr float kPaletteGap = 0.15f;
// Nine cells, each a button plus its gap. With a square button of 40 the last cell ends at 6 + 8 *
// 46 + 40 = 414, which is also 9 * 1.15 * 40. The 9 has to follow the number of palette colors.
constexpr float kPaletteWidthFactor = 9 * 1.15f;

// The editor that opened the save dialog: only compared, never followed,
// and forgotten when it is released. Main thread.
struct PhotoSaveOpener {
    EditPhotoUI* editor { nullptr };
    // Stays -1 when the window's manager is not a CustomUIManager; OnSavePathChosen then sends
    // nothing.
    int32_t managerId { -1 };
};
// One record serves the whole process, so an editor that opens the dialog later replaces the
// earlier one as receiver of the path.
PhotoSaveOpener& SaveOpener()
{
    static PhotoSaveOpener opener;
    return opener;
}

// Left and top edges count as inside, right and bottom do not: a control at Left 10 with Width 5
// holds x from 10 to 14. A null control holds nothing, so callers may pass an unbound one.
bool Contains(const VisualComponent* control, int32_t x, int32_t y)
{
    return control && x >= control->Left && y >= control->Top && x < control->Left + control->Width
           && y < control->Top + control->Height;
}

// Messages carry a point's address as an integer; zero becomes null, which both callers test. They
// read or copy the coordinates while handling the message and do not keep the pointer.
const UIPoint* PointOf(int64_t p)
{
    return reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(p));
}

float Distance(const DisplayPoint& a, const DisplayPoint& b)
{
    return std::hypot(float(a.x - b.x), float(a.y - b.y));
}

std::string Lower(std::string text)
{
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The length test has to come first: with a shorter text the subtraction would wrap around to
    // a huge position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Encodes the bitmap's pixels by the name's extension and puts the file in
// place whole: a failed write leaves an earlier file as it was.
bool WriteBitmapFile(VCBitmap& bitmap, const std::string& file)
{
    if (!bitmap.HasPixels())
        return false;
    const int32_t type = ImageTypeFromFileName(file);
    const int bpp = bitmap.BytesPerPixel();
    MemoryImageOutput encoded;
    // Stays false for a file type other than PNG or JPEG, and then the destination is not touched.
    bool ok = false;
    if (type == ImageTypePNG)
        ok = EncodePNG(encoded, bitmap.width, bitmap.height, bpp, bitmap.width * bpp, bitmap.pixels.data(), true);
    else if (type == ImageTypeJPEG)
        ok = EncodeJPEG(encoded, bitmap.width, bitmap.height, bpp, bitmap.width * bpp, bitmap.pixels.data(),
                        kJpegQuality, true);
    if (!ok || encoded.bytes.empty())
        return false;
    // The picture is fully encoded in memory before this point, so an encoder failure does not
    // reach the file. The callback reports a short write as false.
    return RewriteFile(file, [&encoded](FILE* out) {
        return std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), out) == encoded.bytes.size();
    });
}

} // namespace

// ---------------------------------------------------------------- marks

void PhotoMark::Start(int32_t x, int32_t y)
{
    first = previous = last = { x, y };
    lastTimeMs = GetTickMs();
    points.assign(1, GLPoint { float(x), float(y) });
}

// With `add` the path grows, without it the last point moves. A freehand stroke adds a point on
// each accepted move, while a line or arrow keeps two points and drags the second.
void PhotoMark::AddPoint(int32_t x, int32_t y, bool add)
{
    // Small moves are dropped only while the state is Drawing, so a call made in another state
    // goes through even at the same place. The distance is taken from the last accepted point, so
    // a slow drag still adds up to a step.
    if (state == Drawing && std::abs(x - last.x) <= kMinStep && std::abs(y - last.y) <= kMinStep)
        return;
    state = Drawing;
    previous = last;
    last = { x, y };
    lastTimeMs = GetTickMs();
    if (add || points.empty())
        points.push_back({ float(x), float(y) });
    else
        points.back() = { float(x), float(y) };
}

// Puts the last point where the pointer was released and, when `head` is above zero, appends an
// arrow head of that length. The bounds are not refreshed here, so the caller has to call
// UpdateBounds afterwards.
void PhotoMark::Finish(int32_t x, int32_t y, int32_t head)
{
    state = Finished;
    previous = last;
    last = { x, y };
    lastTimeMs = GetTickMs();
    if (points.empty())
        points.push_back({ float(x), float(y) });
    else
        points.back() = { float(x), float(y) };
    if (head <= 0 || points.size() < 2)
        return;
    const GLPoint e = points.back();
    const GLPoint p = points[points.size() - 2];
    const float dx = p.x - e.x;
    const float dy = p.y - e.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // An arrow released where it began has no direction, and the divisions below would be by zero;
    // it stays without a head.
    if (!(length > 0))
        return;
    const float h = float(head);
    // `b` is the middle of the head's base, `head` back from the tip along the shaft, and `o` is
    // half the base at a right angle to it. For a shaft from (0,0) to (100,0) and a head of 20, b
    // is (80.5, 0.5) and o is (0, 10), which gives corners (80, 10) and (80.5, -9.5).
    const GLPoint b { e.x + dx * h / length + 0.5f, e.y + dy * h / length + 0.5f };
    const GLPoint o { dy * h / (2 * length), -dx * h / (2 * length) };
    points.push_back({ std::trunc(b.x + o.x), std::trunc(b.y + o.y) });
    // The tip is repeated because the mark is drawn as one continuous strip: from the tip to one
    // corner, back to the tip, then out to the other corner.
    points.push_back(e);
    points.push_back({ b.x - o.x, b.y - o.y });
}

void PhotoMark::UpdateBounds()
{
    // A text has no path; its bounds were measured in FromTextEdit, and recomputing them from
    // points would wipe them.
    if (IsText())
        return;
    if (points.empty()) {
        bounds = { kEmptyLow, kEmptyLow, 0, 0 };
        return;
    }
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const GLPoint& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    // Grown by the whole pen width on each side, so that even a level line has an area to press
    // on: y 10 with a width of 4 gives 6 to 14.
    bounds = { int32_t(minX) - width, int32_t(minY) - width, int32_t(maxX) + width, int32_t(maxY) + width };
}

void PhotoMark::Offset(int32_t dx, int32_t dy)
{
    // For a text the bounds are the position it is drawn at, so they are moved directly. For a
    // path the points move and the bounds follow from them.
    if (IsText()) {
        bounds.left += dx;
        bounds.right += dx;
        bounds.top += dy;
        bounds.bottom += dy;
        return;
    }
    for (GLPoint& point : points) {
        point.x += float(dx);
        point.y += float(dy);
    }
    UpdateBounds();
}

// Scales positions about the panel's origin. Pen width and font size stay as they are, so a
// resized window moves and stretches the drawing but does not thicken it.
void PhotoMark::Scale(float fx, float fy)
{
    if (IsText()) {
        bounds = { int32_t(float(bounds.left) * fx), int32_t(float(bounds.top) * fy),
                   int32_t(float(bounds.right) * fx), int32_t(float(bounds.bottom) * fy) };
        return;
    }
    for (GLPoint& point : points) {
        point.x *= fx;
        point.y *= fy;
    }
    UpdateBounds();
}

// Turns the typed text into a mark centered where the edit is centered. The origin is the script
// panel's corner, which is subtracted because marks are stored relative to that panel.
PhotoMark PhotoMark::FromTextEdit(VCEdit& edit, int32_t originX, int32_t originY)
{
    PhotoMark mark;
    mark.fontName = edit.Font.FontName;
    mark.style = edit.Font;
    mark.style.HAlign = VCFontStyle::ALIGN_LEFT;
    mark.fontSize = float(edit.Font.FontSize);
    mark.text = edit.Text;
    const VCColor& c = edit.Font.TextColor;
    mark.color = { c.r, c.g, c.b, 1 };
    mark.state = Finished;
    int32_t w = 0, h = 0;
    VCCanvas& canvas = edit.Canvas;
    // The canvas belongs to the live edit control, so its own font is put back once the text has
    // been measured.
    const VCFontStyle saved = canvas.Font;
    canvas.Font = mark.style;
    canvas.MeasureText(mark.text, w, h);
    canvas.Font = saved;
    const int32_t cx = edit.Left + edit.Width / 2 - originX;
    const int32_t cy = edit.Top + edit.Height / 2 - originY;
    // The right edge is left plus `w`, not the center plus half of it, so an odd width is kept
    // whole: a center of 180 and a width of 51 give 155 to 206.
    mark.bounds = { cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h };
    return mark;
}

// Walks the four corners as one strip, starting from the upper left. A box dragged to the left or
// upwards has a negative size, so the start is moved first: x 100 with width -40 starts at 60 and
// is 40 wide.
PhotoMark PhotoMark::FromBox(const PhotoBox& box)
{
    PhotoMark mark;
    mark.width = box.penWidth;
    mark.color = box.color;
    const int32_t x0 = int32_t(box.width < 0 ? box.x + box.width : box.x);
    const int32_t y0 = int32_t(box.height < 0 ? box.y + box.height : box.y);
    const int32_t w = int32_t(std::fabs(box.width));
    const int32_t h = int32_t(std::fabs(box.height));
    mark.Start(x0, y0);
    mark.AddPoint(x0 + w, y0, true);
    mark.AddPoint(x0 + w, y0 + h, true);
    mark.AddPoint(x0, y0 + h, true);
    // The closing side runs half a pen width past the starting corner, so that the stroke covers
    // the corner as well.
    mark.AddPoint(x0, y0 - box.penWidth / 2, true);
    mark.state = Finished;
    mark.UpdateBounds();
    return mark;
}

// Points and bounds are relative to the panel. The shape batch needs the panel's Left and Top
// added, while the panel's own canvas takes the bounds as they stand.
void PhotoMark::Draw(VisualComponent* panel, bool selected) const
{
    float opacity = panel->Canvas.Opacity;
    const float ox = float(panel->Left);
    const float oy = float(panel->Top);
    if (selected) {
        GLBatch shapes;
        shapes.FillRect(ox + float(bounds.left), oy + float(bounds.top), float(bounds.Width()), float(bounds.Height()),
                        { color.r, color.g, color.b, EditPhotoUI::kSelectionOpacity * opacity });
        // Flushed before anything else is drawn, so that the highlight lies under the text or line
        // and not over it.
        shapes.Flush();
        if (deleteArmed)
            opacity *= kArmedOpacity;
    }
    if (IsText()) {
        VCCanvas& canvas = panel->Canvas;
        // Font and color are restored before returning, since other drawing shares this canvas.
        const VCFontStyle savedFont = canvas.Font;
        const VCColor savedColor = canvas.Color;
        canvas.Font = style;
        canvas.Font.FontName = fontName;
        canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
        canvas.Font.VAlign = VCFontStyle::VALIGN_TOP;
        canvas.Color = { color.r, color.g, color.b, color.a * opacity };
        canvas.MoveTo(bounds.left, bounds.top);
        canvas.DrawText(text);
        canvas.Font = savedFont;
        canvas.Color = savedColor;
        return;
    }
    // A freehand press released without an accepted move has a single point, and a strip needs
    // two.
    if (points.size() < 2)
        return;
    // The offset is added to a copy; changing the stored points would shift the mark at each
    // paint.
    GLPointList strip(points);
    for (GLPoint& point : strip) {
        point.x += ox;
        point.y += oy;
    }
    GLBatch shapes;
    shapes.LineStrip(strip, float(width), { color.r, color.g, color.b, color.a * opacity });
}

// Gives a box dragged to the left or upwards a positive size without moving it on screen: y 80
// with height -30 becomes y 50 with height 30.
void PhotoBox::Normalize()
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
}

// Resizes about the center, starting from the size noted at selection and not from the current
// one. The factor of a pinch is relative to its beginning, so repeated moves must not multiply. A
// box selected 100 wide at x 50 becomes 150 wide at x 25 for 1.5, and 120 wide at x 40 if the next
// move says 1.2.
void PhotoBox::Scale(float f)
{
    const float cx = x + width / 2;
    const float cy = y + height / 2;
    width = float(selectedWidth) * f;
    height = float(selectedHeight) * f;
    x = cx - width / 2;
    y = cy - height / 2;
}

void PhotoBox::Draw(VisualComponent* panel, bool selected) const
{
    if (selected) {
        const float opacity = EditPhotoUI::kSelectionOpacity * panel->Canvas.Opacity * (deleteArmed ? kArmedOpacity : 1.0f);
        // The sides are sorted here because a box still being dragged may have a negative width or
        // height.
        const float left = std::min(x, x + width);
        const float top = std::min(y, y + height);
        GLBatch shapes;
        shapes.FillRect(float(panel->Left) + left, float(panel->Top) + top, std::fabs(width), std::fabs(height),
                        { color.r, color.g, color.b, opacity });
    }
    // Drawn through a temporary mark, the same conversion the release uses, so the box looks the
    // same before and after it becomes a mark.
    PhotoMark outline = PhotoMark::FromBox(*this);
    outline.deleteArmed = deleteArmed;
    outline.Draw(panel, selected);
}

// ---------------------------------------------------------------- screen

const std::array<std::array<uint8_t, 3>, EditPhotoUI::kColors>& EditPhotoUI::Palette()
{
    // m_colorIndex is a position in this list, and the palette's cells are painted and hit in the
    // same order.
    static const std::array<std::array<uint8_t, 3>, kColors> colors = { {
        { 255, 59, 48 },
        { 255, 149, 0 },
        { 255, 204, 0 },
        { 76, 217, 100 },
        { 90, 200, 250 },
        { 0, 122, 255 },
        { 88, 86, 214 },
        { 20, 20, 20 },
        { 255, 255, 255 },
    } };
    return colors;
}

// One factor sets three things: the pen width, the size of the dot in the weight panel and the
// size of the text being typed. The list runs from the thickest to the thinnest.
const std::array<float, EditPhotoUI::kWeights>& EditPhotoUI::WeightFactors()
{
    static const std::array<float, kWeights> factors = { 1.25f, 1.0f, 0.8f, 0.6f, 0.5f, 0.4f, 0.3f };
    return factors;
}

// One set of hooks serves all editors. Without openSaveDialog the submit button opens nothing;
// without requestCapture the capture goes to the current GameContext.
EditPhotoUI::Hooks& EditPhotoUI::GetHooks()
{
    static Hooks hooks;
    return hooks;
}

EditPhotoUI::EditPhotoUI() : CustomUI(kClassName) { }

EditPhotoUI::~EditPhotoUI() = default;

// The dot panel's width is the base measure for pen widths, weight dots and the arrow head. It is
// 0 when the layout has no dot panel.
int32_t EditPhotoUI::Unit() const
{
    return m_dot ? m_dot->Width : 0;
}

// Half the size of the dot shown for the chosen weight, cut to a whole number: a unit of 20 gives
// 12 for the factor 1.25 and 3 for 0.3.
int32_t EditPhotoUI::PenWidth() const
{
    return int32_t(float(Unit()) * WeightFactors()[size_t(m_weightIndex)] * 0.5f);
}

GLColor EditPhotoUI::CurrentColor() const
{
    const auto& rgb = Palette()[size_t(m_colorIndex)];
    return { rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1 };
}

// A result of 0 makes PaintPalette and OnPalettePress stop early, which also keeps PaintPalette
// from indexing the buttons with a tool that has none.
int32_t EditPhotoUI::ToolButtonWidth() const
{
    // Tool n has button n + 1 ("FuncButton%d"), at index n.
    if (m_tool < 0 || m_tool >= kToolButtons || !m_toolButtons[m_tool])
        return 0;
    return m_toolButtons[m_tool]->Width;
}

// Binds the layout's controls by name and wires their handlers. A pointer stays null when the
// layout lacks the control, or when a cast finds another kind, so later uses test for null.
void EditPhotoUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_scroll = std::make_unique<UI_ScrollViewCtrl>(this);
    m_scroll->Deceleration = kScrollDeceleration;

    m_bg = BindControl(*this, "BgPanel");
    if (m_bg) {
        m_bg->PaintHandler = [this](VisualComponent* panel) { PaintPicture(panel); };
        context.anchor = Controls().FindByName("BgPanel");
    }
    m_frame = BindControl(*this, "FramePanel");
    if (m_frame)
        m_frame->Pickable = false;
    m_top = BindControl(*this, "TopPanel");
    if (m_top)
        m_top->Pickable = false;
    BindControl(*this, "BottomPanel");
    m_submit = BindControl(*this, "SubmitButton");
    if (m_submit)
        m_submit->ClickHandler = [this](VisualComponent*) { OnSubmitButton(); };
    m_close = BindControl(*this, "CloseButton");
    if (m_close)
        m_close->ClickHandler = [this](VisualComponent*) { Close(); };
    m_undo = BindControl(*this, "UndoButton");
    if (m_undo)
        m_undo->ClickHandler = [this](VisualComponent*) { OnUndoButton(); };
    m_save = BindControl(*this, "SaveButton");
    if (VisualComponent* dropDown = BindControl(*this, "DropDownButton"))
        dropDown->ClickHandler = [this](VisualComponent*) { OnDropDownButton(); };
    m_delete = dynamic_cast<VCButton*>(BindControl(*this, "DeleteObjButton"));
    SetControlVisible(m_delete, false);
    m_title = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    if (m_title)
        m_title->Pickable = false;
    m_textEdit = dynamic_cast<VCEdit*>(BindControl(*this, "TextEdit"));
    if (m_textEdit) {
        m_textEdit->Visible = false;
        m_textEdit->KeyDownHandler = [this](VisualComponent*, int32_t key) { OnTextEditKey(key); };
        m_baseTextSize = m_textEdit->Font.FontSize;
    }
    for (int32_t i = 0; i < kToolButtons; ++i) {
        const std::string name = "FuncButton" + std::to_string(i + 1);
        m_toolButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, name.c_str()));
        if (!m_toolButtons[i])
            continue;
        m_toolButtons[i]->Flat = true;
        // The handler gets the button's number, which counts from 1 as in its name; OnToolButton
        // takes 1 off again to get the tool.
        m_toolButtons[i]->ClickHandler = [this, i](VisualComponent*) { OnToolButton(i + 1); };
    }
    m_script = BindControl(*this, "ScriptPanel");
    if (m_script) {
        m_script->Visible = false;
        m_script->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnDrawPress(x, y); };
        m_script->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnDrawMove(x, y); };
        m_script->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnDrawRelease(x, y); };
        m_script->PaintHandler = [this](VisualComponent* panel) { PaintMarks(panel); };
        // The size the first RescaleMarks call compares with.
        m_lastScriptWidth = float(m_script->Width);
        m_lastScriptHeight = float(m_script->Height);
    }
    m_palette = BindControl(*this, "PalettePanel");
    if (m_palette) {
        m_palette->PaintHandler = [this](VisualComponent* panel) { PaintPalette(panel); };
        m_palette->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t) { OnPalettePress(x); };
    }
    m_weights = BindControl(*this, "WeightPanel");
    if (m_weights) {
        m_weights->PaintHandler = [this](VisualComponent* panel) { PaintWeights(panel); };
        m_weights->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t) { OnWeightPress(x); };
    }
    BindControl(*this, "BubblePanel");
    m_dot = BindControl(*this, "DotPanel");
    SetControlVisible(m_dot, false);
    m_header = BindControl(*this, "HeaderPanel");
    if (m_header) {
        m_header->Visible = false;
        // The header's proportions are taken once from the layout; SaveToPath derives its height
        // from them after setting a new width.
        if (m_header->Width > 0)
            m_headerAspect = float(m_header->Height) / float(m_header->Width);
    }
    m_play = BindControl(*this, "PlayPanel");
    SetControlVisible(m_play, false);
    m_bold = dynamic_cast<VCButton*>(BindControl(*this, "BoldButton"));
    SetControlVisible(m_bold, false);

    AdoptMessageBox(CMessageBoxUI::Make());
    SetStyle(TopMost, true);
}

void EditPhotoUI::OnRelease()
{
    // A path chosen after this release must not be sent to an editor that is gone. The record is
    // cleared only if it names this editor, since another one may have opened the dialog since.
    if (SaveOpener().editor == this)
        SaveOpener() = {};
    m_scroll.reset();
    m_marks.clear();
    CustomUI::OnRelease();
}

// Only notes the path as the single picture. The file is read later by ShowPicture, when the
// screen is shown or resized.
void EditPhotoUI::SetImage(const std::string& path, const std::string& caption)
{
    if (m_title)
        m_title->Caption = caption;
    m_pictures.assign(1, path);
    m_current = 0;
    m_resultPath = path;
}

// First brings the controls to a common state, then adds what the chosen tool needs. A tool
// without a branch at the end, such as ToolSelect, leaves the options and the text edit hidden.
void EditPhotoUI::SelectTool(int32_t tool)
{
    m_tool = tool;
    SetControlVisible(m_frame, false);
    SetControlVisible(m_textEdit, false);
    SetControlVisible(m_close, true);
    ShowTaggedControls(kToolGroup, true);
    SetControlVisible(m_submit, true);
    SetControlVisible(m_script, true);
    SetControlVisible(m_save, false);
    ShowToolOptions(false);
    // Has to follow the showing of the tool group, because it hides the last tool button again
    // while nothing is drawn.
    UpdateUndoButtons();
    SetControlVisible(m_delete, false);
    for (int32_t i = 0; i < kToolButtons; ++i)
        if (m_toolButtons[i])
            m_toolButtons[i]->Down = i == tool;
    SetControlVisible(m_toolButtons[0], false);
    if (tool >= ToolFreehand && tool <= ToolRect) {
        ShowToolOptions(true);
    } else if (tool == ToolText) {
        if (m_textEdit) {
            m_textEdit->SetText(std::string());
            m_textEdit->Visible = true;
            m_textEdit->SetFocus();
            m_textEdit->Caret = std::min<int32_t>(kCaretAtEnd, int32_t(m_textEdit->Text.size()));
            m_textEdit->UpdateCaretPosition();
        }
        ShowToolOptions(true);
    }
}

void EditPhotoUI::ShowToolOptions(bool show)
{
    ShowTaggedControls(kOptionGroup, show);
    SetControlVisible(m_bold, show && m_tool == ToolText);
}

// Undo looks at the marks alone, since that is the list it takes from. The last tool button
// appears as soon as there is a mark or a box.
void EditPhotoUI::UpdateUndoButtons()
{
    SetControlVisible(m_undo, !m_marks.empty());
    SetControlVisible(m_toolButtons[kToolButtons - 1], !m_marks.empty() || !m_boxes.empty());
}

// Adds the top and tool groups to the desktop or takes them off, so that they do not cover the
// picture during a pan, a stroke or a capture. Membership is tested first, which makes repeated
// calls with the same value harmless.
void EditPhotoUI::SetOverlayOnDesktop(bool on)
{
    VCDesktop* desktop = Manager() ? Manager()->Desktop() : nullptr;
    if (desktop && IsVisible()) {
        for (const auto& entry : Controls().Objects) {
            VisualComponent* control = entry->GetComponent();
            if (!control || (control->GroupId != kTopGroup && control->GroupId != kToolGroup))
                continue;
            const bool present = desktop->IsPanel(control);
            if (on && !present)
                desktop->AddPanel(control);
            else if (!on && present)
                desktop->RemovePanel(control);
        }
    }
    m_overlayShown = on;
    // The options go away with the overlay but do not return with it; SelectTool shows them.
    if (!on)
        ShowToolOptions(false);
    UpdateUndoButtons();
}

// The bounce distance depends on the background panel's width, so it is set again on each show and
// resize.
void EditPhotoUI::ApplyBounce()
{
    if (!m_scroll || !m_bg)
        return;
    const bool one = m_pictures.size() <= 1;
    m_scroll->SetBounce(one ? 0 : m_bg->Width / kBounceDivisor, m_bg->Width / kBounceDivisor);
    m_scroll->SetElastic(one, false);
}

void EditPhotoUI::ClearSelection()
{
    m_selectedMark = -1;
    m_selectedBox = -1;
}

void EditPhotoUI::OnShow(bool visible)
{
    if (!visible) {
        m_marks.clear();
        m_boxes.clear();
        ClearSelection();
        return;
    }
    SetAlign(AlignCenter, AlignCenter);
    m_returnTaken = false;
    // A release may not have arrived while the editor was hidden. A pointer still marked as
    // pressed would make the next single touch look like a pinch.
    for (PointerState& pointer : m_pointers)
        pointer.pressed = false;
    ClearSelection();
    ApplyBounce();
    SetOverlayOnDesktop(true);
    if (m_bold)
        m_bold->Down = false;
    SetControlVisible(m_header, false);
    ShowPicture();
    m_drawing = false;
    if (m_picture)
        m_picture->ReleaseTexture();
}

void EditPhotoUI::OnActivate(bool active)
{
    CustomUI::OnActivate(active);
    if (active)
        BringToFront();
}

void EditPhotoUI::ShowPicture()
{
    if (m_pictures.empty()) {
        m_picture = nullptr;
        return;
    }
    m_current = std::clamp<int32_t>(m_current, 0, int32_t(m_pictures.size()) - 1);
    // Cleared before loading, so that after a failure PaintPicture and ZoomAt find no picture and
    // return.
    m_picture = nullptr;
    m_resultPath = m_pictures[size_t(m_current)];
    VCBitmapManager* bitmaps = VCBitmapManager::GetCurrent();
    VCBitmap* bitmap = bitmaps ? bitmaps->GetBitmap(m_resultPath) : nullptr;
    // The cache knows a bitmap by its file name only, and every capture has
    // the same name: read the file again so a new capture is not shown as
    // the old one.
    if (bitmap && !bitmap->LoadFromFile(m_resultPath, BitmapLoadHeader))
        bitmap = nullptr;
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
        std::fprintf(stderr, "ERROR: photo editor: %s is not a readable picture\n", m_resultPath.c_str());
        ShowMessageBox(GetText(kUnreadablePictureText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    m_picture = bitmap;
    bitmap->ReleaseTexture();
    if (m_bg)
        FitPicture(bitmap, m_bg->Width, m_bg->Height);
}

// Fits the whole picture into the panel and centers it. A 400 x 300 picture in an 800 x 800 panel
// gets scale 2 and the rectangle (0, 100, 800, 700); the view shrinks to the same rectangle
// because 200 units of height are left over.
void EditPhotoUI::FitPicture(VCBitmap* bitmap, int32_t width, int32_t height)
{
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 || !m_scroll)
        return;
    const float scale = std::min(float(width) / float(bitmap->width), float(height) / float(bitmap->height));
    const int32_t w = int32_t(scale * float(bitmap->width));
    const int32_t h = int32_t(scale * float(bitmap->height));
    const int32_t x = (width - w) / 2;
    const int32_t y = (height - h) / 2;
    m_fitted = { x, y, x + w, y + h };
    DisplayRect view { 0, 0, width, height };
    if (width - w > 1)
        view.left = x;
    if (height - h > 1)
        view.top = y;
    if (x + w < width)
        view.right = x + w;
    if (y + h < height)
        view.bottom = y + h;
    m_scroll->ContentRect = m_fitted;
    m_scroll->SetViewRect(view);
}

void EditPhotoUI::PaintPicture(VisualComponent* panel)
{
    if (!m_picture || !m_scroll)
        return;
    VCCanvas& canvas = panel->Canvas;
    canvas.SetClipRect(nullptr);
    const DisplayRect& content = m_scroll->ContentRect;
    const DisplayRect& view = m_scroll->ViewRect;
    const VCColor saved = canvas.Color;
    canvas.Color = { 1, 1, 1, 1 };
    // At rest content, view and fitted rectangle share their upper left corner, so the picture is
    // painted at the fitted place. ZoomAt inverts this formula, so the two have to change
    // together.
    canvas.MoveTo(content.left + m_fitted.left - view.left, content.top + m_fitted.top - view.top);
    canvas.DrawBitmap(content.Width(), content.Height(), m_picture);
    canvas.Color = saved;
}

void EditPhotoUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!m_scroll)
        return;
    m_scroll->Update(seconds);
    const UI_ScrollViewCtrl::Axis& axis = m_scroll->AxisY;
    // How far the picture is pulled past its vertical limits. The controls fade with it: 100 units
    // over on a panel 400 wide leave an opacity of 0.75.
    float over = 0;
    if (axis.Pos < float(axis.Min))
        over = float(axis.Min) - axis.Pos;
    else if (axis.Pos > float(axis.Max))
        over = axis.Pos - float(axis.Max);
    if (over > 0 && m_bg && m_bg->Width > 0) {
        SetControlsOpacity(1 - over / float(m_bg->Width));
        // SetControlsOpacity has faded the background as well; the picture itself stays fully
        // visible.
        m_bg->Canvas.Opacity = 1;
        m_fadedByScroll = true;
    } else if (m_fadedByScroll) {
        // Back within its limits. Left alone otherwise, so that the fade of
        // a close is not undone.
        SetControlsOpacity(1);
        m_fadedByScroll = false;
    }
    // Set on each update, so that a new color, weight or bold setting shows while typing.
    // FromTextEdit later copies this font, so the finished mark looks like the edit did.
    if (m_textEdit && m_textEdit->Visible) {
        const GLColor color = CurrentColor();
        m_textEdit->Font.TextColor = { color.r, color.g, color.b, 1 };
        m_textEdit->Font.FontSize = int32_t(float(m_baseTextSize) * WeightFactors()[size_t(m_weightIndex)]);
        m_textEdit->Font.Bold = m_bold && m_bold->Down;
        m_textEdit->Color = { color.r, color.g, color.b, kSelectionOpacity };
    }
}

void EditPhotoUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible() || !IsEnabled()) {
        CustomUI::OnMessage(message, handled);
        return;
    }
    switch (message.id) {
    case UIMessageId::Back:
        Close();
        handled = true;
        break;
    // Not marked as handled, so the base class sees the message too.
    case kMsgWebPicture:
        ShowPicture();
        break;
    case kMsgCaptureDone:
        if (message.p1 == 1) {
            m_resultPath = message.Text();
            SetDialogResult(ResultOk);
            // With an empty list a later OnResize no longer loads a picture or brings the overlay
            // back.
            m_pictures.clear();
            SetControlVisible(m_header, false);
            SetVisible(false);
            SaySaved(m_resultPath);
        } else {
            // Nothing was written: the member keeps the picture and every
            // mark, and may choose another place.
            std::fprintf(stderr, "ERROR: photo editor: the capture into %s was not written\n",
                         message.Text().c_str());
            SaveFailed(kSaveFailedText);
        }
        handled = true;
        break;
    case kMsgSavePath:
        // Only the path of the dialog this editor opened.
        if (message.target == this) {
            SaveToPath(message.Text());
            handled = true;
        }
        break;
    case UIMessageId::ZoomWheel:
        if (const UIPoint* point = PointOf(message.p1); point && Contains(m_bg, point->x, point->y)) {
            ZoomAt(point->x, point->y, int32_t(message.p2));
            handled = true;
        }
        break;
    case UIMessageId::MouseDown:
    case UIMessageId::MouseMove:
    case UIMessageId::MouseUp:
        HandlePointer(message, handled);
        break;
    case UIMessageId::KeyDown:
        if (message.p1 == VKey::Return) {
            // The Return that committed a text closes nothing: the member
            // would lose every mark of the picture.
            if (!m_returnTaken)
                Close();
            m_returnTaken = false;
            handled = true;
        } else if (message.p1 == VKey::Up || message.p1 == VKey::Down) {
            // Swallowed here so that the base class does not act on them.
            handled = true;
        }
        break;
    default:
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// p1 holds the pointer's index and p2 its position. Two pointers are tracked: one pans the
// picture, two pinch either the picture or the selected box.
void EditPhotoUI::HandlePointer(UIMessage& message, bool& handled)
{
    const int64_t index = message.p1;
    const UIPoint* point = PointOf(message.p2);
    if ((index != 0 && index != 1) || !point || !m_scroll)
        return;
    PointerState& pointer = m_pointers[index];
    const DisplayPoint at { point->x, point->y };
    if (message.id == UIMessageId::MouseDown) {
        pointer.down = pointer.now = at;
        pointer.pressed = true;
        VCDesktop* desktop = Manager() ? Manager()->Desktop() : nullptr;
        VisualComponent* hit = desktop ? desktop->ControlAt(at.x, at.y) : nullptr;
        // A press elsewhere (a button) must not be taken for a pan on release.
        m_pressControl = hit && (hit == m_bg || hit == m_script) ? hit : nullptr;
        if (hit && hit == m_bg) {
            if (index == 0) {
                // The content rectangle at the press is what a pinch scales from, just as its
                // distances are measured from the two press points.
                m_savedContent = m_scroll->ContentRect;
                m_scroll->OnPress(at.x, at.y);
            }
            SetOverlayOnDesktop(false);
            handled = true;
        }
        return;
    }
    if (message.id == UIMessageId::MouseMove) {
        pointer.now = at;
        if (m_pointers[0].pressed && m_pointers[1].pressed) {
            const float before = Distance(m_pointers[0].down, m_pointers[1].down);
            const float now = Distance(m_pointers[0].now, m_pointers[1].now);
            if (before > 0 && now > 0) {
                // The spread now against the spread at the press: fingers 100 apart that move to
                // 150 give 1.5. Each move works from the start values, so rounding does not pile
                // up.
                const float f = now / before;
                if (m_pressControl == m_bg) {
                    const DisplayRect& view = m_scroll->ViewRect;
                    const float cx = float(view.left + view.right) / 2;
                    const float cy = float(view.top + view.bottom) / 2;
                    // The fitted size is the lower limit, so a pinch cannot make the picture
                    // smaller than it is when first shown.
                    const float w = std::max(float(m_fitted.Width()), float(m_savedContent.Width()) * f);
                    const float h = std::max(float(m_fitted.Height()), float(m_savedContent.Height()) * f);
                    // Taken from the limited width and not from the raw factor, so the position
                    // matches the size really used. With a view center of 200, a saved left of 0
                    // and k 1.5, the new left is 200 - 200 * 1.5 = -100.
                    const float k = m_savedContent.Width() > 0 ? w / float(m_savedContent.Width()) : 1.0f;
                    const float left = cx - (cx - float(m_savedContent.left)) * k;
                    const float top = cy - (cy - float(m_savedContent.top)) * k;
                    const DisplayRect scaled { int32_t(left), int32_t(top), int32_t(left + w), int32_t(top + h) };
                    // Copied before the content changes and set again afterwards, so that a pinch
                    // leaves the view where it was.
                    const DisplayRect keep = m_scroll->ViewRect;
                    m_scroll->SetContentRect(scaled);
                    m_scroll->SetViewRect(keep);
                } else if (m_pressControl == m_script && m_tool == ToolSelect && m_selectedBox >= 0) {
                    m_boxes[size_t(m_selectedBox)].Scale(f);
                }
            }
            handled = true;
        } else if (m_pointers[0].pressed && m_pressControl == m_bg && index == 0) {
            m_scroll->OnDrag(at.x, at.y);
            handled = true;
        }
        return;
    }
    // Release.
    pointer.now = at;
    if (index == 0 && m_pressControl == m_bg) {
        m_scroll->OnRelease(at.x, at.y);
        // While the second pointer is still down the overlay stays off.
        if (!m_pointers[1].pressed) {
            SetOverlayOnDesktop(true);
            handled = true;
        }
    }
    pointer.pressed = false;
}

void EditPhotoUI::ZoomAt(int32_t x, int32_t y, int32_t delta)
{
    if (!m_picture || !m_scroll || !m_bg || m_fitted.Width() <= 0 || m_fitted.Height() <= 0)
        return;
    const DisplayRect content = m_scroll->ContentRect;
    const DisplayRect view = m_scroll->ViewRect;
    if (content.Width() <= 0)
        return;
    // The factor is a power of the wheel movement: two notches zoom by the step squared, and a
    // negative delta shrinks. The next line keeps the width between the fitted one and
    // kMaxWheelZoom times that.
    const float wanted = float(content.Width()) * std::pow(kWheelZoomStep, float(delta) / kWheelNotch);
    const float w = std::clamp(wanted, float(m_fitted.Width()), float(m_fitted.Width()) * kMaxWheelZoom);
    const float k = w / float(content.Width());
    const float h = std::max(float(m_fitted.Height()), float(content.Height()) * k);
    // The point under the pointer in the scroll view's space (the picture
    // is painted at content + fitted - view) stays under the pointer.
    const float qx = float(x - m_bg->Left - m_fitted.left + view.left);
    const float qy = float(y - m_bg->Top - m_fitted.top + view.top);
    // Scales the distance between the pointer and the content's corner. With the pointer at 300, a
    // left of 0 and k 1.1 the new left is -30; for a view from 0 to 800 and a new width of 880 the
    // limits below are -80 and 0, so it stays -30.
    float left = qx - (qx - float(content.left)) * k;
    float top = qy - (qy - float(content.top)) * k;
    // Kept over the whole view: zooming out near an edge pulls the picture
    // back rather than showing the panel beside it.
    left = std::min(float(view.left), std::max(left, float(view.right) - w));
    top = std::min(float(view.top), std::max(top, float(view.bottom) - h));
    const int32_t l = int32_t(std::lround(left));
    const int32_t t = int32_t(std::lround(top));
    m_scroll->SetContentRect({ l, t, l + int32_t(std::lround(w)), t + int32_t(std::lround(h)) });
    m_scroll->SetViewRect(view);
}

void EditPhotoUI::OnResize(int32_t width, int32_t height)
{
    // The base class goes first, because the lines below read the controls' sizes after the
    // resize.
    CustomUI::OnResize(width, height);
    if (m_palette && m_toolButtons[0])
        m_palette->Width = int32_t(float(m_toolButtons[0]->Height) * kPaletteWidthFactor);
    if (m_weights)
        m_weights->Width = kWeights * m_weights->Height;
    ApplyBounce();
    RescaleMarks();
    ClearSelection();
    if (!m_pictures.empty()) {
        SetOverlayOnDesktop(true);
        if (m_bold)
            m_bold->Down = false;
        SetControlVisible(m_header, false);
        ShowPicture();
    }
}

// Stretches the marks by the change in the script panel's size since the last call, so they keep
// their place on the picture. A panel going from 800 to 400 wide halves each x.
void EditPhotoUI::RescaleMarks()
{
    if (!m_script)
        return;
    const float width = float(m_script->Width);
    const float height = float(m_script->Height);
    // An earlier size of zero gives no ratio to scale by. The new size is still noted below, and
    // the next change is measured from it.
    if (m_lastScriptWidth > 0 && m_lastScriptHeight > 0 && (width != m_lastScriptWidth || height != m_lastScriptHeight))
        for (PhotoMark& mark : m_marks)
            mark.Scale(width / m_lastScriptWidth, height / m_lastScriptHeight);
    m_lastScriptWidth = width;
    m_lastScriptHeight = height;
}

void EditPhotoUI::Close()
{
    // Emptied before the fade, so that a resize during it does not load the picture again or bring
    // the overlay back.
    m_pictures.clear();
    UI_FadeCtrl* fade = GetFadeCtrl();
    fade->SetSpeed(kCloseFadeSpeed);
    fade->SetHideWhenDone(true);
    fade->FadeOut();
}

// ---------------------------------------------------------------- drawing

void EditPhotoUI::OnToolButton(int32_t button)
{
    SelectTool(button - 1);
}

void EditPhotoUI::SetDeleteButton(bool shown, bool down)
{
    if (!m_delete)
        return;
    m_delete->Visible = shown;
    m_delete->Down = down;
}

// The coordinates come from the script panel and the button's are in window space, so the panel's
// corner is added. A hidden button is not hit.
bool EditPhotoUI::DeleteButtonHit(int32_t x, int32_t y) const
{
    if (!m_delete || !m_delete->Visible || !m_script)
        return false;
    return Contains(m_delete, x + m_script->Left, y + m_script->Top);
}

// Begins a stroke or box, or picks what lies under the pointer when the select tool is active. The
// text tool adds nothing here; its mark is made on release.
void EditPhotoUI::OnDrawPress(int32_t x, int32_t y)
{
    const GLColor color = CurrentColor();
    const int32_t width = PenWidth();
    if (m_tool == ToolFreehand || m_tool == ToolLine || m_tool == ToolArrow) {
        PhotoMark mark;
        mark.color = color;
        mark.width = width;
        mark.Start(x, y);
        if (m_tool != ToolFreehand)
            mark.AddPoint(x, y, true);
        mark.UpdateBounds();
        m_marks.push_back(std::move(mark));
    } else if (m_tool == ToolRect) {
        PhotoBox box;
        box.x = float(x);
        box.y = float(y);
        // A press without a move leaves a small box one pen width wide instead of an empty one;
        // the first move replaces this size.
        box.width = box.height = float(width);
        box.penWidth = width;
        box.color = color;
        m_boxes.push_back(box);
    } else if (m_tool == ToolSelect) {
        ClearSelection();
        // Searched from the end, because later entries are painted over earlier ones and the
        // topmost should be picked.
        for (int32_t i = int32_t(m_boxes.size()) - 1; i >= 0; --i) {
            if (!m_boxes[size_t(i)].Contains(x, y))
                continue;
            PhotoBox& box = m_boxes[size_t(i)];
            // Sides are made positive before they are noted as the base size for Scale.
            box.Normalize();
            box.selectedWidth = int32_t(box.width);
            box.selectedHeight = int32_t(box.height);
            box.deleteArmed = false;
            m_boxAnchor = { x, y };
            m_selectedBox = i;
            SetDeleteButton(true, false);
            break;
        }
        // Runs even when a box was found, so one box and one mark can be selected together and
        // then move together.
        for (int32_t i = int32_t(m_marks.size()) - 1; i >= 0; --i) {
            const DisplayRect& b = m_marks[size_t(i)].bounds;
            if (!(b.left < x && x < b.right && b.top < y && y < b.bottom))
                continue;
            m_marks[size_t(i)].deleteArmed = false;
            m_markAnchor = { x, y };
            m_selectedMark = i;
            SetDeleteButton(true, false);
            break;
        }
        if (m_selectedBox < 0 && m_selectedMark < 0)
            SetDeleteButton(false, false);
    }
    SetOverlayOnDesktop(false);
    m_drawing = true;
}

void EditPhotoUI::OnDrawMove(int32_t x, int32_t y)
{
    // Moves without a press on the panel before them are ignored.
    if (!m_drawing)
        return;
    switch (m_tool) {
    case ToolFreehand:
    case ToolLine:
    case ToolArrow:
        if (!m_marks.empty()) {
            m_marks.back().AddPoint(x, y, m_tool == ToolFreehand);
            m_marks.back().UpdateBounds();
        }
        break;
    case ToolRect:
        if (!m_boxes.empty()) {
            PhotoBox& box = m_boxes.back();
            // The corner stays at the press point, so dragging to the left or upwards gives a
            // negative size.
            box.width = float(x) - box.x;
            box.height = float(y) - box.y;
        }
        break;
    case ToolSelect: {
        // The pointer decides, not the outline of what is dragged: a large mark may overlap the
        // button without being armed for deletion.
        const bool overDelete = DeleteButtonHit(x, y);
        if (m_selectedBox >= 0 && size_t(m_selectedBox) < m_boxes.size()) {
            PhotoBox& box = m_boxes[size_t(m_selectedBox)];
            // Only the step since the last move is added, and the anchor follows the pointer: from
            // 10 to 14 adds 4, then from 14 to 15 adds 1.
            box.x += float(x - m_boxAnchor.x);
            box.y += float(y - m_boxAnchor.y);
            m_boxAnchor = { x, y };
            box.deleteArmed = overDelete;
            SetDeleteButton(true, overDelete);
        }
        if (m_selectedMark >= 0 && size_t(m_selectedMark) < m_marks.size()) {
            PhotoMark& mark = m_marks[size_t(m_selectedMark)];
            mark.Offset(x - m_markAnchor.x, y - m_markAnchor.y);
            m_markAnchor = { x, y };
            mark.deleteArmed = overDelete;
            SetDeleteButton(true, overDelete);
        }
        break;
    }
    default:
        break;
    }
}

// Completes what the press began, then clears the selection and brings the overlay back for each
// tool.
void EditPhotoUI::OnDrawRelease(int32_t x, int32_t y)
{
    switch (m_tool) {
    case ToolFreehand:
    case ToolLine:
    case ToolArrow:
        if (m_drawing && !m_marks.empty()) {
            // The arrow head is one unit long; a length of 0 tells Finish to add none.
            m_marks.back().Finish(x, y, m_tool == ToolArrow ? Unit() : 0);
            m_marks.back().UpdateBounds();
        }
        break;
    case ToolRect:
        if (!m_boxes.empty()) {
            // Converted because undo and rescaling work on the list of marks alone.
            m_marks.push_back(PhotoMark::FromBox(m_boxes.back()));
            m_boxes.pop_back();
        }
        break;
    case ToolText:
        // A press outside the edit commits the typed text; switching to the select tool then hides
        // the edit. An empty text leaves no mark.
        if (m_textEdit && m_textEdit->Visible && !m_textEdit->Text.empty())
            m_marks.push_back(PhotoMark::FromTextEdit(*m_textEdit, m_script ? m_script->Left : 0,
                                                      m_script ? m_script->Top : 0));
        SelectTool(ToolSelect);
        break;
    case ToolSelect:
        // Deleting waits for the release, so moving off the button again keeps the object. Boxes
        // and marks are separate lists, so erasing from one does not shift the index into the
        // other.
        if (m_selectedBox >= 0 && size_t(m_selectedBox) < m_boxes.size()
            && m_boxes[size_t(m_selectedBox)].deleteArmed)
            m_boxes.erase(m_boxes.begin() + m_selectedBox);
        if (m_selectedMark >= 0 && size_t(m_selectedMark) < m_marks.size()
            && m_marks[size_t(m_selectedMark)].deleteArmed)
            m_marks.erase(m_marks.begin() + m_selectedMark);
        if (m_marks.empty() && m_boxes.empty())
            SetControlVisible(m_toolButtons[kToolButtons - 1], false);
        break;
    default:
        break;
    }
    // Dropped after an erase has shifted the later entries, so that the next paint does not
    // highlight a neighbor.
    ClearSelection();
    SetDeleteButton(false, false);
    // Also refreshes the undo and last tool buttons, which a mark added above may have to show.
    SetOverlayOnDesktop(true);
    m_drawing = false;
}

void EditPhotoUI::OnTextEditKey(int32_t key)
{
    if (key != VKey::Return)
        return;
    // Set even for an empty text: the same Return may reach OnMessage, which then skips closing
    // the editor and clears the flag.
    m_returnTaken = true;
    if (m_textEdit && m_textEdit->Visible && !m_textEdit->Text.empty()) {
        m_marks.push_back(PhotoMark::FromTextEdit(*m_textEdit, m_script ? m_script->Left : 0,
                                                  m_script ? m_script->Top : 0));
        UpdateUndoButtons();
    }
    SelectTool(ToolSelect);
}

void EditPhotoUI::OnUndoButton()
{
    if (!m_marks.empty()) {
        m_marks.pop_back();
        // The mark just removed may have been the selected one, and its index would now point past
        // the end.
        if (m_selectedMark >= int32_t(m_marks.size()))
            m_selectedMark = -1;
    }
    UpdateUndoButtons();
}

// Boxes are painted after the marks and lie on top of them. An index of -1 equals no position, so
// nothing is highlighted.
void EditPhotoUI::PaintMarks(VisualComponent* panel)
{
    for (size_t i = 0; i < m_marks.size(); ++i)
        m_marks[i].Draw(panel, int32_t(i) == m_selectedMark);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i].Draw(panel, int32_t(i) == m_selectedBox);
}

void EditPhotoUI::PaintPalette(VisualComponent* panel)
{
    const int32_t b = ToolButtonWidth();
    if (b <= 0)
        return;
    const int32_t gap = int32_t(float(b) * kPaletteGap);
    // The current tool's own glyph serves as the swatch, drawn once in each color; without one a
    // plain rectangle is filled.
    VCBitButton* glyphButton = dynamic_cast<VCBitButton*>(m_toolButtons[m_tool]);
    VCCanvas& canvas = panel->Canvas;
    const VCColor saved = canvas.Color;
    int32_t x = gap;
    for (int32_t i = 0; i < kColors; ++i) {
        const auto& rgb = Palette()[size_t(i)];
        canvas.Color = { rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1 };
        canvas.MoveTo(x, 0);
        if (glyphButton && glyphButton->Glyph.Bitmap)
            canvas.DrawGlyph(&glyphButton->Glyph, true);
        else
            canvas.FillRect(b, std::min(b, panel->Height));
        x += b + gap;
    }
    canvas.Color = saved;
}

// Uses the same cell positions as PaintPalette, so both have to change together. With cells of 40
// and gaps of 6 the second covers x 52 to 91; a press at 48 falls into a gap and keeps the current
// color.
void EditPhotoUI::OnPalettePress(int32_t x)
{
    const int32_t b = ToolButtonWidth();
    if (b <= 0)
        return;
    const int32_t gap = int32_t(float(b) * kPaletteGap);
    for (int32_t i = 0; i < kColors; ++i) {
        const int32_t left = gap + i * (b + gap);
        if (x >= left && x < left + b) {
            m_colorIndex = i;
            return;
        }
    }
}

// Paints one square cell for each weight, with the dot in its middle: at a height of 60 the third
// cell is centered at x 150. The dot is twice as wide as the pen it stands for.
void EditPhotoUI::PaintWeights(VisualComponent* panel)
{
    const int32_t h = panel->Height;
    const int32_t unit = Unit();
    if (h <= 0)
        return;
    auto* dot = dynamic_cast<VCBitPanel*>(m_dot);
    const GLColor color = CurrentColor();
    VCCanvas& canvas = panel->Canvas;
    const VCColor saved = canvas.Color;
    for (int32_t i = 0; i < kWeights; ++i) {
        const int32_t e = int32_t(float(unit) * WeightFactors()[size_t(i)]);
        const int32_t cx = i * h + h / 2;
        const int32_t cy = h / 2;
        canvas.Color = { color.r, color.g, color.b, 1 };
        canvas.MoveTo(cx - e / 2, cy - e / 2);
        if (dot && dot->Glyph.Bitmap)
            canvas.DrawGlyphSized(e, e, &dot->Glyph, true);
        else
            canvas.FillRect(e, e);
        if (i == m_weightIndex) {
            const float side = float(2 * unit);
            GLBatch shapes;
            // The batch draws in window space, so the panel's corner is added here, unlike for the
            // canvas calls above.
            shapes.RectOutline(float(panel->Left + cx) - side / 2, float(panel->Top + cy) - side / 2, side, side, 1,
                               kWeightOutline);
        }
    }
    canvas.Color = saved;
}

void EditPhotoUI::OnWeightPress(int32_t x)
{
    // A negative x has to be refused before the division, which rounds towards zero and would pick
    // the first weight. With a height of 60 an x of 130 gives weight 2; positions past the last
    // cell change nothing.
    if (!m_weights || m_weights->Height <= 0 || x < 0)
        return;
    const int32_t i = x / m_weights->Height;
    if (i < kWeights)
        m_weightIndex = i;
}

// ---------------------------------------------------------------- saving

void EditPhotoUI::OnSubmitButton()
{
    if (m_script && m_script->Visible && HasSomethingToSave()) {
        Hooks& hooks = GetHooks();
        if (hooks.openSaveDialog) {
            auto* manager = dynamic_cast<CustomUIManager*>(Manager());
            // Noted before the dialog opens, because the callback is a static function and has no
            // other way to find its editor.
            SaveOpener() = { this, manager ? manager->Id() : -1 };
            hooks.openSaveDialog(kSaveDialogMessage, &EditPhotoUI::OnSavePathChosen);
        }
        return;
    }
    ShowMessageBox(GetText(kNothingToSaveText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

void EditPhotoUI::OnSavePathChosen(const std::string& path)
{
    // Every window has its manager and may have its own editor: the path is
    // the opener's alone (a manager drops a message whose target it does
    // not hold).
    const PhotoSaveOpener& opener = SaveOpener();
    if (opener.editor && opener.managerId >= 0)
        CustomUIManager::BroadcastText(kMsgSavePath, path, 0, opener.managerId, opener.editor);
}

// Accepts a path only if it has a picture extension and lies inside the documents folder once its
// dot segments are resolved. `resolved` is written on success alone, so callers must use it only
// after a true result.
bool EditPhotoUI::ConfineSavePath(const std::string& path, std::string& resolved)
{
    const std::string lower = Lower(path);
    // A zero byte is refused because C file functions would end the name there, possibly before
    // the extension tested here.
    if (path.empty() || path.find('\0') != std::string::npos
        || !(EndsWith(lower, ".png") || EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg")))
        return false;
    std::string root;
    std::string normal;
    if (!NormalizePathLexically(iosFileSystem::Instance().DocumentsRoot(), root) || root.empty() || root == "."
        || !NormalizePathLexically(path, normal))
        return false;
    // The closing slash keeps out folders that merely begin with the same letters: for a root of
    // /a/docs the path /a/docs2/x.png fails, and so does /a/docs/../x.png, which becomes /a/x.png.
    if (root != "/")
        root += "/";
    if (normal.size() <= root.size() || normal.compare(0, root.size(), root) != 0)
        return false;
    resolved = normal;
    return true;
}

void EditPhotoUI::SaveToPath(const std::string& path)
{
    std::string file;
    if (!ConfineSavePath(path, file)) {
        std::fprintf(stderr, "ERROR: photo editor: %s is not a picture file in the documents folder\n",
                     path.c_str());
        ShowMessageBox(GetText(kPathRefusedText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    // Without marks to show there is no need for a screen capture, so the picture is cut from its
    // own file at its own resolution.
    if (!(m_script && m_script->Visible && HasSomethingToSave())) {
        CropSave(file);
        return;
    }
    // Taken off first, so that the buttons do not appear in the capture.
    SetOverlayOnDesktop(false);
    const int32_t originX = m_bg ? m_bg->Left : 0;
    const int32_t originY = m_bg ? m_bg->Top : 0;
    // The fitted rectangle is relative to the background panel and the capture works in window
    // space. A panel at top 50 with a fitted top of 100 gives 150.
    DisplayRect rect { originX + m_fitted.left, originY + m_fitted.top, originX + m_fitted.right,
                       originY + m_fitted.bottom };
    if (m_headerFlag && m_header) {
        m_header->Width = m_fitted.Width();
        m_header->Height = int32_t(float(m_header->Width) * m_headerAspect);
        // The header sits directly above the picture and the capture grows to include it: a
        // picture top of 150 and a header height of 80 give 70. Near the window's top it stops at
        // 0 and overlaps the picture.
        const int32_t top = std::max(0, rect.top - m_header->Height);
        // The children move by the distance from the header's old place, so this has to run before
        // Left and Top are changed.
        m_header->OffsetChildren(rect.left - m_header->Left, top - m_header->Top);
        m_header->Left = rect.left;
        m_header->Top = top;
        m_header->Visible = true;
        rect.top = top;
    } else {
        SetControlVisible(m_header, false);
    }
    Hooks& hooks = GetHooks();
    if (hooks.requestCapture)
        hooks.requestCapture(rect, file);
    else if (GameContext* context = GameContext::Current())
        context->RequestCapture(rect, file);
}

void EditPhotoUI::SaveFailed(int32_t text)
{
    // Undoes what SaveToPath prepared for the capture, so the member can go on editing with the
    // buttons back and the header hidden.
    SetOverlayOnDesktop(true);
    SetControlVisible(m_header, false);
    ShowMessageBox(GetText(text), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

void EditPhotoUI::CropSave(const std::string& file)
{
    // A separate bitmap is loaded with its pixels, so that cropping and resampling do not alter
    // the cached one shown on screen.
    VCBitmap bitmap;
    if (!m_picture || m_pictures.empty() || !bitmap.LoadFromFile(m_resultPath, BitmapLoadKeepPixels)
        || bitmap.width <= 0) {
        std::fprintf(stderr, "ERROR: photo editor: %s is not a readable picture\n", m_resultPath.c_str());
        SaveFailed(kUnreadablePictureText);
        return;
    }
    bool ok = m_frame && m_scroll && m_scroll->ContentRect.Width() > 0;
    if (ok) {
        const DisplayRect& content = m_scroll->ContentRect;
        const DisplayRect& view = m_scroll->ViewRect;
        // Picture pixels for each unit on screen. A picture 2000 wide shown at 800 gives 2.5, so a
        // view starting 100 units into the content crops from pixel 250. The added 0.5 rounds to
        // the nearest pixel.
        const float k = float(bitmap.width) / float(content.Width());
        const int32_t left = int32_t(float(view.left - content.left) * k + 0.5f);
        const int32_t top = int32_t(float(view.top - content.top) * k + 0.5f);
        const int32_t width = int32_t(float(m_frame->Width) * k + 0.5f);
        const int32_t height = int32_t(float(m_frame->Height) * k + 0.5f);
        ok = bitmap.Crop(left, top, width, height, true);
    }
    if (ok && (m_maxEdge < bitmap.width || m_maxEdge < bitmap.height)) {
        // The extra half pixel keeps the cut to whole numbers from losing one: a limit of 1024 for
        // a 2000 x 1000 picture gives a factor of 0.51225 and a result of 1024 x 512.
        const float s = std::min((float(m_maxEdge) + 0.5f) / float(bitmap.width),
                                 (float(m_maxEdge) + 0.5f) / float(bitmap.height));
        ok = bitmap.Resample(int32_t(float(bitmap.width) * s), int32_t(float(bitmap.height) * s), true);
    }
    if (!ok || !WriteBitmapFile(bitmap, file)) {
        std::fprintf(stderr, "ERROR: photo editor: the picture could not be written to %s\n", file.c_str());
        SaveFailed(kSaveFailedText);
        return;
    }
    // The result path changes only after the file is written, so after a failure it still names
    // the picture being edited.
    m_resultPath = file;
    SetDialogResult(ResultOk);
    SetVisible(false);
    SaySaved(file);
}

void EditPhotoUI::SaySaved(const std::string& file)
{
    // The editor is hidden by now: the note goes to the screen it sits on
    // (the main frame), which stays.
    if (UI* host = Parent())
        host->ShowMessageBox(GetText(kSavedToText, file), kSavedTitle, MessageBoxRequest::Ok, nullptr, true);
}
