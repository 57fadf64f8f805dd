#include "ui/CustomUI.h"

#include "graphics/display/Redraw.h"
#include "ui/CMessageBoxUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/UI_SlideCtrl.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/VCBitmap.h"
#include "ui/CMessageBoxUI.h"
#include "ui/LayoutScaling.h"
#include "ui/ScreenInsets.h"
#include "ui/UIList.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int32_t kTokenRefused = 401;
constexpr int32_t kServerNotice = 912;
constexpr int32_t kServerNoticeAlso = 943;
constexpr int32_t kCodeFormatText = 16;
const char* const kErrorTitle = "error";
const char* const kBasePanelName = "BasePanel";
const char* const kMessageBoxClass = "CMessageBoxUI";

// Controllers' settings.
constexpr float kSlideStartFactor = 4.0f; // start speed = 4 x the distance per second
constexpr float kScrollDeceleration = 2.0f;
constexpr float kOverscrollShare = 0.2f; // of the screen height
constexpr float kWheelStep = 100.0f; // wheel delta of one step

constexpr int32_t kDefaultDragThreshold = 10;

IMainFrame* g_mainFrame = nullptr;
int32_t g_dragThreshold = kDefaultDragThreshold;

// The re-layout's class properties: value * content size / design size.
class RatioScaler : public LayoutPropertyScaler {
public:
    RatioScaler(const Letterbox& box) : m_box(box) { }
    int32_t Scale(int32_t value, bool vertical) const override
    {
        return vertical ? ScaleByRatio(value, m_box.contentHeight, DesignSize::Height)
                        : ScaleByRatio(value, m_box.contentWidth, DesignSize::Width);
    }
    double Factor(bool vertical) const override { return vertical ? m_box.ratioY : m_box.ratioX; }

private:
    const Letterbox& m_box;
};

// ScaleLayout's one factor: value * f + 0.5, truncated.
class FactorScaler : public LayoutPropertyScaler {
public:
    explicit FactorScaler(double factor) : m_factor(factor) { }
    int32_t Scale(int32_t value, bool) const override { return ScaleSize(value, m_factor); }
    double Factor(bool) const override { return m_factor; }

private:
    double m_factor;
};

bool ReadRectangle(DataNode& property, int32_t rect[4])
{
    static const char* const names[4] = { "Left", "Top", "Width", "Height" };
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (DataNode* node = property.FindChild(names[i])) {
            ParseIntPrefix(node->value, rect[i]);
            any = true;
        }
    }
    return any;
}

bool StrictlyInside(const VisualComponent* control, int32_t x, int32_t y)
{
    return x > control->Left && x < control->Left + control->Width && y > control->Top &&
           y < control->Top + control->Height;
}

void HideChildrenOf(UI& screen)
{
    for (UI* child : screen.Children().Snapshot()) {
        auto* custom = dynamic_cast<CustomUI*>(child);
        if (custom)
            custom->HideChildren();
        else
            HideChildrenOf(*child);
        if (custom && child->ClassName() != kMessageBoxClass)
            custom->OnHiddenByParent();
        child->SetVisible(false);
    }
}

} // namespace

CustomUI::CustomUI(std::string name)
    : UI(std::move(name)), m_laidOutWidth(DesignSize::Width), m_laidOutHeight(DesignSize::Height)
{
}

CustomUI::~CustomUI()
{
    m_slide.reset();
    m_fade.reset();
    m_scroll.reset();
    m_dragScroll.reset();
    m_scrollRegions.clear();
    m_wheelRegions.clear();
}

IMainFrame* CustomUI::MainFrame()
{
    return g_mainFrame;
}

void CustomUI::SetMainFrame(IMainFrame* frame)
{
    g_mainFrame = frame;
}

int32_t CustomUI::DragThreshold()
{
    return g_dragThreshold;
}

void CustomUI::SetDragThreshold(int32_t pixels)
{
    g_dragThreshold = pixels;
}

// Hooks with an empty base.
void CustomUI::OnHiddenByParent() { }
void CustomUI::OnDragScrolled() { }
void CustomUI::OnBeforePageOpen() { }
void CustomUI::OnLayoutChanged() { }
void CustomUI::FitToFrame() { }
void CustomUI::ApplyEdition(int32_t) { }
void CustomUI::OnRegionWheel(VisualComponent*, int32_t, int32_t, float) { }

bool CustomUI::IsInFrame() const
{
    return true;
}

bool CustomUI::FrameContentHeight(int32_t& height) const
{
    IMainFrame* frame = IsInFrame() ? MainFrame() : nullptr;
    if (!frame)
        return false;
    const DisplayRect content = frame->GetContentRect(true);
    if (content.bottom <= content.top)
        return false;
    height = content.bottom - content.top;
    if (RequestedHeight() > 0)
        height = std::min(height, RequestedHeight());
    return true;
}

void CustomUI::FitClientTo(const VisualComponent& panel)
{
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    SetClientSize(std::max(0, panel.Left + panel.Width - x), std::max(0, panel.Top + panel.Height - y));
}

std::string CustomUI::ErrorCodeText(int32_t code)
{
    const std::string own = GetText(code);
    const std::string number = GetText(kCodeFormatText, code);
    if (own.empty())
        return number;
    return own + "(" + number + ")";
}

void CustomUI::ShowErrorCode(int32_t code)
{
    if (code <= 0 || code == kTokenRefused || code == kServerNotice || code == kServerNoticeAlso)
        return;
    ShowMessageBox(ErrorCodeText(code), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
}

void CustomUI::ScreenSize(int32_t& width, int32_t& height) const
{
    width = height = 0;
    if (UIManager* manager = Manager())
        manager->GetScreenSize(width, height);
}

bool CustomUI::FrameContentRect(bool withoutSideScreens, DisplayRect& rect) const
{
    IMainFrame* frame = g_mainFrame;
    if (!frame || !IsInFrame())
        return false;
    CustomUI* screen = frame->FrameScreen();
    if (!screen || screen == this || !screen->IsVisible())
        return false;
    rect = frame->GetContentRect(withoutSideScreens);
    return true;
}

// Creating and laying out.

bool CustomUI::Create(bool activate)
{
    if (LoadLayout(LayoutFileName())) {
        Activate(activate);
        m_created = true;
        return true;
    }
    m_created = false;
    Release();
    return false;
}

void CustomUI::OnCreate(UICreateContext& context)
{
    m_basePanel = nullptr;
    m_background = nullptr;
    if (VCObject* entry = Controls().FindByName(kBasePanelName); entry && entry->GetComponent()) {
        VisualComponent* panel = entry->GetComponent();
        context.anchor = entry;
        m_basePanel = panel;
        if (auto* pictured = dynamic_cast<VCBitPanel*>(panel)) {
            m_background = pictured->Glyph.Bitmap;
            pictured->Glyph.Bitmap = nullptr; // drawn by the painter instead
        }
        if (auto* plain = dynamic_cast<VCPanel*>(panel)) {
            m_fillColor = plain->Color;
            // The painter fills the whole window: a translucent cover that
            // filled its own rectangle as well would dim that part twice and
            // the window's bands beyond it once.
            if (!m_background && m_fillColor.a < 1)
                plain->Color.a = 0;
        }
        static_cast<VCEventTable&>(*panel) = VCEventTable();
        panel->Listener = this;
        panel->PaintHandler = [this](VisualComponent* painted) { PaintBasePanel(painted); };
    }
    m_slide.reset();
    m_fade.reset();
    m_scroll.reset();
    m_dragScroll.reset();
    m_fadeState = FadeNone;
    m_switchMode = SwitchNone;
    m_nextScreen = nullptr;
    m_keyboardTarget = kNoKeyboardTarget;
    if (Name().empty())
        SetName(ClassName());
    m_document = DataNode();
    m_haveDesignFrame = false;
    if (!m_document.Load(LayoutFile()))
        m_document = DataNode();
}

MessageBoxUI* CustomUI::CreateMessageBox(const std::string&, const std::string&, int32_t, void*, bool)
{
    return CMessageBoxUI::Make();
}

void CustomUI::PaintBasePanel(VisualComponent* panel)
{
    ShapeDisplay* display = CurrentDisplay;
    if (!display)
        return;
    int32_t w = 0, h = 0;
    display->GetSurfaceSize(w, h);
    const float opacity = std::clamp(panel ? panel->Canvas.Opacity : 1.0f, 0.0f, 1.0f);
    display->SetClipRect(nullptr);
    if (m_background) {
        ShapeSurface* surface = m_background->GetSurface();
        if (!surface)
            return;
        const DisplayRect target = BackgroundPictureRect(w, h, m_background->width, m_background->height);
        display->SetColor(MakeColor(255, 255, 255, uint32_t(opacity * 255.0f)));
        display->DrawSurfaceRect(surface, nullptr, &target);
        return;
    }
    if (m_fillColor.a > 0) {
        VCColor fill = m_fillColor;
        fill.a *= opacity;
        display->SetColor(PackColor(fill));
        display->FillRect(0, 0, w, h);
    }
}

std::vector<std::pair<VCObject*, DataNode*>> CustomUI::MatchDocument()
{
    std::vector<std::pair<VCObject*, DataNode*>> matched;
    if (m_document.children.empty())
        return matched;
    // The objects are the children of the root's first child.
    DataNode& objects = m_document.children.front();
    std::unordered_map<std::string, DataNode*> byName;
    for (DataNode& object : objects.children) {
        DataNode* name = object.FindChild("Name");
        DataNode* property = object.FindChild("Property");
        if (name && property)
            byName.emplace(name->value, property);
    }
    for (const auto& entry : Controls().Objects) {
        if (!entry->GetComponent())
            continue;
        auto it = byName.find(entry->GetName());
        if (it != byName.end())
            matched.emplace_back(entry.get(), it->second);
    }
    return matched;
}

void CustomUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    if (m_document.children.empty()) {
        // No layout document (a screen that did not run this OnCreate): placed
        // by the base rules.
        UI::OnResize(width, height);
        return;
    }
    if (!m_haveDesignFrame) {
        GetAnchorPoint(m_designAnchorX, m_designAnchorY);
        GetClientSize(m_designClientWidth, m_designClientHeight);
        m_haveDesignFrame = true;
    }

    // 1. The available area.
    int32_t areaWidth = width, areaHeight = height;
    DisplayRect frame;
    if (!m_fitWidth && FrameContentRect(true, frame)) {
        int32_t clientWidth = 0, clientHeight = 0;
        GetClientSize(clientWidth, clientHeight);
        areaWidth = frame.Width();
        areaHeight = frame.Height() + height -
                     TruncToInt(double(clientHeight) * height / DesignSize::Height + 0.5);
    }

    // 2. Letterboxing against the design aspect.
    const Letterbox box = Letterbox::Of(areaWidth, areaHeight, m_fitWidth);
    const int32_t mx = box.marginX, my = box.marginY;

    // 3 to 5. Every control from its object in the document.
    const RatioScaler scaler(box);
    for (auto& [entry, property] : MatchDocument()) {
        VisualComponent* control = entry->GetComponent();
        int32_t rect[4] = { control->Left, control->Top, control->Width, control->Height };
        const bool haveRect = ReadRectangle(*property, rect);
        int32_t left = control->Left, top = control->Top, w = control->Width, h = control->Height;
        if (haveRect) {
            // Keeps what the document lacks at its current (laid-out) value.
            if (property->FindChild("Left"))
                left = ScalePosition(rect[0], box.ratioX);
            if (property->FindChild("Top"))
                top = ScalePosition(rect[1], box.ratioY);
            if (property->FindChild("Width"))
                w = ScaleSize(rect[2], box.ratioX);
            if (property->FindChild("Height"))
                h = ScaleSize(rect[3], box.ratioY);
        }
        // Anchored edges move into the margins.
        switch (control->GroupId & AnchorBits::Mask) {
        case AnchorBits::Start: top -= my; break;
        case AnchorBits::End: top += my; break;
        case AnchorBits::Stretch: top -= my; h += 2 * my; break;
        default: break;
        }
        switch ((control->GroupId >> AnchorBits::HorizontalShift) & AnchorBits::Mask) {
        case AnchorBits::Start: left -= mx; break;
        case AnchorBits::End: left += mx; break;
        case AnchorBits::Stretch: left -= mx; w += 2 * mx; break;
        default: break;
        }
        MoveControl(control, left, top);
        control->Width = w;
        control->Height = h;
        scaler.Apply(*entry, *property, false);
    }

    // 6. Anchor point and client size.
    int32_t anchorX = 0, anchorY = 0, clientWidth = 0, clientHeight = 0;
    VisualComponent* anchor = CreateContext().anchor ? CreateContext().anchor->GetComponent() : nullptr;
    if (anchor) {
        anchorX = anchor->Left;
        anchorY = anchor->Top;
        clientWidth = anchor->Width;
        clientHeight = anchor->Height;
    } else {
        anchorX = ScalePosition(m_designAnchorX, box.ratioX);
        anchorY = ScalePosition(m_designAnchorY, box.ratioY);
        clientWidth = ScaleSize(m_designClientWidth, box.ratioX);
        clientHeight = ScaleSize(m_designClientHeight, box.ratioY);
    }
    SetClientSize(clientWidth, clientHeight);
    SetAnchorPoint(anchorX, anchorY);

    // 7. Into place.
    SetPosition(mx, my);
    m_laidOutWidth = box.contentWidth;
    m_laidOutHeight = box.contentHeight;
}

void CustomUI::ScaleLayout(int32_t width, int32_t height, int32_t referenceWidth, int32_t referenceHeight)
{
    (void)height;
    (void)referenceHeight;
    if (!IsLoaded())
        return;
    const double factor = double(width) / double(referenceWidth > 0 ? referenceWidth : DesignSize::Width);
    const FactorScaler scaler(factor);
    for (auto& [entry, property] : MatchDocument()) {
        VisualComponent* control = entry->GetComponent();
        int32_t rect[4] = { control->Left, control->Top, control->Width, control->Height };
        ReadRectangle(*property, rect);
        MoveControl(control, property->FindChild("Left") ? ScalePosition(rect[0], factor) : control->Left,
                    property->FindChild("Top") ? ScalePosition(rect[1], factor) : control->Top);
        if (property->FindChild("Width"))
            control->Width = ScaleSize(rect[2], factor);
        if (property->FindChild("Height"))
            control->Height = ScaleSize(rect[3], factor);
        scaler.Apply(*entry, *property, true);
    }
    SetClientSize(m_requestedWidth, m_requestedHeight);
}

void CustomUI::Resize(int32_t width, int32_t height)
{
    m_requestedWidth = width;
    m_requestedHeight = height;
    if (m_created)
        OnResize(width, height);
}

void CustomUI::MoveTo(int32_t x, int32_t y)
{
    m_requestedX = x;
    m_requestedY = y;
    SetPosition(x, y);
}

void CustomUI::OnActivate(bool active)
{
    DisplayRect frame;
    if (active && VerticalAlign() == AlignNone && FrameContentRect(false, frame)) {
        int32_t clientWidth = 0, clientHeight = 0;
        GetClientSize(clientWidth, clientHeight);
        SetPosition((frame.left + frame.right - clientWidth) / 2, frame.top);
    }
    m_keyboardTarget = kNoKeyboardTarget;
    m_focusedEdit = nullptr;
}

void CustomUI::OnChildClosed(UI* child, int32_t result)
{
    UI::OnChildClosed(child, result);
    m_keyboardTarget = kNoKeyboardTarget;
}

void CustomUI::GetContentOrigin(int32_t& x, int32_t& y) const
{
    DisplayRect frame;
    if (!FrameContentRect(false, frame)) {
        const_cast<CustomUI*>(this)->GetPosition(x, y);
        return;
    }
    int32_t clientWidth = 0, clientHeight = 0;
    GetClientSize(clientWidth, clientHeight);
    x = (frame.left + frame.right - clientWidth) / 2;
    switch (VerticalAlign()) {
    case AlignEnd: y = frame.bottom - clientHeight; break;
    case AlignCenter: y = (frame.top + frame.bottom - clientHeight) / 2; break;
    default: y = frame.top; break;
    }
    y = std::max(y, frame.top);
}

DisplayRect CustomUI::GetLetterboxRect(int32_t width, int32_t height) const
{
    return GetLetterboxRect(width, height, m_fitWidth);
}

DisplayRect CustomUI::GetLetterboxRect(int32_t width, int32_t height, bool fitWidth) const
{
    if (width < 0 || height < 0)
        ScreenSize(width, height);
    return Letterbox::Of(width, height, fitWidth).Rect(width, height);
}

DisplayRect CustomUI::GetCoverRect(int32_t width, int32_t height) const
{
    if (width < 0 || height < 0) {
        if (CurrentDisplay)
            CurrentDisplay->GetSurfaceSize(width, height);
        else
            ScreenSize(width, height);
    }
    return CoverRect(width, height);
}

void CustomUI::CoverWindow(VisualComponent* control)
{
    if (!control || control->Width <= 0 || control->Height <= 0)
        return;
    const DisplayRect cover = GetCoverRect();
    const double s = std::max(double(cover.Width()) / control->Width, double(cover.Height()) / control->Height);
    control->Width = ScaleSize(control->Width, s);
    control->Height = ScaleSize(control->Height, s);
    MoveControl(control, cover.left + (cover.Width() - control->Width) / 2,
                cover.top + (cover.Height() - control->Height) / 2);
}

void CustomUI::HideChildren()
{
    HideChildrenOf(*this);
}

CustomUI* CustomUI::GetPageScreen(CustomUI* screen, bool topMost)
{
    if (!screen)
        return nullptr;
    if (!screen->IsCreated()) {
        if (!screen->Create(false))
            return nullptr;
        if (topMost)
            screen->SetStyle(TopMost, true);
    }
    return screen;
}

// Motion.

UI_SlideCtrl* CustomUI::GetSlideCtrl()
{
    if (!m_slide) {
        int32_t width = 0, height = 0;
        ScreenSize(width, height);
        m_slide = std::make_unique<UI_SlideCtrl>(this);
        m_slide->SetSpeed(kSlideStartFactor * float(width), float(height));
    }
    return m_slide.get();
}

UI_FadeCtrl* CustomUI::GetFadeCtrl()
{
    if (!m_fade) {
        m_fade = std::make_unique<UI_FadeCtrl>(this);
        m_fade->SetSpeed(kFadeSpeed);
    }
    return m_fade.get();
}

UI_ScrollCtrl* CustomUI::GetScrollCtrl()
{
    if (!m_scroll)
        m_scroll = MakeScrollCtrl();
    return m_scroll.get();
}

std::unique_ptr<UI_ScrollCtrl> CustomUI::MakeScrollCtrl()
{
    int32_t width = 0, height = 0;
    ScreenSize(width, height);
    auto scroll = std::make_unique<UI_ScrollCtrl>(this);
    scroll->SetDeceleration(kScrollDeceleration);
    scroll->SetOverscroll(TruncToInt(double(kOverscrollShare) * height));
    return scroll;
}

void CustomUI::Slide(int32_t horizontal, int32_t vertical, bool hideWhenDone, float speedFactor)
{
    int32_t width = 0, height = 0;
    ScreenSize(width, height);
    const DisplayRect r = GetLetterboxRect(width, height, m_fitWidth);
    int32_t dw = width, dh = height;
    if (CurrentDisplay)
        CurrentDisplay->GetSurfaceSize(dw, dh);
    Vector2<int32_t> start, target;
    GetPosition(start.x, start.y);
    target = start;
    switch (horizontal) {
    case SlideInFromStart: start.x = r.left - dw; target.x = r.left; break;
    case SlideOutToStart: target.x = r.left - dw; break;
    case SlideInFromEnd: start.x = r.left + dw; target.x = r.left; break;
    case SlideOutToEnd: target.x = r.left + dw; break;
    default: break;
    }
    switch (vertical) {
    case SlideInFromStart: start.y = r.top - dh; target.y = r.top; break;
    case SlideOutToStart: target.y = r.top - dh; break;
    case SlideInFromEnd: start.y = r.top + dh; target.y = r.top; break;
    case SlideOutToEnd: target.y = r.top + dh; break;
    default: break;
    }
    const float distance = float(vertical != SlideNone ? r.Height() : r.Width());
    UI_SlideCtrl* slide = GetSlideCtrl();
    slide->SetSpeed(kSlideStartFactor * distance * speedFactor, distance * speedFactor);
    slide->SetPath(start, target);
    slide->SetHideWhenDone(hideWhenDone);
    slide->Update(0);
}

void CustomUI::FadeIn(bool hideWhenDone)
{
    UI_FadeCtrl* fade = GetFadeCtrl();
    fade->FadeIn();
    fade->SetHideWhenDone(hideWhenDone);
    fade->Update(0);
    m_fadeState = FadingIn;
}

void CustomUI::FadeOut(bool hideWhenDone)
{
    UI_FadeCtrl* fade = GetFadeCtrl();
    fade->FadeOut();
    fade->SetHideWhenDone(hideWhenDone);
    fade->Update(0);
    m_fadeState = FadingOut;
}

bool CustomUI::IsSliding() const
{
    return m_slide && m_slide->Speed != 0;
}

void CustomUI::FadeToScreen(UI* next)
{
    m_switchMode = SwitchToScreen;
    m_nextScreen = next;
    FadeOut(true);
}

void CustomUI::FadeBackToParent()
{
    m_switchMode = SwitchBackToParent;
    m_nextScreen = Parent();
    FadeOut(true);
}

void CustomUI::Update(float seconds)
{
    if (m_slide)
        m_slide->Update(seconds);
    if (m_fade) {
        m_fade->Update(seconds);
        if (m_fade->Rate == 0)
            m_fadeState = FadeNone;
    }
    if (m_switchMode != SwitchToScreen && m_switchMode != SwitchBackToParent) {
        if (m_scroll)
            m_scroll->Update(seconds);
        if (m_dragScroll && m_dragScroll->Target) {
            m_dragScroll->Update(seconds);
            VCScrollBar* bar = m_dragScroll->Target;
            const int32_t p = -bar->Position;
            int32_t x = 0, y = 0;
            GetPosition(x, y);
            if (bar->Orientation != 0)
                SetPosition(p, y);
            else
                SetPosition(x, std::min(p, m_keyboardTarget));
        }
        return;
    }
    if (IsVisible())
        return; // the fade-out is still running
    MarkRedraw();
    const int32_t mode = m_switchMode;
    m_switchMode = SwitchNone;
    DisplayRect frame;
    const bool inFrame = FrameContentRect(false, frame);
    if (inFrame) {
        int32_t clientWidth = 0, clientHeight = 0;
        GetClientSize(clientWidth, clientHeight);
        SetPosition((frame.left + frame.right - clientWidth) / 2, frame.top);
    } else {
        SetPosition(0, 0);
    }
    UI* next = m_nextScreen;
    m_nextScreen = nullptr;
    if (next) {
        next->Activate(true);
        if (auto* custom = dynamic_cast<CustomUI*>(next)) {
            custom->GetFadeCtrl()->SetSpeed(mode == SwitchToScreen ? kFadeSpeed : kFadeBackSpeed);
            custom->FadeIn(false);
        }
    } else if (inFrame && g_mainFrame) {
        g_mainFrame->ShowStartPage();
    }
}

void CustomUI::SetDragScrollPanel(VCScrollBar* bar)
{
    if (!bar) {
        m_dragScroll.reset();
        return;
    }
    int32_t width = 0, height = 0;
    ScreenSize(width, height);
    DisplayRect area { 0, 0, width, height };
    DisplayRect frame;
    if (!IsModal() && FrameContentRect(true, frame))
        area = frame;
    if (!m_dragScroll) {
        m_dragScroll = std::make_unique<UI_ScrollCtrl>(this);
        m_dragScroll->SetDeceleration(kScrollDeceleration);
        m_dragScroll->SetOverscroll(TruncToInt(double(kOverscrollShare) * height));
        bar->Position = bar->Min;
    }
    int32_t clientWidth = 0, clientHeight = 0;
    GetClientSize(clientWidth, clientHeight);
    if (bar->Orientation != 0) {
        bar->Min = -area.left;
        bar->Max = std::max(clientWidth - area.right, -area.left);
        bar->Position = -area.left;
    } else {
        bar->Min = -area.top;
        bar->Max = std::max(clientHeight - area.bottom, -area.top);
        bar->Position = -area.top;
    }
    m_dragScroll->SetTarget(bar);
}

void CustomUI::SetDragScrollLocked(bool locked)
{
    if (m_dragScroll)
        m_dragScroll->SetDisabled(locked);
}

void CustomUI::AddScrollRegion(VisualComponent* region, VCScrollBar* bar)
{
    if (region && bar)
        m_scrollRegions.emplace_back(region, bar);
}

void CustomUI::AddWheelRegion(VisualComponent* region, VisualComponent* target)
{
    if (region && target)
        m_wheelRegions.emplace_back(region, target);
}

int32_t CustomUI::GetKeyboardMargin() const
{
    return m_focusedEdit ? 2 * m_focusedEdit->Height : 0;
}

void CustomUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case UIMessageId::MouseDown:
    case UIMessageId::MouseMove:
    case UIMessageId::MouseUp: {
        UI_ScrollCtrl* drag = m_dragScroll.get();
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p2));
        if (!drag || drag->Disabled || message.p1 != 0 || !IsEnabled() || !point)
            return;
        if (m_scroll && m_scroll->Dragging) {
            if (m_scroll->Target && drag->Target &&
                (m_scroll->Target->Orientation != 0) == (drag->Target->Orientation != 0))
                return;
            if (m_scroll->Travelled > g_dragThreshold)
                return; // the inner scroll wins
        }
        if (message.id == UIMessageId::MouseDown) {
            DisplayRect area;
            if (!FrameContentRect(false, area)) {
                int32_t x = 0, y = 0, w = 0, h = 0;
                GetPosition(x, y);
                GetClientSize(w, h);
                area = DisplayRect { x, y, x + w, y + h };
            }
            if (!(point->x > area.left && point->x < area.right && point->y > area.top && point->y < area.bottom))
                return;
            drag->OnPress(point->x, point->y);
        } else if (message.id == UIMessageId::MouseMove) {
            if (!drag->Dragging)
                return;
            drag->OnDrag(point->x, point->y);
        } else {
            const bool wasDragging = drag->Dragging;
            if (wasDragging)
                drag->OnRelease(point->x, point->y);
            if (m_scroll && m_scroll->Dragging)
                m_scroll->OnRelease(point->x, point->y);
            if (!wasDragging)
                return;
        }
        handled = drag->Travelled > g_dragThreshold;
        if (handled)
            OnDragScrolled();
        return;
    }
    case UIMessageId::Wheel: {
        const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p1));
        if (!point)
            return;
        const float steps = float(message.p2) / kWheelStep;
        for (auto& [region, bar] : m_scrollRegions) {
            if (!bar->Visible || !region->Visible || !StrictlyInside(region, point->x, point->y))
                continue;
            const int32_t moved = bar->Position - TruncToInt(double(bar->PageSize) * steps);
            bar->Position = std::max(std::min(moved, bar->Max), bar->Min);
            handled = true;
            return;
        }
        for (auto& [region, target] : m_wheelRegions) {
            if (!target->Visible || !region->Visible || !StrictlyInside(region, point->x, point->y))
                continue;
            OnRegionWheel(region, point->x - region->Left, point->y - region->Top, steps);
            handled = true;
            return;
        }
        return;
    }
    case UIMessageId::KeyboardShown: {
        if (!m_focusedEdit)
            return;
        int32_t width = 0, height = 0, bottomInset = 0;
        ScreenSize(width, height);
        GetScreenInsets(nullptr, &bottomInset, nullptr, nullptr);
        const int64_t g = int64_t(m_focusedEdit->Top) + m_focusedEdit->Height + GetKeyboardMargin() + message.p2 -
                          height - bottomInset;
        handled = true;
        if (g < 1)
            return;
        int32_t x = 0, y = 0;
        GetPosition(x, y);
        m_keyboardTarget = int32_t(std::max<int64_t>(int64_t(y) - g, INT32_MIN));
        if (!m_dragScroll && VerticalAlign() == AlignNone && m_switchMode == SwitchNone) {
            UI_SlideCtrl* slide = GetSlideCtrl();
            slide->SetHideWhenDone(false);
            slide->SlideToY(m_keyboardTarget);
        }
        return;
    }
    case UIMessageId::KeyboardHidden: {
        if (!m_focusedEdit)
            return;
        SendMessage(UIMessageId::EditFocusChanged, 0, int64_t(reinterpret_cast<intptr_t>(m_focusedEdit)));
        if (UIManager* manager = Manager())
            manager->Desktop()->SetFocus(nullptr);
        handled = true;
        return;
    }
    case UIMessageId::EditFocusChanged: {
        auto* gained = reinterpret_cast<VisualComponent*>(static_cast<intptr_t>(message.p1));
        auto* lost = reinterpret_cast<VisualComponent*>(static_cast<intptr_t>(message.p2));
        if (gained) {
            if (!OwnsControl(gained))
                return;
            m_focusedEdit = gained;
            handled = true;
            return;
        }
        if (!lost || !OwnsControl(lost))
            return;
        m_focusedEdit = nullptr;
        int32_t x = 0, y = 0;
        GetPosition(x, y);
        // Moved up for a keyboard: back to where the content starts.
        if (!m_dragScroll && VerticalAlign() == AlignNone && m_switchMode == SwitchNone &&
            m_keyboardTarget != kNoKeyboardTarget && m_keyboardTarget <= y) {
            int32_t ox = 0, oy = 0;
            GetContentOrigin(ox, oy);
            UI_SlideCtrl* slide = GetSlideCtrl();
            slide->SetHideWhenDone(false);
            slide->SlideToY(oy);
        }
        m_keyboardTarget = kNoKeyboardTarget;
        handled = true;
        return;
    }
    default:
        return;
    }
}

// Layout operations.

void CustomUI::InsertSpace(VisualComponent* control, int32_t extra, int32_t minimumHeight)
{
    if (!control)
        return;
    const int32_t h = control->Height;
    const int32_t d = h + extra < minimumHeight ? minimumHeight - h : extra;
    ShiftControlsBelow(control->Top + std::max(h, 1), d);
    control->Height += d;
    int32_t clientWidth = 0, clientHeight = 0;
    GetClientSize(clientWidth, clientHeight);
    VisualComponent* anchor = CreateContext().anchor ? CreateContext().anchor->GetComponent() : nullptr;
    if (anchor) {
        if (anchor != control)
            anchor->Height += d;
        SetClientSize(anchor->Width, anchor->Height);
    } else {
        SetClientSize(clientWidth, clientHeight + d);
    }
    if (m_dragScroll && m_dragScroll->Target)
        SetDragScrollPanel(m_dragScroll->Target);
}

void CustomUI::ShiftControlsBelow(int32_t line, int32_t amount)
{
    for (const auto& entry : Controls().Objects) {
        VisualComponent* control = entry->GetComponent();
        if (control && control->Top >= line)
            MoveControl(control, control->Left, control->Top + amount);
    }
}

void CustomUI::OffsetTaggedControls(uint32_t key, int32_t dx, int32_t dy)
{
    for (const auto& entry : Controls().Objects) {
        VisualComponent* control = entry->GetComponent();
        if (control && control->GroupId == key)
            MoveControl(control, control->Left + dx, control->Top + dy);
    }
}

void CustomUI::ShowTaggedControls(uint32_t key, bool show)
{
    for (const auto& entry : Controls().Objects) {
        VisualComponent* control = entry->GetComponent();
        if (!control || control->GroupId != key)
            continue;
        if (show)
            control->Show();
        else
            control->Hide();
    }
}

void CustomUI::SetControlsOpacity(float alpha)
{
    const float opacity = std::clamp(alpha, 0.0f, 1.0f);
    for (const auto& entry : Controls().Objects)
        if (VisualComponent* control = entry->GetComponent())
            control->Canvas.Opacity = opacity;
}
