#include "platform/linux/KeyTranslation.h"

#include "engine/text/TextEncoding.h"
#include "graphics/controls/KeyCodes.h"

#include <hb.h>

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kRegionalIndicatorFirst = 0x1F1E6;
constexpr char32_t kRegionalIndicatorLast = 0x1F1FF;
constexpr char32_t kEmojiModifierFirst = 0x1F3FB;
constexpr char32_t kEmojiModifierLast = 0x1F3FF;
constexpr char32_t kTagFirst = 0xE0020;
constexpr char32_t kTagLast = 0xE007F;

KeyAction Down(int32_t code)
{
    return { KeyAction::KeyDown, code };
}

bool IsCtrl(SDL_Keycode key)
{
    return key == SDLK_LCTRL || key == SDLK_RCTRL;
}

bool IsShift(SDL_Keycode key)
{
    return key == SDLK_LSHIFT || key == SDLK_RSHIFT;
}

// Marks, variation selectors, emoji modifiers and tags extend the character
// before them.
bool Extends(char32_t c)
{
    if (c == kZeroWidthJoiner || (c >= kEmojiModifierFirst && c <= kEmojiModifierLast) ||
        (c >= kTagFirst && c <= kTagLast))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

bool IsRegionalIndicator(char32_t c)
{
    return c >= kRegionalIndicatorFirst && c <= kRegionalIndicatorLast;
}

} // namespace

KeyAction TranslateKeyDown(SDL_Keycode key, uint16_t modifiers, bool textEntry)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Down(VKey::Return);
    case SDLK_ESCAPE:
        return textEntry ? KeyAction { KeyAction::EndTextEntry, 0 } : KeyAction { KeyAction::Command, kCloseCommand };
    case SDLK_DELETE:
        return Down(VKey::Delete);
    case SDLK_UP:
        return Down(VKey::Up);
    case SDLK_DOWN:
        return Down(VKey::Down);
    // The screens move cursors by all four arrows, not only an edit's caret.
    case SDLK_LEFT:
        return Down(VKey::Left);
    case SDLK_RIGHT:
        return Down(VKey::Right);
    default:
        break;
    }
    if (!textEntry)
        return {};
    if (IsCtrl(key))
        return Down(VKey::Control);
    if (IsShift(key))
        return Down(VKey::Shift);
    if (modifiers & KMOD_CTRL) {
        switch (key) {
        case SDLK_c:
            return Down('c');
        case SDLK_v:
            return Down('v');
        case SDLK_x:
            return Down('x');
        default:
            return {};
        }
    }
    switch (key) {
    case SDLK_HOME:
        return Down(VKey::Home);
    case SDLK_END:
        return Down(VKey::End);
    case SDLK_BACKSPACE:
        return Down(VKey::Back);
    case SDLK_TAB:
        return Down(VKey::Tab);
    default:
        return {};
    }
}

KeyAction TranslateKeyUp(SDL_Keycode key, bool textEntry)
{
    if (!textEntry)
        return {};
    if (IsCtrl(key))
        return { KeyAction::KeyUp, VKey::Control };
    if (IsShift(key))
        return { KeyAction::KeyUp, VKey::Shift };
    return {};
}

std::vector<std::string> SplitGraphemes(const std::string& text)
{
    std::vector<std::string> clusters;
    const std::u32string points = CodePointsFromUtf8(text);
    std::u32string cluster;
    bool joinNext = false;
    int regionalCount = 0;
    for (char32_t c : points) {
        bool attach = !cluster.empty() && (joinNext || Extends(c));
        if (!cluster.empty() && IsRegionalIndicator(c) && regionalCount == 1)
            attach = true;
        if (!attach && !cluster.empty()) {
            clusters.push_back(Utf8FromCodePoints(cluster));
            cluster.clear();
            regionalCount = 0;
        }
        cluster += c;
        if (IsRegionalIndicator(c))
            ++regionalCount;
        joinNext = c == kZeroWidthJoiner;
    }
    if (!cluster.empty())
        clusters.push_back(Utf8FromCodePoints(cluster));
    return clusters;
}
