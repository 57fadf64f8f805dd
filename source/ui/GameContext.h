#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/DisplayRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomUI;
class CustomUIManager;
class FrameDamage;
class FrameTarget;
class ShapeFont;
class UI;
class VCBitmap;
class VCBitmapManager;
class VisualComponent;
class glesDisplay;

// The window's data center as the context sees it: ticked once per frame.
// The data center fills this slot when it exists.
class IDataCenter {
public:
    virtual ~IDataCenter() = default;
    virtual void Tick(float seconds) = 0;
};

// What the context asks of its window: the native text field that edits the
// focused edit control. The application shell implements it.
class IWindowHost {
public:
    virtual ~IWindowHost() = default;
    // Shows the native field over the focused edit with its text; Return is
    // allowed when `allowReturn`.
    virtual void ShowKeyboard(const std::string& text, bool allowReturn) = 0;
    virtual void HideKeyboard() = 0;
};

// The engine root of one window: owns the window's display, bitmap cache, UI
// manager and data center; sets them up and resizes them, runs one frame per
// display refresh (tick, update, draw, capture), routes input (pointer events
// to the screens first, keys to the controls first) and makes the window's
// objects the process-wide current ones. It knows no window system: the
// application shell drives it with sizes, events and a current GL context.
// Main thread only; one window is driven at a time.
class GameContext : public RefCountable {
public:
    // Detached-window screen types (CreateDetachedScreen).
    enum DetachedType : int32_t {
        DetachedStockPage = 0,
        DetachedBrowse = 1,
        DetachedBlock = 2,
        DetachedMarket = 3,
        DetachedMarketBigK = 4,
        DetachedMarketBigKOtc = 5,
        DetachedFutureBigK = 6,
        DetachedFutureAfterHoursBigK = 7,
        DetachedMarketZorva = 8,
        DetachedInformation = 9,
        DetachedTech = 10,
        DetachedStockDetail = 11,
        DetachedTypeCount = 12,
    };
    // How a detached type's screen is made and given a new code; the screen
    // subsystems register theirs (RegisterDetachedScreen).
    struct DetachedScreenKind {
        // The screen's class name (UpdateDetachedScreen finds it by it).
        std::string className;
        // Makes, creates and shows the screen on the current manager; null
        // when it could not be made.
        std::function<CustomUI*(const std::string& code, const std::string& codeList)> create;
        // Gives an existing screen a new code; empty: the type takes none.
        std::function<void(UI* screen, const std::string& code, const std::string& codeList)> update;
    };
    using FontFactory = std::function<std::unique_ptr<ShapeFont>()>;
    // Captures are written here in the documents folder.
    static constexpr const char* kScreenCaptureName = "/screencapture.png";
    static constexpr int32_t kJpegQuality = 90;
    // Opaque black.
    static constexpr uint32_t kDefaultClearColor = 0xFF000000u;

    GameContext(int32_t designWidth, int32_t designHeight);

    // Drops the control root's callbacks and the bitmap manager's, then the
    // UI manager, the bitmap manager and the display (the window closes).
    void Shutdown();
    // Initialises the display on the current GL context (`glContext` is kept
    // as the shell's handle for it) and lays out at width x height.
    void Setup(int32_t width, int32_t height, void* glContext);
    // A new window size. A zero or negative size (a minimised window) changes
    // nothing. Fonts are rebuilt and textures dropped when forced or when the
    // horizontal scale changed.
    void Resize(int32_t width, int32_t height, bool forced);
    void MakeCurrent();
    // One frame: Tick, then Draw. Nothing while the graphics are released.
    void Frame();
    // The timed half of a frame: elapsed time, data-center tick, screen update.
    void Tick();
    // The drawn half: clear, draw the screens, a pending capture. Notes the
    // redraw count it drew (graphics/display/Redraw.h).
    void Draw();
    // Something changed since the last Draw (a redraw mark, a pending
    // capture): the window must be drawn again.
    bool NeedsDraw() const;
    // Tick, then Draw only when needed; true when drawn. What the shell runs
    // on each frame period, so an unchanged window is not drawn again.
    bool FrameIfChanged();
    // Frames drawn since set-up.
    uint64_t FramesDrawn() const { return m_framesDrawn; }
    // Frames drawn in parts that looked over the whole window for what
    // changed (a caret's blink alone needs no look).
    uint64_t FramesSurveyed() const;
    // Frames drawn again only where the picture changed (graphics/display/
    // FrameDamage.h), into a picture of the window's own that is copied to
    // the window after each; off, each frame draws the whole window. The
    // shell turns it on for its windows.
    void SetPartialRedraw(bool enabled);
    // The boxes the last frame drew (the whole window for a whole frame).
    const std::vector<DisplayRect>& LastDrawnBoxes() const { return m_drawnBoxes; }
    // Whether the last frame put a picture in the window's back buffer, to be
    // swapped in: a frame drawn where it changed that found nothing changed
    // leaves the window as it is, unless its picture must be given again.
    bool Presented() const { return m_presented; }
    // The window lost what it showed (exposed): the next frame gives it the
    // whole picture again, changed or not.
    void PresentAgain();
    // The shell can show parts of the back buffer in the window without a
    // swap, which leaves the back buffer as it was: from then on a frame
    // drawn where it changed copies only its boxes into the back buffer and
    // the shell shows only ShownBoxes, so a blinking caret costs its own
    // pixels, not the window's.
    void SetPresentInParts(bool enabled) { m_presentInParts = enabled; }
    // Whether the last presented frame is to be shown box by box
    // (ShownBoxes) in place of a swap.
    bool PresentedInParts() const { return m_presentedInParts; }
    // The boxes of the back buffer the window must be given (window pixels,
    // y down): the drawn boxes, or the whole window when it lost what it
    // showed or the back buffer did not hold the last picture.
    const std::vector<DisplayRect>& ShownBoxes() const { return m_shownBoxes; }

    // Pointer events in window pixels; buttons 0 left, 1 other.
    void OnMouseDown(int32_t button, int32_t x, int32_t y);
    void OnMouseUp(int32_t button, int32_t x, int32_t y);
    void OnMouseMove(int32_t button, int32_t x, int32_t y);
    void OnDoubleClick(int32_t button, int32_t x, int32_t y);
    void OnRightClick();
    // `zoom`: turned with Ctrl held; offered as ZoomWheel first.
    void OnWheel(int32_t x, int32_t y, int32_t delta, bool zoom = false);
    void OnKeyDown(int32_t key);
    void OnKeyUp(int32_t key);
    void OnText(const std::string& text);

    // The back command (Escape) only ends editing while a control has the
    // keyboard focus; other commands, and the back command otherwise, go to
    // the screens. True when handled.
    bool SendCommand(int32_t id, int64_t p1, int64_t p2);
    void PostCommand(int32_t id, int64_t p1, int64_t p2);
    // Captures the rectangle (window pixels) into `fileName` (PNG, or JPEG at
    // quality 90, by its extension) after the next frame is drawn; the
    // screens then get UIMessageId::CaptureDone.
    void RequestCapture(const DisplayRect& rect, const std::string& fileName);
    void ReleaseTextures();

    CustomUI* CreateDetachedScreen(int32_t type, const std::string& code, const std::string& codeList);
    void UpdateDetachedScreen(int32_t type, const std::string& code, const std::string& codeList);
    static void RegisterDetachedScreen(int32_t type, DetachedScreenKind kind);

    void ReleaseGraphics();
    void RestoreGraphics();

    // The platform font that renders text; the display gets a new one each
    // time the fonts are rebuilt. Without one the fonts are only cleared.
    void SetFontFactory(FontFactory factory) { m_fontFactory = std::move(factory); }
    void SetWindowHost(IWindowHost* host) { m_host = host; }
    IWindowHost* WindowHost() const { return m_host; }
    void SetDataCenter(std::unique_ptr<IDataCenter> dataCenter);
    IDataCenter* DataCenter() const { return m_dataCenter.get(); }
    void SetClearColor(uint32_t color) { m_clearColor = color; }

    glesDisplay* Display() const { return m_display.get(); }
    VCBitmapManager* BitmapManager() const { return m_bitmaps.get(); }
    CustomUIManager* Manager() const { return m_manager.get(); }
    void* GLContext() const { return m_glContext; }
    bool IsSetUp() const { return m_setUp; }
    bool GraphicsReleased() const { return m_graphicsReleased; }
    void GetScale(float& x, float& y) const
    {
        x = m_scaleX;
        y = m_scaleY;
    }
    VisualComponent* FocusedEdit() const { return m_focusedEdit; }
    // The input method's composition, drawn by the focused edit at its caret;
    // empty when the composition ends (commit or cancel).
    void SetComposition(const std::string& text);
    // Times the fonts were rebuilt (Resize, RestoreGraphics).
    int32_t FontRebuilds() const { return m_fontRebuilds; }

    // The context made current last, or null.
    static GameContext* Current();
    // The scale of the window made current last; (1, 1) before any.
    static void GlobalScale(float& x, float& y);

protected:
    ~GameContext() override;

private:
    void RebuildFonts();
    void InstallCallbacks();
    void OnFocusChanged(VisualComponent* control);
    void OnEditChanged(VisualComponent* control);
    void RescaleLoadedBitmap(int32_t phase, VCBitmap* bitmap);
    void Capture();
    // Clear, the screens, end of frame.
    void Paint();
    void DrawWhole(int32_t width, int32_t height);
    void DrawPartly(uint64_t lastDrawn);
    // Sends a pointer message; true when a screen handled it.
    bool SendPointer(int32_t id, int64_t p1, int32_t x, int32_t y);
    void ToWindowPoint(int32_t& x, int32_t& y) const;

    std::unique_ptr<glesDisplay> m_display;
    void* m_glContext { nullptr }; // the shell's
    float m_scaleX { 1 };
    float m_scaleY { 1 };
    std::unique_ptr<IDataCenter> m_dataCenter;
    std::unique_ptr<CustomUIManager> m_manager;
    std::unique_ptr<VCBitmapManager> m_bitmaps;
    int32_t m_designWidth;
    int32_t m_designHeight;
    bool m_setUp { false };
    bool m_graphicsReleased { false };
    uint64_t m_lastTick { 0 };
    uint32_t m_clearColor { kDefaultClearColor };
    VisualComponent* m_focusedEdit { nullptr };
    IWindowHost* m_host { nullptr };
    FontFactory m_fontFactory;
    int32_t m_fontRebuilds { 0 };
    bool m_capturePending { false };
    // The redraw count the last Draw saw; the count moves on from 0 at once.
    uint64_t m_drawnGeneration { ~uint64_t(0) };
    uint64_t m_framesDrawn { 0 };
    DisplayRect m_captureRect;
    std::string m_captureFile;
    bool m_partialRedraw { false };
    std::unique_ptr<FrameDamage> m_damage;
    std::unique_ptr<FrameTarget> m_target;
    std::vector<DisplayRect> m_drawnBoxes;
    bool m_presented { false };
    bool m_presentPending { false };
    bool m_presentInParts { false };
    bool m_presentedInParts { false };
    // The window's back buffer holds the last frame's whole picture (it was
    // shown in parts since the last swap or resize).
    bool m_backBufferKept { false };
    std::vector<DisplayRect> m_shownBoxes;
};
