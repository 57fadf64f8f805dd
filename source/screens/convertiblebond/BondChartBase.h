#pragma once

#include "net/FeedHolder.h"
#include "ui/StripItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomUI;
class GameCenter;
class UI;
class UI_ScrollCtrl;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
class VisualComponent;

// What the two bond chart screens (the convertible-bond analysis and the
// bond K-line induction) share: the page frame they sit in, what they read
// of it, and the controls they bind from their layouts by the same names
// (the chart and indicator panels with their scroll bar, the crosshair's
// axis labels, the bond tabs, the kind list and the scrolled kind strip, the
// two legend viewers and the bond card), and the kind strip's layout,
// drawing, scrolling and taps. Main thread only.
struct BondChartBase {
    explicit BondChartBase(ViewPageframeUI* owner);
    ~BondChartBase();

    // The stock code of the page's current row.
    std::string CurrentCode() const;
    // The linked bond id of the page's current row; empty without one.
    std::string PageBondId() const;
    GameCenter* CurrentCenter() const;
    // The first bar slot in view: the scroll bar's position, 0 without one.
    int32_t FirstVisible() const;

    // Binds the controls below to `screen` (it hears their events) and hides
    // the ones shown only on demand: the crosshair's marks and labels, the
    // bond tab button, the kind list, the strip's scroll bar and arrows and
    // the legend viewers.
    void BindChartControls(UI& screen);
    // Empties the bond card.
    void ClearCard();

    // -- the strip of the lower panel's kind buttons, side by side in
    // "FuncPanel" and scrolled by the hidden "ScrollBar3" and the two arrows
    // Hooks the strip's panel and arrows: a tap on a button calls `tap` with
    // it; with `followDrag` a drag moves the strip as well.
    void HookKindStrip(CustomUI& screen, std::function<void(VisualComponent* button)> tap, bool followDrag);
    // Lays `count` buttons out a quarter of an arrow's width apart and fits
    // the bar's range to them; missing buttons take no place.
    void LayoutKindStrip(VCButton* const* buttons, size_t count);
    // Per frame: the arrows as the strip's position allows.
    void UpdateKindStripArrows();

    // -- controls (not owned; null when the layout lacks the name)
    VisualComponent* bgPanel { nullptr };
    VCScrollBar* scrollBar0 { nullptr };
    VisualComponent* chartPanel { nullptr };
    VisualComponent* volumePanel { nullptr };
    VisualComponent* trianglePanel { nullptr };
    VisualComponent* seperatePanel { nullptr };
    VisualComponent* seperatePanel2 { nullptr };
    VCLabel* numLabel { nullptr };
    VCLabel* dateLabel { nullptr };
    VCLabel* markLabel { nullptr };
    VisualComponent* groupPanel { nullptr };
    VCButton* groupButton { nullptr };
    VisualComponent* xPanel { nullptr };
    VisualComponent* yPanel { nullptr };
    VCLabel* xLabel { nullptr };
    VCLabel* yLabel { nullptr };
    VCLabel* nameLabel { nullptr };
    VisualComponent* startEdit { nullptr };
    VisualComponent* endEdit { nullptr };
    VisualComponent* editLabel { nullptr };
    VisualComponent* filterPanel { nullptr };
    VCButton* funcSelectButton { nullptr };
    VCButton* funcOpenButton { nullptr };
    VCListBox* funcListBox { nullptr };
    VisualComponent* funcPanel { nullptr };
    VCScrollBar* scrollBar3 { nullptr };
    VCButton* leftButton { nullptr };
    VCButton* rightButton { nullptr };
    std::array<VCHTMLViewer*, 2> subDescriptionViewers {};
    VCHTMLViewer* cardViewer { nullptr };

    std::vector<StripItem> kindStrip; // the kind buttons' places in the strip

    ViewPageframeUI* pageFrame { nullptr };
    // The code of the bond whose quote the screen holds; empty for none.
    std::string subscribedBond;

protected:
    // Gives the held bond quote back to the feed pool.
    void ReleaseBondFeed();

    FeedHolder m_feeds; // the chosen bond's quote in the bond pool

private:
    void PaintKindStrip(VisualComponent* panel) const;
    void PressKindStrip(int32_t x, int32_t y);
    void DragKindStrip(int32_t x, int32_t y);
    void ReleaseKindStrip(int32_t x, int32_t y);

    CustomUI* m_stripScreen { nullptr };
    std::function<void(VisualComponent*)> m_kindTap;
    bool m_stripFollowsDrag { false };
    // Tells a tap on the strip from a drag; made on the first press.
    std::unique_ptr<UI_ScrollCtrl> m_stripTracker;
};
