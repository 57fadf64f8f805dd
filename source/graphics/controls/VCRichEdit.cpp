/*
 * Edits wrapped text by laying one line editor over the current line while the remaining lines are
 * kept in Lines and drawn by the memo. Current names the line the editor holds, so code that
 * changes the line also hands its text over with TakeLine. A click ends in PlaceEditorAt, which
 * picks the line under the pointer and lets the editor place its caret there. A selection over
 * several lines is kept as an anchor line and byte, and a second, hidden helper paints its part
 * outside the current line.
 */
#include "graphics/controls/VCRichEdit.h"

#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCControlFactory.h"

#include <algorithm>

namespace {

// The line feed marks the end of a paragraph; a line without one continues on the next, which is
// what Reflow goes by.
bool EndsWithLineFeed(const std::string& line)
{
    return !line.empty() && line.back() == '\n';
}

} // namespace

void VCRichEdit::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::RichEdit, [] { return new VCRichEdit(); });
}

VCRichEdit::VCRichEdit()
{
    Editor = new VCEditHelper(this);
    SelectionPainter = new VCEditHelper(this);
    for (VCEditHelper* editor : { Editor, SelectionPainter }) {
        editor->AutoSize = false;
        editor->Visible = false;
        ConfigureEditor(editor);
        AddChild(editor);
    }
    SelectionPainter->Pickable = false;
    // One empty line makes index 0 valid from the start and still counts as empty for IsEmpty.
    Lines.push_back(std::string());
}

// The helpers hold their own settings, so a change to one of these fields reaches them only when
// this runs again, as it does after loading.
void VCRichEdit::ConfigureEditor(VCEditHelper* editor)
{
    editor->Font = Font;
    editor->ShowCaret = ShowCaret;
    editor->AllowPaste = AllowPaste;
    editor->CaretColor = CaretColor;
    editor->CaretBlinkTime = CaretBlinkTime;
}

void VCRichEdit::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCMemo::LoadProperties(bag, prefix);
    LoadBoolProperty(bag, prefix + "ShowHintWhenEmpty", ShowHintWhenEmpty);
    LoadBoolProperty(bag, prefix + "ShowCaret", ShowCaret);
    LoadBoolProperty(bag, prefix + "AllowPaste", AllowPaste);
    LoadBoolProperty(bag, prefix + "ShiftReturn", ShiftReturn);
    LoadColorProperty(bag, prefix + "CaretColor", CaretColor);
    LoadFloatProperty(bag, prefix + "CaretBlinkTime", CaretBlinkTime);
    LoadIntProperty(bag, prefix + "MaxLines", MaxLines);
    // The editor itself holds the input type; loading, saving and the accessors all go through it.
    LoadIntProperty(bag, prefix + "InputType", Editor->InputType);
    // Has to follow the loading of MaxLines, because WrapLine obeys that limit.
    WrapAll();
    Current = 0;
    for (VCEditHelper* editor : { Editor, SelectionPainter }) {
        ConfigureEditor(editor);
        // Straight into the editor: through SetText the empty text would be
        // written back over the first line.
        editor->TakeLine(std::string(), 0);
        editor->Visible = false;
    }
}

void VCRichEdit::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCMemo::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "ShowHintWhenEmpty", ShowHintWhenEmpty);
    bag.emplace_back(prefix + "ShowCaret", ShowCaret);
    bag.emplace_back(prefix + "AllowPaste", AllowPaste);
    bag.emplace_back(prefix + "ShiftReturn", ShiftReturn);
    bag.emplace_back(prefix + "CaretColor", CaretColor);
    bag.emplace_back(prefix + "CaretBlinkTime", CaretBlinkTime);
    bag.emplace_back(prefix + "MaxLines", MaxLines);
    bag.emplace_back(prefix + "InputType", Editor->InputType);
}

void VCRichEdit::SetFocus()
{
    // The desktop sets itself only on a panel's direct children.
    Editor->Desktop = SelectionPainter->Desktop = Desktop;
    Editor->Visible = true;
    Editor->Update();
    Editor->SetFocus();
}

void VCRichEdit::Update()
{
    Editor->Desktop = SelectionPainter->Desktop = Desktop;
    // The memo's update without its re-wrap on a width change: the lines are
    // edited text, wrapped as they change.
    WrapWidth = Width;
    VCMemo::Update();
}

// The arguments carry no text; a handler has to read it from the sender.
void VCRichEdit::OnTextChanged()
{
    if (HasHandlers() && ChangeHandler)
        ChangeHandler(this, VCHandlerArgs());
}

// Leaves Lines with no entry at all, unlike a new field, so Current is 0 without a line behind it.
// Code that indexes Lines must check the size first.
void VCRichEdit::Clear()
{
    Lines.clear();
    Current = 0;
    AnchorLine = AnchorByte = VCEdit::kNoSelection;
    Editor->TakeLine(std::string(), 0);
    // The qualified name picks VCEdit's own version rather than the helper's.
    Editor->VCEdit::ClearSelection();
}

void VCRichEdit::GetCaret(int32_t& line, int32_t& caret) const
{
    line = Current;
    caret = Editor->Caret;
}

// A single line holding just a line feed is not empty.
bool VCRichEdit::IsEmpty() const
{
    return Lines.empty() || (Lines.size() == 1 && Lines[0].empty());
}

void VCRichEdit::SetCurrentLine(int32_t line, int32_t caret)
{
    if (line < 0 || size_t(line) >= Lines.size())
        return;
    Current = line;
    Editor->TakeLine(Lines[size_t(line)], caret);
}

void VCRichEdit::WrapAll()
{
    VCMemo::WrapAll();
    // The anchor counts in lines and bytes of the old wrapping, which mean other text once the
    // lines are broken anew.
    AnchorLine = AnchorByte = VCEdit::kNoSelection;
}

int VCRichEdit::WrapLine(int index)
{
    if (MaxLines <= 0)
        return VCMemo::WrapLine(index);
    // A wrap may change several lines, so the whole list is copied to be able to undo it. With
    // MaxLines 3 and three full lines, a wrap that makes a fourth is rolled back and the line
    // stays unwrapped.
    const TextLines saved = Lines;
    const int handled = VCMemo::WrapLine(index);
    if (int32_t(Lines.size()) > MaxLines) {
        Lines = saved;
        return 0;
    }
    return handled;
}

// Joins the next line onto this one and wraps the result until the paragraph's line feed is
// reached. A wrap result of 0 stays on the line, which then takes the following one; a result of 2
// goes on two lines further down. Five lines allow at most 5 * 4 + 16 = 36 rounds.
void VCRichEdit::Reflow(int32_t index)
{
    // Every round takes one line away; the bound only guards a wrap that
    // keeps handing text back.
    size_t rounds = Lines.size() * 4 + 16;
    while (index >= 0 && size_t(index) + 1 < Lines.size() && !EndsWithLineFeed(Lines[size_t(index)]) && rounds-- > 0) {
        Lines[size_t(index)] += Lines[size_t(index) + 1];
        Lines.erase(Lines.begin() + index + 1);
        index += WrapLine(index);
    }
}

// With "hello " and "world" made from one line, caret 8 becomes caret 2 on the second line, and
// caret 6 becomes its start. Only Current moves; the editor is not given the new line here, so
// that is left to the caller.
int32_t VCRichEdit::WrapCurrentLine(int32_t caret)
{
    if (Current < 0 || size_t(Current) >= Lines.size())
        return caret;
    const int extra = WrapLine(Current);
    for (int i = 0; i < extra; ++i) {
        const int32_t length = int32_t(Lines[size_t(Current)].size());
        if (caret < length || size_t(Current) + 1 >= Lines.size())
            break;
        caret -= length;
        ++Current;
    }
    return caret;
}

void VCRichEdit::PlaceEditorAt(int32_t x, int32_t y)
{
    const int32_t previousLine = Current;
    // Taken before the editor gets another line, since it may become the anchor of a selection
    // that leaves this one.
    const int32_t previousStart = Editor->SelStart != VCEdit::kNoSelection ? Editor->SelStart : Editor->Caret;
    const bool extending = Editor->Extending;
    const bool selecting = Editor->MouseSelecting;
    if (Lines.empty()) {
        Current = 0;
        Editor->TakeLine(std::string(), 0);
    } else {
        Current = std::clamp((y + VScrollBar->Position) / LineStep(), 0, int32_t(Lines.size()) - 1);
        Editor->TakeLine(Lines[size_t(Current)], Editor->Caret);
    }
    Editor->MouseDown(MouseButton::Primary, x, y);
    // Restores the state from before the press, whatever MouseDown did to these two flags.
    Editor->Extending = extending;
    Editor->MouseSelecting = selecting;
    if (extending && AllowPaste) {
        // The anchor is set only when the selection first leaves its line; later clicks move the
        // other end and keep it.
        if (Current != previousLine && AnchorLine == VCEdit::kNoSelection) {
            AnchorLine = previousLine;
            AnchorByte = previousStart;
        }
        Editor->SyncSelection();
    } else {
        Editor->ClearSelection();
    }
}

void VCRichEdit::MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled)
{
    if (button == MouseButton::Primary && !cancelled)
        PlaceEditorAt(x, y);
    Editor->MouseSelecting = true;
    // Turns y from the field's origin to the editor's: with the field at 100 and the editor at
    // 140, y 50 becomes 10.
    Editor->MouseUp(button, x, y - (Editor->Top - Top), cancelled);
    // Goes straight to VisualComponent, past any handling in the memo.
    VisualComponent::MouseUp(button, x, y, cancelled);
}

void VCRichEdit::OnDetach()
{
    Editor->ClearSelection();
    AnchorLine = AnchorByte = VCEdit::kNoSelection;
    Editor->Visible = false;
    SelectionPainter->Visible = false;
    VCMemo::OnDetach();
}

void VCRichEdit::DrawLines()
{
    VCMemo::DrawLines();
    if (AnchorLine != VCEdit::kNoSelection && AnchorByte != VCEdit::kNoSelection && AnchorLine != Current) {
        const int32_t first = FirstVisibleLine();
        const bool above = AnchorLine < Current;
        const int32_t from = std::max(first, above ? AnchorLine : Current + 1);
        const int32_t to = above ? Current - 1 : AnchorLine;
        VCEditHelper& painter = *SelectionPainter;
        painter.Font = Font;
        for (int32_t i = from; i <= to && size_t(i) < Lines.size(); ++i) {
            const int32_t top = i * LineHeight - VScrollBar->Position;
            if (top > Height)
                break;
            const std::string& line = Lines[size_t(i)];
            painter.TakeLine(line, 0);
            painter.Left = Left;
            painter.Width = Width;
            painter.Height = LineHeight;
            painter.Top = Top + top;
            painter.ScrollX = 0;
            // One past the text, so that an empty line still has the non-empty range 0 to 1.
            const int32_t end = int32_t(line.size()) + 1;
            // Only the anchor line is partly selected: from the anchor to its end when it lies
            // above the current line, from its start to the anchor when below.
            if (i == AnchorLine) {
                painter.SelStart = above ? AnchorByte : 0;
                painter.SelEnd = above ? end : AnchorByte;
            } else {
                painter.SelStart = 0;
                painter.SelEnd = end;
            }
            painter.DrawSelection();
        }
    }
    if (ShowHintWhenEmpty && Enabled && IsEmpty() && !Hint.empty()) {
        Canvas.Font = Font;
        // Fades just the canvas's font; the field's own Font keeps its alpha.
        Canvas.Font.TextColor.a = 0.5f;
        Canvas.MoveTo(1, 1);
        Canvas.DrawText(Hint);
    }
}
