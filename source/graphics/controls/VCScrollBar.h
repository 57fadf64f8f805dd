#pragma once

#include "graphics/controls/VCBitPanel.h"

class VCScrollBar;
class VCScrollButton;
class VCTrackBar;

// The thumb of a scroll bar: placed from the position, and while dragged
// the source of it.
class VCDragBar : public VCBitPanel {
public:
    explicit VCDragBar(VCScrollBar* scrollBar);
    ~VCDragBar() override = default;

    VisualComponent* HitTest(int32_t x, int32_t y) override;
    void Update() override;
    void Draw() override;
    void MouseMove(int32_t x, int32_t y) override;

    VCScrollBar* ScrollBar; // the owner
};

// A scroll bar: Position in [Min, Max], arrow buttons at both ends and a
// draggable thumb in the track between them.
class VCScrollBar : public VCBitPanel {
public:
    VCScrollBar();
    ~VCScrollBar() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    virtual void OnChange();

    static void RegisterClass();

    int32_t Position { 0 };
    int32_t Max { 10 };
    int32_t Min { 0 };
    int32_t PageSize { 1 };
    bool AutoDragSize { false };
    std::string DraggedSoundName;
    int32_t Orientation { 1 }; // 0 vertical, 1 horizontal

    VCScrollButton* MinusButton; // owned as children
    VCScrollButton* PlusButton;
    VCDragBar* DragBar;
    int32_t TrackLeft { 0 };
    int32_t TrackTop { 0 };
    int32_t TrackWidth { 0 };
    int32_t TrackHeight { 0 };
};

// The knob of a track bar, whose centre marks the position.
class VCTick : public VCBitPanel {
public:
    explicit VCTick(VCTrackBar* trackBar);
    ~VCTick() override = default;

    void Update() override;
    void MouseMove(int32_t x, int32_t y) override;

    VCTrackBar* TrackBar; // the owner
};

// A slider: one knob along the bar's whole length.
class VCTrackBar : public VCBitPanel {
public:
    VCTrackBar();
    ~VCTrackBar() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    virtual void OnChange();

    static void RegisterClass();

    int32_t Position { 0 };
    int32_t Max { 10 };
    int32_t Min { 0 };
    int32_t PageSize { 1 };
    int32_t Orientation { 1 };

    VCTick* Tick; // owned as a child
};
