#include "globalfunc/Geometry.h"

#include <cmath>
#include <cstdio>
#include <set>

ColorRGBA ParseColor(const std::string& text)
{
    if (text.empty() || text[0] != '#')
        return ColorRGBA { 0, 0, 0, 1 };
    unsigned r = 255, g = 255, b = 255, a = 255;
    if (text.size() == 7)
        std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b);
    else if (text.size() == 9)
        std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &a, &r, &g, &b);
    return ColorRGBA { float(r) / 255, float(g) / 255, float(b) / 255, float(a) / 255 };
}

bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= double(0.0001f); }

namespace {

// Tolerance for a ray that leaves the square exactly through a corner, where
// rounding may put the edge position a hair outside 0..1.
const float kEdgeSlack = 1e-5f;

bool Within(float v) { return v >= -kEdgeSlack && v <= 1 + kEdgeSlack; }

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

} // namespace

void BuildSectorPolygon(std::vector<float>& out, float start, float end)
{
    out.clear();
    if (start > end)
        end += 360;
    std::set<float> angles { start, end };
    for (float corner : { 45.f, 135.f, 225.f, 315.f, 405.f, 495.f, 585.f, 675.f })
        if (corner >= start && corner <= end)
            angles.insert(corner);

    out.push_back(0.5f);
    out.push_back(0.5f);
    for (float angle : angles) {
        float f = angle - 90;
        if (f < 0)
            f += 360;
        else if (f >= 360)
            f -= 360;
        float radians = f * 3.1415927f / 180;
        float c = std::cos(radians), s = std::sin(radians);
        // Edges in order top, right, bottom, left: (t, position along the edge).
        struct Exit {
            float denominator, t, position;
        } exits[] = {
            { s, s != 0 ? -0.5f / s : 0, 0 },
            { c, c != 0 ? 0.5f / c : 0, 0 },
            { s, s != 0 ? 0.5f / s : 0, 0 },
            { c, c != 0 ? -0.5f / c : 0, 0 },
        };
        exits[0].position = 0.5f + exits[0].t * c;
        exits[1].position = 0.5f + exits[1].t * s;
        exits[2].position = 0.5f + exits[2].t * c;
        exits[3].position = 0.5f + exits[3].t * s;
        for (const Exit& e : exits) {
            if (e.denominator == 0 || !Within(e.t) || !Within(e.position))
                continue;
            out.push_back(Clamp01(0.5f + e.t * c));
            out.push_back(Clamp01(0.5f + e.t * s));
            break;
        }
    }
}

bool RectsOverlap(const IntRect& a, const IntRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
