/*
 * Records drawing calls together with their vertex lists, so that the same picture can be replayed
 * in later frames. Same compares this frame's key with the kept one; when it returns false the
 * record has been emptied and the caller has to add its shapes again. A recorded call finds its
 * list by index, so calls and lists are cleared together.
 */
#include "chart/KeptShapes.h"

namespace pane {

bool KeptShapes::Same()
{
    // m_valid makes the first pass fail even if both keys are empty. After a mismatch the swap
    // leaves the old key in m_next.
    if (m_valid && m_next == m_key)
        return true;
    m_key.swap(m_next);
    m_valid = true;
    Restart();
    return false;
}

void KeptShapes::Restart()
{
    // The new number keeps the batch from taking the coming calls for the old ones.
    m_owner = NewOwner();
    m_calls.clear();
    m_coloured.clear();
    m_points.clear();
}

void KeptShapes::Line(float x1, float y1, float x2, float y2, float width, const GLColor& colour)
{
    m_calls.push_back({ Kind::Line, 0, x1, y1, x2, y2, width, colour });
}

void KeptShapes::Lines(GLPointList&& points, float width, const GLColor& colour)
{
    // The size before the push is the index the list is about to get.
    m_calls.push_back({ Kind::Lines, m_points.size(), 0, 0, 0, 0, width, colour });
    m_points.push_back(std::move(points));
}

void KeptShapes::Triangles(GLColoredList&& vertices)
{
    m_calls.push_back({ Kind::Triangles, m_coloured.size(), 0, 0, 0, 0, 0, {} });
    m_coloured.push_back(std::move(vertices));
}

void KeptShapes::TriangleStrip(GLColoredList&& vertices)
{
    m_calls.push_back({ Kind::TriangleStrip, m_coloured.size(), 0, 0, 0, 0, 0, {} });
    m_coloured.push_back(std::move(vertices));
}

// Takes vertices in pairs, the two edges of the band at one x, and cuts the strip where two
// upright pairs in a row share their x. The triangles between such pairs have no area, so nothing
// visible is lost. With x of 0 0 5 5 5 5 9 9 the cut falls at i = 4 and gives two strips of four
// vertices.
void KeptShapes::Band(GLColoredList&& vertices)
{
    auto upright = [&](size_t i) { return vertices[i].x == vertices[i + 1].x; };
    size_t from = 0;
    for (size_t i = 2; i + 1 < vertices.size(); i += 2) {
        if (!(upright(i - 2) && upright(i) && vertices[i].x == vertices[i - 2].x))
            continue;
        // A piece of a single pair makes no triangle and is dropped.
        if (i - from > 2)
            TriangleStrip(GLColoredList(vertices.begin() + std::ptrdiff_t(from), vertices.begin() + std::ptrdiff_t(i)));
        from = i;
    }
    // Without a cut the list is moved on whole, which spares the copy.
    if (from == 0) {
        TriangleStrip(std::move(vertices));
        return;
    }
    if (vertices.size() - from > 2)
        TriangleStrip(GLColoredList(vertices.begin() + std::ptrdiff_t(from), vertices.end()));
}

void KeptShapes::LineStrip(GLPointList&& points, float width, const GLColor& colour)
{
    m_calls.push_back({ Kind::LineStrip, m_points.size(), 0, 0, 0, 0, width, colour });
    m_points.push_back(std::move(points));
}

// The index is not checked; it must be below the number of recorded calls.
void KeptShapes::MakeCall(GLBatch& shapes, uint32_t index) const
{
    const Call& call = m_calls[index];
    switch (call.kind) {
    case Kind::Line: shapes.Line(call.x1, call.y1, call.x2, call.y2, call.width, call.colour); break;
    case Kind::Lines: shapes.Lines(m_points[call.list], call.width, call.colour); break;
    case Kind::Triangles: shapes.Triangles(m_coloured[call.list]); break;
    case Kind::TriangleStrip: {
        const GLColoredList& list = m_coloured[call.list];
        shapes.TriangleStrip(list.data(), int32_t(list.size()));
        break;
    }
    case Kind::LineStrip: shapes.LineStrip(m_points[call.list], call.width, call.colour); break;
    }
}

} // namespace pane
