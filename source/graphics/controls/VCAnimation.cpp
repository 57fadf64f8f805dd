/*
 * Draws one frame of a sprite sheet at a time, either the one the animation has reached or the one
 * a fixed position picks. Loading goes from LoadProperties through LoadSpriteSheet and ReadSheet
 * to ParseSpriteSheet, which checks the sheet and sorts its frames. Glyph holds the whole sheet
 * picture, and Draw narrows a copy of it to the frame's rectangle. FramePosition chooses the mode:
 * from 0 up it overrides the animation as long as there are frames.
 */
#include "graphics/controls/VCAnimation.h"

#include "engine/core/CheckedNumber.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/files/FilePath.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/VCBitmapManager.h"

#include <cmath>
#include <map>

namespace {

// A number member of a sheet object; a missing one counts as 0.
int32_t SheetInt(DataNode* object, const char* member)
{
    int32_t value = 0;
    if (DataNode* node = object ? object->FindChild(member) : nullptr)
        ParseIntPrefix(node->value, value);
    return value;
}

// Positions computed as k x the frame step land a hair below a frame's start
// in float arithmetic; this much of a frame is forgiven.
constexpr float kPositionSlack = 1e-3f;

} // namespace

void VCAnimation::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Animation, [] { return new VCAnimation(); });
}

void VCAnimation::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCCustomPicture::LoadProperties(bag, prefix);
    // A bag without the entry leaves an earlier sheet and its frames in place. A sheet that fails
    // to load leaves no frames, and FitFrames is then given 0.
    if (const VCProperty* entry = FindPropertyEntry(bag, prefix + "JsonFile")) {
        JsonFile = MakeRelativePath(entry->StringValue);
        LoadSpriteSheet(bag, prefix);
    }
    FitFrames(int64_t(Frames.size()));
    Playing = false;
}

void VCAnimation::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCCustomPicture::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "JsonFile", JsonFile, int32_t(PropFileName));
}

bool VCAnimation::LoadSpriteSheet(const VCPropertyBag& bag, const std::string& prefix)
{
    if (JsonFile == LoadedJsonFile)
        return true;
    Frames.clear();
    if (!FindPropertyEntry(bag, prefix + "JsonFile"))
        return true;
    // Noted before the read, so a sheet that fails is not opened again for the same name; Frames
    // stays empty and Glyph.Bitmap as it was.
    LoadedJsonFile = JsonFile;
    if (JsonFile.empty()) {
        Glyph.Bitmap = nullptr;
        return true;
    }
    VCBitmap* bitmap = nullptr;
    std::vector<SpriteFrame> frames;
    if (!ReadSheet(JsonFile, bitmap, frames))
        return false;
    Glyph.Bitmap = bitmap;
    ApplyBitmapBlend(bitmap);
    Frames = std::move(frames);
    return true;
}

bool VCAnimation::ReadSheet(const std::string& path, VCBitmap*& bitmap, std::vector<SpriteFrame>& frames)
{
    // Sheets and the names in them may come with downloaded media.
    IFileSystem& fs = *GetFileSystem();
    FILE* file = fs.OpenConfined(path, "rb");
    if (!file)
        return false;
    std::string text;
    std::string image;
    const bool read = ReadTextFile(file, text);
    // Closed before the results are looked at, so no return below leaves the file open.
    fs.Close(file);
    PictureUse declared;
    if (!read || !ParseSpriteSheet(text, image, frames, &declared))
        return false;
    std::string real;
    bitmap = nullptr;
    if (!image.empty()) {
        // A name that leads out fails the sheet; a missing picture leaves it
        // without one.
        if (!fs.ResolveConfined(image, real))
            return false;
        // Without a manager the bitmap stays null and the sheet still counts as read.
        if (VCBitmapManager* manager = VCBitmapManager::GetCurrent())
            bitmap = manager->GetConfinedBitmap(image, declared);
    }
    return true;
}

bool VCAnimation::ParseSpriteSheet(const std::string& text, std::string& image, std::vector<SpriteFrame>& frames,
                                   PictureUse* declared)
{
    // Both stay empty on failure, because they are filled only after the last frame has passed its
    // checks.
    frames.clear();
    image.clear();
    DataNode root;
    JsonParser parser(root);
    if (!parser.Parse(text))
        return false;
    DataNode* meta = root.FindChild("meta");
    if (!meta)
        return false;
    DataNode* size = meta->FindChild("size");
    // 64 bits keep x + w exact in the bounds check below: 2147483647 + 1 does not fit in 32.
    const int64_t width = SheetInt(size, "w");
    const int64_t height = SheetInt(size, "h");
    if (width <= 0 || height <= 0)
        return false;
    // Every frame lies within the declared size: the sheet's picture is used
    // at most at it.
    if (declared)
        *declared = PictureUse { ClampedInt<int32_t>(width), ClampedInt<int32_t>(height) };

    // This puts "walk10" before "walk2", so numbers in the names need leading zeros to keep their
    // sequence. Frames without a name share one key, and only the first of them is kept.
    std::map<std::string, SpriteFrame> byName; // byte order of the names
    for (DataNode* element = root.FindChild("frames"); element; element = root.NextChild()) {
        DataNode* rect = element->FindChild("frame");
        if (!rect)
            return false;
        const int64_t x = SheetInt(rect, "x");
        const int64_t y = SheetInt(rect, "y");
        const int64_t w = SheetInt(rect, "w");
        const int64_t h = SheetInt(rect, "h");
        if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
            return false;
        SpriteFrame frame;
        if (DataNode* name = element->FindChild("filename"))
            frame.Name = name->value;
        // In a 256 x 128 sheet a 64 x 32 frame at (64, 0) gives U 0.25, V 0, UW 0.25 and VH 0.25.
        frame.U = float(x) / float(width);
        frame.V = float(y) / float(height);
        frame.UW = float(w) / float(width);
        frame.VH = float(h) / float(height);
        DataNode* trim = element->FindChild("spriteSourceSize");
        frame.OffsetX = SheetInt(trim, "x");
        frame.OffsetY = SheetInt(trim, "y");
        byName.emplace(frame.Name, frame); // a name seen before is dropped
    }
    if (DataNode* name = meta->FindChild("image"))
        image = name->value;
    frames.reserve(byName.size());
    for (auto& entry : byName)
        frames.push_back(std::move(entry.second));
    return true;
}

void VCAnimation::Draw()
{
    Canvas.MoveTo(0, 0);
    int32_t index = -1;
    bool still = FrameCount == 0;
    // With a position set AdvanceFrame is not called. A FrameCount of 0 without a position draws
    // the glyph as it is.
    if (FramePosition >= 0 && !Frames.empty()) {
        index = FrameAtPosition(FramePosition);
        still = false;
    } else if (!still) {
        index = AdvanceFrame();
    }
    VCGlyph frame = Glyph;
    if (!still && index >= 0 && size_t(index) < Frames.size()) {
        const SpriteFrame& f = Frames[size_t(index)];
        frame.U = f.U;
        frame.V = f.V;
        frame.UW = f.UW;
        frame.VH = f.VH;
        Canvas.MoveTo(f.OffsetX, f.OffsetY);
    }
    Canvas.DrawGlyph(&frame, false);
    VisualComponent::Draw();
}

void VCAnimation::SetFramePosition(float position)
{
    MarkRedraw();
    // NaN is stored as -1 and so means the animation.
    FramePosition = std::isnan(position) ? -1.0f : position;
}

VCAnimation::FrameForDrawing::FrameForDrawing(VCAnimation& animation, float position)
    : m_animation(animation), m_saved(animation.FramePosition)
{
    // Set directly and not through SetFramePosition, which would mark a redraw from within the
    // paint.
    animation.FramePosition = std::isnan(position) ? -1.0f : position;
}

// The animation must outlive this object, and nested ones must end in reverse order, as each puts
// back the value it found.
VCAnimation::FrameForDrawing::~FrameForDrawing() { m_animation.FramePosition = m_saved; }

float VCAnimation::GetFrameStep() const
{
    return Frames.empty() ? 0.0f : 1.0f / float(Frames.size());
}

int32_t VCAnimation::FrameAtPosition(float position) const
{
    if (Frames.empty())
        return -1;
    const int32_t last = int32_t(Frames.size()) - 1;
    // With 8 frames, 0.5 gives 4.001 and frame 4; a product of 2.9995 becomes 3.0005 and still
    // picks frame 3.
    const double index = std::floor(double(position) * double(Frames.size()) + double(kPositionSlack));
    // Written as a negation so that NaN lands on frame 0 along with negative values.
    if (!(index > 0))
        return 0;
    // Compared as double before the cast, since converting a value too large for int32_t is
    // undefined. With 8 frames a position of 1 gives 8.001 and so the last frame, 7.
    return index >= double(last) ? last : int32_t(index);
}
