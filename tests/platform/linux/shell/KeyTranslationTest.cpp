/*
 * Checks the pure steps between SDL input and the engine with tables of input and expected result.
 * A key press or release becomes a KeyAction that depends on whether text entry is on, while
 * committed text is cut into the characters a user sees. The last test covers which addresses may
 * leave the program for the system opener.
 */
#include "graphics/controls/KeyCodes.h"
#include "platform/linux/KeyTranslation.h"
#include "platform/linux/SystemOpen.h"

#include <gtest/gtest.h>

TEST(KeyTranslationTest, KeysBecomeTheEngineCodes)
{
    const KeyAction none {};
    // The same key can give different actions by `textEntry`: Escape is Command 1 without it and
    // EndTextEntry with it. During text entry Ctrl+C gives the plain code 'c' whichever Ctrl is
    // held, but a bare letter gives nothing, or it would be entered twice, once as a key and once
    // as text.
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        bool textEntry;
        KeyAction expected;
    } cases[] = {
        { SDLK_RETURN, 0, false, { KeyAction::KeyDown, VKey::Return } },
        { SDLK_KP_ENTER, 0, true, { KeyAction::KeyDown, VKey::Return } },
        { SDLK_ESCAPE, 0, false, { KeyAction::Command, 1 } },
        { SDLK_ESCAPE, 0, true, { KeyAction::EndTextEntry, 0 } },
        { SDLK_DELETE, 0, false, { KeyAction::KeyDown, VKey::Delete } },
        { SDLK_UP, 0, false, { KeyAction::KeyDown, VKey::Up } },
        { SDLK_DOWN, KMOD_SHIFT, false, { KeyAction::KeyDown, VKey::Down } },
        { SDLK_LEFT, 0, false, { KeyAction::KeyDown, VKey::Left } },
        { SDLK_RIGHT, 0, false, { KeyAction::KeyDown, VKey::Right } },
        // Without text entry the editing keys and shortcuts stay with the view.
        { SDLK_HOME, 0, false, none },
        { SDLK_c, KMOD_LCTRL, false, none },
        { SDLK_LCTRL, 0, false, none },
        { SDLK_LEFT, 0, true, { KeyAction::KeyDown, VKey::Left } },
        { SDLK_RIGHT, KMOD_SHIFT, true, { KeyAction::KeyDown, VKey::Right } },
        { SDLK_HOME, 0, true, { KeyAction::KeyDown, VKey::Home } },
        { SDLK_END, 0, true, { KeyAction::KeyDown, VKey::End } },
        { SDLK_BACKSPACE, 0, true, { KeyAction::KeyDown, VKey::Back } },
        { SDLK_TAB, 0, true, { KeyAction::KeyDown, VKey::Tab } },
        { SDLK_c, KMOD_LCTRL, true, { KeyAction::KeyDown, 'c' } },
        { SDLK_v, KMOD_RCTRL, true, { KeyAction::KeyDown, 'v' } },
        { SDLK_x, KMOD_LCTRL, true, { KeyAction::KeyDown, 'x' } },
        { SDLK_a, KMOD_LCTRL, true, none },
        { SDLK_a, 0, true, none }, // typed letters arrive as text
        { SDLK_LCTRL, KMOD_LCTRL, true, { KeyAction::KeyDown, VKey::Control } },
        { SDLK_RSHIFT, KMOD_RSHIFT, true, { KeyAction::KeyDown, VKey::Shift } },
    };
    for (const Case& c : cases) {
        const KeyAction got = TranslateKeyDown(c.key, c.modifiers, c.textEntry);
        EXPECT_TRUE(got == c.expected) << c.key << " entry " << c.textEntry << ": got " << got.kind
                                       << "/" << got.code;
    }
    // Releases matter for Ctrl and Shift during text entry, where their presses were reported too;
    // outside it the Ctrl press gave nothing, so neither does its release.
    EXPECT_TRUE(TranslateKeyUp(SDLK_LCTRL, true) == (KeyAction { KeyAction::KeyUp, VKey::Control }));
    EXPECT_TRUE(TranslateKeyUp(SDLK_LSHIFT, true) == (KeyAction { KeyAction::KeyUp, VKey::Shift }));
    EXPECT_TRUE(TranslateKeyUp(SDLK_LCTRL, false) == KeyAction {});
    EXPECT_TRUE(TranslateKeyUp(SDLK_a, true) == KeyAction {});
}

TEST(KeyTranslationTest, CommittedTextIsCutIntoUserPerceivedCharacters)
{
    // Cutting by code point would break these cases. The two flags are four code points of 4 bytes
    // each, which must pair up into two strings of 8 bytes; the family is five code points, 18
    // bytes, and stays one string. Empty text gives an empty list, not a list holding one empty
    // string.
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        { "ab", { "a", "b" } },
        { "台積電", { "台", "積", "電" } },
        { "e\xCC\x81x", { "e\xCC\x81", "x" } }, // e + combining acute
        { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", { "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "!" } }, // thumbs up + tone
        // family: man ZWJ woman ZWJ girl
        { "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
          { "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" } },
        // two flags: TW then JP
        { "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",
          { "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5" } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitGraphemes(c.text), c.expected) << c.text;
}

TEST(SystemOpenTest, OnlyWebAndMailAddressesAreHandedOn)
{
    // The scheme is matched whatever its case, and a web scheme with nothing after it is refused.
    // A leading dash could be read as an option by the program that is started, and a line break
    // is refused even behind a valid start.
    struct Case {
        const char* address;
        bool openable;
    } cases[] = {
        { "https://example.com/a?b=c", true },
        { "HTTP://example.com", true },
        { "mailto:someone@example.com", true },
        { "file:///etc/passwd", false },
        { "/etc/passwd", false },
        { "--help", false },
        { "javascript:alert(1)", false },
        { "https://", false },
        { "https://example.com/\nrm -rf /", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
    // The opener applies the rule itself and reports the refusal, so a caller that skips
    // IsOpenableAddress still cannot hand over a file address.
    EXPECT_FALSE(OpenAddressWithSystem("file:///etc/passwd"));
}
