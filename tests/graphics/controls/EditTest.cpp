#include "EditScript.h"
#include "EditTestSupport.h"
#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCEditWithHyperLink.h"
#include "graphics/controls/stdtimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const std::string Family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // 18 bytes
const std::string Zhong = "\xE4\xB8\xAD"; // 3 bytes
const std::string EAcute = "\xC3\xA9"; // precomposed
const std::string CombiningAcute = "\xCC\x81";

bool OnBoundary(const std::string& text, int32_t index)
{
    return VCEdit::FloorBoundary(text, index) == index;
}

// An edit whose measures the tests read.
struct MeasuredEdit : VCEdit {
    using VCEdit::TextOrigin;
    using VCEdit::TextWidth;
};

uint64_t g_now = 0;
uint64_t FakeTicks()
{
    return g_now;
}

} // namespace

TEST_F(EditFixture, CaretStepsOverWholeCharactersBothWays)
{
    auto* edit = Attach(new VCEdit());
    edit->SetText("a" + EAcute + Zhong + Family + "x");
    const std::vector<int32_t> stops = { 0, 1, 3, 6, 24, 25 };
    edit->Caret = 0;
    for (size_t i = 1; i < stops.size(); ++i) {
        edit->KeyDown(VKey::Right);
        EXPECT_EQ(edit->Caret, stops[i]) << "right " << i;
    }
    edit->KeyDown(VKey::Right);
    EXPECT_EQ(edit->Caret, 25) << "not past the end";
    for (size_t i = stops.size() - 1; i-- > 0;) {
        edit->KeyDown(VKey::Left);
        EXPECT_EQ(edit->Caret, stops[i]) << "left " << i;
    }
    // Backspace and Delete remove a whole cluster.
    edit->Caret = 24;
    edit->KeyDown(VKey::Back);
    EXPECT_EQ(edit->Text, "a" + EAcute + Zhong + "x");
    EXPECT_EQ(edit->Caret, 6);
    edit->Caret = 3;
    edit->KeyDown(VKey::Delete);
    EXPECT_EQ(edit->Text, "a" + EAcute + "x");
    // A caret left inside a character moves down to its start.
    edit->Caret = 2;
    edit->Update();
    EXPECT_EQ(edit->Caret, 1);
}

TEST_F(EditFixture, TypedClustersKeepTheCaretOnBoundaries)
{
    auto* edit = Attach(new VCEdit());
    edit->SetFocus();
    const std::vector<std::string> typed = {
        "e", CombiningAcute, Zhong, Family,
        // A joiner and a person typed after the family join it: still one cluster.
        "\xE2\x80\x8D\xF0\x9F\x91\xA6", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", // thumbs up with skin tone
    };
    for (const std::string& piece : typed) {
        edit->Char(piece.c_str());
        EXPECT_TRUE(OnBoundary(edit->Text, edit->Caret)) << edit->Caret;
        EXPECT_EQ(edit->Caret, int32_t(edit->Text.size()));
    }
    EXPECT_EQ(edit->Text, "e" + CombiningAcute + Zhong + Family + "\xE2\x80\x8D\xF0\x9F\x91\xA6" +
                              "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    // A lone joiner typed between two emoji merges them; the caret goes
    // behind the merged character, never inside it.
    edit->SetText("\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9");
    edit->Caret = 4;
    edit->Char("\xE2\x80\x8D");
    EXPECT_EQ(edit->Caret, int32_t(edit->Text.size()));
    EXPECT_EQ(VCEdit::CountChars(edit->Text), 1);
    // Control characters do not enter; a line feed does not enter a single line.
    edit->SetText("ab");
    edit->Caret = 2;
    for (const char* bad : { "\n", "\r", "\x1B", "\x7F", "\b" })
        edit->Char(bad);
    EXPECT_EQ(edit->Text, "ab");
    edit->Char("\t");
    EXPECT_EQ(edit->Text, "ab\t");
}

TEST_F(EditFixture, MaxLengthCountsCharacters)
{
    auto* edit = Attach(new VCEdit());
    edit->MaxLength = 5;
    edit->SetText("abcd");
    edit->Caret = 4;
    edit->Char("xy");
    EXPECT_EQ(edit->Text, "abcd") << "two more refused";
    edit->Char("x");
    EXPECT_EQ(edit->Text, "abcdx");
    edit->Char("y");
    EXPECT_EQ(edit->Text, "abcdx");

    edit->SetText("");
    edit->Caret = 0;
    for (int i = 0; i < 6; ++i)
        edit->Char(Zhong.c_str());
    EXPECT_EQ(edit->Text.size(), 15u) << "five CJK characters fill a field of five";
    edit->SetText("abcd");
    edit->Caret = 4;
    edit->Char(Family.c_str());
    EXPECT_EQ(VCEdit::CountChars(edit->Text), 5) << "a joined emoji is one character";

    // A refused insertion over a selection: the selection stays removed and
    // the change is reported.
    int changes = 0;
    edit->Listener = this;
    edit->ChangeHandler = [&](VisualComponent*, const VCHandlerArgs&) { ++changes; };
    edit->SetText("abcde");
    changes = 0;
    edit->SelStart = 1;
    edit->SelEnd = 2;
    edit->Char("xyz");
    EXPECT_EQ(edit->Text, "acde");
    EXPECT_EQ(changes, 1);
}

TEST_F(EditFixture, PasteIsCleanedAndCutToMaxLengthOnACharacterBoundary)
{
    auto* edit = Attach(new VCEdit());
    struct Case {
        const char* name;
        int32_t maxLength;
        std::string text;
        int32_t caret;
        std::string clip;
        std::string result;
        int32_t caretAfter;
    } cases[] = {
        { "end of the whole text is cut", 5, "abcd", 2, "XYZ", "abXYZ", 5 },
        { "controls dropped", 0, "ab", 1, "1\r\n2\x01" "3\x7F", "a123b", 4 },
        { "embedded zero dropped", 0, "", 0, std::string("a\0b", 3), "ab", 2 },
        { "malformed bytes dropped", 0, "", 0, "\xFF" "ok\xC3", "ok", 2 },
        { "cut on a CJK boundary", 3, "", 0, "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6",
          "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 9 },
        { "emoji cluster kept whole", 2, "a", 1, Family + Family, "a" + Family, 19 },
    };
    for (const Case& c : cases) {
        edit->MaxLength = c.maxLength;
        edit->SetText(c.text);
        edit->Caret = c.caret;
        clipboard.Put(c.clip);
        edit->Paste();
        EXPECT_EQ(edit->Text, c.result) << c.name;
        EXPECT_EQ(edit->Caret, c.caretAfter) << c.name;
        EXPECT_EQ(edit->SelStart, 0) << c.name;
        EXPECT_EQ(edit->SelEnd, 0) << c.name;
    }
    // Ctrl+V pastes over the selection.
    edit->MaxLength = 0;
    edit->SetText("hello");
    edit->SelStart = 1;
    edit->SelEnd = 4;
    edit->Caret = 4;
    clipboard.Put("ipp");
    Ctrl(edit, VKey::V);
    EXPECT_EQ(edit->Text, "hippo");
    // Without AllowPaste nothing reaches the text.
    edit->AllowPaste = false;
    edit->Paste();
    EXPECT_EQ(edit->Text, "hippo");
}

// A field with no MaxLength still holds no more than a line of text: a
// paste doubled onto itself stops there, whole characters, and typing past
// it is refused; the caret ends inside the text.
TEST_F(EditFixture, AFieldWithNoMaxLengthStopsAtItsCeiling)
{
    auto* edit = Attach(new VCEdit());
    for (const std::string& piece : { std::string("ab "), Zhong + "a" + Family }) {
        SCOPED_TRACE(piece);
        edit->MaxLength = 0;
        edit->SetText(piece);
        edit->Caret = int32_t(piece.size());
        for (int round = 0; round < 20; ++round) {
            clipboard.Put(edit->Text);
            edit->Paste();
        }
        EXPECT_EQ(VCEdit::CountChars(edit->Text), VCEdit::kMostChars);
        EXPECT_EQ(VCEdit::FloorBoundary(edit->Text, int32_t(edit->Text.size())), int32_t(edit->Text.size()));
        EXPECT_LE(edit->Caret, int32_t(edit->Text.size()));
        const std::string full = edit->Text;
        edit->Caret = 0;
        edit->Char("x");
        EXPECT_TRUE(edit->Text == full) << "one more refused";
        // A larger MaxLength than the ceiling is held to it too.
        edit->MaxLength = VCEdit::kMostChars + 10;
        edit->Char("x");
        EXPECT_TRUE(edit->Text == full);
    }
}

TEST_F(EditFixture, ClipboardShortcutsTakeTheLetterInEitherCase)
{
    auto* edit = Attach(new VCEdit());
    const int32_t lower = 'a' - 'A';
    const struct {
        int32_t key;
        const char* text;
        const char* clipboard;
    } cases[] = {
        { VKey::C, "hello", "ell" }, { VKey::C + lower, "hello", "ell" },
        { VKey::X, "ho", "ell" }, { VKey::X + lower, "ho", "ell" },
        { VKey::V, "hZo", "Z" }, { VKey::V + lower, "hZo", "Z" },
        { VKey::A, "hello", "Z" }, // no shortcut: the selection stays
    };
    for (const auto& c : cases) {
        edit->SetText("hello");
        edit->SelStart = 1;
        edit->SelEnd = 4;
        edit->Caret = 4;
        clipboard.Put("Z");
        Ctrl(edit, c.key);
        EXPECT_EQ(edit->Text, c.text) << c.key;
        EXPECT_EQ(clipboard.text, c.clipboard) << c.key;
    }
}

// A paste into a password field walks the joined text once: to cut it at
// MaxLength, count its mask and place the caret on that mask (each of these
// walked it again).
TEST_F(EditFixture, PastingIntoAPasswordFieldWalksTheTextOnce)
{
    auto* edit = Attach(new VCEdit());
    edit->PasswordChar = "*";
    std::string piece;
    for (int i = 0; i < 40; ++i)
        piece += "a" + Zhong + EAcute; // 120 characters, 240 bytes
    const int32_t middle = VCEdit::PrefixBytes(piece, 61);
    struct Case {
        int32_t maxLength, caret;
        size_t chars;
    } cases[] = {
        { 0, int32_t(piece.size()), 240 }, { 0, 0, 240 }, { 0, middle, 240 },
        { 200, int32_t(piece.size()), 200 }, { 200, middle, 200 }, { 150, 0, 150 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxLength << " at " << c.caret);
        edit->MaxLength = 0;
        edit->SetText(piece);
        edit->MaxLength = c.maxLength;
        edit->SetFocus();
        edit->Caret = c.caret;
        clipboard.Put(piece);
        const uint64_t before = VCEdit::StepsTaken();
        Ctrl(edit, VKey::V);
        const uint64_t steps = VCEdit::StepsTaken() - before;
        std::string joined = piece;
        joined.insert(size_t(c.caret), piece);
        joined.resize(size_t(VCEdit::PrefixBytes(joined, int32_t(c.chars))));
        EXPECT_EQ(edit->Text, joined);
        EXPECT_EQ(edit->DisplayText, std::string(c.chars, '*'));
        EXPECT_EQ(edit->Caret, std::min(c.caret + int32_t(piece.size()), int32_t(joined.size())));
        EXPECT_LT(steps, c.chars + 20) << "steps for " << c.chars << " characters";
        // The caret the paste placed is where a fresh measure puts it.
        const int32_t offset = edit->CaretOffset;
        edit->Update();
        EXPECT_EQ(edit->CaretOffset, offset);
    }
}

TEST_F(EditFixture, PasswordFieldShowsAndCopiesOnlyTheMask)
{
    auto* edit = Attach(new VCEdit());
    edit->PasswordChar = "*";
    edit->SetText("s3cret");
    EXPECT_EQ(edit->DisplayText, "******");
    edit->DoubleClick(MouseButton::Primary, 5, 5);
    Ctrl(edit, VKey::C);
    EXPECT_EQ(clipboard.text, "******");
    edit->DoubleClick(MouseButton::Primary, 5, 5);
    Ctrl(edit, VKey::X);
    EXPECT_EQ(clipboard.text, "******");
    EXPECT_EQ(edit->Text, "");

    // A multi-byte mask over multi-byte characters: one mask per character,
    // and the caret measured on the mask.
    edit->PasswordChar = "\xE2\x97\x8F"; // black circle
    edit->SetText(Zhong + "a" + Zhong);
    EXPECT_EQ(edit->DisplayText, "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    edit->Caret = 4;
    edit->Update();
    // Two masks of 6 pixels; measured on "中a" it would be 16.
    EXPECT_EQ(edit->CaretOffset, 2 * 6);
    edit->SelStart = 0;
    edit->SelEnd = 3;
    Ctrl(edit, VKey::C);
    EXPECT_EQ(clipboard.text, "\xE2\x97\x8F");

    display.calls.clear();
    edit->SetFocus();
    edit->SelStart = 0;
    edit->SelEnd = 7;
    edit->Draw();
    for (const auto& call : display.Only("text"))
        EXPECT_EQ(call.text.find(Zhong), std::string::npos) << "drawn: " << call.text;
}

TEST_F(EditFixture, KeysMoveSelectAndDelete)
{
    auto* edit = Attach(new VCEdit());
    // Word moves over "abc def ghi".
    struct Move {
        int32_t from;
        int32_t key;
        int32_t to;
    } moves[] = {
        { 5, VKey::Left, 4 }, { 4, VKey::Left, 0 }, { 1, VKey::Left, 0 }, { 9, VKey::Left, 8 },
        { 0, VKey::Right, 4 }, { 4, VKey::Right, 8 }, { 8, VKey::Right, 11 }, { 5, VKey::Right, 8 },
    };
    edit->SetText("abc def ghi");
    for (const Move& m : moves) {
        edit->Caret = m.from;
        edit->KeyDown(VKey::Control);
        edit->KeyDown(m.key);
        edit->KeyUp(VKey::Control);
        EXPECT_EQ(edit->Caret, m.to) << "ctrl " << m.key << " from " << m.from;
    }

    // Shift with arrows selects; Backspace removes the selection.
    edit->Caret = 4;
    edit->KeyDown(VKey::Shift);
    Press(edit, { VKey::Right, VKey::Right, VKey::Right });
    edit->KeyUp(VKey::Shift);
    EXPECT_EQ(edit->SelStart, 4);
    EXPECT_EQ(edit->SelEnd, 7);
    EXPECT_EQ(edit->GetSelectedText(), "def");
    edit->KeyDown(VKey::Back);
    EXPECT_EQ(edit->Text, "abc  ghi");
    EXPECT_EQ(edit->Caret, 4);
    EXPECT_FALSE(edit->HasSelection());

    // End and Home; Backspace at 0 and Delete at the end change nothing, the
    // latter with the buffer-end sound.
    std::vector<std::string> sounds;
    desktop.SoundHook = [&](const std::string& name) { sounds.push_back(name); };
    edit->BufferEndSound = "end.wav";
    edit->BackKeyDownSound = "back.wav";
    edit->KeyDown(VKey::Home);
    edit->KeyDown(VKey::Back);
    EXPECT_EQ(edit->Text, "abc  ghi");
    edit->KeyDown(VKey::End);
    EXPECT_EQ(edit->Caret, 8);
    sounds.clear();
    edit->KeyDown(VKey::Delete);
    EXPECT_EQ(edit->Text, "abc  ghi");
    EXPECT_EQ(sounds, std::vector<std::string>({ "end.wav" }));
    edit->KeyDown(VKey::Back);
    EXPECT_EQ(sounds, std::vector<std::string>({ "end.wav", "back.wav", "end.wav" }));
}

TEST_F(EditFixture, LongTextScrollsToKeepTheCaretInView)
{
    auto* edit = Attach(new VCEdit(), 60);
    edit->AutoSize = false;
    edit->SetText("abcdefghijklmnopqrst"); // 120 px
    edit->KeyDown(VKey::End);
    edit->Update();
    EXPECT_EQ(edit->CaretX, 60 - 8);
    EXPECT_EQ(edit->ScrollX, 52 - 120);
    // A click lands on the character drawn there.
    EXPECT_EQ(edit->IndexFromX(52 - 6 * 3 + 1), 17);
    edit->KeyDown(VKey::Home);
    edit->Update();
    EXPECT_EQ(edit->ScrollX, 0);
    EXPECT_EQ(edit->CaretX, 0);
    // Right alignment keeps the start in view when the caret is there.
    edit->Font.HAlign = VCFontStyle::ALIGN_RIGHT;
    edit->Update();
    EXPECT_EQ(edit->CaretX, 0);
    EXPECT_EQ(edit->ScrollX, 120 - 60);
    EXPECT_EQ(edit->IndexFromX(1), 0);
    EXPECT_EQ(edit->IndexFromX(14), 2);
}

// A click lands where a walk over every character would put it, for every
// pointer position across texts of wide, combined and masked characters and
// each alignment: the caret goes before the first character whose middle
// lies at or past the pointer.
TEST_F(EditFixture, AClickLandsBeforeTheFirstCharacterWhoseMiddleIsPastThePointer)
{
    auto* edit = Attach(new MeasuredEdit(), 90);
    edit->AutoSize = false;
    const std::string texts[] = { "", "a", "abcdefghij", Zhong + "a" + Family + EAcute + "e" + CombiningAcute + Zhong,
                                  std::string(40, 'x') };
    for (const auto align : { VCFontStyle::ALIGN_LEFT, VCFontStyle::ALIGN_CENTER, VCFontStyle::ALIGN_RIGHT })
        for (const bool masked : { false, true })
            for (const std::string& text : texts) {
                SCOPED_TRACE(text + (masked ? " masked" : "") + " align " + std::to_string(int(align)));
                edit->Font.HAlign = align;
                edit->PasswordChar = masked ? "*" : "";
                edit->SetText(text);
                edit->Update();
                const std::string& shown = edit->ShownText();
                const int32_t width = edit->TextWidth(shown);
                const int32_t origin = edit->TextOrigin(width);
                for (int32_t x = origin - 3; x <= origin + width + 3; ++x) {
                    const int32_t target = std::clamp(x - origin, 0, width);
                    int32_t at = 0, atX = 0, expected = int32_t(text.size());
                    while (size_t(at) < text.size()) {
                        const int32_t next = at + VCEdit::CharLengthAt(text, at);
                        const int32_t nextX = edit->MeasurePrefix(shown, edit->ShownIndex(next));
                        if ((atX + nextX) / 2 >= target) {
                            expected = at;
                            break;
                        }
                        at = next;
                        atX = nextX;
                    }
                    EXPECT_EQ(edit->IndexFromX(x), expected) << "x " << x;
                }
            }
}

// The boundary steps begin their walk at the end of the last character
// before the index that nothing extends; at every index of texts that join
// characters (a joiner before "a" or a CJK character, modifiers, selectors,
// a surrogate pair, malformed bytes) they land where a walk from the start
// lands.
TEST(EditBoundaries, AWalkFromTheLastAsciiByteLandsAsOneFromTheStart)
{
    const std::string texts[] = {
        "", "abc", Zhong + Zhong + "a", "\xF0\x9F\x91\xA8\xE2\x80\x8D" "a" + Zhong, "e" + CombiningAcute + CombiningAcute + "x",
        Family + "b" + Family, "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "c", "\xFF" "a\xC3" + Zhong, Zhong + "\xE2\x80\x8D" + Zhong,
        Zhong + "\xEF\xB8\x8F" + Zhong + "\xF0\x9F\x8F\xBB\xF0\x9F\x8F\xBB" + Zhong,
        "\xED\xA0\xBD\xED\xB8\x80" + Zhong + "\xED\xA0\xBD" + Zhong, "\xE2\x97\x8F\xE2\x97\x8F\x80\xE2\x97\x8F",
        Zhong + "\xE2\x80\x8D\xE2\x80\x8D" + Zhong + EAcute + "\xE2\x80\x8D",
        // Inside joined runs: stray continuation bytes, a cut sequence, a
        // four-byte character tied on, a lead byte before a joiner.
        Zhong + "\xE2\x80\x8D\x80\x80" + Zhong + "\xE2\x80\x8D" + Zhong + "\xE2\x80\x8D\xE4\xB8" "a",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA8\x80\x80\x80\x80\xE2\x80\x8D" + Zhong + "\xE4\xE2\x80\x8D",
    };
    for (const std::string& text : texts) {
        std::vector<int32_t> bounds { 0 };
        for (int32_t at = 0; size_t(at) < text.size();)
            bounds.push_back(at += VCEdit::CharLengthAt(text, at));
        for (int32_t i = -1; i <= int32_t(text.size()) + 2; ++i) {
            int32_t floor = 0, previous = 0;
            for (int32_t b : bounds) {
                if (b <= i)
                    floor = b;
                if (b < i && b < int32_t(text.size()))
                    previous = b;
            }
            const int32_t ceil = floor >= i || size_t(floor) >= text.size() ? floor
                                                                            : floor + VCEdit::CharLengthAt(text, floor);
            EXPECT_EQ(VCEdit::FloorBoundary(text, i), floor) << text << " at " << i;
            EXPECT_EQ(VCEdit::PrevBoundary(text, i), previous) << text << " at " << i;
            EXPECT_EQ(VCEdit::CeilBoundary(text, i), ceil) << text << " at " << i;
        }
    }
}

// A line copied and pasted onto itself until it is near the most a field
// holds, then walked with keys and clicks: each edit steps over a few
// characters, not the whole line (that made a doubling paste script cost
// minutes).
TEST_F(EditFixture, EditingALongPastedLineStepsOverAFewCharactersAnEdit)
{
    auto* edit = Attach(new VCEdit(), 60);
    edit->MaxLength = 0;
    edit->SetText("ab" + Zhong + " ");
    edit->SetFocus();
    const uint64_t before = VCEdit::StepsTaken();
    int32_t edits = 0;
    for (int round = 0; round < 20 && edit->Text.size() * 2 < size_t(VCEdit::kMostChars); ++round) {
        edit->DoubleClick(MouseButton::Primary, 1, 1);
        edit->Copy();
        Press(edit, { VKey::End });
        edit->Paste();
        edit->MouseDown(MouseButton::Primary, 30, 3);
        edit->MouseUp(MouseButton::Primary, 30, 3, false);
        edit->Update();
        edits += 5;
    }
    Press(edit, { VKey::End });
    for (int i = 0; i < 50; ++i)
        Press(edit, { VKey::Left, VKey::Back, VKey::Right });
    edit->Char("x");
    edit->Update();
    edits += 152;
    const uint64_t steps = VCEdit::StepsTaken() - before;
    EXPECT_GT(edit->Text.size(), size_t(VCEdit::kMostChars) / 2);
    EXPECT_LT(steps, uint64_t(edits) * 200) << edits << " edits of a line of " << edit->Text.size() << " bytes";
}

// CJK characters tied by joiners are one character however many there are:
// a run pasted onto itself grows into one character kilobytes long. Clicks,
// caret keys and typing inside it measure the run a few times an edit, not
// once for every byte the boundary search backs over.
TEST_F(EditFixture, EditingInsideALongJoinedRunMeasuresItAFewTimesAnEdit)
{
    const std::string joiner = "\xE2\x80\x8D";
    auto* edit = Attach(new VCEdit(), 60);
    edit->MaxLength = 0;
    edit->SetText(Zhong + joiner + Zhong + joiner);
    edit->SetFocus();
    while (edit->Text.size() < 6000) {
        edit->DoubleClick(MouseButton::Primary, 1, 1);
        edit->Copy();
        Press(edit, { VKey::End });
        edit->Paste();
    }
    Press(edit, { VKey::End });
    edit->Char("a");
    const std::string run = edit->Text;
    ASSERT_EQ(VCEdit::CountChars(run), 1) << "the trailing joiner ties the a on too";
    const uint64_t before = VCEdit::BytesMeasured();
    int32_t edits = 0;
    for (int32_t x : { 2, 30, 58 }) {
        edit->MouseDown(MouseButton::Primary, x, 3);
        edit->MouseUp(MouseButton::Primary, x, 3, false);
        edit->Update();
        edits += 2;
    }
    edit->Caret = int32_t(run.size()) / 2; // inside the run, as a stale caret may be
    Press(edit, { VKey::Left, VKey::Right, VKey::Left });
    edit->Char("b");
    edit->Update();
    edits += 4;
    const uint64_t measured = VCEdit::BytesMeasured() - before;
    EXPECT_EQ(edit->Text, "b" + run);
    EXPECT_LT(measured, uint64_t(edits) * 20 * run.size()) << edits << " edits of a run of " << run.size() << " bytes";
}

TEST_F(EditFixture, CaretBlinksAndStaysShownWhileAKeyIsDown)
{
    g_now = 1000;
    stdtimer::SetTickSource(FakeTicks);
    auto* edit = Attach(new VCEdit());
    edit->SetFocus();
    auto caretDrawn = [&] {
        display.calls.clear();
        edit->Draw();
        for (const auto& call : display.Only("fill"))
            if (call.box.right - call.box.left == 3)
                return true;
        return false;
    };
    edit->Blink.Start();
    EXPECT_TRUE(caretDrawn());
    g_now += 499;
    EXPECT_TRUE(caretDrawn());
    g_now += 2;
    EXPECT_FALSE(caretDrawn());
    g_now += 500;
    EXPECT_TRUE(caretDrawn());
    g_now += 500;
    EXPECT_FALSE(caretDrawn());
    edit->KeyDown(VKey::Shift);
    g_now += 5000;
    EXPECT_TRUE(caretDrawn()) << "held key keeps it shown";
    edit->KeyUp(VKey::Shift);
    g_now += 400;
    EXPECT_TRUE(caretDrawn());
    g_now += 200;
    EXPECT_FALSE(caretDrawn());
    // A blink time from a layout that would toggle millions of times per frame.
    edit->CaretBlinkTime = 1e-9f;
    edit->DrawCaret();
    g_now += 100000;
    caretDrawn();
    stdtimer::SetTickSource(nullptr);
}

// The input method's composition is drawn at the caret, underlined, over a
// tinted box, and is not part of the text; without the focus it is not drawn.
TEST_F(EditFixture, TheCompositionIsDrawnAtTheCaretAndIsNotText)
{
    auto* edit = Attach(new VCEdit());
    edit->SetFocus();
    edit->Char("ab");
    edit->Composition = Zhong + Zhong;
    auto compositionCalls = [&] {
        display.calls.clear();
        edit->Draw();
        std::vector<RecordingDisplay::Call> found;
        for (const auto& call : display.calls)
            if ((call.op == "text" && call.text == edit->Composition) ||
                (call.op == "fill" && call.box.bottom - call.box.top == 1))
                found.push_back(call);
        return found;
    };
    const auto calls = compositionCalls();
    ASSERT_EQ(calls.size(), 2u);
    const auto& text = calls[0].op == "text" ? calls[0] : calls[1];
    const auto& underline = calls[0].op == "fill" ? calls[0] : calls[1];
    // Two Latin characters of the test font precede it, 6 pixels each; its
    // two ideographs are 10 each.
    EXPECT_GE(text.box.left, edit->Left + 12);
    EXPECT_EQ(underline.box.right - underline.box.left, 2 * 10);
    EXPECT_EQ(edit->Text, "ab");
    edit->Focused = false;
    EXPECT_TRUE(compositionCalls().empty());
}

TEST_F(EditFixture, HooksReportFocusCaretAndOpenTheClipboardMenu)
{
    auto* edit = Attach(new VCEdit());
    std::vector<VisualComponent*> focus, caret;
    desktop.FocusHook = [&](VisualComponent* c) { focus.push_back(c); };
    desktop.CaretHook = [&](VisualComponent* c) { caret.push_back(c); };
    edit->SetFocus();
    EXPECT_EQ(focus, std::vector<VisualComponent*>({ edit }));
    edit->Update();
    edit->Char("abc"); // the native field knows where its own typing put the caret
    edit->Update();
    EXPECT_TRUE(caret.empty());
    edit->KeyDown(VKey::Left);
    edit->Update();
    EXPECT_EQ(caret.size(), 1u);

    static VisualComponent* asked = nullptr;
    clipboard.menuHook = [](VisualComponent* c) { asked = c; };
    edit->MouseUp(MouseButton::Secondary, 5, 5, false);
    EXPECT_EQ(asked, edit);
    // A drag selection released inside itself opens the menu; a click outside
    // a selection clears it.
    asked = nullptr;
    desktop.OnButtonDown(MouseButton::Primary, 10 + 1, 12);
    desktop.OnMouseMove(10 + 13, 12);
    EXPECT_EQ(edit->GetSelectedText(), "ab");
    desktop.OnButtonUp(MouseButton::Primary, 10 + 13, 12);
    EXPECT_EQ(asked, edit);
    edit->AllowPaste = false;
    asked = nullptr;
    edit->MouseUp(MouseButton::Secondary, 5, 5, false);
    EXPECT_EQ(asked, nullptr);
}

TEST_F(EditFixture, PropertiesRoundTripAndTheFactoryMakesTheLinkEdit)
{
    VCEdit edit;
    edit.Text = "hi";
    edit.MaxLength = 12;
    edit.PasswordChar = "#";
    edit.CaretColor = { 1, 0, 0, 1 };
    edit.KeyDownSound = "k.wav";
    VCPropertyBag bag;
    edit.SaveProperties(bag, "");
    VCEdit copy;
    copy.LoadProperties(bag, "");
    EXPECT_EQ(copy.Text, "hi");
    EXPECT_EQ(copy.MaxLength, 12);
    EXPECT_EQ(copy.DisplayText, "##");
    EXPECT_EQ(copy.CaretColor, edit.CaretColor);
    EXPECT_EQ(copy.KeyDownSound, "k.wav");
    auto made = VCControlFactory::Create(VCControlFactory::Edit);
    EXPECT_NE(dynamic_cast<VCEditWithHyperLink*>(made.get()), nullptr);
    EXPECT_TRUE(made->CanFocus);
}

// Link edit: "see LINK here" with LINK (bytes 4 to 7) as one unit.
struct LinkFixture : EditFixture {
    VCEditWithHyperLink* MakeLinked()
    {
        auto* edit = Attach(new VCEditWithHyperLink());
        edit->SetText("see LINK here");
        edit->AddLink(7, 4, 7);
        return edit;
    }
    static std::pair<int32_t, int32_t> Range(VCEditWithHyperLink* edit, int32_t id)
    {
        int32_t first = 0, last = 0;
        edit->FindLink(id, first, last);
        return { first, last };
    }
};

TEST_F(LinkFixture, KeysTreatALinkAsOneUnit)
{
    struct Case {
        const char* name;
        int32_t caret;
        int32_t key;
        std::string text;
        int32_t caretAfter;
        bool linkKept;
    } cases[] = {
        { "backspace after the link", 8, VKey::Back, "see  here", 4, false },
        { "backspace inside the link", 6, VKey::Back, "see  here", 4, false },
        { "delete before the link", 4, VKey::Delete, "see  here", 4, false },
        { "left over the link", 8, VKey::Left, "see LINK here", 4, true },
        { "right over the link", 4, VKey::Right, "see LINK here", 8, true },
        { "backspace before the link", 4, VKey::Back, "seeLINK here", 3, true },
    };
    for (const Case& c : cases) {
        auto* edit = MakeLinked();
        edit->Caret = c.caret;
        edit->KeyDown(c.key);
        EXPECT_EQ(edit->Text, c.text) << c.name;
        EXPECT_EQ(edit->Caret, c.caretAfter) << c.name;
        EXPECT_EQ(!edit->Links.empty(), c.linkKept) << c.name;
        desktop.RemovePanel(edit);
        delete edit;
    }
    auto* edit = MakeLinked();
    edit->Caret = 4;
    edit->KeyDown(VKey::Back);
    EXPECT_EQ(Range(edit, 7), std::make_pair(3, 6)) << "moved with the text";
    edit->KeyDown(VKey::Return);
    EXPECT_TRUE(edit->Links.empty()) << "Enter forgets links";
}

TEST_F(LinkFixture, TypingPastingAndCuttingMoveRanges)
{
    auto* edit = MakeLinked();
    edit->Caret = 0;
    edit->Char(Zhong.c_str());
    EXPECT_EQ(Range(edit, 7), std::make_pair(7, 10));
    edit->Caret = int32_t(edit->Text.size());
    edit->Char("!");
    EXPECT_EQ(Range(edit, 7), std::make_pair(7, 10)) << "typing after it leaves it";
    // Cutting the text before it moves it left.
    edit->SelStart = 0;
    edit->SelEnd = 3;
    edit->Cut();
    EXPECT_EQ(edit->Text, "see LINK here!");
    EXPECT_EQ(Range(edit, 7), std::make_pair(4, 7));
    // Pasting over a selection that holds the link forgets it.
    edit->AddLink(9, 9, 12); // "here"
    EXPECT_EQ(Range(edit, 9), std::make_pair(9, 12));
    edit->SelStart = 3;
    edit->SelEnd = 8;
    edit->Caret = 8;
    clipboard.Put("--");
    edit->Paste();
    EXPECT_EQ(edit->Text, "see-- here!");
    EXPECT_EQ(Range(edit, 7), std::make_pair(-1, -1));
    EXPECT_EQ(Range(edit, 9), std::make_pair(6, 9));
    // A paste cut short at MaxLength drops a link it cut.
    edit->MaxLength = 8;
    edit->Caret = 0;
    clipboard.Put("xx");
    edit->Paste();
    EXPECT_EQ(edit->Text, "xxsee-- ");
    EXPECT_TRUE(edit->Links.empty());
    // A joiner typed before a link merges its first character with the
    // emoji before it: the link is no longer a unit of its own and goes.
    edit->SetText("\xF0\x9F\x91\xA8@@");
    edit->AddLink(3, 4, 5);
    edit->Caret = 4;
    edit->Char("\xE2\x80\x8D");
    EXPECT_EQ(Range(edit, 3), std::make_pair(-1, -1));
    edit->Links.clear();
    // AddLink shifts ranges at or after the new one.
    edit->MaxLength = 0;
    edit->SetText("ab cd");
    edit->AddLink(1, 3, 4);
    edit->SetText("@@ab cd"); // a link's text goes in before its range
    edit->AddLink(2, 0, 1);
    EXPECT_EQ(Range(edit, 1), std::make_pair(5, 6));
}

TEST_F(LinkFixture, RangesAndCaretsStayOnCharacterBoundariesAfterJoiners)
{
    const std::string zwj = "\xE2\x80\x8D";
    auto* edit = Attach(new VCEditWithHyperLink());
    edit->SetFocus();
    // Joiners take the character after them: "@@" put after two is no unit
    // of its own, and its range goes, as one a typed joiner breaks does.
    edit->SetText(zwj + zwj + "@@");
    edit->AddLink(1, 6, 7);
    EXPECT_TRUE(edit->Links.empty());
    // A range SetText left over text that moved under it (bytes 8..9 are
    // inside the cluster 2..8): clicks and drags near it still put the
    // caret between characters.
    edit->SetText("@@" + zwj + zwj + "@@@@");
    for (int32_t x = 0; x < 80; x += 3) {
        edit->Links = { { 2, 8, 9 } };
        edit->MouseDown(MouseButton::Primary, x, 5);
        EXPECT_EQ(VCEdit::FloorBoundary(edit->Text, edit->Caret), edit->Caret) << "click at " << x;
        edit->MouseUp(MouseButton::Primary, x, 5, false);
        edit->MouseDown(MouseButton::Primary, 0, 5);
        edit->MouseMove(x, 5);
        EXPECT_EQ(VCEdit::FloorBoundary(edit->Text, edit->Caret), edit->Caret) << "drag to " << x;
        edit->MouseUp(MouseButton::Primary, x, 5, false);
    }
}

TEST_F(LinkFixture, ClickInsideALinkLandsAtItsStart)
{
    auto* edit = MakeLinked();
    edit->SetFocus();
    edit->MouseDown(MouseButton::Primary, 6 * 6 + 1, 5); // inside "LINK"
    EXPECT_EQ(edit->Caret, 4);
    EXPECT_EQ(edit->SelStart, 4);
    edit->MouseUp(MouseButton::Primary, 6 * 6 + 1, 5, false);
    // A drag forwards from the start snaps past the link.
    edit->MouseDown(MouseButton::Primary, 1, 5);
    edit->MouseMove(6 * 6 + 1, 5);
    EXPECT_EQ(edit->Caret, 8);
    EXPECT_EQ(edit->SelEnd, 8);
}

TEST(EditScriptTest, RandomSessionsKeepEveryInvariant)
{
    // Long random sessions with a fixed seed; the fuzzer explores further.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int session = 0; session < 40; ++session) {
        std::vector<uint8_t> bytes(600);
        for (uint8_t& b : bytes) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            b = uint8_t(state);
        }
        std::vector<std::string> failures;
        EditScript script([&](const std::string& what) { failures.push_back(what); });
        script.Run(bytes.data(), bytes.size());
        ASSERT_TRUE(failures.empty()) << "session " << session << ": " << failures.front();
    }
}
