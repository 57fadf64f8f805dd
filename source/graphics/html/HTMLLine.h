#pragma once

#include "graphics/display/ImageLimits.h"
#include "graphics/html/HTMLItem.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of a document, filled item by item while parsing.
class HTMLLine {
public:
    enum Align : int32_t { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
    enum VAlign : int32_t { VALIGN_TOP = 0, VALIGN_BOTTOM = 1, VALIGN_MIDDLE = 2 };

    // Sizes the text runs (by the cheap estimate, or through the display)
    // and recounts the used width. Never lowers the line's height.
    void Measure(bool estimate);
    // Joins adjacent equal-style runs, then measures by estimate; true when
    // anything was joined.
    bool MergeRuns();
    // Appends a copy when it fits (an empty open line takes anything). An
    // unsized image is sized first, in `item` itself.
    bool AddItem(HTMLItem& item);

    std::vector<HTMLItem> Items;
    int32_t UsedWidth { 0 };
    int32_t Height { 0 };
    int32_t MaxWidth { 0 };
    int32_t Alignment { ALIGN_LEFT };
    int32_t VerticalAlignment { VALIGN_MIDDLE };
    bool Closed { false };
};

// Estimated size of a run: height = size x text scale x 1.33, width = bytes
// x height x 0.7 (single precision, truncated, saturated).
void HTMLEstimateRun(const HTMLItem& item, int32_t& width, int32_t& height);
// Measures text through CurrentDisplay; false without a display or font.
bool HTMLMeasureText(const std::string& face, int32_t size, uint32_t style, const std::string& text,
                     int32_t& width, int32_t& height);
// The bitmap a markup file name (img src, body background) names, from the
// current bitmap manager. Names come from server texts: one that resolves
// outside the file system's confinement roots (absolute, "..", drive
// prefixes) is refused with null before anything is opened.
// `use` is the largest size the markup shows it at (PictureUse).
VCBitmap* HTMLFindBitmap(const std::string& fileName, const PictureUse& use = PictureUse());
// Sizes an image item from its bitmap or its attributes. `room` is the
// width of the line it goes on (0: not bounded): a whole picture is shown
// at most that wide (the line clips the rest), so it is kept within that
// use; a part of a sheet (a source rectangle) is not bounded by it.
void HTMLSizeImage(HTMLItem& item, int32_t room = 0);
// Saturating int32 from a wider value.
int32_t HTMLClamp(int64_t value);
