#pragma once

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCBitPanel.h"

// A vertical list of text items shown over a screen; a click chooses the
// item under the pointer, and the menu hides after a choice or when the
// pointer leaves it.
class VCPopupMenu : public VCBitPanel {
public:
    VCPopupMenu() = default;
    ~VCPopupMenu() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseLeave() override;
    void Click() override;
    virtual void OnChange();
    virtual void DrawItem(int index, const DisplayRect& rect);
    virtual void DrawHighlight();
    virtual void DrawItems();

    // Shows the menu opening up and to the left of (control's left + dx,
    // control's top + dy).
    void Popup(VisualComponent* control, int32_t dx, int32_t dy);
    bool GetItemRect(int index, DisplayRect& rect) const;

    static void RegisterClass();

    VCColor HighlightColor { 0, 0, 0.8f, 0.5f };
    TextLines Items;
    int32_t ItemIndex { -1 };
    int32_t ItemHeight { 10 };
    VCFontStyle Font;
    bool AutoSize { true };
    int32_t HotIndex { -1 };
};
