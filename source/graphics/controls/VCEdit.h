#pragma once

#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/stdtimer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

// The single-line text field. All indexes are byte offsets into Text and
// always sit on displayed-character boundaries. Typing reaches it through a
// native text field of the shell (FocusHook, CaretHook of the desktop): text
// arrives as Char, keys as Windows virtual-key codes (VKey, KeyCodes.h).
class VCEdit : public VCBitPanel {
public:
    // InputType as layouts store it: what the native field lets the member
    // type (digits only, digits and a point, or text with Return).
    enum InputTypes : int32_t { INPUT_TEXT = 0, INPUT_DIGITS = 2, INPUT_DECIMAL = 5, INPUT_ALLOW_RETURN = 6 };
    // A selection end, or the rich edit's anchor, that is not set. Equal ends
    // (0 and 0 after a caret move) are also no selection: see HasSelection.
    static constexpr int32_t kNoSelection = -1;
    // What a line of text holds at most, a field whose MaxLength sets no
    // limit too: past it every measure, draw and click walks megabytes (a
    // paste doubled a few times grows that fast).
    static constexpr int32_t kMostChars = 16383;

    VCEdit();
    ~VCEdit() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled) override;
    void KeyDown(int32_t key) override;
    void KeyUp(int32_t key) override;
    void Char(const char* text) override;
    void DoubleClick(int32_t button, int32_t x, int32_t y) override;

    // Clipboard operations, also reached from the clipboard menu. Each needs
    // AllowPaste and a TextClipboard.
    virtual void Copy();
    virtual void Cut();
    virtual void Paste();
    virtual void BeginSelect();
    virtual void ClearSelection();
    virtual bool HasSelection();
    virtual void OnTextChanged();
    virtual void DrawText();
    virtual void DrawCaret();
    virtual void DrawSelection();
    virtual void DrawComposition();

    // Clears the selection; a different text replaces the current one.
    void SetText(const std::string& text);
    const std::string& GetText() const { return Text; }
    // x in pixels; 9999 puts the caret at the end.
    void SetCaretIndex(int32_t x);
    int32_t IndexFromX(int32_t x);
    // Width of the first n bytes of s, n moved down to a character boundary.
    int32_t MeasurePrefix(const std::string& s, int32_t n);
    void UpdateCaretPosition();
    // Removes the selected bytes from `text`; the caret goes to the low end.
    void DeleteSelection(std::string& text);
    std::string GetSelectedText();
    // What is drawn: the mask with PasswordChar, else the text.
    const std::string& ShownText() const { return PasswordChar.empty() ? Text : DisplayText; }
    // Byte offset in the shown string of a byte offset of the text.
    int32_t ShownIndex(int32_t index) const;
    // Calls the clipboard's menu hook with the edit; false when it cannot.
    bool OpenClipboardMenu();

    // Character steps. A byte that starts no valid character is a one-byte
    // character.
    static int32_t CharLengthAt(const std::string& s, int32_t index);
    static int32_t FloorBoundary(const std::string& s, int32_t index);
    static int32_t CeilBoundary(const std::string& s, int32_t index);
    static int32_t PrevBoundary(const std::string& s, int32_t index);
    static int32_t NextBoundary(const std::string& s, int32_t index);
    static int32_t CountChars(const std::string& s);
    // Byte length of the first `count` characters.
    static int32_t PrefixBytes(const std::string& s, int32_t count);
    // The character steps taken so far by every edit (for tests of what
    // editing costs: a key or a click takes a few, not the whole text's).
    static uint64_t StepsTaken();
    // The bytes those steps and the boundary searches have measured (a step
    // over a long run of joined characters is one step but reads all of it).
    static uint64_t BytesMeasured();
    // Outside text made safe to insert: no malformed bytes, no NUL, no
    // control characters but tab (and line feed when kept).
    static std::string CleanInput(const std::string& s, bool keepLineFeeds);

    std::string Text;
    VCFontStyle Font;
    bool AutoSize { true };
    int32_t MaxLength { 80 }; // characters; 0 no limit but kMostChars
    int32_t InputType { INPUT_TEXT }; // for the native field
    bool ShowHintWhenEmpty { false };
    bool ShowCaret { true };
    bool AllowPaste { true }; // also gates selection
    VCColor CaretColor { 0, 0, 0.5f, 0.75f };
    float CaretBlinkTime { 0.5f };
    std::string PasswordChar;
    std::string KeyDownSound;
    std::string BackKeyDownSound;
    std::string BufferEndSound;
    int32_t CaretOffset { 0 }; // pixels of text before the caret
    int32_t ScrollX { 0 }; // negative shifts the text left
    int32_t Caret { 0 };
    bool Extending { false };
    bool CtrlDown { false };
    bool MouseSelecting { false };
    bool KeepCaretInView { true };
    int32_t SelStart { kNoSelection }; // anchor
    int32_t SelEnd { kNoSelection }; // moving end
    int32_t RightMargin { 8 };
    stdtimer::FlipFlop<bool> Blink;
    std::string DisplayText;
    int32_t CaretX { 0 };
    int32_t ReportedCaret { 0 };
    // What the input method is composing (not yet part of Text): drawn at
    // the caret on a tinted box and underlined, until the commit or a cancel
    // empties it.
    std::string Composition;

protected:
    // The edit's own key handling without the blink clock and the screen's
    // handler; the link edit and the line editor repeat it.
    void EditKey(int32_t key);
    void RebuildDisplayText();
    // The mask of `count` characters as DisplayText.
    void FillMask(int32_t count);
    void PlaySound(const std::string& name);
    int32_t TextWidth(const std::string& s);
    // Text origin inside the control for the alignment.
    int32_t TextOrigin(int32_t shownWidth) const;
    int32_t PenY(bool selection, int32_t textHeight) const;
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    // The characters typing and pasting may leave in the field.
    int32_t CharLimit() const { return MaxLength > 0 ? std::min(MaxLength, kMostChars) : kMostChars; }

private:
    // IndexFromX of an unmasked text, `target` pixels into it.
    int32_t UnmaskedIndexAt(int32_t target);
    // The first `bytes` of `s` (a boundary), to be measured; valid until the
    // next call.
    const std::string& Prefix(const std::string& s, int32_t bytes);

    std::string m_prefix;
    // The caret's place on the mask a paste found in its walk over the text,
    // for the caret update it runs (same text and caret) in place of another
    // walk; held only while the paste tells the change.
    struct PastedCaret {
        size_t textBytes { 0 };
        int32_t caret { 0 };
        int32_t shown { 0 };
    };
    std::optional<PastedCaret> m_pastedCaret;
};
