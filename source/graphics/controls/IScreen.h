#pragma once

#include <cstdint>

class VCObjectList;

// What the screen animators need of a screen: its position, its visibility
// and its layout's controls. The screen base of the screen framework
// implements it; the toolkit never includes the framework.
class IScreen {
public:
    virtual ~IScreen() = default;

    // Top-left corner in desktop pixels.
    virtual void GetPosition(int32_t& x, int32_t& y) = 0;
    // Moves the screen's controls so that its top-left corner is at (x, y).
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The controls loaded from the screen's layout; null before it is loaded.
    virtual VCObjectList* GetObjectList() = 0;
};
