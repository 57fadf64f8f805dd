#pragma once

#include "graphics/controls/VCEditHelper.h"
#include "graphics/controls/VCMemo.h"

// The multi-line text field: a memo whose lines are edited through a line
// editor laid over the current line. Every change reaches the screen
// through ChangeHandler.
class VCRichEdit : public VCMemo {
public:
    VCRichEdit();
    ~VCRichEdit() override = default;

    void SetFocus() override;
    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled) override;
    void OnDetach() override;
    void WrapAll() override;
    // With MaxLines, a wrap that would exceed it is undone (result 0).
    int WrapLine(int index) override;
    void DrawLines() override;
    virtual void OnTextChanged();

    void Clear();
    void GetCaret(int32_t& line, int32_t& caret) const;
    VCEditHelper* GetLineEditor() const { return Editor; }
    bool IsEmpty() const;
    void SetInputType(int32_t type) { Editor->InputType = type; }
    int32_t GetInputType() const { return Editor->InputType; }
    // Inside the list only: the editor takes the line, its caret clamped.
    void SetCurrentLine(int32_t line, int32_t caret);
    // Pulls the rest of line i's paragraph back up and re-wraps it.
    void Reflow(int32_t index);
    // Wraps the current line; the caret (returned) and current follow the
    // text onto the lines the wrap made.
    int32_t WrapCurrentLine(int32_t caret);
    void PlaceEditorAt(int32_t x, int32_t y);
    // LineHeight, never below 1 (it divides).
    int32_t LineStep() const { return LineHeight > 0 ? LineHeight : 1; }

    static void RegisterClass();

    bool ShowHintWhenEmpty { false };
    bool ShowCaret { true };
    bool AllowPaste { true };
    bool ShiftReturn { false };
    VCColor CaretColor { 0, 0, 0.5f, 0.75f };
    float CaretBlinkTime { 0.5f };
    int32_t MaxLines { 0 }; // 0 or less: no limit
    VCEditHelper* Editor; // owned as a child
    VCEditHelper* SelectionPainter; // owned as a child, never shown
    int32_t Current { 0 };
    int32_t AnchorLine { VCEdit::kNoSelection };
    int32_t AnchorByte { VCEdit::kNoSelection };

private:
    void ConfigureEditor(VCEditHelper* editor);
};
