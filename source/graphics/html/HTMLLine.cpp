/*
 * Fills a line item by item, sizing text by a cheap estimate and asking the display for real sizes
 * only when the estimate makes the line too wide. AddItem sizes an unsized image, appends a copy,
 * joins equal runs and takes the addition back if the measured width still exceeds MaxWidth. Sums
 * and casts saturate, so huge numbers in the markup end at the int32 limits instead of wrapping.
 */
#include "graphics/html/HTMLLine.h"

#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/html/HTMLGrammar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

int32_t HTMLClamp(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

namespace {

int32_t TruncSaturated(float value)
{
    if (std::isnan(value))
        return 0;
    // 2147483520 is the largest float below 2^31. Casting a float of 2^31 or more to int32 is
    // undefined, so both ends are cut off first.
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

// "%d %d %d %d", missing numbers 0.
void ReadSourceRect(const std::string& text, int32_t& left, int32_t& top, int32_t& width, int32_t& height)
{
    long long values[4] = { 0, 0, 0, 0 };
    std::sscanf(text.c_str(), "%lld %lld %lld %lld", &values[0], &values[1], &values[2], &values[3]);
    left = HTMLClamp(values[0]);
    top = HTMLClamp(values[1]);
    width = HTMLClamp(values[2]);
    height = HTMLClamp(values[3]);
}

} // namespace

void HTMLEstimateRun(const HTMLItem& item, int32_t& width, int32_t& height)
{
    float scaleX = 1, scaleY = 1;
    if (CurrentDisplay)
        CurrentDisplay->GetTextScale(scaleX, scaleY);
    // Size 12 at scale 1 gives 15.96, so height 15; five bytes of text then give 5 x 15 x 0.7 =
    // 52.5, so width 52.
    height = TruncSaturated(float(item.Size) * scaleX * 1.33f);
    width = TruncSaturated(float(item.Text.size()) * float(height) * 0.7f);
}

bool HTMLMeasureText(const std::string& face, int32_t size, uint32_t style, const std::string& text,
                     int32_t& width, int32_t& height)
{
    if (!CurrentDisplay)
        return false;
    CurrentDisplay->SetFont(face, size, style);
    // The locals leave the caller's width and height alone when measuring fails; in AddItem the
    // run then keeps its estimate.
    int32_t w = 0, h = 0;
    if (!CurrentDisplay->MeasureText(text.find(kNoBreakSpace) == std::string::npos ? text : HTMLShownText(text), w, h))
        return false;
    width = w;
    height = h;
    return true;
}

VCBitmap* HTMLFindBitmap(const std::string& fileName, const PictureUse& use)
{
    if (fileName.empty())
        return nullptr;
    VCBitmapManager* manager = VCBitmapManager::GetCurrent();
    return manager ? manager->GetConfinedBitmap(fileName, use) : nullptr;
}

void HTMLSizeImage(HTMLItem& item, int32_t room)
{
    int32_t left = 0, top = 0, width = 0, height = 0;
    const bool hasRect = !item.Face.empty();
    if (hasRect)
        ReadSourceRect(item.Face, left, top, width, height);
    // A picture is shown within its line; a sheet a rectangle is cut from
    // is used as far as the rectangle's far corner (an axis the rectangle
    // leaves whole stays unbounded).
    PictureUse use;
    if (!hasRect && room > 0)
        use = PictureUse { room, 0 };
    else if (hasRect)
        use = PictureUse { width > 0 ? HTMLClamp(int64_t(std::max(left, 0)) + width) : 0,
                           height > 0 ? HTMLClamp(int64_t(std::max(top, 0)) + height) : 0 };
    VCBitmap* bitmap = HTMLFindBitmap(item.Text, use);
    if (!bitmap) {
        // Without a bitmap the rectangle's size still reserves the room on the line; the viewer
        // skips drawing such an item.
        if (!item.Text.empty() && hasRect) {
            item.Width = width;
            item.Height = height;
        }
        return;
    }
    ShapeSurface* surface = bitmap->GetSurface();
    // A surface without pixels would divide by zero below: as good as none.
    if (!surface || surface->width <= 0 || surface->height <= 0)
        return;
    item.Bitmap = bitmap;
    if (!hasRect) {
        item.Width = bitmap->width;
        item.Height = bitmap->height;
        return;
    }
    const float sw = float(surface->width), sh = float(surface->height);
    // The rectangle is in surface pixels and is scaled to the bitmap's own size: on a surface 256
    // wide with a bitmap 128 wide, width 64 gives 32 and TexWidth 0.25.
    item.Width = width > 0 ? HTMLClamp(int64_t(bitmap->width) * width / surface->width) : bitmap->width;
    item.Height = height > 0 ? HTMLClamp(int64_t(bitmap->height) * height / surface->height) : bitmap->height;
    item.TexLeft = float(left) / sw;
    item.TexTop = float(top) / sh;
    item.TexWidth = width != 0 ? float(width) / sw : 1.0f;
    item.TexHeight = height != 0 ? float(height) / sh : 1.0f;
}

void HTMLLine::Measure(bool estimate)
{
    int64_t used = 0;
    for (HTMLItem& item : Items) {
        if (item.Kind == HTML_ITEM_TEXT && !item.Text.empty() && item.Size > 0) {
            if (estimate)
                HTMLEstimateRun(item, item.Width, item.Height);
            else
                HTMLMeasureText(item.Face, item.Size, item.DisplayStyle(), item.Text, item.Width, item.Height);
        }
        used += item.Width;
        Height = std::max(Height, item.Height);
    }
    UsedWidth = HTMLClamp(used);
}

bool HTMLLine::MergeRuns()
{
    bool merged = false;
    for (size_t i = 0; i < Items.size(); ++i) {
        // The index stays put while the neighbours match, so a chain of equal runs folds into its
        // first one; each erase moves the next candidate to i + 1.
        while (i + 1 < Items.size() && HTMLItem::SameStyle(Items[i], Items[i + 1])) {
            HTMLItem& current = Items[i];
            const HTMLItem& next = Items[i + 1];
            current.Text += next.Text;
            current.Width = HTMLClamp(int64_t(current.Width) + next.Width);
            current.Height = std::max(current.Height, next.Height);
            Items.erase(Items.begin() + std::ptrdiff_t(i + 1));
            merged = true;
        }
    }
    Measure(true);
    return merged;
}

bool HTMLLine::AddItem(HTMLItem& item)
{
    if (item.Kind == HTML_ITEM_IMAGE && item.Width == 0)
        HTMLSizeImage(item, MaxWidth);
    if (Closed)
        return false;
    if (Items.empty()) {
        Items.push_back(item);
        Measure(true);
        return true;
    }
    const HTMLItem kept = Items.back();
    Items.push_back(item);
    const bool merged = MergeRuns();
    // A line whose estimate fits is accepted unmeasured; only one that seems too wide pays for
    // real measuring.
    if (UsedWidth > MaxWidth) {
        Measure(false);
        if (UsedWidth > MaxWidth) {
            // After a merge the new text sits inside the last run, so popping it would lose the
            // old text too; the saved copy goes back instead.
            if (merged)
                Items.back() = kept;
            else
                Items.pop_back();
            UsedWidth = MaxWidth;
            return false;
        }
    }
    return true;
}
