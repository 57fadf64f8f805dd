/*
 * Edits the owner's list of lines through one single-line editor that is moved from line to line.
 * Text is a working copy of the owner's current line: the handlers change either Text or the list
 * itself, re-wrap, and load the line that is then current through TakeLine, while OnTextChanged
 * stores Text back and tells the owner. A selection over several lines is the owner's anchor
 * (line, byte) at one end and the caret in the current line at the other; within one line it is
 * SelStart and SelEnd. Code that edits the list directly has to store Text first and call TakeLine
 * afterwards, or the two copies drift apart.
 */
#include "graphics/controls/VCEditHelper.h"

#include "engine/text/TextClipboard.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCRichEdit.h"

#include <algorithm>

namespace {

// A line ending in LF closes its paragraph; without one, the paragraph goes on in the next line of
// the list, if there is one. The empty test must come first, because back() on an empty string is
// undefined.
bool EndsWithLineFeed(const std::string& line)
{
    return !line.empty() && line.back() == '\n';
}


} // namespace

VCEditHelper::VCEditHelper(VCRichEdit* owner) : Owner(owner)
{
    KeepCaretInView = false;
}

// Callers may pass a caret from another, longer line: it is clamped to the text and moved back to
// a character boundary, so 9 in a 4-byte line becomes 4. The selection fields are left alone.
void VCEditHelper::TakeLine(const std::string& line, int32_t caret)
{
    Text = line;
    RebuildDisplayText();
    Caret = FloorBoundary(Text, std::clamp(caret, 0, int32_t(Text.size())));
}

// An anchor on the current line does not count: such a selection lies within one line, and
// SelStart and SelEnd describe it.
bool VCEditHelper::SpansLines() const
{
    return Owner->AnchorLine != kNoSelection && Owner->AnchorLine != Owner->Current;
}

void VCEditHelper::SelectionEnds(int32_t& lowLine, int32_t& lowByte, int32_t& highLine, int32_t& highByte) const
{
    const bool forward = Owner->Current > Owner->AnchorLine;
    lowLine = forward ? Owner->AnchorLine : Owner->Current;
    lowByte = forward ? Owner->AnchorByte : Caret;
    highLine = forward ? Owner->Current : Owner->AnchorLine;
    highByte = forward ? Caret : Owner->AnchorByte;
}

void VCEditHelper::SetFocus()
{
    VisualComponent::SetFocus();
    Owner->SetCurrentLine(Owner->Current, Caret);
}

void VCEditHelper::Update()
{
    const int32_t step = Owner->LineHeight;
    Left = Owner->Left;
    Width = Owner->Width;
    Height = step;
    Top = Owner->Top + step * Owner->Current - Owner->VScrollBar->Position;
    MaxLength = VCEdit::kMostChars; // lines are edited one paragraph piece at a time
    VCEdit::Update();
}

void VCEditHelper::Draw()
{
    // A row that is only partly inside the owner draws neither caret nor selection. The bottom
    // edges are added in 64 bits so that large coordinates cannot overflow.
    if (!Owner->Visible || Top < Owner->Top || int64_t(Top) + Height > int64_t(Owner->Top) + Owner->Height)
        return;
    if (ShowCaret && Focused) {
        Blink.Update();
        if (Blink.Value)
            DrawCaret();
    }
    DrawSelection();
}

void VCEditHelper::ClearSelection()
{
    VCEdit::ClearSelection();
    Owner->AnchorLine = Owner->AnchorByte = kNoSelection;
}

// Turns the anchor into a selection of the current line, in three cases. On the anchor's own line
// it becomes an ordinary selection and the anchor is dropped. With the anchor below, the selection
// runs from past the text's end to the caret; with the anchor above, from 0 to the caret.
void VCEditHelper::SyncSelection()
{
    VCRichEdit& owner = *Owner;
    if (owner.AnchorLine == kNoSelection)
        return;
    if (owner.Current == owner.AnchorLine) {
        SelStart = owner.AnchorByte;
        owner.AnchorLine = owner.AnchorByte = kNoSelection;
    } else if (owner.Current < owner.AnchorLine) {
        // One more than the last valid offset: the range is then not empty even with the caret at
        // the end of the text or on an empty line. A 10-byte line gets 11.
        SelStart = int32_t(Text.size()) + 1;
    } else {
        SelStart = 0;
    }
    SelEnd = Caret;
}

// On entry Caret may still count from the start of the current line as it was before the wrap, so
// it can exceed the shortened text. Each line's length is taken off on the way down. A caret
// exactly at the end also moves, to the start of the next line; on the last line nothing happens.
void VCEditHelper::FollowCaret()
{
    VCRichEdit& owner = *Owner;
    const int32_t length = int32_t(Text.size());
    if (Caret < length || size_t(owner.Current) + 1 >= owner.Lines.size())
        return;
    Extending = false;
    owner.AnchorLine = owner.AnchorByte = kNoSelection;
    Caret -= length;
    // Further down when one insertion made more than one line.
    while (size_t(owner.Current) + 1 < owner.Lines.size()) {
        ++owner.Current;
        const int32_t next = int32_t(owner.Lines[size_t(owner.Current)].size());
        // Stops at the line that holds the caret, at a paragraph's end, or at the last line. Caret
        // 30 with a current line of 10 bytes and lines of 12 below it: 20 is past the first of
        // these, so it ends at 8 in the second. What is left over at a paragraph's end is clamped
        // by TakeLine.
        if (Caret < next || EndsWithLineFeed(owner.Lines[size_t(owner.Current)]) ||
            size_t(owner.Current) + 1 >= owner.Lines.size())
            break;
        Caret -= next;
    }
    TakeLine(owner.Lines[size_t(owner.Current)], Caret);
    ScrollToCurrent();
}

void VCEditHelper::OnTextChanged()
{
    VCRichEdit& owner = *Owner;
    // An edit can join its neighbours into one character (a deletion that
    // brings a joiner next to an emoji): the caret goes to that character's
    // start, as the single-line edit's does.
    Caret = FloorBoundary(Text, std::clamp(Caret, 0, int32_t(Text.size())));
    // The first text typed into an empty list creates its first line. With neither that nor a
    // valid current line there is nowhere to store Text, and the owner is not told of a change.
    if (owner.Lines.empty() && !Text.empty()) {
        owner.Lines.push_back(Text);
        owner.Current = 0;
    } else if (owner.Current >= 0 && size_t(owner.Current) < owner.Lines.size()) {
        owner.Lines[size_t(owner.Current)] = Text;
    } else {
        return;
    }
    if (owner.WrapLine(owner.Current) > 0) {
        const int32_t caret = Caret;
        // TakeLine clamps the caret to the shortened line, so the unclamped value is put back
        // after it: FollowCaret needs it to tell how far down the caret's text went.
        TakeLine(owner.Lines[size_t(owner.Current)], caret);
        Caret = caret;
        FollowCaret();
        ReportedCaret = Caret;
    }
    owner.OnTextChanged();
}

void VCEditHelper::ScrollToCurrent()
{
    VCRichEdit& owner = *Owner;
    const int32_t step = owner.LineHeight;
    int32_t y = step * owner.Current - owner.VScrollBar->Position;
    if (y + step > owner.Height)
        y = owner.Height - step;
    if (y < 1)
        y = 0;
    Top = owner.Top + y;
    owner.VScrollBar->Position = step * owner.Current - y;
    ScrollX = 0;
    owner.HOffset = 0;
}

// A target outside the list leaves line and caret as they are. The caret keeps its byte offset,
// not its x position, and a shorter line clamps it. Text is not stored before it is replaced.
void VCEditHelper::MoveLine(int32_t delta)
{
    VCRichEdit& owner = *Owner;
    const int32_t target = owner.Current + delta;
    if (target < 0 || size_t(target) >= owner.Lines.size())
        return;
    owner.Current = target;
    TakeLine(owner.Lines[size_t(target)], Caret);
}

// Works on the stored line, not on Text, so the list must already hold the latest edits. False
// means the list is full; a MaxLines below 1 sets no limit.
bool VCEditHelper::InsertLineBreak()
{
    VCRichEdit& owner = *Owner;
    TextLines& lines = owner.Lines;
    if (owner.MaxLines >= 1 && int32_t(lines.size()) + 1 > owner.MaxLines)
        return false;
    if (owner.Current < 0)
        owner.Current = 0;
    if (size_t(owner.Current) >= lines.size()) {
        lines.push_back(std::string());
        owner.Current = int32_t(lines.size()) - 1;
    }
    std::string& line = lines[size_t(owner.Current)];
    if (Caret > int32_t(line.size())) {
        Caret = 0;
        return true;
    }
    // The caret may come from a line the last re-wrap changed: the break goes
    // between two characters of this line, never inside one.
    const int32_t split = FloorBoundary(line, Caret);
    std::string head = line.substr(0, size_t(split));
    std::string tail = line.substr(size_t(split));
    // Each paragraph keeps its own LF. "ab\n" split at 1 gives "a\n" and "b\n"; split at 3, behind
    // the LF, it gives "ab\n" and "\n", a new empty paragraph.
    if (EndsWithLineFeed(head) && tail.empty())
        tail = "\n";
    else if (!EndsWithLineFeed(head))
        head += '\n';
    // The head is stored before the insert, which may invalidate this reference; the code below
    // goes through indexes.
    line = head;
    const int32_t tailLine = owner.Current + 1;
    lines.insert(lines.begin() + tailLine, tail);
    // The rest of the paragraph that was wrapped below moves up behind the
    // tail; the caret stays at the start of the tail.
    int32_t at = tailLine;
    while (!EndsWithLineFeed(lines[size_t(at)]) && size_t(at) + 1 < lines.size()) {
        lines[size_t(at)] += lines[size_t(at) + 1];
        lines.erase(lines.begin() + at + 1);
        // The index moves on by what WrapLine returns, so the next pass joins behind the last
        // piece made, not behind the start of the tail.
        at += owner.WrapLine(at);
    }
    owner.Current = tailLine;
    TakeLine(lines[size_t(tailLine)], 0);
    return true;
}

// After false, only Text may have changed and the list still holds the old line: the caller must
// store it, as Paste does directly and Cut through OnTextChanged. After true, both the list and
// Text are up to date.
bool VCEditHelper::DeleteLineSelection(int32_t key)
{
    (void)key;
    VCRichEdit& owner = *Owner;
    TextLines& lines = owner.Lines;
    // The casts make a negative Current a huge number, so one comparison rejects both ends of the
    // range.
    if (!SpansLines() || size_t(owner.AnchorLine) >= lines.size() || size_t(owner.Current) >= lines.size()) {
        if (HasSelection()) {
            std::string text = Text;
            DeleteSelection(text);
            Text = text;
            RebuildDisplayText();
        }
        return false;
    }
    // The stored current line may lag the editor's text.
    lines[size_t(owner.Current)] = Text;
    int32_t lowLine, lowByte, highLine, highByte;
    SelectionEnds(lowLine, lowByte, highLine, highByte);
    std::string& low = lines[size_t(lowLine)];
    lowByte = FloorBoundary(low, std::clamp(lowByte, 0, int32_t(low.size())));
    low.erase(size_t(lowByte));
    std::string& high = lines[size_t(highLine)];
    // The low end rounds down and the high end up, so a character cut by either end is removed
    // whole.
    highByte = CeilBoundary(high, std::clamp(highByte, 0, int32_t(high.size())));
    high.erase(0, size_t(highByte));
    lines.erase(lines.begin() + lowLine + 1, lines.begin() + highLine);
    lines[size_t(lowLine)] += lines[size_t(lowLine) + 1];
    lines.erase(lines.begin() + lowLine + 1);
    // The caret as an offset from the first line: the re-wrap moves text
    // between lines (onto the low line too, from a line above it), never
    // changes the text, so the offset still names the same place after it.
    size_t offset = size_t(lowByte);
    for (int32_t i = 0; i < lowLine; ++i)
        offset += lines[size_t(i)].size();
    VCEdit::ClearSelection();
    owner.WrapAll();
    int32_t line = 0;
    while (size_t(line) + 1 < lines.size() && offset >= lines[size_t(line)].size()) {
        offset -= lines[size_t(line)].size();
        ++line;
    }
    owner.Current = line;
    TakeLine(lines[size_t(line)], int32_t(offset));
    FollowCaret();
    return true;
}

// The stored lines are put together as they are, so line feeds appear only where paragraphs end
// and not at wraps.
std::string VCEditHelper::GetLineSelectedText()
{
    VCRichEdit& owner = *Owner;
    const TextLines& lines = owner.Lines;
    if (!SpansLines() || size_t(owner.AnchorLine) >= lines.size() || size_t(owner.Current) >= lines.size())
        return GetSelectedText();
    int32_t lowLine, lowByte, highLine, highByte;
    SelectionEnds(lowLine, lowByte, highLine, highByte);
    // The current line is read from Text, because the stored copy may be older.
    auto line = [&](int32_t i) -> const std::string& { return i == owner.Current ? Text : lines[size_t(i)]; };
    const std::string& low = line(lowLine);
    std::string out = low.substr(size_t(FloorBoundary(low, std::clamp(lowByte, 0, int32_t(low.size())))));
    for (int32_t i = lowLine + 1; i < highLine; ++i)
        out += lines[size_t(i)];
    const std::string& high = line(highLine);
    // Rounded outward in the same way as in DeleteLineSelection, so that Cut copies exactly what
    // it removes.
    out += high.substr(0, size_t(CeilBoundary(high, std::clamp(highByte, 0, int32_t(high.size())))));
    return out;
}

// Keys that cross a line border are worked out first, on the list itself; then come the anchor,
// the vertical moves and Return. A key marked as handled is kept from VCEdit::KeyDown, which would
// otherwise apply it a second time. Up and Down are not marked: they change the line here and
// still go on to the base and the owner.
void VCEditHelper::KeyDown(int32_t key)
{
    VCRichEdit& owner = *Owner;
    TextLines& lines = owner.Lines;
    bool handled = false;
    bool changed = false;
    const bool hasNext = owner.Current >= 0 && size_t(owner.Current) + 1 < lines.size();
    const bool inList = owner.Current >= 0 && size_t(owner.Current) < lines.size();

    if (!SpansLines()) {
        // A paragraph's line keeps its caret before the LF: that is its end.
        const int32_t visibleEnd = int32_t(Text.size()) - (EndsWithLineFeed(Text) ? 1 : 0);
        // In "abc\n" Right at byte 3 goes to the start of the next line and does not stop behind
        // the LF.
        if (key == VKey::Right && hasNext && Caret >= visibleEnd) {
            ++owner.Current;
            TakeLine(lines[size_t(owner.Current)], 0);
            handled = true;
        } else if (key == VKey::Delete && hasNext && inList) {
            lines[size_t(owner.Current)] = Text;
            if (EndsWithLineFeed(Text) && Caret < int32_t(Text.size()) - 1) {
                EditKey(VKey::Delete);
            } else {
                if (EndsWithLineFeed(Text) && Caret >= int32_t(Text.size())) {
                    lines[size_t(owner.Current)].pop_back();
                } else if (!EndsWithLineFeed(Text) && Caret >= int32_t(Text.size())) {
                    // The end of a wrapped line: the next character is on the
                    // next line.
                    lines[size_t(owner.Current)] += lines[size_t(owner.Current) + 1];
                    lines.erase(lines.begin() + owner.Current + 1);
                    // The caret now has the next line's text behind it: "abc" and "def" with caret
                    // 3 are "abcdef", and Delete takes the d. Reflow then breaks the joined line
                    // again.
                    TakeLine(lines[size_t(owner.Current)], Caret);
                }
                EditKey(VKey::Delete);
                owner.Reflow(owner.Current);
            }
            TakeLine(lines[size_t(owner.Current)], Caret);
            handled = changed = true;
        } else if ((key == VKey::Left || key == VKey::Back) && Caret == 0 && owner.Current > 0 && inList) {
            --owner.Current;
            if (key == VKey::Left) {
                TakeLine(lines[size_t(owner.Current)], int32_t(lines[size_t(owner.Current)].size()));
            } else {
                std::string& above = lines[size_t(owner.Current)];
                const int32_t caret = int32_t(above.size());
                above += lines[size_t(owner.Current) + 1];
                lines.erase(lines.begin() + owner.Current + 1);
                TakeLine(above, caret);
                // TakeLine may have moved the caret back if the join merged two characters, but
                // Back has to start at the join. For "ab\n" and "cd" that is byte 3: Back removes
                // the LF and leaves "abcd".
                Caret = caret;
                EditKey(VKey::Back);
                owner.Reflow(owner.Current);
                TakeLine(lines[size_t(owner.Current)], Caret);
                changed = true;
            }
            handled = true;
        } else if (key == VKey::Back && Caret > 0 && hasNext) {
            EditKey(VKey::Back);
            owner.Reflow(owner.Current);
            TakeLine(lines[size_t(owner.Current)], Caret);
            handled = changed = true;
        }
    } else if (key == VKey::Back || key == VKey::Return || key == VKey::Delete) {
        // Back and Delete are done with this. Return goes on to the line break below, at the place
        // where the selection was.
        handled = DeleteLineSelection(key);
        changed = true;
    }

    const bool extendingSelection = Extending && owner.AllowPaste;
    if (!extendingSelection) {
        if (key == VKey::Back || VKey::IsCaretMove(key) || key == VKey::Delete)
            owner.AnchorLine = owner.AnchorByte = kNoSelection;
        if (key == VKey::Up || key == VKey::Down)
            MoveLine(key == VKey::Up ? -1 : 1);
        // With ShiftReturn set, a plain Return makes no break here and goes on to the base and the
        // owner; while extending, it does.
        if (key == VKey::Return && !(owner.ShiftReturn && !Extending)) {
            InsertLineBreak();
            handled = changed = true;
        }
    } else {
        if (key == VKey::Up || key == VKey::Down) {
            if (owner.AnchorLine == kNoSelection) {
                owner.AnchorLine = owner.Current;
                owner.AnchorByte = SelStart != kNoSelection ? SelStart : Caret;
            }
            MoveLine(key == VKey::Up ? -1 : 1);
        }
        if (key == VKey::Return) {
            InsertLineBreak();
            handled = changed = true;
        }
    }

    ScrollToCurrent();
    if (!handled) {
        VCEdit::KeyDown(key);
        owner.KeyDown(key);
    } else {
        Blink.Start();
    }
    // Runs after the base has seen the key, so that the selection worked out from the anchor is
    // the one that stays.
    if (extendingSelection && (key == VKey::Up || key == VKey::Down))
        SyncSelection();
    if (handled && changed)
        OnTextChanged();
}

void VCEditHelper::Char(const char* text)
{
    // The SpansLines test leaves a selection within one line to VCEdit::Char; DeleteLineSelection
    // would remove that one too.
    if (SpansLines() && DeleteLineSelection(VKey::Delete))
        OnTextChanged();
    VCEdit::Char(text);
}

void VCEditHelper::MouseDown(int32_t button, int32_t x, int32_t y)
{
    VCEdit::MouseDown(button, x, y);
    if (!(Extending && Owner->AllowPaste))
        Owner->AnchorLine = Owner->AnchorByte = kNoSelection;
}

void VCEditHelper::MouseMove(int32_t x, int32_t y)
{
    VCRichEdit& owner = *Owner;
    if (!MouseSelecting) {
        VCEdit::MouseMove(x, y);
        return;
    }
    int32_t line = (y + Top + owner.VScrollBar->Position - owner.Top) / owner.LineStep();
    if (line == owner.Current) {
        VCEdit::MouseMove(x, y);
        return;
    }
    const int32_t previous = owner.Current;
    // Read before TakeLine changes the caret: when the drag first leaves a line, this is the end
    // that stays fixed.
    const int32_t previousStart = SelStart != kNoSelection ? SelStart : Caret;
    if (owner.Lines.empty()) {
        owner.Current = 0;
        TakeLine(std::string(), 0);
    } else {
        // Dragging past either end of the text stays on the first or last line. If that is already
        // the current line, SyncSelection turns the new anchor straight back into a selection
        // within it.
        line = std::clamp(line, 0, int32_t(owner.Lines.size()) - 1);
        owner.Current = line;
        TakeLine(owner.Lines[size_t(line)], Caret);
    }
    if (owner.AnchorLine == kNoSelection) {
        owner.AnchorLine = previous;
        owner.AnchorByte = previousStart;
    }
    SyncSelection();
}

void VCEditHelper::Copy()
{
    TextClipboard* clipboard = GetTextClipboard();
    if (!Owner->AllowPaste || !clipboard)
        return;
    const std::string text = GetLineSelectedText();
    if (!text.empty())
        clipboard->SetText(text.c_str());
}

void VCEditHelper::Cut()
{
    // Without a clipboard nothing is deleted, since the text could not be kept.
    if (!Owner->AllowPaste || !GetTextClipboard())
        return;
    const std::string text = GetLineSelectedText();
    Copy();
    if (!text.empty()) {
        DeleteLineSelection(VKey::Delete);
        OnTextChanged();
    }
    SelStart = SelEnd = 0;
}

void VCEditHelper::Paste()
{
    VCRichEdit& owner = *Owner;
    TextLines& lines = owner.Lines;
    TextClipboard* clipboard = GetTextClipboard();
    if (!owner.AllowPaste || !clipboard)
        return;
    // Everything below edits the list directly, so Text is stored first, unless a selection across
    // lines was removed and the list is already the newer copy.
    if (!DeleteLineSelection(VKey::Delete) && owner.Current >= 0 && size_t(owner.Current) < lines.size())
        lines[size_t(owner.Current)] = Text;
    if (lines.empty()) {
        lines.push_back(std::string());
        owner.Current = 0;
        TakeLine(std::string(), 0);
    }
    owner.Current = std::clamp(owner.Current, 0, int32_t(lines.size()) - 1);
    std::string pasted;
    // A failed read counts as an empty paste; the selection is gone by now, so the wrap and the
    // report still have to run.
    if (!clipboard->GetText(pasted))
        pasted.clear();
    pasted = CleanInput(pasted, true);

    int32_t caret = FloorBoundary(lines[size_t(owner.Current)],
                                  std::clamp(Caret, 0, int32_t(lines[size_t(owner.Current)].size())));
    // Once the current line is past MaxLines the rest of the paste is cut
    // below with it: a wrap or a new line changes only the lines from the
    // current one on. Going on through every pasted line cost a copy of all
    // the lines at each (the wrap keeps one to undo), so a long list pasted
    // into a field of a few lines took seconds.
    const auto pastTheLimit = [&] { return owner.MaxLines >= 1 && owner.Current >= owner.MaxLines; };
    size_t from = 0;
    for (size_t lf = pasted.find('\n'); lf != std::string::npos && !pastTheLimit(); lf = pasted.find('\n', from)) {
        std::string& line = lines[size_t(owner.Current)];
        // A copy, because the line is cut here and the list grows before the tail is put back.
        // Pasting "x\ny" into "abcd" at 2 gives "abx\n" and, below it, "cd"; the rest then goes in
        // front of that, as "ycd" with the caret at 1.
        const std::string tail = line.substr(size_t(caret));
        line.erase(size_t(caret));
        line.append(pasted, from, lf + 1 - from);
        caret = int32_t(line.size());
        from = lf + 1;
        caret = owner.WrapCurrentLine(caret);
        // Current is read again after the wrap, so the tail goes behind the line that is current
        // by then.
        lines.insert(lines.begin() + owner.Current + 1, tail);
        ++owner.Current;
        caret = 0;
    }
    if (!pastTheLimit()) {
        std::string& line = lines[size_t(owner.Current)];
        line.insert(size_t(caret), pasted, from, std::string::npos);
        caret += int32_t(pasted.size() - from);
        caret = owner.WrapCurrentLine(caret);
    }
    if (owner.MaxLines >= 1 && int32_t(lines.size()) > owner.MaxLines) {
        lines.resize(size_t(owner.MaxLines));
        if (owner.Current >= owner.MaxLines) {
            owner.Current = owner.MaxLines - 1;
            caret = 0;
        }
    }
    TakeLine(lines[size_t(owner.Current)], caret);
    OnTextChanged();
    SelStart = SelEnd = 0;
}
