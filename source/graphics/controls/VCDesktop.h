#pragma once

#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/stdtimer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct RefMutex;

// The root of one window's control tree: keeps the top-level panels in
// z-order, routes pointer and keys to them, turns presses into clicks and
// drags, shows tooltips and draws the panels back to front.
// Threads: main thread only; `Lock` guards `Panels` (layout lists hold it across attach/detach).
class VCDesktop {
public:
    using HintMeasureFunction = std::function<void(VisualComponent*, const std::string&, int32_t&, int32_t&)>;
    using HintDrawFunction = std::function<void(int32_t x, int32_t y, int32_t x2)>;
    using FocusFunction = std::function<void(VisualComponent*)>;
    using SoundFunction = std::function<void(const std::string&)>;

    VCDesktop();
    VCDesktop(const VCDesktop&) = delete;
    VCDesktop& operator=(const VCDesktop&) = delete;
    ~VCDesktop();

    // Puts a control tree at the front of its ZOrder. The desktop takes the
    // panel: one still attached when the desktop is destroyed is deleted with
    // it. An owner that frees it earlier needs no call here, since a control's
    // destructor takes it off its desktop.
    void AddPanel(VisualComponent* control);
    // Takes the control off and hands it back: the caller (or the layout
    // entry that made it) owns it again and the desktop never deletes it.
    // True when it was in Panels.
    bool RemovePanel(VisualComponent* control);
    void SetZOrder(VisualComponent* panel, VisualComponent* reference, bool after);
    void SetFocus(VisualComponent* control);
    VisualComponent* ControlAt(int32_t x, int32_t y);
    void OnButtonDown(int32_t button, int32_t x, int32_t y);
    void OnButtonUp(int32_t button, int32_t x, int32_t y);
    void OnDoubleClick(int32_t button, int32_t x, int32_t y);
    void OnMouseMove(int32_t x, int32_t y);
    void OnKeyDown(int32_t key);
    void OnKeyUp(int32_t key);
    void OnChar(const char* text);
    void CancelPress();
    void Draw();

    // Clears every reference (hover, focus, press, capture) into the
    // control's subtree; a control that goes away calls it first.
    void ForgetSubtree(VisualComponent* control);
    RefMutex* GetLock() const { return Lock; }
    // Whether the control is one of the top-level panels now.
    bool IsPanel(const VisualComponent* control);
    // Copy of the panel list, front first.
    std::vector<VisualComponent*> GetPanels();

    VCBitPanel* DesktopPanel { nullptr }; // owned through Panels
    VCBitPanel* CursorPanel { nullptr }; // owned through Panels
    VCColor HintColor { 0.95f, 0.95f, 0.75f, 1 };
    VCFontStyle HintFont;
    float HintDelay { 0.3f };
    HintMeasureFunction HintMeasureHook;
    HintDrawFunction HintDrawHook;
    FocusFunction FocusHook;
    FocusFunction CaretHook;
    SoundFunction SoundHook;
    std::vector<VisualComponent*> Panels; // front first, ascending ZOrder; deleted with the desktop
    stdtimer::SingleShot<bool> HintTimer;
    VisualComponent* Hover { nullptr };
    VisualComponent* Focus { nullptr };
    VisualComponent* PressedControl { nullptr };
    VisualComponent* Capture { nullptr };
    int32_t PointerX { 0 };
    int32_t PointerY { 0 };
    RefMutex* Lock { nullptr };

private:
    void UpdateHover();
    void DrawTooltip();
    void Forget(VisualComponent* control, bool wholeSubtree);
};
