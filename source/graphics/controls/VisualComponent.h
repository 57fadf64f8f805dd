#pragma once

#include "graphics/controls/VCCanvas.h"
#include "graphics/controls/VCProperty.h"
#include "graphics/display/DisplayRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VCDesktop;
class VisualComponent;

// What the subclass-defined handlers (change, animation end, item drawing,
// links) pass after the control; each control says which fields it fills.
struct VCHandlerArgs {
    int32_t Index { -1 };
    DisplayRect Rect;
    const char* Text { nullptr };
};

// Handlers take the control first. A handler runs only when the control has
// a Listener and the entry is bound; screens bind member functions with
// VCBind(this, &Screen::OnOk).
using VCNotifyHandler = std::function<void(VisualComponent*)>;
using VCPointHandler = std::function<void(VisualComponent*, int32_t x, int32_t y)>;
using VCButtonHandler = std::function<void(VisualComponent*, int32_t button, int32_t x, int32_t y)>;
using VCKeyHandler = std::function<void(VisualComponent*, int32_t key)>;
using VCCharHandler = std::function<void(VisualComponent*, const char* text)>;
using VCDropHandler = std::function<void(VisualComponent*, VisualComponent* target)>;
using VCWheelHandler = std::function<void(VisualComponent*, int32_t delta)>;
using VCCustomHandler = std::function<void(VisualComponent*, const VCHandlerArgs&)>;

template<typename T, typename... Args>
std::function<void(VisualComponent*, Args...)> VCBind(T* listener, void (T::*method)(VisualComponent*, Args...))
{
    return [listener, method](VisualComponent* control, Args... args) { (listener->*method)(control, args...); };
}

// The event table, in its fixed order.
struct VCEventTable {
    VCPointHandler MouseMoveHandler;
    VCButtonHandler MouseDownHandler;
    VCButtonHandler MouseUpHandler;
    VCKeyHandler KeyDownHandler;
    VCKeyHandler KeyUpHandler;
    VCCharHandler CharHandler;
    VCNotifyHandler MouseEnterHandler;
    VCNotifyHandler MouseLeaveHandler;
    VCNotifyHandler ClickHandler;
    VCButtonHandler DoubleClickHandler;
    VCPointHandler DragStartHandler;
    VCDropHandler DragDropHandler;
    VCPointHandler DragMoveHandler;
    VCWheelHandler MouseWheelHandler;
    VCCustomHandler ChangeHandler;
    VCNotifyHandler PaintHandler;
    VCCustomHandler AnimationEndHandler;
    VCCustomHandler DrawItemHandler;
    VCCustomHandler LinkClickHandler;
    VCCustomHandler LinkHoverHandler;
};

// The base of every control: a rectangle in absolute desktop pixels, its
// state flags, the children it owns, its canvas and its event table.
class VisualComponent : public VCEventTable {
public:
    VisualComponent();
    VisualComponent(const VisualComponent&) = delete;
    VisualComponent& operator=(const VisualComponent&) = delete;
    virtual ~VisualComponent();

    virtual void Show();
    virtual void Hide();
    virtual void SetEnabled(bool enabled);
    virtual void SetFocus();
    virtual void LoadProperties(const VCPropertyBag& bag, const std::string& prefix);
    virtual void SaveProperties(VCPropertyBag& bag, const std::string& prefix);
    // x, y absolute; the deepest visible, pickable control containing the
    // point (edges inclusive), or null.
    virtual VisualComponent* HitTest(int32_t x, int32_t y);
    virtual void Update();
    virtual void Draw();
    // Draws the control and its subtree as if moved by (dx, dy), without
    // moving it: drawing a template at many places changes nothing, so it
    // draws no further frame.
    void DrawAt(int32_t dx, int32_t dy);
    virtual void Invalidate();
    // Input, positions relative to the control.
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseDown(int32_t button, int32_t x, int32_t y);
    virtual void MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled);
    virtual void KeyDown(int32_t key);
    virtual void KeyUp(int32_t key);
    virtual void Char(const char* text);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void Click();
    virtual void DoubleClick(int32_t button, int32_t x, int32_t y);
    virtual void DragStart(int32_t x, int32_t y);
    virtual void DragDrop(VisualComponent* target);
    virtual void DragMove(int32_t dx, int32_t dy);
    virtual void MouseWheel(int32_t delta);
    virtual void OnAttach();
    virtual void OnDetach();

    // Takes ownership; null is ignored. Coordinates stay absolute.
    void AddChild(VisualComponent* child);
    // Moves the direct children (a change: the window draws again). To draw
    // a control elsewhere for a moment, DrawAt.
    void OffsetChildren(int32_t dx, int32_t dy);
    bool IsSelfOrDescendant(const VisualComponent* control) const;
    void BringToFront();
    void SendToBack();
    void PlaceBefore(VisualComponent* other);
    void PlaceAfter(VisualComponent* other);

    bool HasHandlers() const { return Listener != nullptr; }

    // A layout's Left, Top, Width and Height are kept within this many pixels
    // either side of zero when loaded: far beyond any screen, and small enough
    // that sums of a few of them (a bar beside its owner, a track between its
    // buttons) cannot overflow.
    static constexpr int32_t MaxLayoutCoordinate = 1 << 20;

    int32_t Left { 0 };
    int32_t Top { 0 };
    int32_t Width { 0 };
    int32_t Height { 0 };
    uint32_t GroupId { 0 };
    bool Draggable { false };
    bool Pickable { true };
    bool ShowHint { false };
    std::string Hint;
    VCCanvas Canvas;
    void* Listener { nullptr }; // not owned
    bool Visible { true };
    bool Pressed { false };
    bool Dragging { false };
    bool Enabled { true };
    bool MouseOver { false };
    bool Focused { false };
    bool CanFocus { false };
    VCDesktop* Desktop { nullptr }; // not owned
    int32_t ZOrder { 0 };
    std::vector<VisualComponent*> Children; // owned

protected:
    // Runs a bound handler of the event table with the control first.
    template<typename Handler, typename... Args>
    void Fire(const Handler& handler, Args... args)
    {
        if (Listener && handler)
            handler(this, args...);
    }
};
