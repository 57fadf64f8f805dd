#include "platform/linux/GameForm.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/FreedMemory.h"
#include "platform/linux/InternetStateImp.h"
#include "platform/linux/OpenGLView.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "platform/linux/SoftKeyboardDelegate.h"
#include "platform/linux/StartupWarmUp.h"
#include "platform/linux/SystemOpen.h"
#include "platform/linux/WebViewDialogImp.h"
#include "ui/UIManager.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kDetachedTypeCount = GameContext::DetachedTypeCount;
constexpr int32_t kPopupCloseCommand = 1;
// Each detached window opens this far below and right of the main window
// (one step more for each one already open, up to kCascadeSteps), so that it
// never lies exactly over the main window.
constexpr int32_t kCascadeStep = 40;
constexpr int32_t kCascadeSteps = 8;

struct FormList {
    FormList() { RefMutex::Create(lock); }
    ~FormList() { RefMutex::Release(lock); }
    RefMutex* lock { nullptr };
    std::vector<GameForm*> forms;
    GameForm* current { nullptr };
};

FormList& List()
{
    static FormList list;
    return list;
}

GameForm::TraceSink g_trace = nullptr;
bool g_terminating = false;

void Trace(const char* format, int a, int b, int c)
{
    if (!g_trace)
        return;
    char line[96];
    std::snprintf(line, sizeof line, format, a, b, c);
    g_trace(line);
}

// Whether typed text goes to a masked edit: the trace gives its count
// only, never its characters.
bool TypingIntoPassword()
{
    UIManager* manager = UIManager::Current();
    VCDesktop* desktop = manager ? manager->Desktop() : nullptr;
    const auto* edit = desktop ? dynamic_cast<const VCEdit*>(desktop->Focus) : nullptr;
    return edit && !edit->PasswordChar.empty();
}

// Puts a new detached window a cascade step from the main window, on the
// main window's display as far as it fits there.
void PlaceBesideMain(SDL_Window* window, SDL_Window* main, size_t alreadyOpen)
{
    if (!window || !main)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(main, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    const int step = kCascadeStep * int(1 + alreadyOpen % kCascadeSteps);
    x += step;
    y += step;
    SDL_Rect bounds {};
    const int display = SDL_GetWindowDisplayIndex(main);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0) {
        x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - width));
        y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - height));
    }
    SDL_SetWindowPosition(window, x, y);
}

} // namespace

bool ApplicationTerminating()
{
    return g_terminating;
}

void TerminateApplication()
{
    g_terminating = true;
}

void GameForm::SetTraceSink(TraceSink sink)
{
    g_trace = sink;
}

GameForm::GameForm(bool main, int32_t designWidth, int32_t designHeight)
    : m_context(MakeRef<GameContext>(designWidth, designHeight)),
      m_webView(RefPtr<WebViewDialog>::Adopt(WebViewDialogImp::New())), m_mainForm(main ? 1 : 0),
      m_view(std::make_unique<OpenGLView>())
{
}

GameForm::~GameForm() = default;

void GameForm::Append(GameForm* form)
{
    RefMutexLock lock(List().lock);
    List().forms.push_back(form);
}

bool GameForm::Remove()
{
    RefMutexLock lock(List().lock);
    auto& forms = List().forms;
    auto it = std::find(forms.begin(), forms.end(), this);
    if (it == forms.end())
        return false;
    forms.erase(it);
    if (List().current == this)
        List().current = nullptr;
    return true;
}

GameForm* GameForm::CreateMain(int32_t width, int32_t height, const std::string& resourcePath,
                               const std::string& documentsPath)
{
    // Web-view dialogs take their default rectangle from the screen.
    SDL_Rect screen {};
    if (SDL_GetDisplayBounds(0, &screen) == 0)
        WebViewDialogImp::SetScreenSize(screen.w, screen.h);
    std::unique_ptr<GameForm> form(new GameForm(true, kDesignWidth, kDesignHeight));
    std::string error;
    if (!form->m_view->Create(width, height, error)) {
        std::fprintf(stderr, "ERROR: the main window could not be opened: %s\n", error.c_str());
        return nullptr;
    }
    g_terminating = false;
    InternetStateImp::Instance().Start();
    ChooseLanguage("zh", "TW");
    form->SetPaths(resourcePath, documentsPath);
    form->m_view->InitGameForm(form.get());
    form->m_keyboard = std::make_unique<SoftKeyboardDelegate>(form.get());
    GameForm* made = form.release();
    Append(made);
    return made;
}

GameForm* GameForm::CreateDetached(int32_t width, int32_t height, int32_t designWidth, int32_t designHeight,
                                   int32_t type, const std::string& code, const std::vector<std::string>& codeList)
{
    std::unique_ptr<GameForm> form(new GameForm(false, designWidth, designHeight));
    std::string error;
    if (!form->m_view->Create(width, height, error)) {
        std::fprintf(stderr, "ERROR: a window could not be opened: %s\n", error.c_str());
        return nullptr;
    }
    if (GameForm* main = GetMain()) {
        const std::vector<GameForm*> forms = Forms();
        const auto detached = std::count_if(forms.begin(), forms.end(), [](GameForm* f) { return !f->IsMain(); });
        PlaceBesideMain(form->m_view->Window(), main->m_view->Window(), size_t(detached));
    }
    form->m_view->InitGameForm(form.get());
    form->m_keyboard = std::make_unique<SoftKeyboardDelegate>(form.get());
    GameForm* made = form.release();
    Append(made);
    made->m_type = type;
    made->m_code = code;
    made->m_codeList = codeList;
    return made;
}

void GameForm::SetPaths(const std::string& resourcePath, const std::string& documentsPath)
{
    m_resourcePath = resourcePath;
    m_documentsPath = documentsPath;
}

void GameForm::Init(int32_t pixelWidth, int32_t pixelHeight)
{
    m_initialised = true;
    m_context->SetFontFactory([]() -> std::unique_ptr<ShapeFont> { return ShapeFontIOS::Create(); });
    m_context->SetWindowHost(this);
    MakeCurrent();
    // The fonts are made next: fontconfig must be ready.
    FinishFontWarmUp();
    m_context->Setup(pixelWidth, pixelHeight, m_view->GLContext());
    // A frame draws only what changed: a resting window with live quotes
    // fills a few cells a second, not the whole window.
    m_context->SetPartialRedraw(true);
    m_context->SetPresentInParts(m_view->ShowsParts());
    if (IsMain()) {
        AppStartup(m_resourcePath, m_documentsPath);
        if (GetAppHooks().makeMainDataCenter)
            m_context->SetDataCenter(GetAppHooks().makeMainDataCenter());
    } else {
        GameForm* main = GetMain();
        if (main && main->Context() && GetAppHooks().makeDetachedDataCenter)
            m_context->SetDataCenter(GetAppHooks().makeDetachedDataCenter(main->Context()->DataCenter()));
    }
}

void GameForm::Deinit()
{
    m_context->MakeCurrent();
    m_context->Shutdown();
    m_context->SetWindowHost(nullptr);
    if (m_webView) {
        m_webView->Hide();
        m_webView = nullptr;
    }
    m_initialised = false;
}

void GameForm::MakeCurrent()
{
    if (!m_initialised)
        return;
    RefMutexLock lock(List().lock);
    m_view->SetActive();
    m_context->MakeCurrent();
    List().current = this;
}

GameForm* GameForm::GetCurrent()
{
    RefMutexLock lock(List().lock);
    return List().current;
}

GameForm* GameForm::GetMain()
{
    RefMutexLock lock(List().lock);
    for (GameForm* form : List().forms)
        if (form->m_mainForm == 1)
            return form;
    return nullptr;
}

std::vector<GameForm*> GameForm::Forms()
{
    RefMutexLock lock(List().lock);
    return List().forms;
}

GameForm* GameForm::FromWindowId(uint32_t windowId)
{
    RefMutexLock lock(List().lock);
    for (GameForm* form : List().forms)
        if (form->m_view && form->m_view->WindowId() == windowId)
            return form;
    return nullptr;
}

void GameForm::Show(bool show)
{
    if (!m_initialised || !m_view->Window())
        return;
    if (show) {
        if (m_type >= 0) {
            MakeCurrent();
            std::string list;
            for (size_t i = 0; i < m_codeList.size(); ++i)
                list += (i ? "," : "") + m_codeList[i];
            m_context->CreateDetachedScreen(m_type, m_code, list);
        }
        SDL_ShowWindow(m_view->Window());
        SDL_RaiseWindow(m_view->Window());
    } else {
        SDL_HideWindow(m_view->Window());
    }
}

void GameForm::Close()
{
    if (!Remove())
        return;
    // The engine side ends first (for the main form with the shut-down).
    if (IsMain()) {
        SaveCurrentWindowSize();
        m_view->SetActive();
        AppShutdown();
    }
    m_view->DeinitGameForm();
    if (m_keyboard)
        m_keyboard->HideKeyboard();
    m_keyboard.reset();
    m_view->DestroyWindow();
    if (IsMain()) {
        CloseAll(true);
        TerminateApplication();
        // The main form lives until the event loop ends.
        return;
    }
    delete this;
    // The window's screens, pictures and GL buffers were freed just now.
    GiveFreedMemoryBack();
}

void GameForm::CloseAll(bool includeFirst)
{
    // Closing the main form closes (and deletes) every other one: each form
    // is looked up in the list again before it is closed.
    const std::vector<GameForm*> forms = Forms();
    for (size_t i = includeFirst ? 0 : 1; i < forms.size(); ++i) {
        bool listed = false;
        {
            RefMutexLock lock(List().lock);
            const auto& open = List().forms;
            listed = std::find(open.begin(), open.end(), forms[i]) != open.end();
        }
        if (listed)
            forms[i]->Close();
    }
}

GameForm* GameForm::FindByTitle(const std::string& title)
{
    const size_t blank = title.find(' ');
    const std::string prefix = blank == std::string::npos || blank == 0 ? title : title.substr(0, blank);
    int32_t type = 0;
    for (int32_t i = 0; i < kDetachedTypeCount; ++i)
        if (GetText(kDetachedTitleText + i) == prefix) {
            type = i;
            break;
        }
    RefMutexLock lock(List().lock);
    for (GameForm* form : List().forms) {
        if (form->m_mainForm == 1 || form->m_type != type)
            continue;
        if (type != 0 || form->m_title == title)
            return form;
    }
    return nullptr;
}

void GameForm::BringToFront()
{
    MakeCurrent();
    std::string list;
    for (size_t i = 0; i < m_codeList.size(); ++i)
        list += (i ? "," : "") + m_codeList[i];
    if (m_initialised)
        m_context->UpdateDetachedScreen(m_type, m_code, list);
    if (m_view->Window()) {
        SDL_ShowWindow(m_view->Window());
        SDL_RaiseWindow(m_view->Window());
    }
}

void GameForm::SetTitle(const std::string& title)
{
    m_title = title;
    if (m_view->Window())
        SDL_SetWindowTitle(m_view->Window(), title.c_str());
}

bool GameForm::Draw()
{
    if (!m_initialised)
        return false;
    MakeCurrent();
    if (IsMain())
        AppTick();
    const bool drawn = m_context->FrameIfChanged();
    // The tick deleted the screens released before it.
    if (IsMain())
        GiveFreedMemoryBackIfAsked();
    return drawn;
}

bool GameForm::Presented() const
{
    return m_context->Presented();
}

bool GameForm::PresentedInParts() const
{
    return m_context->PresentedInParts();
}

const std::vector<DisplayRect>& GameForm::ShownBoxes() const
{
    return m_context->ShownBoxes();
}

void GameForm::PresentAgain()
{
    m_context->PresentAgain();
}

void GameForm::OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    if (!m_initialised)
        return;
    Trace("down %d %d %d", button, x, y);
    MakeCurrent();
    m_context->OnMouseDown(button, x, y);
}

void GameForm::OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    if (!m_initialised)
        return;
    Trace("up %d %d %d", button, x, y);
    MakeCurrent();
    m_context->OnMouseUp(button, x, y);
}

void GameForm::OnMouseMove(int32_t button, int32_t x, int32_t y)
{
    if (!m_initialised)
        return;
    MakeCurrent();
    m_context->OnMouseMove(button, x, y);
}

void GameForm::OnDoubleClick(int32_t button, int32_t x, int32_t y)
{
    if (!m_initialised)
        return;
    Trace("double %d %d %d", button, x, y);
    MakeCurrent();
    m_context->OnDoubleClick(button, x, y);
}

void GameForm::OnRightClick()
{
    if (!m_initialised)
        return;
    Trace("right", 0, 0, 0);
    MakeCurrent();
    m_context->OnRightClick();
}

void GameForm::OnKeyDown(int32_t key)
{
    if (!m_initialised)
        return;
    Trace("key %d", key, 0, 0);
    MakeCurrent();
    m_context->OnKeyDown(key);
}

void GameForm::OnKeyUp(int32_t key)
{
    if (!m_initialised)
        return;
    Trace("keyup %d", key, 0, 0);
    MakeCurrent();
    m_context->OnKeyUp(key);
}

void GameForm::OnTextInput(const std::string& text)
{
    if (!m_initialised)
        return;
    if (g_trace)
        g_trace(TypingIntoPassword() ? "text masked " + std::to_string(VCEdit::CountChars(text)) : "text " + text);
    MakeCurrent();
    m_context->OnText(text);
}

void GameForm::OnScrollWheel(int32_t x, int32_t y, int32_t delta, bool zoom)
{
    if (!m_initialised)
        return;
    Trace(zoom ? "zoom wheel %d %d %d" : "wheel %d %d %d", x, y, delta);
    MakeCurrent();
    m_context->OnWheel(x, y, delta, zoom);
}

void GameForm::OnResize(int32_t width, int32_t height)
{
    if (!m_initialised)
        return;
    Trace("resize %d %d", width, height, 0);
    MakeCurrent();
    m_context->Resize(width, height, false);
}

void GameForm::OnCommand(int32_t id, int64_t p1, int64_t p2)
{
    if (!m_initialised)
        return;
    Trace("command %d", id, 0, 0);
    MakeCurrent();
    (void)kPopupCloseCommand;
    m_context->SendCommand(id, p1, p2);
}

void GameForm::ShowKeyboard(const std::string& text, bool allowReturn)
{
    (void)text;
    if (m_keyboard)
        m_keyboard->ShowKeyboard(allowReturn);
}

void GameForm::HideKeyboard()
{
    if (m_keyboard)
        m_keyboard->HideKeyboard();
}

void GameForm::GetWindowSize(int32_t& width, int32_t& height) const
{
    m_view->PointSize(width, height);
}

bool GameForm::SaveWindowSize(int32_t width, int32_t height)
{
    const std::string& documents = GetDocumentsPath();
    if (width <= 0 || height <= 0 || documents.empty())
        return false;
    DataNode root;
    root.name = "data";
    root.Child("width").value = std::to_string(width);
    root.Child("height").value = std::to_string(height);
    std::string path = documents;
    if (path.back() == '/')
        path.pop_back();
    return root.Save(path + kWindowSizeFile, false, false);
}

void GameForm::SaveCurrentWindowSize()
{
    int32_t width = 0, height = 0;
    GetWindowSize(width, height);
    SaveWindowSize(width, height);
}

void GameForm::Maximize()
{
    if (m_view->Window())
        SDL_MaximizeWindow(m_view->Window());
}

void GameForm::Zoom()
{
    SDL_Window* window = m_view->Window();
    if (!window)
        return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)
        SDL_RestoreWindow(window);
    else
        SDL_MaximizeWindow(window);
}

void GameForm::Minimize()
{
    if (m_view->Window())
        SDL_MinimizeWindow(m_view->Window());
}

bool GameForm::OpenWithSystem(const std::string& address)
{
    return OpenAddressWithSystem(address);
}

void GameForm::HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        Close();
        return;
    }
    m_view->HandleEvent(event);
}
