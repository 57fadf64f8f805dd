/*
 * Looks the chart controls up by name and runs the scrolled strip of kind buttons for the screen
 * that derives from it. BindChartControls has to run before HookKindStrip, which hooks funcPanel,
 * the arrows and scrollBar3 as they are bound at that moment. LayoutKindStrip then fills
 * kindStrip, and both painting and hit testing read it with scrollBar3's position as the offset.
 * Press, drag and release pass through one tracker, and a release that counts as a tap ends in the
 * callback given to HookKindStrip.
 */
#include "screens/convertiblebond/BondChartBase.h"

#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2ButtonStrip.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"
#include "ui/CustomUI.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <utility>

BondChartBase::BondChartBase(ViewPageframeUI* owner) : pageFrame(owner) { }

// Defined here because m_stripTracker owns a UI_ScrollCtrl, which the header only
// forward-declares; its deletion needs the full type.
BondChartBase::~BondChartBase() = default;

std::string BondChartBase::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

// Empty both without a page frame and without a current row, so callers need only one test.
std::string BondChartBase::PageBondId() const
{
    const MyStockInfo* row = pageFrame ? pageFrame->CurrentStock() : nullptr;
    return row ? row->bondCodes : std::string();
}

GameCenter* BondChartBase::CurrentCenter() const { return screen_kit::WindowCenter(); }

int32_t BondChartBase::FirstVisible() const { return scrollBar0 ? std::max(0, scrollBar0->Position) : 0; }

// The feed and the name of its bond are dropped together, since SubscribeBond is handed both and
// they must agree.
void BondChartBase::ReleaseBondFeed()
{
    m_feeds.ReleaseAll();
    subscribedBond.clear();
}

void BondChartBase::ClearCard()
{
    if (cardViewer) {
        cardViewer->Document.clear();
        cardViewer->UpdateDocument(false, 0);
    }
}

void BondChartBase::BindChartControls(UI& screen)
{
    // The typed helpers cast what BindControl returns, so a control of another class under the
    // expected name ends up null, just like a missing one.
    auto any = [&screen](const std::string& name) { return BindControl(screen, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto text = [&](const std::string& name) { return dynamic_cast<VCLabel*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    bgPanel = any("BgPanel");
    scrollBar0 = bar("ScrollBar0");
    chartPanel = any("ChartPanel");
    volumePanel = any("VolumePanel");
    trianglePanel = any("TrianglePanel");
    seperatePanel = any("SeperatePanel");
    seperatePanel2 = any("SeperatePanel2");
    numLabel = text("NumLabel");
    dateLabel = text("DateLabel");
    markLabel = text("MarkLabel");
    groupPanel = any("GroupPanel");
    groupButton = button("GroupButton");
    xPanel = any("XPanel");
    yPanel = any("YPanel");
    xLabel = text("XLabel");
    yLabel = text("YLabel");
    nameLabel = text("NameLabel");
    startEdit = any("StartEdit");
    endEdit = any("EndEdit");
    editLabel = any("EditLabel");
    filterPanel = any("FilterPanel");
    funcSelectButton = button("FuncSelectButton");
    funcOpenButton = button("FuncOpenButton");
    funcListBox = dynamic_cast<VCListBox*>(any("FuncListBox"));
    funcPanel = any("FuncPanel");
    scrollBar3 = bar("ScrollBar3");
    leftButton = button("LeftButton");
    rightButton = button("RightButton");
    for (size_t i = 0; i < subDescriptionViewers.size(); ++i)
        subDescriptionViewers[i] =
            dynamic_cast<VCHTMLViewer*>(any(screen_kit::Numbered("SubDescriptionViewer%d", int32_t(i))));
    cardViewer = dynamic_cast<VCHTMLViewer*>(any("CardViewer"));

    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (VisualComponent* c :
         { trianglePanel, static_cast<VisualComponent*>(numLabel), static_cast<VisualComponent*>(dateLabel),
           static_cast<VisualComponent*>(markLabel), static_cast<VisualComponent*>(groupButton), xPanel, yPanel,
           static_cast<VisualComponent*>(xLabel), static_cast<VisualComponent*>(yLabel),
           static_cast<VisualComponent*>(nameLabel), static_cast<VisualComponent*>(funcListBox),
           static_cast<VisualComponent*>(scrollBar3), static_cast<VisualComponent*>(leftButton),
           static_cast<VisualComponent*>(rightButton), static_cast<VisualComponent*>(subDescriptionViewers[0]),
           static_cast<VisualComponent*>(subDescriptionViewers[1]) })
        ShowControl(c, false);
}

void BondChartBase::HookKindStrip(CustomUI& screen, std::function<void(VisualComponent*)> tap, bool followDrag)
{
    // The hooks below capture this object, and the first press makes its tracker from this screen
    // pointer, so both must outlive the panel's events.
    m_stripScreen = &screen;
    m_kindTap = std::move(tap);
    m_stripFollowsDrag = followDrag;
    screen_kit::HookStrip(
        funcPanel, [this](int32_t x, int32_t y) { PressKindStrip(x, y); },
        [this](int32_t x, int32_t y) { DragKindStrip(x, y); }, [this](int32_t x, int32_t y) { ReleaseKindStrip(x, y); },
        [this](VisualComponent* c) { PaintKindStrip(c); });
    button_strip::HookArrows(leftButton, rightButton, scrollBar3);
}

void BondChartBase::LayoutKindStrip(VCButton* const* buttons, size_t count)
{
    // The gap is an integer quarter of the arrow's width: an arrow 30 wide gives 7, a missing
    // arrow 0.
    button_strip::LayOutButtons(kindStrip, buttons, count, (leftButton ? leftButton->Width : 0) / 4, scrollBar3,
                                funcPanel ? funcPanel->Width : 0);
}

void BondChartBase::UpdateKindStripArrows() { strips::UpdateArrows(scrollBar3, leftButton, rightButton); }

void BondChartBase::PaintKindStrip(VisualComponent* panel) const
{
    // Uses the same scroll offset as the hit test in ReleaseKindStrip, so a tap lands on the
    // button drawn under it.
    strips::Paint(kindStrip, scrollBar3 ? scrollBar3->Position : 0, panel);
}

void BondChartBase::PressKindStrip(int32_t x, int32_t y)
{
    // One tracker serves all later presses. The drag setting is read only while it is made, so it
    // has to be set before the first press; without a target the tracker still tells taps from
    // drags.
    if (!m_stripTracker && m_stripScreen) {
        m_stripTracker = m_stripScreen->MakeScrollCtrl();
        if (m_stripFollowsDrag)
            m_stripTracker->SetTarget(scrollBar3);
    }
    if (m_stripTracker)
        m_stripTracker->OnPress(x, y);
}

void BondChartBase::DragKindStrip(int32_t x, int32_t y)
{
    if (m_stripTracker)
        m_stripTracker->OnDrag(x, y);
}

void BondChartBase::ReleaseKindStrip(int32_t x, int32_t y)
{
    // A release with no tracker had no press that could make one, and a release that ends a drag
    // must not choose a button.
    if (!m_stripTracker || !strips::ReleaseIsTap(m_stripTracker.get(), x, y))
        return;
    // Buttons lie side by side, so x alone finds the hit; a tap between or beyond them calls
    // nothing.
    if (const StripItem* hit = strips::HitAt(kindStrip, scrollBar3 ? scrollBar3->Position : 0, x))
        if (m_kindTap)
            m_kindTap(hit->control);
}
