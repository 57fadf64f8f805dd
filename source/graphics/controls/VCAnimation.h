#pragma once

#include "graphics/controls/VCCustomPicture.h"
#include "graphics/display/ImageLimits.h"

#include <string>
#include <vector>

// One frame of a sprite sheet.
struct SpriteFrame {
    std::string Name;
    // The frame's rectangle as fractions of the sheet image.
    float U { 0 };
    float V { 0 };
    float UW { 0 };
    float VH { 0 };
    // Where the trimmed frame sits inside the untrimmed one, in pixels.
    int32_t OffsetX { 0 };
    int32_t OffsetY { 0 };
};

// A picture whose frames come from a sprite sheet: a JSON file naming one
// image ("meta") and listing rectangles in it ("frames").
class VCAnimation : public VCCustomPicture {
public:
    VCAnimation() = default;
    ~VCAnimation() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Draw() override;

    // Reads the sheet named by JsonFile unless it is the one loaded. False
    // when a sheet was to be read and could not be: unreadable, malformed,
    // a frame outside the image, or a path leaving the media folders.
    bool LoadSpriteSheet(const VCPropertyBag& bag, const std::string& prefix);

    // Icons that show a state instead of playing: a position from 0 to 1
    // picks frame position x number of frames of the sheet (the last for 1),
    // shown still in place of the animation. A negative position goes back
    // to the animation.
    void SetFramePosition(float position);
    // While it lives the animation shows the frame at `position` (as
    // SetFramePosition) for drawing alone; then it is as it was. A template
    // drawn with many frames in one paint changes nothing.
    class FrameForDrawing {
    public:
        FrameForDrawing(VCAnimation& animation, float position);
        ~FrameForDrawing();
        FrameForDrawing(const FrameForDrawing&) = delete;
        FrameForDrawing& operator=(const FrameForDrawing&) = delete;

    private:
        VCAnimation& m_animation;
        float m_saved;
    };
    float GetFramePosition() const { return FramePosition; }
    // The position step from one frame to the next: 1 / number of frames,
    // 0 without frames.
    float GetFrameStep() const;
    // The frame a position picks, or -1 without frames.
    int32_t FrameAtPosition(float position) const;

    // The sheet's text to its image name and its frames by name. False for a
    // malformed sheet: not a JSON object, no "meta", a size not above 0, a
    // frame without a rectangle or one outside the image. `declared` takes
    // the sheet's size, its picture's largest use.
    static bool ParseSpriteSheet(const std::string& text, std::string& image, std::vector<SpriteFrame>& frames,
                                 PictureUse* declared = nullptr);

    static void RegisterClass();

    std::string JsonFile; // relative to the current directory
    std::string LoadedJsonFile;
    std::vector<SpriteFrame> Frames; // ascending byte order of their names
    float FramePosition { -1 }; // below 0: the animation plays

private:
    bool ReadSheet(const std::string& path, VCBitmap*& bitmap, std::vector<SpriteFrame>& frames);
};
