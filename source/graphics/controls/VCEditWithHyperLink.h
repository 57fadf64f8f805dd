#pragma once

#include "graphics/controls/VCEdit.h"

#include <cstdint>
#include <vector>

// An edit whose link ranges (byte spans of the text) move, select and delete
// as one unit. Layout files make this class for "VC_Edit".
class VCEditWithHyperLink : public VCEdit {
public:
    struct LinkRange {
        int32_t Id { 0 };
        int32_t First { 0 };
        int32_t Last { 0 }; // inclusive
    };

    VCEditWithHyperLink() = default;
    ~VCEditWithHyperLink() override = default;

    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void KeyDown(int32_t key) override;
    void Char(const char* text) override;
    void Cut() override;
    void Paste() override;

    // Called once the link's text is in the edit, at bytes first..last:
    // ranges at or after `first` move right by its length. A range that is
    // not whole characters of the text is dropped, the new one too.
    void AddLink(int32_t id, int32_t first, int32_t last);
    // False, and both -1, when no range has the id.
    bool FindLink(int32_t id, int32_t& first, int32_t& last) const;

    static void RegisterClass();

    std::vector<LinkRange> Links;

private:
    void ForgetInside(int32_t low, int32_t high);
    void MoveFrom(int32_t from, int32_t delta);
    void DropBrokenRanges();
    int32_t RangeStart(const LinkRange& range) const;
    int32_t RangeEnd(const LinkRange& range) const;
    void LinkKey(int32_t key);
    // Backspace (caret after the range) or Delete (caret at its start)
    // repeated until the range's text is gone; the range is forgotten.
    void RemoveRange(size_t index, int32_t caret, int32_t key);
};
