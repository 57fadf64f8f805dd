#pragma once

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCAttachedScrollBar.h"

class VCMemo;

// The memo's bars sit just outside its edges (ParentAlign).
class VCMemoVScrollBar : public VCAttachedScrollBar {
public:
    enum Align : int32_t { PA_RIGHT = 0, PA_LEFT = 1, PA_NONE = 2 };
    explicit VCMemoVScrollBar(VCMemo* memo);
    void Update() override;

    VCMemo* Memo; // the owner
};

class VCMemoHScrollBar : public VCAttachedScrollBar {
public:
    enum Align : int32_t { PA_BOTTOM = 0, PA_TOP = 1, PA_NONE = 2 };
    explicit VCMemoHScrollBar(VCMemo* memo);
    void Update() override;

    VCMemo* Memo; // the owner
};

// A read-only multi-line text wrapped to the control's width, with its own
// scroll bars.
class VCMemo : public VCBitPanel {
public:
    enum Scroll : int32_t { SCROLL_NONE = 0, SCROLL_VERTICAL = 1, SCROLL_HORIZONTAL = 2, SCROLL_BOTH = 3 };

    VCMemo();
    ~VCMemo() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void MouseWheel(int32_t delta) override;
    virtual void WrapAll();
    // The number of following lines the wrap handled (see TextLines).
    virtual int WrapLine(int index);
    virtual void DrawLines();
    virtual void DrawLine(int index, const DisplayRect& rect);

    bool GetLineRect(int index, DisplayRect& rect);
    int32_t FirstVisibleLine() const;

    static void RegisterClass();

    TextLines Lines; // keep mode
    VCFontStyle Font;
    int32_t LineHeight { 10 };
    bool AutoLineHeight { true };
    bool AutoScroll { true };
    int32_t ScrollType { SCROLL_NONE };
    VCMemoVScrollBar* VScrollBar; // owned as children
    VCMemoHScrollBar* HScrollBar;
    int32_t HStep { 8 };
    int32_t HOffset { 0 };
    int32_t WrapWidth { 0 };
};
