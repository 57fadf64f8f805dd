#pragma once

#include "graphics/controls/VCEdit.h"

#include <string>

class VCRichEdit;

// The line editor of a rich edit: lies over the owner's current line, holds
// that line's text, and turns keys and typed text into edits of the owner's
// line list (moves between lines, split at Enter, join at Backspace and
// Delete, selection across lines, re-wrap after every change). The owner
// draws every line's text; this draws only the caret and the selection.
class VCEditHelper : public VCEdit {
public:
    explicit VCEditHelper(VCRichEdit* owner);
    ~VCEditHelper() override = default;

    void SetFocus() override;
    void Update() override;
    void Draw() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void KeyDown(int32_t key) override;
    void Char(const char* text) override;
    void Copy() override;
    void Cut() override;
    void Paste() override;
    void ClearSelection() override;
    void OnTextChanged() override;

    // The editor's own selection from the owner's anchor: the part of the
    // current line that a selection across lines covers.
    void SyncSelection();
    // Removes a selection across lines, else the editor's own selection from
    // its text; true when one across lines was removed.
    bool DeleteLineSelection(int32_t key);
    std::string GetLineSelectedText();
    // The editor's text and caret become the line's, without a write-back.
    void TakeLine(const std::string& line, int32_t caret);

    VCRichEdit* Owner; // not owned

private:
    bool SpansLines() const;
    // Low and high ends of a selection across lines (line, byte).
    void SelectionEnds(int32_t& lowLine, int32_t& lowByte, int32_t& highLine, int32_t& highByte) const;
    bool InsertLineBreak();
    void MoveLine(int32_t delta);
    // The editor over the current line, the owner scrolled to show it.
    void ScrollToCurrent();
    // After the current line was re-wrapped: the caret follows its text down.
    void FollowCaret();
};
