#pragma once

#include <cstdint>
#include <string>

class VCBitmap;

enum HTMLItemKind : int32_t {
    HTML_ITEM_TEXT = 0,
    HTML_ITEM_IMAGE = 1,
    HTML_ITEM_SUBMIT = 2,
    HTML_ITEM_EDIT = 3,
    HTML_ITEM_TEXTAREA = 4,
    HTML_ITEM_HIDDEN = 5, // hidden form value or page-fill mark
    HTML_ITEM_CHECKBOX = 6,
};

// One laid-out item of a document: a text run, an image or a form field.
// Colours are packed red-low (0x00BBGGRR); alpha is ignored when drawn.
struct HTMLItem {
    int32_t Kind { HTML_ITEM_TEXT };
    // The run's UTF-8 text; an image's file name; "name=value" for form items.
    std::string Text;
    // Document coordinates; X and Y are set by HTMLDocument::Arrange.
    int32_t X { 0 };
    int32_t Y { 0 };
    int32_t Width { 0 };
    int32_t Height { 0 };
    uint32_t Color { 0xFF000000 };
    // The href of a run or image; the form action for form items.
    std::string Link;
    // The font of a run; for an image "left top width height" of its source.
    std::string Face;
    int32_t Size { 0 };
    bool Bold { false };
    bool Italic { false };
    bool Underline { false };
    bool PageFill { false };
    bool Hot { false }; // the pointer is over its link
    VCBitmap* Bitmap { nullptr }; // not owned (the bitmap manager's)
    // Fractions of the bitmap's surface.
    float TexLeft { 0 };
    float TexTop { 0 };
    float TexWidth { 1 };
    float TexHeight { 1 };

    // Both text runs with equal size, link, colour, face and flags: such
    // runs that meet on a line become one.
    static bool SameStyle(const HTMLItem& a, const HTMLItem& b);
    // The display's style bits: 1 bold, 2 italic, 4 underline (also for links).
    uint32_t DisplayStyle() const;
};
