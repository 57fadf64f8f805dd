/*
 * Opens one face of a font file through FreeType, lends out a HarfBuzz font for shaping text with
 * it, and renders its glyphs into cached images. Glyph looks in the cache and sends a miss to
 * RenderScalable for outline faces or to RenderFixedSize for faces that hold only bitmaps. These
 * and ShapingFont work on one FT_Face, whose current size is noted in m_loadedSize64 (64ths of a
 * pixel), so whatever changes the size has to keep that note right.
 */
#include "platform/linux/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace {

// Enough for every distinct glyph of a busy screen at a few sizes (a 16-pixel
// Chinese glyph takes about 300 bytes).
constexpr size_t kGlyphCacheBytes = 4u << 20;

// Row 0 is the top row whichever way the bitmap is stored. The pitch is the distance between rows
// in bytes, padding included, and its sign gives the direction.
const uint8_t* RowOf(const FT_Bitmap& bitmap, unsigned row)
{
    if (bitmap.pitch >= 0)
        return bitmap.buffer + static_cast<size_t>(row) * bitmap.pitch;
    // An upward flow starts with the bottom row.
    size_t stride = static_cast<size_t>(-bitmap.pitch);
    // With 10 rows and a pitch of -4, the top row starts at byte 36 and the bottom row at 0.
    return bitmap.buffer + (bitmap.rows - 1 - row) * stride;
}

// Copies a FreeType bitmap into `image`, turning BGRA into R, G, B, A (both
// premultiplied) and one-bit masks into full coverage bytes.
bool CopyBitmap(const FT_Bitmap& bitmap, int left, int top, GlyphImage& image)
{
    image.left = left;
    image.top = top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.color = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    size_t bytes = image.color ? 4 : 1;
    // An empty bitmap, such as a space's, gives no pixels and skips the loop, yet still counts as
    // success.
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * bytes, 0);
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        const uint8_t* src = RowOf(bitmap, r);
        // The image's rows are packed without padding, so source and target advance by different
        // amounts.
        uint8_t* dst = image.pixels.data() + static_cast<size_t>(r) * image.width * bytes;
        switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            std::copy(src, src + bitmap.width, dst);
            break;
        case FT_PIXEL_MODE_MONO:
            // The leftmost pixel is the highest bit: column 10 is in byte 1 under the mask 0x20.
            for (unsigned c = 0; c < bitmap.width; ++c)
                dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
            break;
        case FT_PIXEL_MODE_BGRA:
            for (unsigned c = 0; c < bitmap.width; ++c) {
                dst[c * 4 + 0] = src[c * 4 + 2];
                dst[c * 4 + 1] = src[c * 4 + 1];
                dst[c * 4 + 2] = src[c * 4 + 0];
                dst[c * 4 + 3] = src[c * 4 + 3];
            }
            break;
        // Other pixel layouts are refused, and Glyph then remembers the glyph as one that cannot
        // be drawn.
        default:
            return false;
        }
    }
    return true;
}

// Area-averaging resize of premultiplied RGBA (colour bitmaps come in fixed
// strikes far larger than text sizes).
void ResizeColor(GlyphImage& image, int width, int height)
{
    // Both target sizes must be above zero, as they divide below; RenderFixedSize makes sure of at
    // least 1.
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4, 0);
    // Source pixels per target pixel: from 136 to 16 columns it is 8.5, so target column 1
    // averages the source from 8.5 to 17.
    double sx = static_cast<double>(image.width) / width;
    double sy = static_cast<double>(image.height) / height;
    for (int oy = 0; oy < height; ++oy) {
        double y0 = oy * sy, y1 = (oy + 1) * sy;
        for (int ox = 0; ox < width; ++ox) {
            double x0 = ox * sx, x1 = (ox + 1) * sx;
            double sum[4] = { 0, 0, 0, 0 };
            double area = 0;
            for (int y = static_cast<int>(y0); y < image.height && y < y1; ++y) {
                // The part of the source row inside the target row: for a target row from 8.5 to
                // 17, source row 8 counts 0.5 and row 9 counts 1.
                double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                for (int x = static_cast<int>(x0); x < image.width && x < x1; ++x) {
                    double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
                    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
                    for (int k = 0; k < 4; ++k)
                        sum[k] += p[k] * w;
                    area += w;
                }
            }
            uint8_t* q = out.data() + (static_cast<size_t>(oy) * width + ox) * 4;
            // Dividing by the covered area gives the mean, and 0.5 rounds it. As the colours are
            // premultiplied, transparent pixels add no colour of their own to the edges.
            for (int k = 0; k < 4 && area > 0; ++k)
                q[k] = static_cast<uint8_t>(std::min(255.0, sum[k] / area + 0.5));
        }
    }
    image.pixels.swap(out);
    image.width = width;
    image.height = height;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& file, int index)
{
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), index, &face) != 0)
        return nullptr;
    // From here the object owns the FT_Face, so an early return closes it through the destructor.
    std::unique_ptr<FontFace> result(new FontFace);
    result->m_library = library;
    result->m_face = face;
    result->m_file = file;
    result->m_index = index;
    result->m_family = face->family_name ? face->family_name : "";
    result->m_style = face->style_name ? face->style_name : "";
    result->m_sfnt = FT_IS_SFNT(face);
    result->m_scalable = FT_IS_SCALABLE(face);
    result->m_color = FT_HAS_COLOR(face);
    // Without outlines or a single bitmap size there is nothing to draw from.
    if (!result->m_scalable && face->num_fixed_sizes <= 0)
        return nullptr;
    // A line is as tall as its main face, whichever faces draw it, so the
    // face's extents must hold the glyphs of the faces that stand in for it:
    // the OS/2 clipping extents where they reach further than the ascender
    // and descender (Nimbus Sans: 0.729 em above the baseline, but 1.075 em
    // to clip at; Chinese glyphs rise to 0.88 em).
    result->m_ascentUnits = face->ascender;
    // FreeType gives the descender as negative below the baseline; it is kept here as a positive
    // distance, like usWinDescent, so the two can be compared.
    result->m_descentUnits = -face->descender;
    // FreeType marks a missing OS/2 table with version 0xFFFF, and its fields then mean nothing.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        result->m_ascentUnits = std::max<long>(result->m_ascentUnits, os2->usWinAscent);
        result->m_descentUnits = std::max<long>(result->m_descentUnits, os2->usWinDescent);
    }
    if (result->m_sfnt) {
        // Shaping reads the font's own tables and scales them exactly, which
        // also serves fixed-size colour faces.
        hb_face_t* hbFace = hb_ft_face_create_referenced(face);
        // The font keeps its own reference to the HarfBuzz face, so the local one is released
        // right after.
        result->m_shaping = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
    } else {
        result->m_shaping = hb_ft_font_create_referenced(face);
        // HarfBuzz measures these faces through FreeType. Without hinting the advances stay as
        // designed, in keeping with the light hinting used for rendering.
        hb_ft_font_set_load_flags(result->m_shaping, FT_LOAD_NO_HINTING);
    }
    return result;
}

FontFace::~FontFace()
{
    m_glyphs.clear();
    // The HarfBuzz font holds its own reference to the FT_Face, so it is let go before ours. The
    // library belongs to the caller of Open and must outlive this object.
    if (m_shaping)
        hb_font_destroy(m_shaping);
    if (m_stroker)
        FT_Stroker_Done(m_stroker);
    if (m_face)
        FT_Done_Face(m_face);
}

bool FontFace::HasGlyph(char32_t codepoint) const
{
    // Glyph 0 is the font's "missing" glyph, so it means the character is not covered.
    return FT_Get_Char_Index(m_face, codepoint) != 0;
}

double FontFace::Ascent(double pixelSize) const
{
    // Bitmap-only faces may have no design units to scale by. The shares 0.8 here and 0.2 in
    // Descent add up to the pixel size.
    if (m_face->units_per_EM == 0)
        return pixelSize * 0.8;
    // 1075 units of a 1000-unit em at 16 pixels give 17.2 pixels.
    return m_ascentUnits * pixelSize / m_face->units_per_EM;
}

double FontFace::Descent(double pixelSize) const
{
    if (m_face->units_per_EM == 0)
        return pixelSize * 0.2;
    return m_descentUnits * pixelSize / m_face->units_per_EM;
}

hb_font_t* FontFace::ShapingFont(double pixelSize)
{
    // HarfBuzz then measures in 64ths of a pixel: 16 pixels make a scale of 1024. The font is
    // shared between sizes, so a call for another size changes the one handed out before.
    int scale = static_cast<int>(std::lround(pixelSize * 64));
    if (m_sfnt) {
        hb_font_set_scale(m_shaping, scale, scale);
    } else if (scale != m_loadedSize64) {
        // At 72 dots per inch a point is a pixel, so the size can be passed as it is.
        if (FT_Set_Char_Size(m_face, 0, scale, 72, 72) == 0)
            m_loadedSize64 = scale;
        // This font takes its size from the FT_Face and has to be told when that changes.
        hb_ft_font_changed(m_shaping);
    }
    return m_shaping;
}

// The image belongs to the cache and may be gone after the next call for another glyph, so use or
// copy it first. Null means the glyph cannot be drawn in this way.
const GlyphImage* FontFace::Glyph(unsigned glyph, double pixelSize, int quarterX, int strokeWidth)
{
    long size64 = std::lround(pixelSize * 64);
    // Bitmaps are not shifted by parts of a pixel, so all positions share one cache entry.
    if (!m_scalable)
        quarterX = 0;
    // Bits 0 to 31 hold the glyph, 32 to 51 the size, 52 and 53 the quarter and 54 to 61 the
    // stroke width. Twenty bits of 64ths keep sizes apart up to just under 16384 pixels.
    uint64_t key = static_cast<uint64_t>(glyph) | (static_cast<uint64_t>(size64 & 0xFFFFF) << 32)
        | (static_cast<uint64_t>(quarterX & 3) << 52) | (static_cast<uint64_t>(strokeWidth & 0xFF) << 54);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return found->second.get();

    auto image = std::make_unique<GlyphImage>();
    // A bitmap has no outline to stroke, so a stroked glyph of a fixed-size face is null.
    bool ok = m_scalable ? RenderScalable(*image, glyph, pixelSize, quarterX, strokeWidth)
                         : (strokeWidth == 0 && RenderFixedSize(*image, glyph, pixelSize));
    if (!ok)
        image.reset();
    // Failures are counted and cached too, so a glyph that cannot be drawn is not rendered again
    // each time.
    size_t bytes = sizeof(GlyphImage) + 32 + (image ? image->pixels.size() : 0);
    // The cache is emptied as a whole rather than entry by entry. This happens before the new
    // image goes in, so the returned pointer is good.
    if (m_glyphBytes + bytes > kGlyphCacheBytes) {
        m_glyphs.clear();
        m_glyphBytes = 0;
    }
    m_glyphBytes += bytes;
    return m_glyphs.emplace(key, std::move(image)).first->second.get();
}

bool FontFace::RenderScalable(GlyphImage& image, unsigned glyph, double pixelSize, int quarterX, int strokeWidth)
{
    long size64 = std::lround(pixelSize * 64);
    if (size64 != m_loadedSize64) {
        if (FT_Set_Char_Size(m_face, 0, size64, 72, 72) != 0)
            return false;
        m_loadedSize64 = size64;
        // Other faces shape from the font's own tables and do not care about the FreeType size.
        if (!m_sfnt)
            hb_ft_font_changed(m_shaping);
    }
    // A quarter pixel is 16 64ths: quarterX 3 moves the outline by 48, or 0.75 pixel. The
    // transform stays on the face, so every rendering sets its own.
    FT_Vector delta { quarterX * 16, 0 };
    FT_Set_Transform(m_face, nullptr, &delta);
    // Light hinting snaps only vertically, so advances stay the unhinted
    // ones that shaping measured.
    FT_Int32 flags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    // Leaving out FT_LOAD_NO_BITMAP lets colour bitmaps through. A stroke needs the outline, so it
    // keeps the flag.
    if (m_color && strokeWidth == 0)
        flags = FT_LOAD_TARGET_LIGHT | FT_LOAD_COLOR;
    if (FT_Load_Glyph(m_face, glyph, flags) != 0)
        return false;
    FT_GlyphSlot slot = m_face->glyph;

    if (strokeWidth > 0) {
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;
        // Made at the first stroke and kept for later ones.
        if (!m_stroker && FT_Stroker_New(m_library, &m_stroker) != 0)
            return false;
        // FreeType wants the radius in 64ths of a pixel, so half the width: a strokeWidth of 2
        // gives 64, one pixel to each side of the outline.
        FT_Stroker_Set(m_stroker, strokeWidth * 32, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph stroked = nullptr;
        if (FT_Get_Glyph(slot, &stroked) != 0)
            return false;
        // The final 1 in both calls makes each replace `stroked` and free the glyph it was given.
        // Whatever `stroked` holds in the end, even after a failure, is released once below.
        bool ok = FT_Glyph_Stroke(&stroked, m_stroker, 1) == 0
            && FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
        if (ok) {
            auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(stroked);
            ok = CopyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top, image);
        }
        FT_Done_Glyph(stroked);
        return ok;
    }
    // A colour glyph may already come as a bitmap, which needs no rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    return CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, image);
}

bool FontFace::RenderFixedSize(GlyphImage& image, unsigned glyph, double pixelSize)
{
    // The smallest strike at least as large as the text, else the largest.
    int best = 0;
    for (int i = 1; i < m_face->num_fixed_sizes; ++i) {
        double ppem = m_face->available_sizes[i].y_ppem / 64.0;
        double bestPpem = m_face->available_sizes[best].y_ppem / 64.0;
        bool fits = ppem >= pixelSize, bestFits = bestPpem >= pixelSize;
        // For 24-pixel text and strikes of 20, 40 and 32, the choice goes from 20 to 40, the first
        // that fits, and then to 32, which fits more closely.
        if ((fits && (!bestFits || ppem < bestPpem)) || (!fits && !bestFits && ppem > bestPpem))
            best = i;
    }
    if (FT_Select_Size(m_face, best) != 0)
        return false;
    // Selecting a strike changes the face's size, and -1 equals no real size, so ShapingFont sets
    // its own again when it works through FreeType.
    m_loadedSize64 = -1;
    FT_Set_Transform(m_face, nullptr, nullptr);
    if (FT_Load_Glyph(m_face, glyph, FT_LOAD_COLOR) != 0)
        return false;
    FT_GlyphSlot slot = m_face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    if (!CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, image))
        return false;

    double strike = m_face->available_sizes[best].y_ppem / 64.0;
    // An empty glyph or a strike of unknown size is returned as it is, which also avoids dividing
    // by zero.
    if (strike <= 0 || image.width == 0 || image.height == 0)
        return true;
    double scale = pixelSize / strike;
    // A 136-pixel-wide bitmap from a 109-pixel strike becomes 20 wide for 16-pixel text. Very thin
    // glyphs keep at least one pixel.
    int width = std::max(1, static_cast<int>(std::lround(image.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(image.height * scale)));
    // The offsets shrink by the same factor, or the glyph would sit away from its place on the
    // baseline.
    image.left = static_cast<int>(std::lround(image.left * scale));
    image.top = static_cast<int>(std::lround(image.top * scale));
    if (!image.color) {
        // A grey strike: treat as coverage and resize through the colour path.
        std::vector<uint8_t> rgba(image.pixels.size() * 4);
        // All four channels get the same grey value, so after the resize any one of them is the
        // coverage; the fourth is read back.
        for (size_t i = 0; i < image.pixels.size(); ++i)
            std::fill_n(rgba.begin() + i * 4, 4, image.pixels[i]);
        image.pixels.swap(rgba);
        ResizeColor(image, width, height);
        std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] = image.pixels[i * 4 + 3];
        image.pixels.swap(coverage);
        return true;
    }
    ResizeColor(image, width, height);
    return true;
}
