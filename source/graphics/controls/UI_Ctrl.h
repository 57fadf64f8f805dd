#pragma once

class IScreen;

// The base of the screen animators: a screen owns its animators and advances
// each once per frame.
class UI_Ctrl {
public:
    explicit UI_Ctrl(IScreen* owner) : Owner(owner) { }
    UI_Ctrl(const UI_Ctrl&) = delete;
    UI_Ctrl& operator=(const UI_Ctrl&) = delete;
    virtual ~UI_Ctrl() = default;

    // dt: seconds since the last frame.
    virtual void Update(float dt) = 0;

    IScreen* Owner; // not owned
};
