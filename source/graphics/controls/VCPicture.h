#pragma once

#include "graphics/controls/VCCustomPicture.h"

// A picture whose frames are the cells of a Columns x Rows grid over the
// glyph's source rectangle, numbered row by row from the top left.
class VCPicture : public VCCustomPicture {
public:
    VCPicture() = default;
    ~VCPicture() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Draw() override;

    // A copy of Glyph narrowed to cell `index`; Glyph itself without frames
    // or with an empty grid.
    VCGlyph FrameGlyph(int32_t index) const;

    static void RegisterClass();

    int32_t Columns { 1 };
    int32_t Rows { 1 };
};
