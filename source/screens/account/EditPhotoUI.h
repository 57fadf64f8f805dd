#pragma once

#include "graphics/controls/VCFontStyle.h"
#include "graphics/display/DisplayRect.h"
#include "graphics/display/GLDraw.h"
#include "ui/CustomUI.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UI_ScrollViewCtrl;
class VCBitmap;
class VCButton;
class VCEdit;
class VCLabel;

struct PhotoBox;

// One mark drawn over the picture: a polyline (freehand, straight line,
// arrow, rectangle outline) or a text. Coordinates are those of the drawing
// panel.
struct PhotoMark {
    enum StrokeState : int32_t { Started = 0, Drawing = 1, Finished = 2 };
    // Points closer than this on both axes to the last one are not added.
    static constexpr int32_t kMinStep = 2;
    static constexpr int32_t kEmptyLow = 9999;

    bool deleteArmed { false };
    std::string fontName;
    VCFontStyle style;
    std::string text;
    float fontSize { 0 };
    int32_t state { Started };
    DisplayPoint first;
    DisplayPoint previous;
    DisplayPoint last;
    DisplayRect bounds { kEmptyLow, kEmptyLow, 0, 0 };
    std::vector<GLPoint> points;
    uint64_t lastTimeMs { 0 };
    GLColor color;
    int32_t width { 1 };

    bool IsText() const { return !text.empty(); }
    void Start(int32_t x, int32_t y);
    void AddPoint(int32_t x, int32_t y, bool add);
    // Ends the stroke at (x, y); with head > 0 the polyline gets two barbs
    // reaching head pixels back along its last segment.
    void Finish(int32_t x, int32_t y, int32_t head);
    void UpdateBounds();
    void Offset(int32_t dx, int32_t dy);
    void Scale(float fx, float fy);
    // The closed outline of a box.
    static PhotoMark FromBox(const PhotoBox& box);
    // A text mark of the edit's text in its font and text colour, measured
    // with that font and centred on the edit; `originX`, `originY` are the
    // drawing panel's place on the screen.
    static PhotoMark FromTextEdit(VCEdit& edit, int32_t originX, int32_t originY);
    // Draws in the drawing panel, whose top-left is the marks' origin.
    void Draw(VisualComponent* panel, bool selected) const;
};

// A rectangle while it is being drawn or moved; width and height may be
// negative while it is dragged up or left.
struct PhotoBox {
    bool deleteArmed { false };
    float x { 0 };
    float y { 0 };
    float width { 0 };
    float height { 0 };
    int32_t selectedWidth { 0 };
    int32_t selectedHeight { 0 };
    int32_t penWidth { 1 };
    GLColor color;

    bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    void Normalize();
    // Scales the size at selection by f about the box's centre.
    void Scale(float f);
    void Draw(VisualComponent* panel, bool selected) const;
};

// The photo editor the main frame opens over a fresh screen capture: the
// member pans and zooms the picture, draws marks on it (freehand, lines,
// arrows, rectangles, text), selects, moves, deletes and undoes them, and
// saves the picture with its marks into a file of the documents folder.
// Main thread only.
class EditPhotoUI : public CustomUI {
public:
    enum Tool : int32_t {
        ToolNone = -1,
        ToolFreehand = 1,
        ToolLine = 2,
        ToolArrow = 3,
        ToolRect = 4,
        ToolText = 5,
        ToolSelect = 6,
    };
    static constexpr const char* kClassName = "EditPhotoUI";
    // Control groups of the layout ("GroupId").
    static constexpr uint32_t kTopGroup = 1;
    static constexpr uint32_t kToolGroup = 2;
    static constexpr uint32_t kOptionGroup = 18;
    static constexpr int32_t kToolButtons = 7;
    static constexpr int32_t kColors = 9;
    static constexpr int32_t kWeights = 7;
    static constexpr int32_t kInitialWeight = 2;
    static constexpr int32_t kDefaultMaxEdge = 2048;
    static constexpr int32_t kDefaultTextSize = 40;
    static constexpr float kDefaultHeaderAspect = 0.07866667f;
    static constexpr float kSelectionOpacity = 0.25f;
    static constexpr float kCloseFadeSpeed = 5.0f;
    static constexpr float kScrollDeceleration = 2.0f;
    static constexpr int32_t kBounceDivisor = 5;
    static constexpr int32_t kCaretAtEnd = 9999;
    // Messages.
    static constexpr int32_t kMsgWebPicture = 336;
    static constexpr int32_t kMsgCaptureDone = 337;
    static constexpr int32_t kMsgSavePath = 338;
    // Display texts of the message boxes.
    static constexpr int32_t kUnreadablePictureText = 31141;
    static constexpr int32_t kPathRefusedText = 31142;
    static constexpr int32_t kNothingToSaveText = 31143; // "No Draw Item"
    static constexpr int32_t kSaveFailedText = 31144;
    static constexpr int32_t kSavedToText = 31145; // the saved file's path
    static constexpr const char* kSavedTitle = "saved";
    static constexpr const char* kErrorTitle = "err";
    static constexpr const char* kSaveDialogMessage = "SaveFileTo";
    // Ctrl + wheel: the zoom of one wheel notch (a delta of kWheelNotch),
    // and the largest zoom over the fitted size.
    static constexpr float kWheelZoomStep = 1.25f;
    static constexpr float kWheelNotch = 100.0f;
    static constexpr float kMaxWheelZoom = 8.0f;

    static const std::array<std::array<uint8_t, 3>, kColors>& Palette();
    static const std::array<float, kWeights>& WeightFactors();

    // What the screen asks of the layers above it; unset members do nothing.
    struct Hooks {
        // Opens the platform's picture save dialog with `message`; `done`
        // gets the chosen path when the member confirms (never on cancel).
        std::function<void(const std::string& message, void (*done)(const std::string& path))> openSaveDialog;
        // Captures the window rectangle into the file at the end of the next
        // frame, then message 337; unset: the current window's context.
        std::function<void(const DisplayRect& rect, const std::string& file)> requestCapture;
    };
    static Hooks& GetHooks();

    EditPhotoUI();
    ~EditPhotoUI() override;

    std::string ClassName() const override { return kClassName; }
    UI* New() const override { return new EditPhotoUI(); }
    std::string LayoutFileName() const override { return "editphotoui.xml"; }

    // Laid out over the whole window, title bar included.
    bool IsInFrame() const override { return false; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void OnShow(bool visible) override;
    void OnActivate(bool active) override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    // Set-up by the opener, in this order.
    void SetMaxImageSize(int32_t edge) { m_maxEdge = edge; }
    void SetImage(const std::string& path, const std::string& caption);
    void SelectTool(int32_t tool);
    void SetModified(bool modified) { m_headerFlag = modified; }

    void Close();
    void OnToolButton(int32_t button);
    void OnDrawPress(int32_t x, int32_t y);
    void OnDrawMove(int32_t x, int32_t y);
    void OnDrawRelease(int32_t x, int32_t y);
    void OnUndoButton();
    void OnPalettePress(int32_t x);
    void OnWeightPress(int32_t x);
    void OnTextEditKey(int32_t key);
    void OnSubmitButton();
    void OnDropDownButton() { ShowToolOptions(false); }
    // The save path chosen in the platform dialog: posted as message 338,
    // carrying a copy of the path, to the editor that opened the dialog
    // only (none when it has been released since).
    static void OnSavePathChosen(const std::string& path);
    void SaveToPath(const std::string& path);
    void UpdateUndoButtons();
    void SetOverlayOnDesktop(bool on);
    void ShowToolOptions(bool show);

    // State for the opener and tests.
    int32_t CurrentTool() const { return m_tool; }
    int32_t ColorIndex() const { return m_colorIndex; }
    int32_t WeightIndex() const { return m_weightIndex; }
    const std::vector<PhotoMark>& Marks() const { return m_marks; }
    const std::vector<PhotoBox>& Boxes() const { return m_boxes; }
    int32_t SelectedMark() const { return m_selectedMark; }
    const DisplayRect& FittedRect() const { return m_fitted; }
    VCBitmap* Picture() const { return m_picture; }
    const std::string& ResultPath() const { return m_resultPath; }
    const std::vector<std::string>& PictureList() const { return m_pictures; }
    int32_t MaxEdge() const { return m_maxEdge; }
    bool HasSomethingToSave() const { return m_headerFlag || !m_marks.empty() || !m_boxes.empty(); }
    bool OverlayShown() const { return m_overlayShown; }
    UI_ScrollViewCtrl* ScrollView() const { return m_scroll.get(); }
    // The size unit: the width of "DotPanel".
    int32_t Unit() const;
    int32_t PenWidth() const;
    GLColor CurrentColor() const;
    // Whether the path is a picture file name (".png", ".jpg", ".jpeg")
    // inside the documents folder; `resolved` is its normalised form.
    static bool ConfineSavePath(const std::string& path, std::string& resolved);

private:
    void PaintPicture(VisualComponent* panel);
    void PaintMarks(VisualComponent* panel);
    void PaintPalette(VisualComponent* panel);
    void PaintWeights(VisualComponent* panel);
    void ShowPicture();
    void FitPicture(VCBitmap* bitmap, int32_t width, int32_t height);
    void ApplyBounce();
    void ClearSelection();
    void SetDeleteButton(bool shown, bool down);
    bool DeleteButtonHit(int32_t x, int32_t y) const;
    void RescaleMarks();
    void CropSave(const std::string& file);
    void SaySaved(const std::string& file);
    void SaveFailed(int32_t text);
    void HandlePointer(UIMessage& message, bool& handled);
    // Ctrl + wheel over the picture: zooms about the pointer (window
    // coordinates), never below the fitted size.
    void ZoomAt(int32_t x, int32_t y, int32_t delta);
    int32_t ToolButtonWidth() const;

    // The picture and its placement.
    std::vector<std::string> m_pictures;
    int32_t m_current { 0 };
    VCBitmap* m_picture { nullptr }; // the bitmap manager's
    DisplayRect m_fitted;
    std::string m_resultPath;
    int32_t m_maxEdge { kDefaultMaxEdge };
    bool m_headerFlag { false };
    float m_headerAspect { kDefaultHeaderAspect };
    int32_t m_baseTextSize { kDefaultTextSize };
    std::unique_ptr<UI_ScrollViewCtrl> m_scroll;

    // Two-pointer zoom.
    struct PointerState {
        DisplayPoint down;
        DisplayPoint now;
        bool pressed { false };
    };
    PointerState m_pointers[2];
    VisualComponent* m_pressControl { nullptr };
    DisplayRect m_savedContent;
    bool m_overlayShown { false };
    // The text edit took the last Return (the key message that follows it
    // does not close the screen).
    bool m_returnTaken { false };
    // The controls are faded for a picture dragged past its end.
    bool m_fadedByScroll { false };

    // The drawing.
    int32_t m_tool { ToolNone };
    int32_t m_colorIndex { 0 };
    int32_t m_weightIndex { kInitialWeight };
    std::vector<PhotoMark> m_marks;
    std::vector<PhotoBox> m_boxes;
    int32_t m_selectedMark { -1 };
    int32_t m_selectedBox { -1 };
    DisplayPoint m_markAnchor;
    DisplayPoint m_boxAnchor;
    bool m_drawing { false };
    float m_lastScriptWidth { 0 };
    float m_lastScriptHeight { 0 };

    // Controls (the layout's).
    VisualComponent* m_bg { nullptr };
    VisualComponent* m_frame { nullptr };
    VisualComponent* m_top { nullptr };
    VisualComponent* m_submit { nullptr };
    VisualComponent* m_close { nullptr };
    VisualComponent* m_undo { nullptr };
    VisualComponent* m_save { nullptr };
    VCButton* m_delete { nullptr };
    VCLabel* m_title { nullptr };
    VCEdit* m_textEdit { nullptr };
    VCButton* m_toolButtons[kToolButtons] {};
    VisualComponent* m_script { nullptr };
    VisualComponent* m_palette { nullptr };
    VisualComponent* m_weights { nullptr };
    VisualComponent* m_dot { nullptr };
    VisualComponent* m_header { nullptr };
    VisualComponent* m_play { nullptr };
    VCButton* m_bold { nullptr };
};
