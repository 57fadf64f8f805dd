#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// A window drawn again only where its picture changed.
//
// A frame is painted twice (once when the window's picture is not known, as
// for its first frame: it is all drawn). The first paint (the survey) sends nothing to
// GL: every draw call and clear is read instead (its vertices, colours and
// texture coordinates, and the state it would draw with) and folded, one
// primitive at a time and in order, into a hash for each tile of the window
// that the primitive can light. The tiles whose hashes differ from those of
// the picture the window holds are the damage. The second paint draws only
// there: each draw call goes out once for each damaged box it reaches, under
// a scissor cut to that box. What lies outside keeps the pixels of earlier
// frames, so the frames go to a picture of the window's own (FrameTarget)
// that is copied whole to the window after each frame.
//
// The second paint folds its primitives too: a tile it drew holds what that
// paint drew, even where a paint that shows the time differs from its
// survey, so a tile never keeps a hash its pixels do not have.
//
// Main thread (the GL thread), between a frame's BeginSurvey and EndDraw.

// Window pixels, y down: left and top inside, right and bottom outside.
struct DamageBox {
    int32_t left { 0 };
    int32_t top { 0 };
    int32_t right { 0 };
    int32_t bottom { 0 };

    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const DamageBox& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// The tiles of one paint of a window: a hash each of what lands on it, in order.
class DamageTiles {
public:
    static constexpr int32_t kSide = 32;

    void Begin(int32_t width, int32_t height);
    // A primitive that can light pixels inside `box` only; cut to the window.
    void Add(uint64_t hash, DamageBox box);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t Columns() const { return m_columns; }
    int32_t Rows() const { return m_rows; }
    const std::vector<uint64_t>& Hashes() const { return m_hashes; }
    // A tile's pixels in the window.
    DamageBox TileBox(int32_t column, int32_t row) const;

private:
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    int32_t m_columns { 0 };
    int32_t m_rows { 0 };
    std::vector<uint64_t> m_hashes;
};

// The boxes over the tiles where `changed` says true (one flag a tile, row by
// row): each row's changed tiles from its first to its last as one span,
// spans of rows that follow one another and overlap joined into one box, and
// then the two boxes whose joining adds the fewest pixels joined until at
// most `most` are left. Each box is drawn once for every draw call that
// reaches it, so a few boxes cost less than the exact tiles.
std::vector<DamageBox> DamageBoxes(const DamageTiles& tiles, const std::vector<bool>& changed, size_t most);

class FrameDamage {
public:
    // At most this many damaged boxes a frame (DamageBoxes).
    static constexpr size_t kMostBoxes = 6;

    FrameDamage();
    ~FrameDamage();
    FrameDamage(const FrameDamage&) = delete;
    FrameDamage& operator=(const FrameDamage&) = delete;

    // One frame of a window width x height: surveyed with `paint`, then
    // painted again inside the damage (a window whose picture is not known is
    // painted once, whole). The boxes drawn; empty when nothing changed.
    const std::vector<DamageBox>& Frame(int32_t width, int32_t height, const std::function<void()>& paint);
    // A frame where nothing changed but inside `within` (a caret's blink):
    // no survey, the tiles those boxes meet are painted again. A window
    // whose picture is not known is painted whole, as by Frame.
    const std::vector<DamageBox>& FrameWithin(int32_t width, int32_t height, const std::function<void()>& paint,
                                              const std::vector<DamageBox>& within);
    // Frames surveyed so far: each paints the whole window once more.
    uint64_t Surveys() const { return m_surveys; }

    // While a frame is painted: the window pixels of a rectangle of the
    // current drawing space, as a draw there would reach them.
    static bool WindowBoxOf(float left, float top, float right, float bottom, DamageBox& box);

    // The picture the window holds is unknown (a new target, released graphics):
    // the next frame is drawn whole.
    void Forget();

    // The frame being painted, if any.
    static FrameDamage* Active();

    // What the draw sites call in place of glDrawArrays and glClear.
    void DrawArrays(uint32_t mode, int32_t first, int32_t count);
    void Clear(uint32_t mask);

private:
    enum class Pass { None, Survey, Draw };
    struct Vertex {
        float x { 0 };
        float y { 0 };
        uint64_t hash { 0 };
    };
    // Whether the hashes of the picture a window width x height holds are
    // known. Without them a survey would find the whole window damaged.
    bool Holds(int32_t width, int32_t height) const;
    // The survey of a frame whose window holds a known picture: draws are
    // read, not sent; the damage is what differs from that picture.
    void Survey(int32_t width, int32_t height, const std::function<void()>& paint);
    // In place of a survey that can only find the whole window damaged: the
    // second paint draws it all (and learns its hashes).
    void DamageWhole(int32_t width, int32_t height);
    // The second paint: draws go out inside the damage only.
    void Draw(const std::function<void()>& paint);
    // The window's pixels cut to GL's scissor, when it is on.
    DamageBox ScissoredWindow() const;

    // A draw call's hash of the state it draws with, its clip (the window cut
    // to the scissor) and whether it reads arrays we can follow.
    struct DrawState {
        uint64_t hash { 0 };
        DamageBox clip;
        bool readable { true };
        float pad { 1 };
    };

    DrawState ReadState(uint32_t mode);
    // Folds the draw's primitives into `tiles`; the box they reach, cut to the clip.
    DamageBox Fold(DamageTiles& tiles, uint32_t mode, int32_t first, int32_t count);
    // False when the arrays are not ones we can follow.
    bool ReadVertices(int32_t first, int32_t count);
    void AddPrimitive(DamageTiles& tiles, const DrawState& state, const int32_t* indices, int32_t n,
                      DamageBox& reached);
    // Sends `send` once for each damaged box that `reached` meets, under a
    // scissor cut to the box, then puts the scissor back.
    template <typename Send>
    void InDamage(const DamageBox& reached, Send send) const;

    Pass m_pass { Pass::None };
    uint64_t m_surveys { 0 };
    DamageTiles m_survey;
    DamageTiles m_drawn;
    // The hashes of the picture the window holds, tile by tile.
    std::vector<uint64_t> m_held;
    int32_t m_heldWidth { 0 };
    int32_t m_heldHeight { 0 };
    bool m_holds { false };
    // The window of the frame being painted.
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    std::vector<DamageBox> m_boxes;
    std::vector<Vertex> m_vertices;
    // The draw's viewport (GL's: x, y from the bottom, width, height) and
    // its drawing space to device coordinates (x row, then y row).
    float m_viewport[4] {};
    float m_map[6] {};
};

// Every upload into a texture goes through here: a draw that samples it
// hashes the texture's count, so a changed picture under the same texture
// name is a changed draw.
void NoteTextureContent(uint32_t name);
uint64_t TextureContentCount(uint32_t name);

// glDrawArrays and glClear, through the frame being painted when there is one.
void DrawArraysInFrame(uint32_t mode, int32_t first, int32_t count);
void ClearInFrame(uint32_t mask);
