#include "graphics/controls/VCEdit.h"

#include "engine/text/TextClipboard.h"
#include "engine/text/TextEncoding.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// A blink period this short would toggle the caret millions of times in one
// slow frame.
constexpr float MinBlinkPeriod = 0.01f;
constexpr int32_t kCaretWidth = 3;

// Edits live on the main thread, the counts' one writer; they are atomic
// only so that any thread reads them cleanly. A load and a store, not a
// locked add: they are counted at every byte a boundary search backs over.
std::atomic<uint64_t> g_steps { 0 };
std::atomic<uint64_t> g_bytesMeasured { 0 };

void Count(std::atomic<uint64_t>& count, uint64_t n)
{
    count.store(count.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

bool IsLeft(const VCFontStyle& f)
{
    return f.HAlign != VCFontStyle::ALIGN_RIGHT && f.HAlign != VCFontStyle::ALIGN_CENTER;
}

constexpr const char* kJoiner = "\xE2\x80\x8D"; // U+200D ZERO WIDTH JOINER

// Whether a character ends right before byte `at` (> 0) whatever came
// earlier: the one whose bytes end there stands alone, nothing after it
// (a modifier, a selector, a joiner) extends it, and it is no joiner
// itself. A byte sequence is never
// cut by the walk (a surrogate pair is taken as one only from its first
// half, which then is no whole character of its own).
// When not, `back` is the next byte before `at` where one may end: the
// start of the sequence ending at `at` when that measures at least up to
// `at` (no byte inside it then ends a character either), else at - 1.
bool EndsACharacter(const std::string& s, int32_t at, int32_t& back)
{
    back = at - 1;
    if (uint8_t(s[size_t(at - 1)]) < 0x80)
        return true;
    int32_t start = at - 1;
    while (start > 0 && at - start < 4 && (uint8_t(s[size_t(start)]) & 0xC0) == 0x80)
        --start;
    // A joiner joins what follows it to what came before.
    if (s.compare(size_t(start), size_t(at - start), kJoiner) == 0) {
        back = start;
        return false;
    }
    // Measured only as far as `at` and a step past it: a long run of
    // characters tied by joiners is one character, and measuring all of it
    // at every byte the walk below backs over made a caret step inside it
    // cost the run's length squared.
    const int measured = Utf8CharLengthPast(s.c_str() + start, at - start);
    Count(g_bytesMeasured, uint64_t(std::max(measured, 0)));
    if (measured > at - start)
        back = start;
    return measured == at - start;
}

// Where a walk over the characters to `index` may begin: the walk from the
// start lands at the end of every character EndsACharacter finds, so the
// last such before `index` is as good a start. Without it each caret step
// walked the whole text before it, and editing a long pasted line cost its
// length at every key. Inside a run of joined characters it backs over a
// sequence at a time.
int32_t WalkStart(const std::string& s, int32_t index)
{
    int32_t at = std::clamp(index, 0, int32_t(s.size()));
    int32_t back = 0;
    while (at > 0 && !EndsACharacter(s, at, back))
        at = back;
    return at;
}

} // namespace

uint64_t VCEdit::StepsTaken()
{
    return g_steps.load(std::memory_order_relaxed);
}

uint64_t VCEdit::BytesMeasured()
{
    return g_bytesMeasured.load(std::memory_order_relaxed);
}

int32_t VCEdit::CharLengthAt(const std::string& s, int32_t index)
{
    Count(g_steps, 1);
    // The displayed-character step of the text lines: Utf8CharLengthAt's
    // measure without its rescan from the start, which would make every
    // walk over a long line quadratic.
    const int32_t length = index < 0 ? 0 : TextCharStep(s, size_t(index));
    Count(g_bytesMeasured, uint64_t(length));
    return length;
}

int32_t VCEdit::FloorBoundary(const std::string& s, int32_t index)
{
    if (index <= 0)
        return 0;
    int32_t at = WalkStart(s, index);
    while (size_t(at) < s.size()) {
        const int32_t next = at + CharLengthAt(s, at);
        if (next > index)
            break;
        at = next;
    }
    return at;
}

int32_t VCEdit::CeilBoundary(const std::string& s, int32_t index)
{
    const int32_t floor = FloorBoundary(s, index);
    if (floor >= index || size_t(floor) >= s.size())
        return floor;
    return floor + CharLengthAt(s, floor);
}

int32_t VCEdit::PrevBoundary(const std::string& s, int32_t index)
{
    if (index <= 0)
        return 0;
    int32_t at = WalkStart(s, std::min(index, int32_t(s.size())) - 1);
    int32_t previous = at;
    while (size_t(at) < s.size() && at < index) {
        previous = at;
        at += CharLengthAt(s, at);
    }
    return previous;
}

int32_t VCEdit::NextBoundary(const std::string& s, int32_t index)
{
    if (index < 0)
        return 0;
    if (size_t(index) >= s.size())
        return index + 1;
    return index + CharLengthAt(s, index);
}

int32_t VCEdit::CountChars(const std::string& s)
{
    int32_t count = 0;
    for (int32_t at = 0; size_t(at) < s.size(); at += CharLengthAt(s, at))
        ++count;
    return count;
}

int32_t VCEdit::PrefixBytes(const std::string& s, int32_t count)
{
    int32_t at = 0;
    for (int32_t n = 0; n < count && size_t(at) < s.size(); ++n)
        at += CharLengthAt(s, at);
    return at;
}

std::string VCEdit::CleanInput(const std::string& s, bool keepLineFeeds)
{
    std::string text;
    text.reserve(s.size());
    for (char c : s)
        if (c != '\0')
            text += c;
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        // Zeros are gone, so the measure cannot stop early.
        const int length = std::min<int>(Utf8CharLength(text.c_str() + at), int(text.size() - at));
        if (length <= 0) {
            ++at; // malformed: dropped
            continue;
        }
        const auto first = uint8_t(text[at]);
        const bool control = first < 0x20 || first == 0x7F;
        const bool allowed = first == '\t' || (keepLineFeeds && first == '\n');
        if (!control || allowed)
            out.append(text, at, size_t(length));
        at += size_t(length);
    }
    return out;
}

VCEdit::VCEdit()
{
    Blink.Mode = stdtimer::Clock::REPEATING;
    Blink.Period = 0.5f;
    Blink.Initial = true;
    Blink.Other = false;
    Blink.Start();
    CanFocus = true;
    ClearSelection();
}

void VCEdit::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    LoadStringProperty(bag, prefix + "Text", Text);
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadBoolProperty(bag, prefix + "AutoSize", AutoSize);
    LoadIntProperty(bag, prefix + "MaxLength", MaxLength);
    LoadIntProperty(bag, prefix + "InputType", InputType);
    LoadBoolProperty(bag, prefix + "ShowHintWhenEmpty", ShowHintWhenEmpty);
    LoadBoolProperty(bag, prefix + "ShowCaret", ShowCaret);
    LoadBoolProperty(bag, prefix + "AllowPaste", AllowPaste);
    LoadColorProperty(bag, prefix + "CaretColor", CaretColor);
    LoadFloatProperty(bag, prefix + "CaretBlinkTime", CaretBlinkTime);
    LoadStringProperty(bag, prefix + "PasswordChar", PasswordChar);
    LoadStringProperty(bag, prefix + "BackKeyDownSound", BackKeyDownSound);
    LoadStringProperty(bag, prefix + "BufferEndSound", BufferEndSound);
    LoadStringProperty(bag, prefix + "KeyDownSound", KeyDownSound);
    RebuildDisplayText();
}

void VCEdit::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Text", Text);
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "AutoSize", AutoSize);
    bag.emplace_back(prefix + "MaxLength", MaxLength);
    bag.emplace_back(prefix + "InputType", InputType);
    bag.emplace_back(prefix + "ShowHintWhenEmpty", ShowHintWhenEmpty);
    bag.emplace_back(prefix + "ShowCaret", ShowCaret);
    bag.emplace_back(prefix + "AllowPaste", AllowPaste);
    bag.emplace_back(prefix + "CaretColor", CaretColor);
    bag.emplace_back(prefix + "CaretBlinkTime", CaretBlinkTime);
    bag.emplace_back(prefix + "PasswordChar", PasswordChar);
    bag.emplace_back(prefix + "BackKeyDownSound", BackKeyDownSound, int32_t(PropFileName));
    bag.emplace_back(prefix + "BufferEndSound", BufferEndSound, int32_t(PropFileName));
    bag.emplace_back(prefix + "KeyDownSound", KeyDownSound, int32_t(PropFileName));
}

void VCEdit::SetText(const std::string& text)
{
    // The same text again draws nothing, unless a selection goes with it.
    if (text != Text || HasSelection())
        MarkRedraw();
    ClearSelection();
    if (text == Text)
        return;
    Text = text;
    RebuildDisplayText();
    OnTextChanged();
}

void VCEdit::SetCaretIndex(int32_t x)
{
    MarkRedraw();
    Caret = IndexFromX(x);
}

void VCEdit::RebuildDisplayText()
{
    DisplayText.clear();
    if (!PasswordChar.empty())
        FillMask(CountChars(Text));
}

void VCEdit::FillMask(int32_t count)
{
    DisplayText.clear();
    DisplayText.reserve(size_t(count) * PasswordChar.size());
    for (int32_t i = 0; i < count; ++i)
        DisplayText += PasswordChar;
}

int32_t VCEdit::ShownIndex(int32_t index) const
{
    if (PasswordChar.empty())
        return index;
    // The mask has one PasswordChar per character, whatever its byte length.
    const int32_t bytes = FloorBoundary(Text, std::min<int32_t>(index, int32_t(Text.size())));
    return CountChars(Text.substr(0, size_t(bytes))) * int32_t(PasswordChar.size());
}

int32_t VCEdit::TextWidth(const std::string& s)
{
    if (s.empty())
        return 0;
    Canvas.Font = Font;
    int32_t w = 0, h = 0;
    Canvas.MeasureText(s, w, h);
    return w;
}

int32_t VCEdit::MeasurePrefix(const std::string& s, int32_t n)
{
    n = FloorBoundary(s, std::min<int32_t>(n, int32_t(s.size())));
    if (n < 1)
        return 0;
    return TextWidth(Prefix(s, n));
}

const std::string& VCEdit::Prefix(const std::string& s, int32_t bytes)
{
    // Into the one buffer: a fresh copy of a long line's prefix at every
    // measure was an allocation the size of the text each time.
    m_prefix.assign(s, 0, size_t(bytes));
    return m_prefix;
}

int32_t VCEdit::TextOrigin(int32_t shownWidth) const
{
    if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
        return ScrollX + Width - shownWidth;
    if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
        return (ScrollX + Width - shownWidth) / 2;
    return ScrollX;
}

int32_t VCEdit::IndexFromX(int32_t x)
{
    // Pointer and boundaries in the coordinates of the drawn string, so the
    // caret lands where the text is shown for every alignment and mask.
    const std::string& shown = ShownText();
    const int32_t shownWidth = TextWidth(shown);
    const int32_t target = std::clamp(x - TextOrigin(shownWidth), 0, shownWidth);
    if (PasswordChar.empty())
        return UnmaskedIndexAt(target);
    // The caret goes before the first character whose middle lies at or past
    // the pointer, or after the last. A prefix is never narrower than a
    // shorter one, so a binary search over the characters finds it with a
    // few measurements however long the text is (a walk measuring every
    // prefix made a click at the end of a long pasted line quadratic).
    std::vector<int32_t> bounds { 0 };
    for (int32_t at = 0; size_t(at) < Text.size();) {
        at += std::max<int32_t>(CharLengthAt(Text, at), 1);
        bounds.push_back(std::min<int32_t>(at, int32_t(Text.size())));
    }
    // Each bound is a boundary of the text already, and the mask has one
    // PasswordChar per character: an unmasked probe measures its prefix
    // without walking the text again (that walk cost a pass over a long text
    // per probe).
    // A mask that is one PasswordChar per character of the text has its
    // boundaries every PasswordChar; any other (not yet rebuilt) is floored.
    const bool wholeMask = !PasswordChar.empty() && shown.size() == (bounds.size() - 1) * PasswordChar.size();
    auto xAt = [&](size_t i) {
        const int32_t shownBytes = PasswordChar.empty() ? bounds[i]
            : wholeMask ? int32_t(i * PasswordChar.size())
                        : FloorBoundary(shown, int32_t(std::min(i * PasswordChar.size(), shown.size())));
        return shownBytes < 1 ? 0 : TextWidth(shown.substr(0, size_t(shownBytes)));
    };
    size_t low = 0, high = bounds.size() - 1;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if ((xAt(middle) + xAt(middle + 1)) / 2 >= target)
            high = middle;
        else
            low = middle + 1;
    }
    return bounds[low];
}

int32_t VCEdit::UnmaskedIndexAt(int32_t target)
{
    // The same search over the bytes: each probe floors to a boundary (a walk
    // from the ASCII byte before it), so no list of every boundary is made.
    const int32_t length = int32_t(Text.size());
    auto xAt = [&](int32_t bytes) { return bytes < 1 ? 0 : TextWidth(Prefix(Text, bytes)); };
    int32_t low = 0, high = length;
    while (low < high) {
        const int32_t at = FloorBoundary(Text, low + (high - low) / 2);
        const int32_t next = std::min(at + std::max<int32_t>(CharLengthAt(Text, at), 1), length);
        if ((xAt(at) + xAt(next)) / 2 >= target)
            high = at;
        else
            low = next;
    }
    return low;
}

void VCEdit::UpdateCaretPosition()
{
    const int32_t length = int32_t(Text.size());
    Caret = FloorBoundary(Text, std::min(Caret, length));
    if (Caret < 1) {
        Caret = CaretOffset = 0;
    } else {
        if (Caret == length && Text.back() == '\n')
            Caret = PrevBoundary(Text, Caret);
        CaretOffset = MeasurePrefix(Text, Caret);
    }
    ScrollX = 0;
    const int32_t usable = Width - RightMargin;
    int32_t shownWidth = 0;
    if (IsLeft(Font) && PasswordChar.empty()) {
        CaretX = CaretOffset;
    } else {
        shownWidth = TextWidth(ShownText());
        if (!PasswordChar.empty()) {
            const bool known = m_pastedCaret && m_pastedCaret->caret == Caret && m_pastedCaret->textBytes == Text.size();
            CaretOffset = MeasurePrefix(DisplayText, known ? m_pastedCaret->shown : ShownIndex(Caret));
        }
        if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
            CaretX = Width - shownWidth + CaretOffset;
        else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
            CaretX = (Width - shownWidth) / 2 + CaretOffset;
        else
            CaretX = CaretOffset;
    }
    if (!KeepCaretInView)
        return;
    if (CaretX < 0) {
        ScrollX = Font.HAlign == VCFontStyle::ALIGN_CENTER ? -(Width - shownWidth + 2 * CaretOffset) : -CaretX;
        CaretX = 0;
    } else if (CaretX > usable) {
        ScrollX = Font.HAlign == VCFontStyle::ALIGN_CENTER ? (usable - CaretOffset) * 2 - (Width - shownWidth) : usable - CaretX;
        CaretX = usable;
    }
}

void VCEdit::ClearSelection()
{
    Extending = false;
    SelStart = SelEnd = kNoSelection;
}

bool VCEdit::HasSelection()
{
    return SelStart != SelEnd;
}

void VCEdit::DeleteSelection(std::string& text)
{
    const int32_t length = int32_t(text.size());
    const int32_t low = FloorBoundary(text, std::clamp(std::min(SelStart, SelEnd), 0, length));
    const int32_t high = CeilBoundary(text, std::clamp(std::max(SelStart, SelEnd), 0, length));
    text.erase(size_t(low), size_t(high - low));
    Caret = low;
    ClearSelection();
}

std::string VCEdit::GetSelectedText()
{
    if (!HasSelection())
        return std::string();
    const int32_t length = int32_t(Text.size());
    const int32_t low = FloorBoundary(Text, std::clamp(std::min(SelStart, SelEnd), 0, length));
    const int32_t high = CeilBoundary(Text, std::clamp(std::max(SelStart, SelEnd), 0, length));
    return Text.substr(size_t(low), size_t(high - low));
}

void VCEdit::OnTextChanged()
{
    UpdateCaretPosition();
    if (HasHandlers() && ChangeHandler)
        ChangeHandler(this, VCHandlerArgs());
}

void VCEdit::PlaySound(const std::string& name)
{
    if (!name.empty() && Desktop && Desktop->SoundHook)
        Desktop->SoundHook(name);
}

bool VCEdit::OpenClipboardMenu()
{
    TextClipboard* clipboard = GetTextClipboard();
    if (!AllowPaste || !clipboard || !clipboard->menuHook)
        return false;
    clipboard->menuHook(this);
    return true;
}

void VCEdit::EditKey(int32_t key)
{
    std::string text = Text;
    const int32_t length = int32_t(text.size());
    Caret = FloorBoundary(text, std::clamp(Caret, 0, length));
    bool changed = false;
    switch (key) {
    case VKey::Shift:
        if (!MouseSelecting && !Extending && !HasSelection())
            SelStart = SelEnd = Caret;
        Extending = true;
        break;
    case VKey::Control:
        CtrlDown = true;
        break;
    case VKey::End:
        Caret = length;
        break;
    case VKey::Home:
        Caret = 0;
        break;
    case VKey::Left:
        if (!CtrlDown) {
            Caret = PrevBoundary(text, Caret);
        } else {
            int32_t to = 0;
            for (int32_t p = 0; p + 1 < Caret; ++p)
                if (IsBlank(text[size_t(p)]) && !IsBlank(text[size_t(p) + 1]))
                    to = p + 1;
            Caret = Caret < 2 ? 0 : to;
        }
        break;
    case VKey::Right:
        if (!CtrlDown) {
            Caret = std::min(NextBoundary(text, Caret), length);
        } else {
            int32_t to = length;
            for (int32_t p = Caret; p + 1 < length; ++p)
                if (IsBlank(text[size_t(p)]) && !IsBlank(text[size_t(p) + 1])) {
                    to = p + 1;
                    break;
                }
            Caret = to;
        }
        break;
    case VKey::Back:
        if (HasSelection()) {
            DeleteSelection(text);
            changed = true;
        } else if (Caret > 0) {
            const int32_t from = PrevBoundary(text, Caret);
            text.erase(size_t(from), size_t(Caret - from));
            Caret = from;
            changed = true;
            PlaySound(BackKeyDownSound);
        }
        break;
    case VKey::Delete:
        if (HasSelection()) {
            DeleteSelection(text);
            changed = true;
        } else if (Caret < length) {
            text.erase(size_t(Caret), size_t(CharLengthAt(text, Caret)));
            changed = true;
            PlaySound(BackKeyDownSound);
        }
        break;
    default:
        break;
    }
    if (Extending && AllowPaste)
        SelEnd = Caret;
    else if (VKey::IsCaretMove(key) || key == VKey::Delete || key == VKey::Back)
        SelStart = SelEnd = 0;
    Text = text;
    // A modifier changes no text: the mask stays (Ctrl of a paste walked
    // the whole text for it).
    if (changed || (key != VKey::Control && key != VKey::Shift))
        RebuildDisplayText();
    if (changed) {
        OnTextChanged();
        ReportedCaret = Caret;
    }
    if (key != VKey::Back && key != VKey::Shift && key != VKey::Control && key != VKey::Delete && !VKey::IsCaretMove(key))
        PlaySound(KeyDownSound);
    if (Caret >= int32_t(Text.size()))
        PlaySound(BufferEndSound);
}

void VCEdit::KeyDown(int32_t key)
{
    Blink.Reset();
    if (CtrlDown) {
        // Ctrl+C, V, X end here; the caret stays shown until the key is up.
        if (VKey::IsLetter(key, VKey::C)) {
            Copy();
            return;
        }
        if (VKey::IsLetter(key, VKey::V)) {
            Paste();
            return;
        }
        if (VKey::IsLetter(key, VKey::X)) {
            Cut();
            return;
        }
    }
    EditKey(key);
    Blink.Start();
    VisualComponent::KeyDown(key);
}

void VCEdit::KeyUp(int32_t key)
{
    if (key == VKey::Shift) {
        Extending = false;
        if (!HasSelection())
            SelStart = SelEnd = 0;
    } else if (key == VKey::Control) {
        CtrlDown = false;
    }
    Blink.Start();
    VisualComponent::KeyUp(key);
}

void VCEdit::Char(const char* text)
{
    const std::string piece = CleanInput(text ? text : "", false);
    if (!piece.empty()) {
        std::string working = Text;
        if (HasSelection())
            DeleteSelection(working);
        const bool selectionRemoved = working != Text;
        const int32_t at = FloorBoundary(working, std::clamp(Caret, 0, int32_t(working.size())));
        std::string result = working;
        result.insert(size_t(at), piece);
        // A character is a byte or more: a text no longer in bytes than the
        // limit is within it without a walk over it.
        if (result.size() > size_t(CharLimit()) && CountChars(result) > CharLimit()) {
            // Dropped; a selection it was to replace stays removed.
            if (selectionRemoved) {
                Text = working;
                Caret = at;
                RebuildDisplayText();
                OnTextChanged();
            }
        } else {
            Text = result;
            // A joiner may merge the new text with its neighbour.
            Caret = CeilBoundary(Text, at + int32_t(piece.size()));
            RebuildDisplayText();
            OnTextChanged();
        }
        if (Extending && AllowPaste)
            SelStart = SelEnd = Caret;
        else
            SelStart = SelEnd = 0;
        ReportedCaret = Caret;
    }
    VisualComponent::Char(text);
}

void VCEdit::Copy()
{
    TextClipboard* clipboard = GetTextClipboard();
    if (!AllowPaste || !clipboard)
        return;
    const std::string selected = GetSelectedText();
    if (selected.empty())
        return;
    if (PasswordChar.empty()) {
        clipboard->SetText(selected.c_str());
        return;
    }
    std::string masked;
    const int32_t count = CountChars(selected);
    for (int32_t i = 0; i < count; ++i)
        masked += PasswordChar;
    clipboard->SetText(masked.c_str());
}

void VCEdit::Cut()
{
    if (!AllowPaste || !GetTextClipboard())
        return;
    Copy();
    if (HasSelection()) {
        std::string working = Text;
        DeleteSelection(working);
        if (working != Text) {
            Text = working;
            Caret = std::min(Caret, int32_t(Text.size()));
            RebuildDisplayText();
            OnTextChanged();
        }
    }
    SelStart = SelEnd = 0;
}

void VCEdit::Paste()
{
    TextClipboard* clipboard = GetTextClipboard();
    if (!AllowPaste || !clipboard)
        return;
    std::string working = Text;
    if (HasSelection())
        DeleteSelection(working);
    const bool selectionRemoved = working != Text;
    std::string pasted;
    if (!clipboard->GetText(pasted))
        pasted.clear();
    pasted = CleanInput(pasted, false);
    if (pasted.empty()) {
        if (selectionRemoved) {
            Text = working;
            RebuildDisplayText();
            OnTextChanged();
        }
        SelStart = SelEnd = 0;
        return;
    }
    const int32_t at = FloorBoundary(working, std::clamp(Caret, 0, int32_t(working.size())));
    working.insert(size_t(at), pasted);
    if (PasswordChar.empty()) {
        if (working.size() > size_t(CharLimit()))
            working.resize(size_t(PrefixBytes(working, CharLimit())));
        Text = working;
        Caret = CeilBoundary(Text, std::min(at + int32_t(pasted.size()), int32_t(Text.size())));
        RebuildDisplayText();
        OnTextChanged();
        SelStart = SelEnd = 0;
        return;
    }
    // Masked: one walk over the joined text finds where MaxLength cuts it,
    // its length in characters (the mask) and the caret's place on the mask;
    // cutting, masking and placing the caret each walked it again.
    const int32_t after = CeilBoundary(working, std::min(at + int32_t(pasted.size()), int32_t(working.size())));
    const int32_t limit = CharLimit();
    int32_t chars = 0, cut = int32_t(working.size()), shownCaret = -1;
    for (int32_t i = 0; size_t(i) < working.size(); i += CharLengthAt(working, i)) {
        if (i == after)
            shownCaret = chars;
        if (chars == limit) {
            cut = i;
            break;
        }
        ++chars;
    }
    working.resize(size_t(cut));
    Text = working;
    Caret = std::min(after, cut);
    FillMask(chars);
    if (shownCaret >= 0 || size_t(Caret) == Text.size())
        m_pastedCaret = PastedCaret { Text.size(), Caret, (shownCaret >= 0 ? shownCaret : chars) * int32_t(PasswordChar.size()) };
    OnTextChanged();
    m_pastedCaret.reset();
    SelStart = SelEnd = 0;
}

void VCEdit::BeginSelect()
{
    if (!AllowPaste || !GetTextClipboard())
        return;
    Extending = true;
    const int32_t length = int32_t(Text.size());
    Caret = FloorBoundary(Text, std::clamp(Caret, 0, length));
    if (Caret >= length) {
        SelStart = 0;
        SelEnd = Caret;
    } else {
        SelStart = Caret;
        SelEnd = Caret + CharLengthAt(Text, Caret);
    }
    SetFocus();
}

void VCEdit::MouseDown(int32_t button, int32_t x, int32_t y)
{
    if (button == MouseButton::Primary) {
        Caret = IndexFromX(x);
        if (Focused) {
            MouseSelecting = true;
            if (!Extending && HasSelection())
                ClearSelection();
            if (Extending && AllowPaste) {
                if (SelStart == kNoSelection)
                    SelStart = Caret;
                SelEnd = Caret;
            }
            if (Desktop)
                Desktop->Capture = this;
        }
    }
    VisualComponent::MouseDown(button, x, y);
}

void VCEdit::MouseMove(int32_t x, int32_t y)
{
    if (MouseSelecting) {
        Extending = true;
        Caret = IndexFromX(x);
        if (AllowPaste) {
            if (SelStart == kNoSelection)
                SelStart = Caret;
            SelEnd = Caret;
        } else {
            ClearSelection();
        }
    }
    VisualComponent::MouseMove(x, y);
}

void VCEdit::MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled)
{
    if (button == MouseButton::Primary) {
        if (Desktop && Desktop->Capture == this)
            Desktop->Capture = nullptr;
        if (MouseSelecting) {
            MouseSelecting = false;
            if (HasSelection()) {
                Caret = IndexFromX(x);
                const int32_t low = std::min(SelStart, SelEnd);
                const int32_t high = std::max(SelStart, SelEnd);
                if (Caret >= low && Caret <= high)
                    OpenClipboardMenu();
                else
                    ClearSelection();
            }
        }
        Extending = false;
    } else if (button == MouseButton::Secondary) {
        if (OpenClipboardMenu())
            Extending = false;
    }
    VisualComponent::MouseUp(button, x, y, cancelled);
}

void VCEdit::DoubleClick(int32_t button, int32_t x, int32_t y)
{
    if (button == MouseButton::Primary && AllowPaste) {
        SelStart = 0;
        SelEnd = int32_t(Text.size());
    }
    VisualComponent::DoubleClick(button, x, y);
}

void VCEdit::Update()
{
    VisualComponent::Update();
    if (AutoSize) {
        Canvas.Font = Font;
        int32_t w = 0, h = 0;
        Canvas.MeasureCharSize(w, h);
        RightMargin = w;
        Height = int32_t(float(h) * 1.2f + 0.5f);
    }
    UpdateCaretPosition();
    if (Caret != ReportedCaret && Focused && Desktop && Desktop->CaretHook)
        Desktop->CaretHook(this);
    ReportedCaret = Caret;
}

void VCEdit::Draw()
{
    VCPanel::Draw();
    DrawText();
    if (ShowCaret && Focused) {
        // The blink changes the caret's place alone: its frames draw only there.
        Canvas.MoveTo(CaretX, 0);
        DamageBox caret;
        if (FrameDamage::WindowBoxOf(float(Canvas.PenX), float(Canvas.PenY), float(Canvas.PenX + kCaretWidth),
                                     float(Canvas.PenY + Height), caret))
            Blink.UpdateWithin(caret);
        else
            Blink.Update();
        if (Blink.Value)
            DrawCaret();
    }
    DrawSelection();
    DrawComposition();
}

void VCEdit::DrawComposition()
{
    if (!Focused || Composition.empty())
        return;
    Canvas.Font = Font;
    Canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
    int32_t w = 0, h = 0;
    Canvas.MeasureText(Composition, w, h);
    // The box covers the text after the caret, which the commit will push on.
    Canvas.Color = VCColor { CaretColor.r, CaretColor.g, CaretColor.b, CaretColor.a * 0.35f };
    Canvas.MoveTo(CaretX, 0);
    Canvas.FillRect(w + 2, Height);
    Canvas.MoveTo(CaretX + 1, PenY(true, h));
    Canvas.DrawText(Composition);
    Canvas.Color = Font.TextColor;
    Canvas.MoveTo(CaretX + 1, Height - 2);
    Canvas.FillRect(w, 1);
}

int32_t VCEdit::PenY(bool selection, int32_t textHeight) const
{
    if (Font.VAlign == VCFontStyle::VALIGN_MIDDLE)
        return Height / 2 + 1;
    if (Font.VAlign == VCFontStyle::VALIGN_BOTTOM)
        return Height + 1;
    if (Font.VAlign == VCFontStyle::VALIGN_DEFAULT && Font.HAlign == VCFontStyle::ALIGN_CENTER)
        return selection ? (Height - textHeight) / 2 + 1 : Height / 2 + 1;
    return 1;
}

void VCEdit::DrawText()
{
    int32_t x = ScrollX + 1;
    if (Font.HAlign == VCFontStyle::ALIGN_RIGHT)
        x = ScrollX + Width + 1;
    else if (Font.HAlign == VCFontStyle::ALIGN_CENTER)
        x = (ScrollX + Width) / 2 + 1;
    const int32_t y = PenY(false, 0);
    Canvas.Font = Font;
    Canvas.MoveTo(x, y);
    Canvas.DrawText(ShownText());
    if (ShowHintWhenEmpty && Enabled && Text.empty() && !Hint.empty()) {
        Canvas.Font.TextColor.a = 0.5f;
        Canvas.MoveTo(x, y);
        Canvas.DrawText(Hint);
    }
}

void VCEdit::DrawCaret()
{
    Blink.Period = CaretBlinkTime > 0 ? std::max(CaretBlinkTime, MinBlinkPeriod) : CaretBlinkTime;
    Canvas.Color = CaretColor;
    Canvas.MoveTo(CaretX, 0);
    Canvas.FillRect(kCaretWidth, Height);
}

void VCEdit::DrawSelection()
{
    if (!HasSelection())
        return;
    const std::string& shown = ShownText();
    const int32_t a = MeasurePrefix(shown, ShownIndex(SelStart));
    const int32_t b = MeasurePrefix(shown, ShownIndex(SelEnd));
    const int32_t x = std::min(a, b) + TextOrigin(TextWidth(shown)) + 1;
    Canvas.Color = VCColor { CaretColor.r + 0.3f, CaretColor.g + 0.3f, CaretColor.b + 0.3f, CaretColor.a };
    Canvas.MoveTo(x, 0);
    Canvas.FillRect(std::abs(b - a), Height);

    const int32_t length = int32_t(shown.size());
    const int32_t from = std::clamp(ShownIndex(std::min(SelStart, SelEnd)), 0, length);
    const int32_t to = std::clamp(ShownIndex(std::max(SelStart, SelEnd)), 0, length);
    const std::string selected = shown.substr(size_t(from), size_t(to - from));
    if (selected.empty())
        return;
    Canvas.Font = Font;
    int32_t w = 0, h = 0;
    Canvas.MeasureText(selected, w, h);
    Canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
    Canvas.Font.TextColor = VCColor { 1 - CaretColor.r, 1 - CaretColor.g, 1 - CaretColor.b, Font.TextColor.a };
    Canvas.MoveTo(x, PenY(true, h));
    Canvas.DrawText(selected);
}
