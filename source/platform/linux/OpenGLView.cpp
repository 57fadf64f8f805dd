#include "platform/linux/OpenGLView.h"

#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/KeyTranslation.h"
#include "platform/linux/SoftKeyboardDelegate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The windows' icon: RGBA rows, top first; empty when none was loaded.
struct WindowIcon {
    int width { 0 };
    int height { 0 };
    int rowBytes { 0 };
    std::vector<uint8_t> pixels;
};

WindowIcon& TheWindowIcon()
{
    static WindowIcon icon;
    return icon;
}

void PutIconOn(SDL_Window* window)
{
    WindowIcon& icon = TheWindowIcon();
    if (icon.pixels.empty())
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.rowBytes, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Wheel steps to the engine's delta.
constexpr double kWheelScale = 100.0;
constexpr int32_t kLeftButton = 0;

} // namespace

OpenGLView::~OpenGLView()
{
    DestroyWindow();
}

bool OpenGLView::Create(int32_t width, int32_t height, std::string& error)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    m_window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    SDL_WINDOW_HIDDEN);
    if (!m_window) {
        error = SDL_GetError();
        return false;
    }
    PutIconOn(m_window);
    m_glContext = SDL_GL_CreateContext(m_window);
    if (!m_glContext) {
        error = SDL_GetError();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    // The gate paces the frames; presenting does not wait for the display.
    SDL_GL_SetSwapInterval(0);
    m_parts.Open(m_window);
    m_gate.SetLimitFPS(true);
    // The active rate comes with the input focus.
    m_gate.SetPreferredFramesPerSecond(FrameGate::kInactiveRate);
    UpdateScale();
    return true;
}

bool OpenGLView::SetWindowIcon(const std::string& pngPath)
{
    WindowIcon loaded;
    int bytes = 0;
    if (!LoadPNGFile(pngPath, loaded.width, loaded.height, bytes, loaded.rowBytes, false, loaded.pixels, false))
        return false;
    if (bytes != 4)
        return false;
    TheWindowIcon() = std::move(loaded);
    return true;
}

void OpenGLView::ShowWindowIcon()
{
    if (m_window)
        PutIconOn(m_window);
}

void OpenGLView::DestroyWindow()
{
    if (m_glContext) {
        if (SDL_GL_GetCurrentContext() == m_glContext)
            SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_glContext);
        m_glContext = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

void OpenGLView::SetActive()
{
    if (m_window && m_glContext)
        SDL_GL_MakeCurrent(m_window, m_glContext);
}

bool OpenGLView::UpdateScale()
{
    if (!m_window)
        return false;
    int points = 0, pixels = 0, height = 0;
    SDL_GetWindowSize(m_window, &points, &height);
    SDL_GL_GetDrawableSize(m_window, &pixels, &height);
    const double scale = points > 0 && pixels > 0 ? double(pixels) / double(points) : 1.0;
    const bool changed = scale != m_scaleFactor;
    m_scaleFactor = scale;
    return changed;
}

void OpenGLView::PixelSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &width, &height);
}

void OpenGLView::PointSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
}

void OpenGLView::ToPixels(int32_t x, int32_t y, int32_t& px, int32_t& py) const
{
    const double scale = m_scaleFactor > 0 ? m_scaleFactor : 1.0;
    px = int32_t(double(x) * scale);
    py = int32_t(double(y) * scale);
}

void OpenGLView::InitGameForm(GameForm* form)
{
    if (m_isInited || !form)
        return;
    m_form = form;
    UpdateScale();
    SetActive();
    if (WebViewDialog* webView = form->WebView())
        webView->SetParentView(NativeWindow());
    int32_t width = 0, height = 0;
    PixelSize(width, height);
    m_lastWidth = width;
    m_lastHeight = height;
    form->Init(width, height);
    m_isInited = true;
}

void OpenGLView::DeinitGameForm()
{
    if (!m_isInited)
        return;
    SetActive();
    m_form->Deinit();
    m_form = nullptr;
    m_isInited = false;
}

bool OpenGLView::DrawIfDue()
{
    if (!m_isInited || !m_gate.CanDraw())
        return false;
    SetActive();
    if (!m_form->Draw())
        return false;
    // A frame that found nothing changed gave the back buffer nothing new:
    // the window keeps what it shows. It still counts as a frame drawn.
    if (m_form->Presented()) {
        int32_t width = 0, height = 0;
        PixelSize(width, height);
        if (m_form->PresentedInParts() && m_parts.Available() && width == m_wholeWidth && height == m_wholeHeight) {
            for (const DisplayRect& box : m_form->ShownBoxes()) {
                const int32_t left = std::clamp(box.left, 0, width), right = std::clamp(box.right, 0, width);
                const int32_t top = std::clamp(box.top, 0, height), bottom = std::clamp(box.bottom, 0, height);
                m_parts.Copy(left, top, right, bottom, height);
                m_pixelsShown += uint64_t(std::max(0, right - left)) * uint64_t(std::max(0, bottom - top));
            }
        } else {
            SDL_GL_SwapWindow(m_window);
            m_pixelsShown += uint64_t(width) * uint64_t(height);
            m_wholeWidth = width;
            m_wholeHeight = height;
        }
    }
    ++m_framesShown;
    return true;
}

void OpenGLView::HandleEvent(const SDL_Event& event)
{
    if (!m_isInited)
        return;
    // Whatever the window hears may change what it shows (hover, press,
    // keys, an exposed or resized window).
    MarkRedraw();
    int32_t x = 0, y = 0;
    // A touch reaches us as finger events; the mouse events SDL makes up
    // from it would press pointer 0 a second time.
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        && event.button.which == SDL_TOUCH_MOUSEID)
        return;
    if (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID)
        return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        SetActive();
        ToPixels(event.button.x, event.button.y, x, y);
        if (event.button.button == SDL_BUTTON_LEFT)
            m_form->OnMouseDown(kLeftButton, x, y);
        break;
    case SDL_MOUSEBUTTONUP:
        SetActive();
        ToPixels(event.button.x, event.button.y, x, y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            m_form->OnMouseUp(kLeftButton, x, y);
            if (event.button.clicks >= 2)
                m_form->OnDoubleClick(kLeftButton, x, y);
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            // A right click is a left press, the right click and a left
            // release at one point.
            m_form->OnMouseDown(kLeftButton, x, y);
            m_form->OnRightClick();
            m_form->OnMouseUp(kLeftButton, x, y);
        }
        break;
    case SDL_MOUSEMOTION:
        SetActive();
        ToPixels(event.motion.x, event.motion.y, x, y);
        m_form->OnMouseMove(kLeftButton, x, y);
        break;
    case SDL_MOUSEWHEEL: {
        SetActive();
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ToPixels(mx, my, x, y);
        const float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
        const int32_t delta = int32_t(double(steps) * kWheelScale);
        // With Ctrl held the wheel zooms where a screen zooms.
        const bool zoom = (SDL_GetModState() & KMOD_CTRL) != 0;
        m_form->OnScrollWheel(x, y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta, zoom);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
        OnKeyDown(event.key);
        break;
    case SDL_KEYUP:
        OnKeyUp(event.key);
        break;
    case SDL_TEXTINPUT:
        SetActive();
        if (SoftKeyboardDelegate* keyboard = m_form->Keyboard())
            keyboard->OnTextInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        if (SoftKeyboardDelegate* keyboard = m_form->Keyboard())
            keyboard->OnTextEditing(event.edit.text);
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(event.window);
        break;
    default:
        break;
    }
}

void OpenGLView::OnFinger(const SDL_TouchFingerEvent& finger)
{
    int32_t slot = -1;
    for (int32_t i = 0; i < 2; ++i)
        if (m_fingers[i].down && m_fingers[i].id == finger.fingerId)
            slot = i;
    if (finger.type == SDL_FINGERDOWN && slot < 0) {
        for (int32_t i = 0; i < 2 && slot < 0; ++i)
            if (!m_fingers[i].down)
                slot = i;
        if (slot < 0)
            return; // a third finger
        m_fingers[slot] = { finger.fingerId, true };
    }
    if (slot < 0)
        return;
    // Finger positions are fractions of the window.
    int32_t width = 0, height = 0, x = 0, y = 0;
    PointSize(width, height);
    ToPixels(int32_t(finger.x * float(width)), int32_t(finger.y * float(height)), x, y);
    SetActive();
    if (finger.type == SDL_FINGERDOWN) {
        m_form->OnMouseDown(slot, x, y);
    } else if (finger.type == SDL_FINGERMOTION) {
        m_form->OnMouseMove(slot, x, y);
    } else {
        m_fingers[slot].down = false;
        m_form->OnMouseUp(slot, x, y);
    }
}

void OpenGLView::OnKeyDown(const SDL_KeyboardEvent& key)
{
    SoftKeyboardDelegate* keyboard = m_form->Keyboard();
    const bool textEntry = keyboard && keyboard->IsActive();
    // While the input method composes, its keys are its own.
    if (textEntry && !keyboard->Composition().empty())
        return;
    const KeyAction action = TranslateKeyDown(key.keysym.sym, key.keysym.mod, textEntry);
    SetActive();
    switch (action.kind) {
    case KeyAction::KeyDown:
        m_form->OnKeyDown(action.code);
        break;
    case KeyAction::Command:
        m_form->OnCommand(kCloseCommand, 0, 0);
        break;
    case KeyAction::EndTextEntry:
        // Ending the entry is the Escape of the edit: the shell's close
        // command then takes the focus away, or closes the edit's dialog.
        keyboard->HideKeyboard();
        m_form->OnCommand(kCloseCommand, 0, 0);
        break;
    default:
        break;
    }
}

void OpenGLView::OnKeyUp(const SDL_KeyboardEvent& key)
{
    SoftKeyboardDelegate* keyboard = m_form->Keyboard();
    const KeyAction action = TranslateKeyUp(key.keysym.sym, keyboard && keyboard->IsActive());
    if (action.kind == KeyAction::KeyUp) {
        SetActive();
        m_form->OnKeyUp(action.code);
    }
}

void OpenGLView::SetMinimumSize(int32_t width, int32_t height)
{
    m_minimumWidth = std::max(0, width);
    m_minimumHeight = std::max(0, height);
    if (m_window)
        SDL_SetWindowMinimumSize(m_window, std::max(1, m_minimumWidth), std::max(1, m_minimumHeight));
}

bool OpenGLView::HoldMinimumSize()
{
    if (!m_window)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (w >= m_minimumWidth && h >= m_minimumHeight)
        return false;
    SDL_SetWindowSize(m_window, std::max(w, m_minimumWidth), std::max(h, m_minimumHeight));
    return true;
}

void OpenGLView::OnWindowEvent(const SDL_WindowEvent& window)
{
    // The window lost what it showed (uncovered, shown again): the next frame
    // gives it the picture again even where nothing changed.
    if (window.event == SDL_WINDOWEVENT_EXPOSED || window.event == SDL_WINDOWEVENT_SHOWN ||
        window.event == SDL_WINDOWEVENT_RESTORED)
        m_form->PresentAgain();
    switch (window.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED: {
        // Too small: laid out when the window is back at its least size.
        if (HoldMinimumSize())
            break;
        // The scale is read again on every move and resize: a window moved to
        // a screen of another density takes that screen's scale.
        UpdateScale();
        int32_t width = 0, height = 0;
        PixelSize(width, height);
        if (width != m_lastWidth || height != m_lastHeight) {
            m_lastWidth = width;
            m_lastHeight = height;
            SetActive();
            m_form->OnResize(width, height);
        }
        break;
    }
    default:
        break;
    }
}
