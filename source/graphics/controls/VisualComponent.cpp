/*
 * Implements the behaviour controls share: a tree in which a parent owns its children and passes
 * updating, drawing and hit testing down to them. Drawing walks Children from first to last and
 * hit testing from last to first, so the topmost control is the one found. The input methods hand
 * their event to the matching handler through Fire, which does nothing without a Listener. Focus
 * and stacking order are kept by Desktop, which may be null and is tested before use. Methods that
 * change what is seen call MarkRedraw to get a new frame.
 */
#include "graphics/controls/VisualComponent.h"

#include "graphics/controls/VCDesktop.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <utility>

VisualComponent::VisualComponent() : Canvas(this) { }

VisualComponent::~VisualComponent()
{
    // A control never put on a desktop (a painter's scratch rectangle) showed
    // nothing, and going changes nothing to draw.
    if (Desktop)
        MarkRedraw();
    // The desktop may point into the subtree (hover, focus, press, capture):
    // drop those links before the children go.
    if (Desktop)
        Desktop->ForgetSubtree(this);
    // The list is emptied before the first delete, so a walk over this control while a child is
    // being destroyed meets no dangling pointer.
    std::vector<VisualComponent*> children;
    children.swap(Children);
    for (VisualComponent* child : children)
        delete child;
    if (Desktop)
        Desktop->RemovePanel(this);
}

void VisualComponent::Show()
{
    // Showing a control that is already visible costs a frame only if MouseOver has to be cleared.
    if (!Visible || MouseOver)
        MarkRedraw();
    Visible = true;
    MouseOver = false;
}

void VisualComponent::Hide()
{
    if (Visible || MouseOver)
        MarkRedraw();
    Visible = false;
    MouseOver = false;
    // Focus on a descendant is dropped too. The children keep their own Visible flags: they vanish
    // because drawing and hit testing stop at this control, and return with it.
    if (Desktop && Desktop->Focus && IsSelfOrDescendant(Desktop->Focus))
        Desktop->SetFocus(nullptr);
}

void VisualComponent::SetEnabled(bool enabled)
{
    MarkRedraw();
    Enabled = enabled;
    // Each child runs its own focus check below, so focus held deeper in the subtree is given up
    // as well.
    for (VisualComponent* child : Children)
        child->SetEnabled(enabled);
    if (!enabled && Desktop && Desktop->Focus == this)
        Desktop->SetFocus(nullptr);
}

void VisualComponent::SetFocus()
{
    if (Desktop)
        Desktop->SetFocus(this);
}

void VisualComponent::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    const std::pair<const char*, int32_t*> geometry[] = {
        { "Left", &Left }, { "Top", &Top }, { "Width", &Width }, { "Height", &Height },
    };
    // Only a value that was loaded is clamped: a Left of 2000000 becomes 1048576.
    for (const auto& [name, field] : geometry)
        if (LoadIntProperty(bag, prefix + name, *field))
            *field = std::clamp(*field, -MaxLayoutCoordinate, MaxLayoutCoordinate);
    LoadUIntProperty(bag, prefix + "GroupId", GroupId);
    // The flags are written straight to the fields, so loading Enabled as false does not reach the
    // children as SetEnabled would.
    LoadBoolProperty(bag, prefix + "Enabled", Enabled);
    LoadBoolProperty(bag, prefix + "Visible", Visible);
    LoadBoolProperty(bag, prefix + "Draggable", Draggable);
    LoadBoolProperty(bag, prefix + "Pickable", Pickable);
    LoadBoolProperty(bag, prefix + "ShowHint", ShowHint);
    LoadStringProperty(bag, prefix + "Hint", Hint);
}

void VisualComponent::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    bag.emplace_back(prefix + "Left", Left);
    bag.emplace_back(prefix + "Top", Top);
    bag.emplace_back(prefix + "Width", Width);
    bag.emplace_back(prefix + "Height", Height);
    // Stored as a signed integer, so a GroupId of 4294967295 is saved as -1.
    bag.emplace_back(prefix + "GroupId", int32_t(GroupId));
    bag.emplace_back(prefix + "Enabled", Enabled);
    bag.emplace_back(prefix + "Visible", Visible);
    bag.emplace_back(prefix + "Draggable", Draggable);
    bag.emplace_back(prefix + "Pickable", Pickable);
    bag.emplace_back(prefix + "ShowHint", ShowHint);
    bag.emplace_back(prefix + "Hint", Hint);
}

VisualComponent* VisualComponent::HitTest(int32_t x, int32_t y)
{
    // Children are asked before the bounds are tested, so one lying outside its parent can still
    // be hit. A hidden or unpickable child takes its whole subtree out of the search. The
    // control's own flags are not looked at here; that is up to the caller.
    for (auto it = Children.rbegin(); it != Children.rend(); ++it) {
        VisualComponent* child = *it;
        if (!child->Visible || !child->Pickable)
            continue;
        if (VisualComponent* hit = child->HitTest(x, y))
            return hit;
    }
    // Both edges inclusive. In 64 bits so huge sizes from a layout cannot wrap.
    if (x >= Left && int64_t(x) <= int64_t(Left) + Width && y >= Top && int64_t(y) <= int64_t(Top) + Height)
        return this;
    return nullptr;
}

void VisualComponent::Update()
{
    // By index: an update may add children.
    for (size_t i = 0; i < Children.size(); ++i)
        Children[i]->Update();
}

void VisualComponent::Draw()
{
    if (Children.empty())
        return;
    // Kept so that the clip is back in place when this returns, and a subclass can go on drawing
    // over its children.
    const DisplayRect saved = Canvas.GetClipRect();
    for (size_t i = 0; i < Children.size(); ++i) {
        VisualComponent* child = Children[i];
        if (!child->Visible)
            continue;
        // The child's own rectangle replaces the parent's clip.
        const DisplayRect own { 0, 0, child->Width, child->Height };
        child->Canvas.SetClipRect(&own);
        child->Draw();
    }
    Canvas.SetClipRect(&saved);
}

// Every control change that reaches a control through its operations draws
// the window again.
void VisualComponent::Invalidate()
{
    MarkRedraw();
}

void VisualComponent::MouseMove(int32_t x, int32_t y)
{
    Fire(MouseMoveHandler, x, y);
}

void VisualComponent::MouseDown(int32_t button, int32_t x, int32_t y)
{
    Fire(MouseDownHandler, button, x, y);
}

void VisualComponent::MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled)
{
    // A cancelled release never reaches the handler, so a handler may take the call as a real
    // release.
    if (!cancelled)
        Fire(MouseUpHandler, button, x, y);
}

void VisualComponent::KeyDown(int32_t key)
{
    Fire(KeyDownHandler, key);
}

void VisualComponent::KeyUp(int32_t key)
{
    Fire(KeyUpHandler, key);
}

void VisualComponent::Char(const char* text)
{
    Fire(CharHandler, text);
}

void VisualComponent::MouseEnter()
{
    Fire(MouseEnterHandler);
}

void VisualComponent::MouseLeave()
{
    Fire(MouseLeaveHandler);
}

void VisualComponent::Click()
{
    Fire(ClickHandler);
}

void VisualComponent::DoubleClick(int32_t button, int32_t x, int32_t y)
{
    Fire(DoubleClickHandler, button, x, y);
}

void VisualComponent::DragStart(int32_t x, int32_t y)
{
    Fire(DragStartHandler, x, y);
}

void VisualComponent::DragDrop(VisualComponent* target)
{
    Fire(DragDropHandler, target);
}

void VisualComponent::DragMove(int32_t dx, int32_t dy)
{
    Fire(DragMoveHandler, dx, dy);
}

void VisualComponent::MouseWheel(int32_t delta)
{
    Fire(MouseWheelHandler, delta);
}

void VisualComponent::OnAttach() { }

void VisualComponent::OnDetach() { }

void VisualComponent::AddChild(VisualComponent* child)
{
    MarkRedraw();
    if (!child)
        return;
    // Appended last, the child is drawn over its earlier siblings and hit before them.
    Children.push_back(child);
    child->Desktop = Desktop;
}

void VisualComponent::DrawAt(int32_t dx, int32_t dy)
{
    // A named local, so the shift lasts until Draw has returned.
    VCDrawShift shift(dx, dy);
    Draw();
}

void VisualComponent::OffsetChildren(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    MarkRedraw();
    for (VisualComponent* child : Children) {
        child->Left += dx;
        child->Top += dy;
    }
}

// Searches the subtree depth first; null is never a member, so callers may pass an empty link.
bool VisualComponent::IsSelfOrDescendant(const VisualComponent* control) const
{
    if (!control)
        return false;
    if (control == this)
        return true;
    for (const VisualComponent* child : Children)
        if (child->IsSelfOrDescendant(control))
            return true;
    return false;
}

void VisualComponent::BringToFront()
{
    MarkRedraw();
    // The last argument picks the side: false for front or before, true for back or after. A null
    // neighbour stands for the whole stack.
    if (Desktop)
        Desktop->SetZOrder(this, nullptr, false);
}

void VisualComponent::SendToBack()
{
    MarkRedraw();
    if (Desktop)
        Desktop->SetZOrder(this, nullptr, true);
}

void VisualComponent::PlaceBefore(VisualComponent* other)
{
    MarkRedraw();
    if (Desktop)
        Desktop->SetZOrder(this, other, false);
}

void VisualComponent::PlaceAfter(VisualComponent* other)
{
    MarkRedraw();
    if (Desktop)
        Desktop->SetZOrder(this, other, true);
}
