#include "graphics/controls/VCPopupMenu.h"

#include "graphics/controls/VCControlFactory.h"

#include <algorithm>

void VCPopupMenu::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::PopupMenu, [] { return new VCPopupMenu(); });
}

void VCPopupMenu::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    LoadColorProperty(bag, prefix + "HighlightColor", HighlightColor);
    std::vector<std::string> items;
    if (LoadListProperty(bag, prefix + "Items", items)) {
        StripLineEnds(items);
        Items = items;
    }
    LoadIntProperty(bag, prefix + "ItemIndex", ItemIndex);
    LoadIntProperty(bag, prefix + "ItemHeight", ItemHeight);
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadBoolProperty(bag, prefix + "AutoSize", AutoSize);
}

void VCPopupMenu::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "HighlightColor", HighlightColor);
    bag.emplace_back(prefix + "Items", static_cast<const std::vector<std::string>&>(Items));
    bag.emplace_back(prefix + "ItemIndex", ItemIndex);
    bag.emplace_back(prefix + "ItemHeight", ItemHeight);
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "AutoSize", AutoSize);
}

void VCPopupMenu::Update()
{
    if (AutoSize) {
        int32_t widest = 0;
        for (const auto& item : Items) {
            int32_t w = 0, h = 0;
            Canvas.MeasureText(item, w, h);
            widest = std::max(widest, w);
            ItemHeight = h;
        }
        Width = widest + ItemHeight;
        Height = ItemHeight * (int32_t(Items.size()) + 1);
    }
    if (!MouseOver)
        HotIndex = -1;
    VisualComponent::Update();
}

void VCPopupMenu::MouseMove(int32_t x, int32_t y)
{
    // An item height of 0 (nothing measured yet) has no items to point at.
    HotIndex = ItemHeight > 0 ? (y - ItemHeight / 2) / ItemHeight : -1;
    if (HotIndex >= int32_t(Items.size()))
        HotIndex = -1;
    VisualComponent::MouseMove(x, y);
}

void VCPopupMenu::MouseLeave()
{
    Hide();
    VisualComponent::MouseLeave();
}

void VCPopupMenu::Click()
{
    if (HotIndex != ItemIndex) {
        ItemIndex = HotIndex;
        OnChange();
    }
    Hide();
    VisualComponent::Click();
}

void VCPopupMenu::OnChange()
{
    VCHandlerArgs args;
    args.Index = ItemIndex;
    Fire(ChangeHandler, args);
}

void VCPopupMenu::Draw()
{
    PaintBackground();
    DrawHighlight();
    DrawItems();
    PaintBevel();
    VisualComponent::Draw();
}

void VCPopupMenu::DrawHighlight()
{
    if (Items.empty()) {
        HotIndex = -1;
        return;
    }
    if (HotIndex >= int32_t(Items.size()))
        HotIndex = int32_t(Items.size()) - 1;
    if (HotIndex < 0)
        return;
    Canvas.Color = HighlightColor;
    Canvas.MoveTo(0, int32_t(float(ItemHeight) * (float(HotIndex) + 0.5f)));
    Canvas.FillRect(Width, ItemHeight);
}

void VCPopupMenu::DrawItems()
{
    Canvas.Font = Font;
    const int32_t h = ItemHeight;
    for (int i = 0; i < int(Items.size()); ++i) {
        const int32_t y = int32_t(float(h) * (float(i) + 0.5f));
        Canvas.MoveTo(h / 2, y);
        DrawItem(i, DisplayRect { h / 2, y, h / 2 + Width, y + h });
    }
}

void VCPopupMenu::DrawItem(int index, const DisplayRect& rect)
{
    if (Listener && DrawItemHandler) {
        VCHandlerArgs args;
        args.Index = index;
        args.Rect = rect;
        DrawItemHandler(this, args);
        return;
    }
    Canvas.DrawText(Items[size_t(index)]);
}

void VCPopupMenu::Popup(VisualComponent* control, int32_t dx, int32_t dy)
{
    BringToFront();
    Show();
    Draw();
    const int32_t px = (control ? control->Left : 0) + dx;
    const int32_t py = (control ? control->Top : 0) + dy;
    int32_t left = int32_t(float(px) - 0.9f * float(Width));
    int32_t top = int32_t(float(py) - 0.9f * float(Height));
    if (left < 0)
        left = px;
    if (top < 0)
        top = py;
    const int32_t moveX = left - Left, moveY = top - Top;
    Left = left;
    Top = top;
    OffsetChildren(moveX, moveY);
}

bool VCPopupMenu::GetItemRect(int index, DisplayRect& rect) const
{
    if (index < 0 || index >= int(Items.size()))
        return false;
    rect.left = Left;
    rect.right = Left + Width;
    rect.top = Top + index * ItemHeight + ItemHeight / 2;
    rect.bottom = rect.top + ItemHeight;
    return true;
}
