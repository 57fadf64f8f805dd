/*
 * Keeps byte ranges of an edit's text that act as single units: the caret steps over them, and
 * Back or Delete at one removes it whole. First and Last are both inside a range, so the caret
 * position behind it is Last + 1. The editing handlers first forget the ranges inside a selection,
 * let VCEdit or EditKey change the text, and then shift the ranges behind the edit through
 * MoveFrom, which also drops those that no longer fit. While there are no ranges, keys, typing,
 * Cut and Paste go straight to VCEdit.
 */
#include "graphics/controls/VCEditWithHyperLink.h"

#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCControlFactory.h"

#include <algorithm>

void VCEditWithHyperLink::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Edit, [] { return new VCEditWithHyperLink(); });
}

// The link's text must already be in Text, or the new range is dropped at once as too long. Ranges
// that start at or behind it move by its length: adding 5..7 turns an existing 5..9 into 8..12.
void VCEditWithHyperLink::AddLink(int32_t id, int32_t first, int32_t last)
{
    for (LinkRange& range : Links)
        if (range.First >= first) {
            range.First += last - first + 1;
            range.Last += last - first + 1;
        }
    Links.push_back({ id, first, last });
    // The link's text may have joined a neighbour's character (after a
    // trailing joiner): the range is then no unit of its own, and a caret
    // put at its ends would land inside that character.
    DropBrokenRanges();
}

// With a repeated id the range added first is found. When there is none, both outputs are -1.
bool VCEditWithHyperLink::FindLink(int32_t id, int32_t& first, int32_t& last) const
{
    for (const LinkRange& range : Links)
        if (range.Id == id) {
            first = range.First;
            last = range.Last;
            return true;
        }
    first = last = -1;
    return false;
}

// The span includes low but not high, and a range must lie wholly inside it. Range 3..6 goes with
// the span 3 to 7 but stays with 4 to 7.
void VCEditWithHyperLink::ForgetInside(int32_t low, int32_t high)
{
    Links.erase(std::remove_if(Links.begin(), Links.end(),
                               [&](const LinkRange& r) { return r.First >= low && r.Last < high; }),
                Links.end());
}

// A range that starts before the given offset stays put, even if it reaches past it. A negative
// delta closes the gap after a deletion.
void VCEditWithHyperLink::MoveFrom(int32_t from, int32_t delta)
{
    for (LinkRange& range : Links)
        if (range.First >= from) {
            range.First += delta;
            range.Last += delta;
        }
    DropBrokenRanges();
}

void VCEditWithHyperLink::DropBrokenRanges()
{
    // A range the edit cut short (a paste truncated at MaxLength) is gone,
    // and so is one whose ends no longer fall between characters (a joiner
    // typed next to it merged its text with its neighbour's).
    const int32_t length = int32_t(Text.size());
    Links.erase(std::remove_if(Links.begin(), Links.end(),
                               [&](const LinkRange& r) {
                                   // The bounds are tested first, so FloorBoundary gets only
                                   // offsets within the text.
                                   return r.First < 0 || r.Last < r.First || r.Last >= length ||
                                          FloorBoundary(Text, r.First) != r.First ||
                                          FloorBoundary(Text, r.Last + 1) != r.Last + 1;
                               }),
                Links.end());
}

// Where a caret stops at a range's ends: on character boundaries even when
// SetText has replaced the text under the ranges.
int32_t VCEditWithHyperLink::RangeStart(const LinkRange& range) const
{
    return FloorBoundary(Text, std::clamp(range.First, 0, int32_t(Text.size())));
}

int32_t VCEditWithHyperLink::RangeEnd(const LinkRange& range) const
{
    return CeilBoundary(Text, std::clamp(range.Last + 1, 0, int32_t(Text.size())));
}

// The caller picks the end that suits the key: behind the range for Back, its start for Delete.
// Progress is measured in bytes, because one key may remove a character of several bytes: 20 bytes
// with range 4..9 shrink to 14. Moving the other ranges is left to LinkKey.
void VCEditWithHyperLink::RemoveRange(size_t index, int32_t caret, int32_t key)
{
    const LinkRange range = Links[index];
    Caret = caret;
    Links.erase(Links.begin() + std::ptrdiff_t(index));
    const int32_t target = int32_t(Text.size()) - (range.Last - range.First + 1);
    while (int32_t(Text.size()) > target) {
        const size_t size = Text.size();
        EditKey(key);
        // A key that removes nothing would otherwise repeat forever.
        if (Text.size() == size)
            break;
    }
}

void VCEditWithHyperLink::LinkKey(int32_t key)
{
    const int32_t before = int32_t(Text.size());
    if ((key == VKey::Back || key == VKey::Delete) && HasSelection()) {
        ForgetInside(std::min(SelStart, SelEnd), std::max(SelStart, SelEnd));
        EditKey(key);
    } else {
        bool decided = false;
        for (size_t i = 0; i < Links.size() && !decided; ++i) {
            const LinkRange range = Links[i];
            // Both ends count as touching, so two ranges can meet at the caret. With 0..3 and 4..7
            // and the caret at 4, Back does not apply to the second and goes on to the first;
            // Delete is the other way round.
            if (!(range.First <= Caret && Caret <= range.Last + 1))
                continue;
            switch (key) {
            case VKey::Back:
                if (range.First < Caret) {
                    // The caret goes behind the link first, so Back removes all of it even from
                    // the middle: in 4..9 with the caret at 7, it starts from 10 and takes six
                    // bytes.
                    RemoveRange(i, std::min(range.Last + 1, int32_t(Text.size())), VKey::Back);
                    decided = true;
                }
                break;
            case VKey::Delete:
                if (range.Last >= Caret) {
                    RemoveRange(i, range.First, VKey::Delete);
                    decided = true;
                }
                break;
            case VKey::Left:
                if (range.First < Caret) {
                    while (Caret > range.First) {
                        const int32_t at = Caret;
                        EditKey(VKey::Left);
                        // EditKey may leave the caret where it is, and the loop must end then.
                        if (Caret == at)
                            break;
                    }
                    decided = true;
                }
                break;
            case VKey::Right:
                if (range.Last >= Caret) {
                    while (range.Last >= Caret) {
                        const int32_t at = Caret;
                        EditKey(VKey::Right);
                        if (Caret == at)
                            break;
                    }
                    decided = true;
                }
                break;
            default:
                EditKey(key);
                decided = true;
                break;
            }
        }
        if (!decided)
            EditKey(key);
    }
    // The caret now stands where text was removed, so ranges from there on move left: Back at 5
    // leaves the caret at 4 and turns 5..8 into 4..7. Return drops all links instead.
    if (key == VKey::Back || key == VKey::Delete)
        MoveFrom(Caret, int32_t(Text.size()) - before);
    else if (key == VKey::Return)
        Links.clear();
}

void VCEditWithHyperLink::KeyDown(int32_t key)
{
    const bool clipboardKey = CtrlDown && (VKey::IsLetter(key, VKey::C) || VKey::IsLetter(key, VKey::V) || VKey::IsLetter(key, VKey::X));
    // Clipboard keys must not reach LinkKey, which would pass them to EditKey as ordinary keys.
    if (Links.empty() || clipboardKey) {
        VCEdit::KeyDown(key);
        return;
    }
    Blink.Reset();
    LinkKey(key);
    Blink.Start();
    // Skips VCEdit::KeyDown, because LinkKey has already applied the key.
    VisualComponent::KeyDown(key);
}

void VCEditWithHyperLink::Char(const char* text)
{
    if (Links.empty()) {
        VCEdit::Char(text);
        return;
    }
    if (HasSelection())
        ForgetInside(std::min(SelStart, SelEnd), std::max(SelStart, SelEnd));
    // Taken before typing, so a link that starts right at the caret counts as behind the new text:
    // one byte typed at 3 turns 3..6 into 4..7.
    const int32_t caret = Caret;
    const int32_t before = int32_t(Text.size());
    VCEdit::Char(text);
    MoveFrom(caret, int32_t(Text.size()) - before);
}

// The shift is what went in less what was replaced. Seven bytes pasted over 2 to 5 leave the caret
// at 9, so the shift is 7 - 3 = 4, and a link at 6..8 moves to 10..12.
void VCEditWithHyperLink::Paste()
{
    if (Links.empty()) {
        VCEdit::Paste();
        return;
    }
    const bool selection = HasSelection();
    const int32_t low = selection ? std::min(SelStart, SelEnd) : Caret;
    const int32_t high = selection ? std::max(SelStart, SelEnd) : Caret;
    // Ranges in the text the paste replaces go with it.
    if (selection)
        ForgetInside(low, high);
    // The whole text is compared, since a paste can change it without changing its length.
    const std::string before = Text;
    VCEdit::Paste();
    if (Text == before)
        return;
    // By what went in, not by the change of length: MaxLength may have cut
    // the end of the text, and the ranges there with it.
    MoveFrom(high, (Caret - low) - (high - low));
}

void VCEditWithHyperLink::Cut()
{
    if (Links.empty() || !HasSelection()) {
        VCEdit::Cut();
        return;
    }
    const int32_t low = std::min(SelStart, SelEnd);
    const int32_t high = std::max(SelStart, SelEnd);
    ForgetInside(low, high);
    const int32_t before = int32_t(Text.size());
    VCEdit::Cut();
    // The difference is negative: cutting 2 to 5 moves a link at 6..8 to 3..5. If nothing was
    // removed it is 0.
    MoveFrom(high, int32_t(Text.size()) - before);
}

// A caret that lands strictly inside a link is moved to its edge. For 4..9 a plain click at 7
// gives 4. While extending, it goes to the side away from SelStart, so that the link is taken in
// whole: 10 from SelStart 2, 4 from SelStart 12.
void VCEditWithHyperLink::MouseDown(int32_t button, int32_t x, int32_t y)
{
    VCEdit::MouseDown(button, x, y);
    for (const LinkRange& range : Links) {
        if (!(range.First < Caret && Caret <= range.Last))
            continue;
        if (Extending && AllowPaste) {
            Caret = SelEnd < SelStart ? RangeStart(range) : RangeEnd(range);
            SelEnd = Caret;
        } else {
            Caret = SelStart = SelEnd = RangeStart(range);
        }
        break;
    }
}

void VCEditWithHyperLink::MouseMove(int32_t x, int32_t y)
{
    VCEdit::MouseMove(x, y);
    if (!MouseSelecting || !HasSelection())
        return;
    for (const LinkRange& range : Links) {
        if (!(range.First < Caret && Caret <= range.Last))
            continue;
        // The moving end jumps over the link in the direction of the drag, so a selection never
        // ends in the middle of one here.
        Caret = SelEnd > SelStart ? RangeEnd(range) : RangeStart(range);
        SelEnd = Caret;
        break;
    }
}
