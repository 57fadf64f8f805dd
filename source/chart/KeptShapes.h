#pragma once

// The shapes a pane's bar loop hands its batch, kept with a key of what they
// were made from: a frame whose key is the last one's hands the batch the
// same calls again, in the same order, without running the loop (so the
// same pixels). Calls that made a picture the display still keeps go in as
// that picture, without handing their shapes over only to have them
// compared with its key again. The key is the values themselves, not a
// change count, so a bar changed in place redraws without anyone reporting
// it. Main thread.

#include "graphics/display/GLDraw.h"

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>

namespace pane {

class KeptShapes : public GLKeptCalls {
public:
    // Starts this frame's key, to be filled with AppendKey.
    std::vector<uint8_t>& NewKey()
    {
        m_next.clear();
        return m_next;
    }
    // True when this frame's key is the kept one's, whose shapes Replay then
    // draws. Otherwise the kept shapes are dropped, the key is kept, and the
    // calls that follow record the frame's shapes.
    bool Same();
    // Drops the kept shapes without a key: the calls that follow record the
    // shapes anew, for a maker that keys them itself.
    void Restart();

    // The batch calls a pane makes, recorded (lists taken over).
    void Line(float x1, float y1, float x2, float y2, float width, const GLColor& colour);
    void Lines(GLPointList&& points, float width, const GLColor& colour);
    void Triangles(GLColoredList&& vertices);
    void TriangleStrip(GLColoredList&& vertices);
    // A band's strip of pairs going right (a zone fill), in pieces cut where
    // a pair stands on the very x of the pair before (a crossing that
    // rounds onto a bar's x): the two triangles between them lie on one
    // upright line and light nothing, and each piece is a band the batch
    // can thin and keep in one picture with the others. Pieces of a single
    // pair light nothing and are left out.
    void Band(GLColoredList&& vertices);
    void LineStrip(GLPointList&& points, float width, const GLColor& colour);

    // Makes the recorded calls on `shapes`; where the display still keeps
    // the picture some of them made last time, puts that on in their place.
    void Replay(GLBatch& shapes) const { GLKeptCalls::Replay(shapes, 0, CallCount()); }

protected:
    uint64_t Owner() const override { return m_owner; }
    uint32_t CallCount() const override { return uint32_t(m_calls.size()); }
    void MakeCall(GLBatch& shapes, uint32_t call) const override;

private:
    enum class Kind : uint8_t { Line, Lines, Triangles, TriangleStrip, LineStrip };
    struct Call {
        Kind kind;
        size_t list; // into m_coloured or m_points
        float x1, y1, x2, y2, width;
        GLColor colour;
    };

    // Names the recorded calls to the batch: a new number each time they
    // are recorded anew.
    uint64_t m_owner { 0 };
    bool m_valid { false };
    std::vector<uint8_t> m_key;
    std::vector<uint8_t> m_next;
    std::vector<Call> m_calls;
    std::vector<GLColoredList> m_coloured;
    std::vector<GLPointList> m_points;
};

// The bytes of plain values without padding (numbers, flags, GLColor) in a key.
template<typename... T>
constexpr size_t KeySize()
{
    static_assert((std::is_trivially_copyable_v<T> && ...), "key values are copied as bytes");
    return (sizeof(T) + ...);
}

// Room for `bytes` more at the end of a key, to be filled with PutKey: a bar
// loop makes its room once rather than growing the key by each value.
inline uint8_t* KeyRoom(std::vector<uint8_t>& key, size_t bytes)
{
    const size_t at = key.size();
    key.resize(at + bytes);
    return key.data() + at;
}

// Writes the values' bytes at `out` and answers the end.
template<typename... T>
uint8_t* PutKey(uint8_t* out, const T&... values)
{
    static_assert((std::is_trivially_copyable_v<T> && ...), "key values are copied as bytes");
    ((std::memcpy(out, &values, sizeof values), out += sizeof values), ...);
    return out;
}

// Appends the values' bytes to a key.
template<typename... T>
void AppendKey(std::vector<uint8_t>& key, const T&... values)
{
    PutKey(KeyRoom(key, KeySize<T...>()), values...);
}

template<typename Tuple>
struct TupleKeySize;
template<typename... T>
struct TupleKeySize<std::tuple<T...>> {
    static constexpr size_t value = KeySize<T...>();
};

// Appends the bytes of `values(i)` (a tuple of plain values) for each i below
// `count`, as a bar loop keys its bars: the room for them all is made once,
// and sized from the tuple's own types, so it is what the loop writes.
template<typename Values>
void AppendKeyEach(std::vector<uint8_t>& key, size_t count, Values&& values)
{
    using Tuple = std::decay_t<decltype(values(size_t(0)))>;
    uint8_t* out = KeyRoom(key, count * TupleKeySize<Tuple>::value);
    for (size_t i = 0; i < count; ++i)
        out = std::apply([out](const auto&... v) { return PutKey(out, v...); }, values(i));
}

} // namespace pane
