#pragma once

#include "graphics/display/ShapeDisplay.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class SoftwareLayer;
class glesSurface;
class glesTextAtlas;

// The display over fixed-function OpenGL 1.x (a compatibility context). Every
// call needs the window's GL context current on the calling thread.
class glesDisplay : public ShapeDisplay {
public:
    // Read by Init, shared by every surface.
    static bool npotSupported;
    static int32_t maxTextureSize;

    glesDisplay();
    ~glesDisplay() override;

    bool Init() override;
    void Shutdown() override;
    void SetViewport(const DisplayRect* rect) override;
    void Clear(uint32_t color) override;
    int32_t BeginFrame() override;
    int32_t EndFrame() override;
    bool DrawSurface(ShapeSurface* surface, int32_t x, int32_t y) override;
    bool DrawSurfaceRect(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination) override;
    bool SetClipRect(const DisplayRect* rect) override;
    void SetColor(uint32_t color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DrawPolygon(const DisplayPoint* points, int32_t count) override;
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void FillPolygon(const DisplayPoint* points, int32_t count) override;
    std::unique_ptr<ShapeSurface> CreateSurface() override;
    // Draws the shapes and quads held back, row by row in drawing order: one
    // call for each row of fills, of lines of one width (per-vertex colours)
    // or of quads with one texture, blend mode, colour key and filter. A clip
    // change holds nothing up: what lies inside its own clip is held with the
    // rest and goes out under a scissor that leaves its pixels as its own
    // clip would.
    void Flush() override;
    void SurfaceChanging(const ShapeSurface* surface) override;
    void ShareWithTexts(ShapeSurface* surface) override;
    // The draw calls the display has sent since it was made (for tests).
    int64_t DrawCalls() const { return m_drawCalls; }
    // Text slices in the shared atlas (the default) or each in a texture of
    // its own, drawn one call each; a change empties the text cache.
    void SetTextAtlas(bool enabled);
    bool TextAtlas() const { return m_useAtlas; }

    // The picture on unit 0 with its alpha multiplied by the mask's alpha on
    // unit 1; the mask's coordinates turn by `maskAngle` degrees about their centre.
    virtual bool DrawSurfaceMasked(ShapeSurface* surface, const DisplayRect* source, ShapeSurface* mask,
                                   const DisplayRect* maskSource, const DisplayRect* destination, float maskAngle);
    // Client-array draws with no vertex transform; strides in bytes.
    virtual bool DrawTexturedArrays(ShapeSurface* surface, const float* positions, int32_t positionStride,
                                    const float* texCoords, int32_t texCoordStride, int32_t count, uint32_t mode);
    virtual bool DrawColoredArrays(const float* positions, int32_t positionStride, const uint8_t* colors,
                                   int32_t colorStride, int32_t count, uint32_t mode);

    void DrawTexturedQuad(ShapeSurface* surface, const DisplayRect* source, const DisplayRect* destination);
    // Holds `count` coloured vertices (x, y, red, green, blue, alpha a
    // vertex, in drawing space as the display's shapes go out) back for
    // Flush with the display's own shapes: triangles (a triangle strip cut
    // into them) or lines of `lineWidth`, blended under the usual function
    // as a chart batch draws them; false, with nothing held, when they must
    // be drawn now (a line strip or another mode, another blend function or
    // a scissor the display did not set).
    bool HoldColored(const float* vertices, int32_t count, uint32_t mode, float lineWidth);

    // Whether chart batches draw their long strips and bands through a
    // SoftwareLayer: set by Init when GL rasterises in software, where each
    // segment costs the drawing thread far more than filling its pixels does.
    bool SoftwareLayers() const { return m_softwareLayers; }
    void SetSoftwareLayers(bool enabled) { m_softwareLayers = enabled; }
    // A layer's picture goes on the frame in three steps, with no other
    // drawing between them: BeginLayer takes a texture for a layer of that
    // size (false when there is none), UploadLayer sends a run of its
    // columns once their pixels are final (every column the picture shows,
    // in any order), and DrawLayer puts the picture on the frame 1:1 over
    // its window pixels, whose corners in drawing space are (left, top) and
    // (right, bottom), after what is held. DrawLayer leaves texturing, the
    // colour array and blending off, the usual blend function set and the
    // colour undefined.
    //
    // A picture can be kept on its texture under what it was drawn from
    // (DrawLayer's `keep`: a key in pieces, compared byte for byte): a later
    // layer of the same shapes at the same place goes on the frame again
    // through RedrawLayer (false when no picture of that key is kept), with
    // the same state afterwards as DrawLayer leaves. A chart repainted for a
    // moving crosshair or a hover draws its series again unchanged.
    struct LayerKey {
        struct Part {
            const void* data;
            size_t size;
        };
        // Looked up by its length, then byte for byte with no hash: a key is
        // megabytes of vertices, and a frame drawn again finds its own kept
        // whole (a hash would read it all once more), while another place's
        // differs in the mapping it begins with.
        explicit LayerKey(std::vector<Part> pieces);
        std::vector<Part> parts;
        size_t size { 0 };
    };
    bool BeginLayer(int32_t width, int32_t height);
    void UploadLayer(const SoftwareLayer& layer, int32_t first, int32_t last);
    void DrawLayer(const SoftwareLayer& layer, float left, float top, float right, float bottom,
                   const LayerKey* keep = nullptr);
    bool RedrawLayer(const LayerKey& key);
    // Pictures RedrawLayer put on the frame again.
    int64_t LayersRedrawn() const { return m_layersRedrawn; }
    // How many pictures are kept. A chart screen's frame has a layer for its
    // main chart, its volume and each sub-pane, and a second where labels
    // split a pane's shapes: enough that a frame drawn again finds all of
    // its pictures.
    static constexpr size_t kLayerTextures = 16;
    // A layer that differs from a kept picture over a few of its columns (a
    // quote moved a chart's last bar) is drawn there only: KeptLayerAt finds
    // the picture last used of a layer over the same window pixels whose key
    // begins with `prefix` (where it goes) and gives its key (null when there
    // is none); PatchLayer then lays `columns` over its pixels (a layer of
    // whole cells of it, as high as it), keeps it under `key` and puts it on
    // the frame, leaving the state as DrawLayer does (false, with nothing
    // done, when `columns` are not such a layer).
    const std::vector<uint8_t>* KeptLayerAt(int32_t left, int32_t bottom, int32_t width, int32_t height,
                                            const void* prefix, size_t prefixSize);
    bool PatchLayer(const SoftwareLayer& columns, const LayerKey& key);
    // Pictures PatchLayer put on the frame.
    int64_t LayersPatched() const { return m_layersPatched; }
    // A kept picture can also be found by who drew it: `owner` (a number
    // its maker never gives to other shapes) and the maker's calls [from,
    // to) it shows. While an owner is pending, the kept picture that
    // RedrawLayer, DrawLayer or PatchLayer puts on the frame next is tagged
    // with it (an owner of 0 ends the wait); a picture drawn anew loses its
    // tag. PictureOf gives `to` of the picture of `owner` whose calls begin
    // at `from`; RedrawPictureOf puts that picture on the frame as
    // RedrawLayer does, when its key begins with `prefix` (where it goes).
    // A maker whose shapes are those of last time then skips handing them
    // over only to have them compared with the key again.
    void TagNextLayer(uint64_t owner, uint32_t from, uint32_t to);
    bool PictureOf(uint64_t owner, uint32_t from, uint32_t& to) const;
    bool RedrawPictureOf(uint64_t owner, uint32_t from, uint32_t to, const void* prefix, size_t prefixSize);

protected:
    // Text slices go to the atlas (or a texture of their own when too big).
    std::unique_ptr<ShapeSurface> CreateTextSlice(const uint8_t* pixels, int32_t stride, int32_t width,
                                                  int32_t height) override;

private:
    struct TextVertex {
        float x, y, s, t, r, g, b, a;
    };
    struct ShapeVertex {
        float x, y, r, g, b, a;
    };
    // A box in drawing space; empty as made.
    struct HeldBox {
        float left { std::numeric_limits<float>::max() };
        float top { std::numeric_limits<float>::max() };
        float right { std::numeric_limits<float>::lowest() };
        float bottom { std::numeric_limits<float>::lowest() };
    };

    // The state a held quad is drawn with.
    struct QuadKind {
        uint32_t texture { 0 };
        uint32_t blendMode { 0 };
        bool alphaTest { false };
        bool linear { false };
        bool operator!=(const QuadKind& o) const
        {
            return texture != o.texture || blendMode != o.blendMode || alphaTest != o.alphaTest || linear != o.linear;
        }
    };
    // A scissor box as given to glScissor.
    struct ScissorBox {
        int32_t x { 0 }, y { 0 }, width { 0 }, height { 0 };
        bool operator!=(const ScissorBox& o) const
        {
            return x != o.x || y != o.y || width != o.width || height != o.height;
        }
    };

    // Holds an unturned textured quad back for Flush; false when it must be drawn now.
    bool HoldQuad(const glesSurface& s, const DisplayRect* source, const DisplayRect& d);
    // Whether a box in drawing space lies inside a scissor box.
    bool InsideScissor(const HeldBox& box, const ScissorBox& scissor) const;
    // Segments a pixel wide (GL_LINES, `count` vertices) cut to the clip
    // where they run level or upright, into m_cutLines; those lighting no
    // pixel inside it are left out. A level segment lights the columns whose
    // diamonds it leaves, so one cut a quarter pixel past the clip's side
    // (ending there) or inside it (starting there) lights the same pixels
    // inside and none outside; one upright likewise. True when every segment
    // left then lights nothing outside the clip (none runs aslant or along
    // the clip's edge). `clip` gets the clip in drawing space.
    bool CutLinesToScissor(const ShapeVertex* vertices, int32_t count, HeldBox& clip);
    // The clip's scissor box in drawing space.
    HeldBox ScissorInDrawingSpace() const;
    // The part two boxes share (right not past left where they share none).
    static HeldBox Intersection(const HeldBox& a, const HeldBox& b);
    // A 1:1 text slice cut to the clip, whole pixels and texels: false when
    // none of it shows. Left as it is unless its corners are whole pixels.
    bool CutToScissor(HeldBox& box, float& sl, float& tt, float& sr, float& tb) const;
    // Makes room under the current clip for a shape or quad lighting no
    // pixel outside `box`: draws what is held first when one scissor cannot
    // serve both; then notes what the held rows need at Flush.
    void AdmitUnderClip(const HeldBox& box);
    void ApplyScissor(bool enabled, const ScissorBox& box) const;
    // Sets the scissor the held rows need; true when it must be put back.
    bool ScissorForHeld();
    void ApplyViewport();
    void DrawUntextured(float* vertices, int32_t count, uint32_t mode);
    // Clears instead of filling the rectangle with these corners where that
    // lights the same pixels alike; false, having done nothing, elsewhere.
    bool ClearForFill(const float* corners);
    // Holds a transformed untextured shape in the current colour back for
    // Flush, as lines or triangles; false when it must be drawn now.
    bool HoldShape(const float* vertices, int32_t count, uint32_t mode);
    // The pixel centres a shape may light: `count` vertices, each `stride`
    // floats from the last, its x and y first; lines of `width`.
    static HeldBox LitBox(const float* vertices, int32_t count, int32_t stride, bool lines, float width);
    void DrawArrays(uint32_t mode, int32_t first, int32_t count);
    // A large opaque upright rectangle of a row of fills, in drawing space:
    // nothing drawn under it before it shows.
    struct CoverBox {
        float left, top, right, bottom;
    };
    // In a row of fills, upright rectangles are cut to what later opaque
    // ones of the row and `later` (those of the rows drawn after it) leave
    // showing, and left out where nothing shows: a window's background and
    // the panels over it light each pixel once. The row's own covers (as
    // they were before the cut) are then added to `later`.
    static void TrimCoveredFills(std::vector<ShapeVertex>& shapes, std::vector<CoverBox>& later);

    // Pieces of one kind held back and drawn in one call: quads of one
    // texture and state, or shapes (GL_LINES of one width, or GL_TRIANGLES).
    struct HeldRow {
        bool textured { false };
        QuadKind kind;
        uint32_t mode { 0 };
        float lineWidth { 1 };
        // Shapes whose colours are all opaque go out unblended.
        bool opaque { true };
        std::vector<ShapeVertex> shapes;
        std::vector<TextVertex> quads;
        // What each piece may light (while few enough to look through), and all of it.
        std::vector<HeldBox> boxes;
        HeldBox bounds;
    };
    // At most this many rows are held; a row looks through at most
    // kRowBoxes boxes of its own, then at its bounds.
    static constexpr size_t kMaxRows = 16;
    static constexpr size_t kRowBoxes = 64;
    static bool SameKind(const HeldRow& row, const HeldRow& like);
    // Whether a box may light a pixel of a piece held in `row`.
    static bool Touches(const HeldRow& row, const HeldBox& box);
    // The row a piece like `like` lighting no pixel outside `box` joins:
    // looking back from the last row, the first of its kind before any row
    // it would touch; m_rowCount when it must start a row of its own.
    size_t RowFor(const HeldRow& like, const HeldBox& box) const;
    // Makes room for a piece and gives its row: draws what is held first
    // when a new row is needed and none is left, or when one scissor
    // cannot serve it and what is held.
    HeldRow& Admit(const HeldRow& like, const HeldBox& box);

    std::unique_ptr<glesTextAtlas> m_atlas;
    // Rows held, in drawing order; the first m_rowCount are in use (the
    // others keep their memory).
    std::vector<HeldRow> m_rows;
    size_t m_rowCount { 0 };
    // The scissor as last set, and the one the held rows must be drawn under
    // (when m_heldNeedsScissor; else none, as all of it lies in its clips).
    bool m_scissorOn { false };
    ScissorBox m_scissor;
    bool m_heldNeedsScissor { false };
    ScissorBox m_heldScissor;
    HeldBox m_heldBounds;
    // Held lines cut to the clip (see CutLinesToScissor).
    std::vector<ShapeVertex> m_cutLines;
    int64_t m_drawCalls { 0 };
    bool m_useAtlas { true };
    bool m_softwareLayers { false };
    // Textures layers go through, the one used longest ago taken first:
    // refilling one the driver may still be reading for an earlier layer
    // would make it wait, and a kept picture stays as long as it can.
    struct LayerTexture {
        uint32_t name { 0 };
        int32_t width { 0 };
        int32_t height { 0 };
        // When it was last drawn or filled (m_layerUses then).
        uint64_t used { 0 };
        // Who drew the picture and which of its calls (TagNextLayer); 0 when untagged.
        uint64_t owner { 0 };
        uint32_t ownerFrom { 0 }, ownerTo { 0 };
        // The picture's quads: position, then texture coordinates, per vertex.
        std::vector<float> quads;
        // What the picture was drawn from; empty when not kept.
        std::vector<uint8_t> key;
        // The layer's window pixels, its corners in drawing space and its
        // lit cells (SoftwareLayer's), which the quads cover.
        int32_t boxLeft { 0 }, boxBottom { 0 }, boxWidth { 0 }, boxHeight { 0 };
        float corners[4] {}; // left, top, right, bottom
        std::vector<uint8_t> cells;
        int32_t cellColumns { 0 };
        int32_t cellRows { 0 };
    };
    // Their pixels together, at most (four 1920 x 1080 windows): past it the
    // ones used longest ago are let go, so that many large layers do not
    // keep a texture each.
    static constexpr int64_t kLayerTexels = int64_t(4) * 1920 * 1080;
    // A key longer than this is not kept: the copy would cost more memory
    // than the picture.
    static constexpr size_t kMaxLayerKey = size_t(4) << 20;
    std::vector<LayerTexture> m_layerTextures;
    uint64_t m_layerUses { 0 };
    int64_t m_layersRedrawn { 0 };
    int64_t m_layersPatched { 0 };
    // The tag the next kept picture put on the frame gets (TagNextLayer).
    uint64_t m_nextOwner { 0 };
    uint32_t m_nextOwnerFrom { 0 }, m_nextOwnerTo { 0 };
    // Tags `texture` with the pending owner, if any.
    void TagPut(LayerTexture& texture);
    // Puts a kept picture on the frame again, counted as redrawn.
    void PutAgain(LayerTexture& texture);
    // The texture BeginLayer took, or none.
    LayerTexture* m_layer { nullptr };
    // The picture KeptLayerAt found, or none.
    LayerTexture* m_patched { nullptr };
    void ReleaseLayerTextures();
    // Lets go of the textures used longest ago, other than `keep`, while
    // their pixels together are over kLayerTexels.
    void TrimLayerTextures(const LayerTexture& keep);
    // Columns [first, first + count) of a layer `height` high into `texture`'s rows from `row`.
    void UploadColumns(const LayerTexture& texture, const uint32_t* pixels, int32_t height, int32_t row,
                       int32_t count);
    // The quads over the texture's lit cells.
    static void BuildQuads(LayerTexture& texture);
    static void Keep(LayerTexture& texture, const LayerKey& key);
    // The picture of `texture` over its quads.
    void PutLayer(const LayerTexture& texture);
};
