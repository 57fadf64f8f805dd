#pragma once

#include "engine/core/RefCountable.h"
#include "ui/GameContext.h"
#include "ui/WebViewDialog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OpenGLView;
class SoftKeyboardDelegate;
union SDL_Event;

// Text id of a detached window's title for type 0; type t's is this plus t.
constexpr int32_t kDetachedTitleText = 9900;

// One window: an SDL window with its own GL context (the view) joined to one
// engine root (a GameContext). The main form is made at launch; detached
// forms each show one screen of a type 0-10 for a code. Every frame, event
// and resize makes the form current and forwards to its context. A global
// form list (main form first), a recursive forms lock and the current form
// let the engine reach the forms from anywhere.
//
// Threads: everything runs on the main thread except GetCurrent and GetMain,
// which read the list under the forms lock from any thread.
class GameForm : public IWindowHost {
public:
    static constexpr int32_t kMainType = -1;
    static constexpr int32_t kDesignWidth = 1920;
    static constexpr int32_t kDesignHeight = 1024;
    // The window-size file in the documents folder.
    static constexpr const char* kWindowSizeFile = "/preference.xml";

    // The main form over a new window of width x height points; runs Init
    // (and with it the whole start-up) at the window's pixel size.
    static GameForm* CreateMain(int32_t width, int32_t height, const std::string& resourcePath,
                                const std::string& documentsPath);
    // A detached form with a window of its own, not shown yet.
    static GameForm* CreateDetached(int32_t width, int32_t height, int32_t designWidth, int32_t designHeight,
                                    int32_t type, const std::string& code, const std::vector<std::string>& codeList);

    ~GameForm() override;

    void Init(int32_t pixelWidth, int32_t pixelHeight);
    void Deinit();
    void SetPaths(const std::string& resourcePath, const std::string& documentsPath);
    void Show(bool show);
    // Removes the form and closes its window; closing the main form closes
    // every form and ends the application. Deletes a detached form.
    void Close();
    static void CloseAll(bool includeFirst);

    static GameForm* GetCurrent();
    static GameForm* GetMain();
    static std::vector<GameForm*> Forms();
    static GameForm* FromWindowId(uint32_t windowId);
    void MakeCurrent();
    static GameForm* FindByTitle(const std::string& title);
    void BringToFront();
    void SetTitle(const std::string& title);
    const std::string& Title() const { return m_title; }
    void SetCode(const std::string& code) { m_code = code; }
    void SetCodeList(const std::vector<std::string>& list) { m_codeList = list; }

    // One frame period: ticks the application and the engine, and draws
    // when something changed; true when drawn.
    bool Draw();
    // Whether the frame drawn last is to be swapped in (GameContext::Presented).
    bool Presented() const;
    // Whether it is to be shown box by box instead (GameContext::PresentedInParts).
    bool PresentedInParts() const;
    const std::vector<DisplayRect>& ShownBoxes() const;
    // The window lost what it showed: the next frame gives it again.
    void PresentAgain();
    void OnMouseDown(int32_t button, int32_t x, int32_t y);
    void OnMouseUp(int32_t button, int32_t x, int32_t y);
    void OnMouseMove(int32_t button, int32_t x, int32_t y);
    void OnDoubleClick(int32_t button, int32_t x, int32_t y);
    void OnRightClick();
    void OnKeyDown(int32_t key);
    void OnKeyUp(int32_t key);
    void OnTextInput(const std::string& text);
    // `zoom`: turned with Ctrl held.
    void OnScrollWheel(int32_t x, int32_t y, int32_t delta, bool zoom = false);
    void OnResize(int32_t width, int32_t height);
    void OnCommand(int32_t id, int64_t p1, int64_t p2);

    // IWindowHost: the native text entry over the focused edit.
    void ShowKeyboard(const std::string& text, bool allowReturn) override;
    void HideKeyboard() override;

    void GetWindowSize(int32_t& width, int32_t& height) const;
    static bool SaveWindowSize(int32_t width, int32_t height);
    void SaveCurrentWindowSize();
    void Maximize();
    void Zoom();
    void Minimize();
    static bool OpenWithSystem(const std::string& address);

    // Turns one SDL event for this form's window into form operations.
    void HandleEvent(const SDL_Event& event);

    bool IsMain() const { return m_mainForm == 1; }
    bool IsInitialised() const { return m_initialised; }
    int32_t Type() const { return m_type; }
    const std::string& Code() const { return m_code; }
    const std::vector<std::string>& CodeList() const { return m_codeList; }
    GameContext* Context() const { return m_context.Get(); }
    // The window's web-view dialog, laid over this window; null after Deinit.
    WebViewDialog* WebView() const { return m_webView.Get(); }
    OpenGLView* View() const { return m_view.get(); }
    SoftKeyboardDelegate* Keyboard() const { return m_keyboard.get(); }
    const std::string& ResourcePath() const { return m_resourcePath; }
    const std::string& DocumentsPath() const { return m_documentsPath; }

    // A line per engine event ("down 0 12 34", "key 13", "text 中", ...) for
    // tests that drive the window with real input; null for none. Text typed
    // into a password edit is traced as its count of characters ("text
    // masked 1"), never as itself.
    using TraceSink = void (*)(const std::string& line);
    static void SetTraceSink(TraceSink sink);

private:
    GameForm(bool main, int32_t designWidth, int32_t designHeight);
    static void Append(GameForm* form);
    bool Remove();

    RefPtr<GameContext> m_context;
    RefPtr<WebViewDialog> m_webView;
    int32_t m_mainForm { 0 };
    int32_t m_type { kMainType };
    std::string m_code;
    std::vector<std::string> m_codeList;
    bool m_initialised { false };
    std::string m_resourcePath;
    std::string m_documentsPath;
    std::string m_title;
    std::unique_ptr<OpenGLView> m_view;
    std::unique_ptr<SoftKeyboardDelegate> m_keyboard;
};

// The application's end was asked for (the main form closed).
bool ApplicationTerminating();
void TerminateApplication();
