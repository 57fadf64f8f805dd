#pragma once

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VisualComponent.h"

class VCObject;

// Plays a sound through the desktop's hook: only when the control is
// attached, the hook is set and the name is not empty.
void VCPlaySound(VisualComponent* control, const std::string& name);
// An enumeration property's names and its current index.
VCEnumValue VCEnumNames(std::vector<std::string> names, int32_t index);
// Enumeration values of the shared orientation property.
VCEnumValue VCOrientations(int32_t index);
// "SCROLL_NONE" ... "SCROLL_BOTH" of the controls that own scroll bars.
VCEnumValue VCScrollTypes(int32_t index);
// Loads a sound's name; a name present in the bag is marked as a file name
// there, so the next save keeps that type.
bool LoadSoundProperty(const VCPropertyBag& bag, const std::string& name, std::string& field);
// Runs a bound item-drawing handler (list cells, memo lines, menu items)
// with the index and rectangle; false when none is bound.
bool VCFireItemHandler(VisualComponent* control, const VCCustomHandler& handler, int32_t index,
                       const DisplayRect& rect);

// What ends a caption a shrinking label shortened past the least readable
// size.
inline constexpr char kShortenedNameMark[] = "\u2026";

// A caption of one or more lines in one font: wrapped, truncated, shrunk to
// fit or sized to itself, with an optional follower placed to its right.
class VCLabel : public VisualComponent {
public:
    enum Truncate : int32_t { TRUNCATE_NONE = 0, TRUNCATE_BLANK = 1, TRUNCATE_ELLIPSIS = 2 };

    VCLabel() = default;
    ~VCLabel() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void Invalidate() override;
    virtual void AutoSizeToCaption();
    virtual void DrawCaption();

    static VCEnumValue TruncateTypes(int32_t index);
    static void RegisterClass();

    std::string Caption;
    VCFontStyle Font;
    bool AutoSize { false };
    bool CaptionAutoWrap { false };
    bool CaptionAutoScale { false };
    int32_t FitCaptionPadding { 0 };
    std::string FollowLabelName;
    int32_t FollowPadding { 1 };
    int32_t TruncateType { TRUNCATE_NONE };

    TextLines Lines;
    int32_t LineHeight { 0 };
    int32_t ScaledFontSize { 12 };
    std::string LaidOutCaption;
    std::string LaidOutFontName;
    int32_t LaidOutFontSize { 0 };
    bool LayoutDirty { false };
    VCObject* Object { nullptr }; // not owned

protected:
    void PlaceFollower();

private:
    void TruncateLines();
    int32_t ScaleToFit();
};

// A label that draws its caption from a strip of character pictures when its
// glyph has a bitmap.
class VCBitLabel : public VCLabel {
public:
    VCBitLabel() = default;
    ~VCBitLabel() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void AutoSizeToCaption() override;
    void DrawCaption() override;

    // Align: where the row of digits sits along the label, as layouts name it.
    enum DigitAligns : int32_t { DA_LEFT_TOP = 0, DA_RIGHT_BOTTOM = 1, DA_CENTER = 2 };

    static VCEnumValue Aligns(int32_t index);
    static void RegisterClass();

    std::string IndexText;
    VCGlyph Glyph;
    int32_t Align { DA_LEFT_TOP };
    int32_t Orientation { 0 };
    float IndexTextPadding { 0 };
};
