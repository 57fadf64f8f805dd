#pragma once

#include "engine/documents/DataNode.h"
#include "graphics/controls/VCColor.h"
#include "graphics/display/DisplayRect.h"
#include "ui/UI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CustomUI;
class UI_FadeCtrl;
class UI_ScrollCtrl;
class UI_SlideCtrl;
class VCBitmap;
class VCScrollBar;

// What application screens need of the main frame: the frame sets itself here
// while it exists (CustomUI::SetMainFrame).
class IMainFrame {
public:
    virtual ~IMainFrame() = default;
    // The frame's own screen.
    virtual CustomUI* FrameScreen() = 0;
    // The rectangle page screens live in; with `withoutSideScreens` the open
    // top-most side screens are taken off its top.
    virtual DisplayRect GetContentRect(bool withoutSideScreens) = 0;
    virtual void ShowStartPage() = 0;
};

// The base of the application's screens: a screen tied to its layout file,
// laid out again from the layout document on every window size change
// (scaled from the design size, letterboxed, anchored edges moved into the
// margins), with the background painter of its "BasePanel", and its motion:
// slides, fades, switching to another screen by fading, dragging the whole
// screen to scroll it, wheel regions and keeping a focused edit above an
// on-screen keyboard. Main thread only.
class CustomUI : public UI {
public:
    // Slide kinds per axis.
    enum SlideKind : int32_t {
        SlideNone = 0,
        SlideInFromStart = 1, // from the left / top
        SlideOutToStart = 2,
        SlideInFromEnd = 3, // from the right / bottom
        SlideOutToEnd = 4,
    };
    enum FadeState : int32_t { FadeNone = 0, FadingIn = 1, FadingOut = 2 };
    enum SwitchMode : int32_t { SwitchNone = 0, SwitchToScreen = 1, SwitchBackToParent = 2 };
    // The keyboard target when the screen is not moved for a keyboard.
    static constexpr int32_t kNoKeyboardTarget = 0xffff;
    // Fade speeds, opacity per second.
    static constexpr float kFadeSpeed = 2.0f;
    static constexpr float kFadeBackSpeed = 5.0f;

    explicit CustomUI(std::string name = std::string());
    ~CustomUI() override;

    // Loads the layout (LayoutFileName) and activates the screen when asked.
    // A layout that does not load releases the screen: false, and the screen
    // must not be used again.
    virtual bool Create(bool activate);
    virtual bool IsCreated() const { return m_created; }
    virtual std::string LayoutFileName() const = 0;
    // A short line of what the screen shows, for the state report that
    // tests driving the program read; empty for none.
    virtual std::string ReportedState() const { return std::string(); }
    virtual void OnHiddenByParent();
    virtual void Slide(int32_t horizontal, int32_t vertical, bool hideWhenDone, float speedFactor);
    virtual void FadeIn(bool hideWhenDone);
    virtual void FadeOut(bool hideWhenDone);
    virtual bool IsSliding() const;
    virtual void HideChildren();
    virtual void OnDragScrolled();
    // The main frame calls it on a page it is about to open.
    virtual void OnBeforePageOpen();
    virtual void OnLayoutChanged();
    virtual void FitToFrame();
    virtual void SetDragScrollPanel(VCScrollBar* bar);
    // Whether the screen lives inside the main frame's content rectangle.
    virtual bool IsInFrame() const;
    // The height a page in the main frame fills: the content rectangle's,
    // no more than the height it was last sized to (a page of a page frame
    // gets the area under the frame's tabs). False, with `height`
    // untouched, outside the frame or before it has a content rectangle.
    bool FrameContentHeight(int32_t& height) const;
    // The client area ends where `panel` (the page's background, fitted to
    // the frame) ends: the scaled design height can reach past the window.
    void FitClientTo(const VisualComponent& panel);
    virtual void Resize(int32_t width, int32_t height);
    // The size last asked for with Resize; 0 by 0 before any.
    int32_t RequestedWidth() const { return m_requestedWidth; }
    int32_t RequestedHeight() const { return m_requestedHeight; }
    virtual void MoveTo(int32_t x, int32_t y);
    virtual int32_t GetKeyboardMargin() const;
    virtual void ApplyEdition(int32_t edition);
    virtual void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps);
    virtual void InsertSpace(VisualComponent* control, int32_t extra, int32_t minimumHeight);

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool active) override;
    void OnChildClosed(UI* child, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    // A new CMessageBoxUI on "messageboxui.xml".
    MessageBoxUI* CreateMessageBox(const std::string& text, const std::string& title, int32_t mode, void* user,
                                   bool disableAncestors) override;

    // Shows the standard error box for a result code: the code's own text
    // followed by text 16 of the code in parentheses, titled "error". Codes
    // of 0 and below, 401 (answered by a fresh token) and the server notices
    // 912 and 943 (they arrive as their own message) show nothing.
    void ShowErrorCode(int32_t code);
    // The text ShowErrorCode shows for `code`.
    static std::string ErrorCodeText(int32_t code);

    // Lays the controls out again at one factor, width / referenceWidth (the
    // design width when the reference is 0 or less), for a screen's own
    // sub-layouts; the client size becomes the size last given to Resize.
    void ScaleLayout(int32_t width, int32_t height, int32_t referenceWidth, int32_t referenceHeight);
    // Where the screen's content starts: centred at the top of the main
    // frame's content rectangle for a screen in the visible frame (bottom or
    // middle by its vertical alignment), else its position.
    void GetContentOrigin(int32_t& x, int32_t& y) const;
    // The content rectangle of the last layout rules on a width x height
    // window (the screen size when width or height is below 0).
    DisplayRect GetLetterboxRect(int32_t width = -1, int32_t height = -1) const;
    DisplayRect GetLetterboxRect(int32_t width, int32_t height, bool fitWidth) const;
    // The design-aspect rectangle covering the window (its surface size when
    // width or height is below 0).
    DisplayRect GetCoverRect(int32_t width = -1, int32_t height = -1) const;
    // Scales the control to cover the cover rectangle, centred in it.
    void CoverWindow(VisualComponent* control);
    // A page of the main frame: created on first use (not activated), made
    // top-most when the page says so. Null when its layout does not load
    // (the screen is released then).
    static CustomUI* GetPageScreen(CustomUI* screen, bool topMost);

    UI_SlideCtrl* GetSlideCtrl();
    UI_FadeCtrl* GetFadeCtrl();
    UI_ScrollCtrl* GetScrollCtrl();
    // A further drag-scroll controller of the screen, as GetScrollCtrl makes
    // its own (deceleration, overscroll of a share of the screen height).
    std::unique_ptr<UI_ScrollCtrl> MakeScrollCtrl();
    UI_ScrollCtrl* DragScrollCtrl() const { return m_dragScroll.get(); }
    void FadeToScreen(UI* next);
    void FadeBackToParent();
    void SetDragScrollLocked(bool locked);
    void AddScrollRegion(VisualComponent* region, VCScrollBar* bar);
    void AddWheelRegion(VisualComponent* region, VisualComponent* target);
    // Every control whose top is at or below `line` moves down by `amount`.
    void ShiftControlsBelow(int32_t line, int32_t amount);
    // Controls whose "GroupId" equals the key.
    void OffsetTaggedControls(uint32_t key, int32_t dx, int32_t dy);
    void ShowTaggedControls(uint32_t key, bool show);
    void SetControlsOpacity(float alpha);

    bool FitWidth() const { return m_fitWidth; }
    void SetFitWidth(bool on) { m_fitWidth = on; }
    int32_t GetFadeState() const { return m_fadeState; }
    int32_t GetSwitchMode() const { return m_switchMode; }
    int32_t KeyboardTarget() const { return m_keyboardTarget; }
    VisualComponent* FocusedEdit() const { return m_focusedEdit; }
    VisualComponent* BasePanel() const { return m_basePanel; }
    VCBitmap* BackgroundPicture() const { return m_background; }
    const VCColor& FillColor() const { return m_fillColor; }
    void GetLaidOutSize(int32_t& width, int32_t& height) const
    {
        width = m_laidOutWidth;
        height = m_laidOutHeight;
    }
    DataNode& LayoutDocument() { return m_document; }

    // The main frame, or null.
    static IMainFrame* MainFrame();
    static void SetMainFrame(IMainFrame* frame);
    // Pixels a press may travel before it counts as a drag (10 before any
    // window; the game context sets 10 x its vertical scale).
    static int32_t DragThreshold();
    static void SetDragThreshold(int32_t pixels);

protected:
    // The base panel's painter: the background picture or the fill colour
    // over the whole window.
    void PaintBasePanel(VisualComponent* panel);

private:
    // The main frame's content rectangle when this screen is in the visible
    // frame (and is not the frame); false otherwise.
    bool FrameContentRect(bool withoutSideScreens, DisplayRect& rect) const;
    // The layout document's "Property" node of every object, by name (the
    // first object of a name wins).
    std::vector<std::pair<VCObject*, DataNode*>> MatchDocument();
    void ScreenSize(int32_t& width, int32_t& height) const;

    VisualComponent* m_basePanel { nullptr };
    bool m_created { false };
    bool m_fitWidth { true };
    VCBitmap* m_background { nullptr }; // the bitmap manager's
    VCColor m_fillColor { 0, 0, 0, 1 };
    std::unique_ptr<UI_SlideCtrl> m_slide;
    std::unique_ptr<UI_FadeCtrl> m_fade;
    std::unique_ptr<UI_ScrollCtrl> m_scroll;
    std::unique_ptr<UI_ScrollCtrl> m_dragScroll;
    int32_t m_fadeState { FadeNone };
    int32_t m_switchMode { SwitchNone };
    UI* m_nextScreen { nullptr }; // not owned
    int32_t m_keyboardTarget { kNoKeyboardTarget };
    VisualComponent* m_focusedEdit { nullptr };
    int32_t m_laidOutWidth;
    int32_t m_laidOutHeight;
    int32_t m_requestedWidth { 0 };
    int32_t m_requestedHeight { 0 };
    int32_t m_requestedX { 0 };
    int32_t m_requestedY { 0 };
    // The anchor point and client size of the loaded layout in design
    // pixels: every re-layout scales from them, so a size change and back
    // gives the same layout.
    bool m_haveDesignFrame { false };
    int32_t m_designAnchorX { 0 };
    int32_t m_designAnchorY { 0 };
    int32_t m_designClientWidth { 0 };
    int32_t m_designClientHeight { 0 };
    std::vector<std::pair<VisualComponent*, VCScrollBar*>> m_scrollRegions;
    std::vector<std::pair<VisualComponent*, VisualComponent*>> m_wheelRegions;
    DataNode m_document;
};
