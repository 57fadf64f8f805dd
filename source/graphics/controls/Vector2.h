/*
 * Small value type whose operators work component by component, with equality exact even for
 * floating-point T.
 */
#pragma once

#include <cmath>

// A 2-D point or vector of the animators and key-frame sets.
template<typename T>
struct Vector2 {
    T x {};
    T y {};

    Vector2 operator+(const Vector2& o) const { return { x + o.x, y + o.y }; }
    Vector2 operator-(const Vector2& o) const { return { x - o.x, y - o.y }; }
    Vector2 operator*(T factor) const { return { x * factor, y * factor }; }
    Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    // The squares are summed in T and the root is converted back, so an integral T truncates: {1,
    // 1} gives 1.
    T Length() const { return T(std::sqrt(x * x + y * y)); }
};
