#include "EditTestSupport.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCRichEdit.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// 60 pixels wide: ten bytes of the test font, a line broken once its
// measured prefix reaches 60. Lines 12 pixels high.
struct RichFixture : EditFixture {
    VCRichEdit* MakeRich(const std::string& text = std::string(), int32_t height = 120)
    {
        auto* rich = new VCRichEdit();
        rich->Left = 10;
        rich->Top = 10;
        rich->Width = 60;
        rich->Height = height;
        rich->Font.FontSize = 10;
        rich->AutoLineHeight = false;
        rich->LineHeight = 12;
        rich->Editor->Font.FontSize = 10;
        rich->SelectionPainter->Font.FontSize = 10;
        desktop.AddPanel(rich);
        if (!text.empty()) {
            rich->Lines.SetText(text, false);
            rich->WrapAll();
        }
        rich->SetFocus();
        rich->Update();
        return rich;
    }
    static Lines Of(const VCRichEdit* rich) { return Lines(rich->Lines.begin(), rich->Lines.end()); }
    static std::pair<int32_t, int32_t> Caret(const VCRichEdit* rich)
    {
        int32_t line = 0, caret = 0;
        rich->GetCaret(line, caret);
        return { line, caret };
    }
    static void Type(VCRichEdit* rich, const std::string& text)
    {
        // One character at a time, as the native field sends them.
        for (size_t i = 0; i < text.size();) {
            const int32_t n = VCEdit::CharLengthAt(text, int32_t(i));
            rich->Editor->Char(text.substr(i, size_t(n)).c_str());
            i += size_t(n);
        }
    }
};

} // namespace

TEST_F(RichFixture, TypingPastTheEdgeWrapsAndTheCaretFollows)
{
    auto* rich = MakeRich();
    EXPECT_TRUE(rich->Editor->Focused);
    int changes = 0;
    rich->Listener = this;
    rich->ChangeHandler = [&](VisualComponent* c, const VCHandlerArgs&) {
        EXPECT_EQ(c, rich);
        ++changes;
    };
    Type(rich, "aaaa bbbb cc");
    EXPECT_EQ(Of(rich), Lines({ "aaaa ", "bbbb cc" }));
    EXPECT_EQ(Caret(rich), std::make_pair(1, 7));
    EXPECT_EQ(rich->Editor->Text, "bbbb cc");
    EXPECT_EQ(changes, 12);
    // CJK breaks after any character; the caret stays on a boundary.
    rich->Clear();
    const std::string ideographs = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";
    Type(rich, ideographs); // 7 x 10 px in 60
    EXPECT_EQ(rich->Lines.GetText(), ideographs);
    EXPECT_EQ(rich->Lines.size(), 2u);
    EXPECT_EQ(Caret(rich), std::make_pair(1, int32_t(rich->Lines[1].size())));
    // Right at the end of a wrapped line goes to the next line; Left at its
    // start comes back.
    rich->SetCurrentLine(0, int32_t(rich->Lines[0].size()));
    rich->Editor->KeyDown(VKey::Right);
    EXPECT_EQ(Caret(rich), std::make_pair(1, 0));
    rich->Editor->KeyDown(VKey::Left);
    EXPECT_EQ(Caret(rich), std::make_pair(0, int32_t(rich->Lines[0].size())));
}

TEST_F(RichFixture, BackspaceAndDeleteJoinParagraphs)
{
    auto* rich = MakeRich("abc\ndef\n");
    rich->SetCurrentLine(1, 0);
    rich->Editor->KeyDown(VKey::Back);
    EXPECT_EQ(Of(rich), Lines({ "abcdef\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(0, 3));

    rich = MakeRich("abc\ndef\n");
    rich->SetCurrentLine(0, 3); // before the LF: the end of the paragraph
    rich->Editor->KeyDown(VKey::Delete);
    EXPECT_EQ(Of(rich), Lines({ "abcdef\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(0, 3));

    // Deleting in a wrapped paragraph pulls its text back up.
    rich = MakeRich("aaaa bbbb cccc\n");
    // "bbbb cccc" and its LF measure 60: not less than the width.
    ASSERT_EQ(Of(rich), Lines({ "aaaa ", "bbbb ", "cccc\n" }));
    rich->SetCurrentLine(0, 2);
    rich->Editor->KeyDown(VKey::Back);
    rich->Editor->KeyDown(VKey::Back);
    EXPECT_EQ(rich->Lines.GetText(), "aa bbbb cccc\n");
    EXPECT_EQ(rich->Lines[0], "aa bbbb ");
    // Delete at the end of a wrapped line takes the first character below.
    rich->SetCurrentLine(0, int32_t(rich->Lines[0].size()));
    rich->Editor->KeyDown(VKey::Delete);
    EXPECT_EQ(rich->Lines.GetText(), "aa bbbb ccc\n");
    // Backspace at the very start changes nothing.
    rich->SetCurrentLine(0, 0);
    rich->Editor->KeyDown(VKey::Back);
    EXPECT_EQ(rich->Lines.GetText(), "aa bbbb ccc\n");
}

TEST_F(RichFixture, EnterSplitsAndTheRestOfTheParagraphFollows)
{
    auto* rich = MakeRich("aaaa bbbb cccc dddd\n");
    ASSERT_EQ(rich->Lines.size(), 4u);
    rich->SetCurrentLine(0, 2);
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_EQ(rich->Lines.GetText(), "aa\naa bbbb cccc dddd\n");
    EXPECT_EQ(rich->Lines[0], "aa\n");
    EXPECT_EQ(rich->Lines[1].substr(0, 8), "aa bbbb ");
    EXPECT_EQ(Caret(rich), std::make_pair(1, 0));
    // At the end of a paragraph: an empty paragraph below.
    rich = MakeRich("ab\n");
    rich->SetCurrentLine(0, 2);
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_EQ(Of(rich), Lines({ "ab\n", "\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(1, 0));
    // Up and Down keep the byte offset.
    rich = MakeRich("abcdef\nxy\nlmnop\n");
    rich->SetCurrentLine(0, 4);
    rich->Editor->KeyDown(VKey::Down);
    rich->Editor->Update();
    EXPECT_EQ(Caret(rich), std::make_pair(1, 2));
    rich->Editor->KeyDown(VKey::Down);
    EXPECT_EQ(Caret(rich).first, 2);
    rich->Editor->KeyDown(VKey::Down);
    EXPECT_EQ(Caret(rich).first, 2) << "no line below";
}

TEST_F(RichFixture, ShiftReturnLeavesEnterToTheScreen)
{
    auto* rich = MakeRich("ab\n");
    rich->ShiftReturn = true;
    std::vector<int32_t> keys;
    rich->Listener = this;
    rich->KeyDownHandler = [&](VisualComponent*, int32_t key) { keys.push_back(key); };
    rich->SetCurrentLine(0, 1);
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_EQ(Of(rich), Lines({ "ab\n" }));
    EXPECT_EQ(keys, std::vector<int32_t>({ VKey::Return }));
    rich->Editor->KeyDown(VKey::Shift);
    rich->Editor->KeyDown(VKey::Return);
    rich->Editor->KeyUp(VKey::Shift);
    EXPECT_EQ(Of(rich), Lines({ "a\n", "b\n" }));
}

TEST_F(RichFixture, MaxLinesRefusesLinesBeyondIt)
{
    // Wrapping that would need a third line is undone.
    auto* rich = new VCRichEdit();
    rich->Width = 60;
    rich->MaxLines = 2;
    rich->Font.FontSize = 10;
    rich->Lines.SetText("aaaa bbbb cccc dddd\n", false);
    rich->WrapAll();
    EXPECT_EQ(Of(rich), Lines({ "aaaa bbbb cccc dddd\n" }));
    delete rich;

    rich = MakeRich("one\ntwo\n");
    rich->MaxLines = 2;
    rich->SetCurrentLine(1, 1);
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_EQ(Of(rich), Lines({ "one\n", "two\n" })) << "Enter refused at the limit";

    rich = MakeRich("x");
    rich->MaxLines = 3;
    rich->SetCurrentLine(0, 1);
    clipboard.Put("1\n2\n3\n4\n5\n");
    rich->Editor->Paste();
    EXPECT_EQ(Of(rich), Lines({ "x1\n", "2\n", "3\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(2, 0));
}

// A long list pasted into a field of a few lines keeps what fits and stops
// there: the lines past MaxLines are neither wrapped nor measured (each took
// a copy of every line so far, and 5,000 of them took seconds).
TEST_F(RichFixture, ALongPastedListStopsAtMaxLines)
{
    auto* rich = MakeRich("x");
    rich->MaxLines = 6;
    rich->SetCurrentLine(0, 1);
    std::string list;
    for (int i = 1; i <= 5000; ++i)
        list += std::to_string(i) + "\n";
    clipboard.Put(list);
    auto* font = static_cast<TestFont*>(display.GetFonts().front());
    const int measuresBefore = font->measureCount;
    rich->Editor->Paste();
    EXPECT_EQ(Of(rich), Lines({ "x1\n", "2\n", "3\n", "4\n", "5\n", "6\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(5, 0));
    EXPECT_LT(font->measureCount - measuresBefore, 100) << "measures for a paste of 5,000 lines";
}

TEST_F(RichFixture, PasteSplitsLinesAndCleansTheText)
{
    auto* rich = MakeRich("head tail\n");
    rich->SetCurrentLine(0, 5);
    clipboard.Put("one\r\ntw\x01o\n\xE4\xB8\xAD\xFF");
    rich->Editor->Paste();
    EXPECT_EQ(rich->Lines.GetText(), "head one\ntwo\n\xE4\xB8\xAD" "tail\n");
    EXPECT_EQ(Caret(rich), std::make_pair(2, 3));
    for (const std::string& line : rich->Lines)
        EXPECT_EQ(VCEdit::CleanInput(line, true), line);
}

TEST_F(RichFixture, EditsNeverSplitACharacter)
{
    const std::string man = "\xF0\x9F\x91\xA8";
    const std::string joiner = "\xE2\x80\x8D";
    const std::string tone = "\xF0\x9F\x8F\xBD";
    auto valid = [](const VCRichEdit* rich) {
        const std::string text = rich->Lines.GetText();
        return VCEdit::CleanInput(text, true) == text;
    };

    // A line that still holds a paragraph end, as a re-wrap held back by
    // MaxLines leaves it. Replacing an empty selection across lines with
    // Enter re-wraps that line, which moves the emoji down onto the line
    // the caret is on: the break goes where the caret was, after the emoji
    // and its paragraph end, never inside the emoji.
    auto* rich = MakeRich();
    rich->MaxLines = 4;
    rich->Lines = TextLines({ "\n" + man, "\n", "\xC3\xA9", "x" });
    rich->SetCurrentLine(1, 1);
    rich->Editor->KeyDown(VKey::Shift);
    rich->Editor->KeyDown(VKey::Down);
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_TRUE(valid(rich)) << rich->Lines.GetText();
    EXPECT_EQ(Of(rich), Lines({ "\n", man + "\n", "\n", "\xC3\xA9x" }));
    EXPECT_EQ(Caret(rich), std::make_pair(3, 0));

    // Backspace that joins a skin tone and a joiner into one character:
    // the caret goes to its start, and Enter breaks before it.
    rich = MakeRich();
    Type(rich, tone + "a" + joiner);
    rich->Editor->KeyDown(VKey::Left);
    rich->Editor->KeyDown(VKey::Back);
    EXPECT_EQ(rich->Lines.GetText(), tone + joiner);
    EXPECT_EQ(Caret(rich), std::make_pair(0, 0));
    rich->Editor->KeyDown(VKey::Return);
    EXPECT_TRUE(valid(rich));
    EXPECT_EQ(rich->Lines.GetText(), "\n" + tone + joiner);
}

TEST_F(RichFixture, SelectionAcrossLinesCopiesPaintsAndCuts)
{
    auto* rich = MakeRich("one\ntwo\nthree\nfour\n");
    VCEditHelper* ed = rich->Editor;
    rich->SetCurrentLine(0, 1);
    ed->KeyDown(VKey::Shift);
    ed->KeyDown(VKey::Down);
    ed->KeyDown(VKey::Down);
    EXPECT_EQ(rich->AnchorLine, 0);
    EXPECT_EQ(rich->AnchorByte, 1);
    EXPECT_EQ(Caret(rich), std::make_pair(2, 1));
    ed->KeyDown(VKey::Right);
    ed->KeyUp(VKey::Shift);
    ed->Copy();
    EXPECT_EQ(clipboard.text, "ne\ntwo\nth");

    // The lines above the current one are painted selected, from the anchor.
    display.calls.clear();
    rich->Draw();
    std::vector<int32_t> tops;
    for (const auto& call : display.Only("fill"))
        if (call.box.bottom - call.box.top == 12 && call.box.right - call.box.left != 3) // not the caret
            tops.push_back(call.box.top);
    EXPECT_EQ(tops, std::vector<int32_t>({ 10, 22, 34 })) << "lines 0 and 1 by the painter, line 2 by the editor";

    ed->Cut();
    EXPECT_EQ(Of(rich), Lines({ "oree\n", "four\n" }));
    EXPECT_EQ(Caret(rich), std::make_pair(0, 1));
    EXPECT_EQ(rich->AnchorLine, VCEdit::kNoSelection);

    // Typing over a selection across lines replaces it; upwards as well.
    rich = MakeRich("one\ntwo\nthree\n");
    ed = rich->Editor;
    rich->SetCurrentLine(2, 2);
    ed->KeyDown(VKey::Shift);
    ed->KeyDown(VKey::Up);
    ed->KeyDown(VKey::Up);
    ed->KeyUp(VKey::Shift);
    EXPECT_EQ(ed->GetLineSelectedText(), "e\ntwo\nth");
    ed->Char("X");
    EXPECT_EQ(Of(rich), Lines({ "onXree\n" }));
}

TEST_F(RichFixture, ClicksPlaceTheEditorAndShiftClickSelects)
{
    auto* rich = MakeRich("one\ntwo\nthree\n");
    // Below the last line: the last line.
    desktop.OnButtonDown(MouseButton::Primary, 10 + 13, 10 + 100);
    desktop.OnButtonUp(MouseButton::Primary, 10 + 13, 10 + 100);
    EXPECT_EQ(Caret(rich), std::make_pair(2, 2));
    EXPECT_TRUE(rich->Editor->Visible);
    EXPECT_TRUE(rich->Editor->Focused);
    rich->Update();
    EXPECT_EQ(rich->Editor->Top, 10 + 24);
    // Shift held, a click on the first line selects back to the caret.
    rich->Editor->KeyDown(VKey::Shift);
    desktop.OnButtonDown(MouseButton::Primary, 10 + 7, 10 + 5);
    desktop.OnButtonUp(MouseButton::Primary, 10 + 7, 10 + 5);
    rich->Editor->KeyUp(VKey::Shift);
    EXPECT_EQ(Caret(rich).first, 0);
    rich->Editor->Copy();
    EXPECT_EQ(clipboard.text, "ne\ntwo\nth");
    // Leaving the desktop hides the editors and keeps the text.
    desktop.RemovePanel(rich);
    EXPECT_FALSE(rich->Editor->Visible);
    EXPECT_EQ(rich->Lines.GetText(), "one\ntwo\nthree\n");
    delete rich;
}

TEST_F(RichFixture, HintShowsWhileEmpty)
{
    auto* rich = MakeRich();
    rich->ShowHintWhenEmpty = true;
    rich->Hint = "Type here";
    auto hintDrawn = [&] {
        display.calls.clear();
        rich->Draw();
        for (const auto& call : display.Only("text"))
            if (call.text == "Type here")
                return call.box.left == 11 && call.box.top == 11;
        return false;
    };
    EXPECT_TRUE(rich->IsEmpty());
    EXPECT_TRUE(hintDrawn());
    Type(rich, "a");
    EXPECT_FALSE(rich->IsEmpty());
    EXPECT_FALSE(hintDrawn());
}

TEST_F(RichFixture, PropertiesRoundTripWithoutLosingTheFirstLine)
{
    auto made = VCControlFactory::Create(VCControlFactory::RichEdit);
    auto* rich = dynamic_cast<VCRichEdit*>(made.get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(Of(rich), Lines({ "" }));
    rich->Width = 60;
    rich->MaxLines = 4;
    rich->ShiftReturn = true;
    rich->SetInputType(VCEdit::INPUT_ALLOW_RETURN);
    rich->Lines = TextLines(Lines({ "first\n", "second\n" }));
    rich->Editor->TakeLine("edited", 3);
    VCPropertyBag bag;
    rich->SaveProperties(bag, "");
    VCRichEdit copy;
    copy.LoadProperties(bag, "");
    EXPECT_EQ(copy.MaxLines, 4);
    EXPECT_TRUE(copy.ShiftReturn);
    EXPECT_EQ(copy.GetInputType(), VCEdit::INPUT_ALLOW_RETURN);
    EXPECT_FALSE(copy.Editor->Visible);
    // Reloading an edited rich edit keeps its first line.
    rich->LoadProperties(bag, "");
    EXPECT_EQ(Of(rich), Lines({ "first\n", "second\n" }));
    EXPECT_EQ(rich->Editor->Text, "");
}
