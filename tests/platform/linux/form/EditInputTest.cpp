#include "engine/files/iosFileSystem.h"
#include "engine/text/TextClipboard.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "platform/linux/wiring/AppDelegate.h"
#include "platform/linux/AppShell.h"
#include "platform/linux/GameForm.h"
#include "platform/linux/OpenGLView.h"
#include "platform/linux/SoftKeyboardDelegate.h"
#include "support/TempDir.h"
#include "ui/AppScreenFixture.h"
#include "ui/UIManager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// The main form on a real window, shown; the edit "Name" of a screen over it.
class EditInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under Xvfb (scripts/test starts one)";
        const std::string media = std::filesystem::absolute("media").string();
        ASSERT_TRUE(std::filesystem::exists(media + "/string.txt")) << "run from the source folder";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_StopTextInput();
        iosFileSystem::Init(documents.Path(), media, true);
        main = GameForm::CreateMain(960, 512, media, documents.Path());
        ASSERT_NE(main, nullptr);
        main->Show(true);
    }
    void TearDown() override
    {
        if (main) {
            main->Close();
            delete main;
        }
        SDL_Quit();
    }
    VCEdit* OpenEdit()
    {
        auto* screen = new AppScreen("scaled.xml");
        if (!screen->Create(false))
            return nullptr;
        screen->SetVisible(true);
        return screen->ControlAs<VCEdit>("Name");
    }

    TempDir documents;
    GameForm* main { nullptr };
};

// Real X input through the shell's event handling reaches an edit control:
// a click focuses it and turns text entry on; typed text, Chinese included,
// lands in it; one Escape ends the entry and the editing.
TEST_F(EditInputTest, AClickFocusesTheEditAndTypedTextLandsInIt)
{
    // Start-up makes the shared screens once the first frame is shown: the
    // loading indicator and the clipboard menu hidden and top-most, the
    // message box not yet created.
    EXPECT_EQ(UIManager::Current()->FindByName("LoadingUI"), nullptr);
    FinishAppStartup();
    for (const char* name : { "LoadingUI", "ClipboardMenuUI" }) {
        UI* shared = UIManager::Current()->FindByName(name);
        ASSERT_NE(shared, nullptr) << name;
        EXPECT_FALSE(shared->IsVisible()) << name;
        EXPECT_TRUE(shared->HasStyle(UI::TopMost)) << name;
    }
    VCEdit* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    // Chinese drawn once first, so loading its face does not stall the loop
    // while xdotool holds its temporary key mapping.
    edit->SetText("台灣");
    main->Draw();
    edit->SetText("");

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(main->View()->Window(), &info));
    const std::string window = std::to_string(static_cast<unsigned long>(info.info.x11.window));
    main->Draw();
    const int x = edit->Left + edit->Width / 2;
    const int y = edit->Top + edit->Height / 2;

    // xdotool types a Chinese character by mapping a spare key for a moment;
    // on a loaded machine the mapping can be gone before the key is read, so
    // the whole entry is tried again, up to three times.
    for (int attempt = 0; attempt < 3 && edit->GetText() != "ab台灣"; ++attempt) {
        if (attempt > 0) {
            std::printf("entry attempt %d read \"%s\"; typing again\n", attempt, edit->GetText().c_str());
            edit->SetText("");
            main->Draw();
        }
        std::atomic<bool> done { false };
        std::thread typist([&] {
            // Raised first: a window another test left behind must not take the click.
            std::system(("xdotool windowraise " + window + " windowfocus --sync " + window + " mousemove --window " + window + " " +
                         std::to_string(x) + " " + std::to_string(y) + " click 1 sleep 0.3 type --delay 40 ab && xdotool type --delay 400 '台灣'")
                            .c_str());
            done = true;
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done || (std::chrono::steady_clock::now() < end && edit->GetText() != "ab台灣")) {
            // Events are taken as they come, as the program's loop does.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 10)) {
                DispatchEvent(event);
                while (SDL_PollEvent(&event))
                    DispatchEvent(event);
            }
            main->Draw();
        }
        typist.join();
    }
    EXPECT_TRUE(main->Keyboard()->IsActive());
    EXPECT_EQ(edit->GetText(), "ab台灣");

    // An input method's composition goes to the edit, which draws it, and
    // the commit replaces it with text.
    SDL_Event editing {};
    editing.type = SDL_TEXTEDITING;
    editing.edit.windowID = SDL_GetWindowID(main->View()->Window());
    std::snprintf(editing.edit.text, sizeof editing.edit.text, "%s", "ㄊㄞˊ");
    DispatchEvent(editing);
    EXPECT_EQ(edit->Composition, "ㄊㄞˊ");
    SDL_Event commit {};
    commit.type = SDL_TEXTINPUT;
    commit.text.windowID = editing.edit.windowID;
    std::snprintf(commit.text.text, sizeof commit.text.text, "%s", "台");
    DispatchEvent(commit);
    EXPECT_EQ(edit->Composition, "");
    EXPECT_EQ(edit->GetText(), "ab台灣台");

    // One Escape ends the entry and the editing: the edit gives up the
    // focus, its text kept.
    SDL_Event escape {};
    escape.type = SDL_KEYDOWN;
    escape.key.windowID = editing.edit.windowID;
    escape.key.state = SDL_PRESSED;
    escape.key.keysym.sym = SDLK_ESCAPE;
    escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    DispatchEvent(escape);
    EXPECT_FALSE(main->Keyboard()->IsActive());
    EXPECT_EQ(UIManager::Current()->Desktop()->Focus, nullptr);
    EXPECT_EQ(edit->GetText(), "ab台灣台");
}

namespace {

std::vector<std::string> g_traced;

void KeepTrace(const std::string& line)
{
    g_traced.push_back(line);
}

} // namespace

// --trace-input writes text typed into a password edit as its count, never
// its characters; other text as typed.
TEST_F(EditInputTest, TheInputTraceCountsAPasswordAndNeverWritesIt)
{
    FinishAppStartup();
    VCEdit* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    main->Draw();
    GameForm::SetTraceSink(KeepTrace);
    g_traced.clear();
    auto type = [&](const char* text) {
        SDL_Event typed {};
        typed.type = SDL_TEXTINPUT;
        typed.text.windowID = SDL_GetWindowID(main->View()->Window());
        std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
        DispatchEvent(typed);
    };

    edit->SetText("");
    edit->SetFocus();
    type("ab");
    edit->PasswordChar = "*";
    type("s3cr");
    type("台灣");
    // A paste into it: the trace has the keys, never the pasted text.
    TextClipboard* clipboard = GetTextClipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->SetText("p4ss台");
    auto key = [&](Uint32 kind, SDL_Keycode sym, Uint16 modifiers) {
        SDL_Event event {};
        event.type = kind;
        event.key.windowID = SDL_GetWindowID(main->View()->Window());
        event.key.state = kind == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = modifiers;
        DispatchEvent(event);
    };
    const size_t typedLines = g_traced.size();
    SDL_SetModState(KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_v, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
    SDL_SetModState(KMOD_NONE);
    GameForm::SetTraceSink(nullptr);
    EXPECT_EQ(edit->GetText(), "abs3cr台灣p4ss台");
    // The shell hands the text on a character at a time.
    std::vector<std::string> expected { "text a", "text b" };
    expected.insert(expected.end(), 6, "text masked 1");
    EXPECT_EQ(std::vector<std::string>(g_traced.begin(), g_traced.begin() + std::ptrdiff_t(typedLines)), expected);
    for (const std::string& line : g_traced) {
        EXPECT_EQ(line.find("p4ss"), std::string::npos) << line;
        EXPECT_EQ(line.find("台"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cr"), std::string::npos) << line;
    }
}
