#pragma once

#include "platform/linux/FrameGate.h"
#include "platform/linux/WindowPartCopier.h"

#include <SDL.h>

#include <cstdint>
#include <string>

class GameForm;

// One form's window and drawing surface: an SDL window with a GL
// compatibility-profile context of its own, the frame gate that paces it, and
// the window's HiDPI scale (pixels per point), read again on every move and
// resize. Turns the window's SDL events into form operations with integer
// pixel positions (origin at the top left) and the engine's key codes.
// Main thread only.
class OpenGLView {
public:
    OpenGLView() = default;
    ~OpenGLView();
    OpenGLView(const OpenGLView&) = delete;
    OpenGLView& operator=(const OpenGLView&) = delete;

    // Opens the (hidden) window and its context, with the icon given to
    // SetWindowIcon; false with the reason in `error`.
    bool Create(int32_t width, int32_t height, std::string& error);
    // The icon every window opened from now on carries (a PNG file); false,
    // leaving windows without one, when the file does not load.
    static bool SetWindowIcon(const std::string& pngPath);
    // Puts that icon on this view's window, opened before it was set.
    void ShowWindowIcon();
    // Starts and ends the form's engine side; each runs once.
    void InitGameForm(GameForm* form);
    void DeinitGameForm();
    // Makes this window's context current.
    void SetActive();
    // The smallest size, in points, the window keeps: a resize below it is
    // undone, also where no window manager holds the hint. 0: no limit.
    void SetMinimumSize(int32_t width, int32_t height);
    // 60 frames a second for true, 10 for false. A window starts at 10 until
    // it has the input focus.
    void SetEnabled(bool active) { m_gate.SetEnabled(active); }
    // When the gate allows a frame: ticks the engine and, when something
    // changed since the last frame, draws and shows it; true when a frame was
    // drawn.
    bool DrawIfDue();
    // Frames drawn and shown.
    uint64_t FramesShown() const { return m_framesShown; }
    // Pixels given to the window since it opened: a swap gives all of them,
    // a frame shown in parts its boxes.
    uint64_t PixelsShown() const { return m_pixelsShown; }
    // Whether the window can be shown in parts without a swap.
    bool ShowsParts() const { return m_parts.Available(); }
    void HandleEvent(const SDL_Event& event);
    // Reads the backing scale; true when it changed.
    bool UpdateScale();
    void PixelSize(int32_t& width, int32_t& height) const;
    void PointSize(int32_t& width, int32_t& height) const;
    // A window point as a view pixel.
    void ToPixels(int32_t x, int32_t y, int32_t& px, int32_t& py) const;

    SDL_Window* Window() const { return m_window; }
    uint32_t WindowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }
    // The X window id of the window (0 without one or off X11): what web
    // views are laid over.
    uintptr_t NativeWindow() const;
    SDL_GLContext GLContext() const { return m_glContext; }
    FrameGate& Gate() { return m_gate; }
    double ScaleFactor() const { return m_scaleFactor; }
    bool IsInited() const { return m_isInited; }
    // Closes the window (the form has let go of it).
    void DestroyWindow();

private:
    void OnKeyDown(const SDL_KeyboardEvent& key);
    void OnKeyUp(const SDL_KeyboardEvent& key);
    void OnWindowEvent(const SDL_WindowEvent& window);
    // Asks the window back up to its least size; true when it was smaller.
    bool HoldMinimumSize();
    void OnFinger(const SDL_TouchFingerEvent& finger);

    // Fingers on the window as pointers 0 and 1 (further fingers are
    // ignored): the finger held in each slot.
    struct FingerSlot {
        SDL_FingerID id { 0 };
        bool down { false };
    };
    FingerSlot m_fingers[2];

    SDL_Window* m_window { nullptr };
    SDL_GLContext m_glContext { nullptr };
    FrameGate m_gate;
    double m_scaleFactor { 0 };
    GameForm* m_form { nullptr }; // not owned
    bool m_isInited { false };
    int32_t m_minimumWidth { 0 };
    int32_t m_minimumHeight { 0 };
    int32_t m_lastWidth { 0 };
    int32_t m_lastHeight { 0 };
    uint64_t m_framesShown { 0 };
    uint64_t m_pixelsShown { 0 };
    WindowPartCopier m_parts;
    // The window's pixel size when it was last given whole: parts are copied
    // only into a window of that size (after a resize the drawable's old
    // parts are no place to copy to, and the X server refuses them).
    int32_t m_wholeWidth { -1 };
    int32_t m_wholeHeight { -1 };
};
