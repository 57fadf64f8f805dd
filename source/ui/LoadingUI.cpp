#include "ui/LoadingUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_FadeCtrl.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/display/Redraw.h"
#include "ui/CMessageBoxUI.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.283185f;
constexpr float kJustBelowPi = 3.1415925f;
constexpr int kDotSides = 20;

VisualComponent* Bind(VCObjectList& list, const char* name)
{
    VCObject* entry = list.FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

} // namespace

void LoadingUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    VCObjectList& list = Controls();
    m_bgPanel = Bind(list, "BgPanel");
    if (m_bgPanel) {
        m_bgPanel->Listener = this;
        m_bgPanel->PaintHandler = [this](VisualComponent* panel) { PaintDots(panel); };
    }
    m_dot1 = Bind(list, "DotPanel");
    m_dot2 = Bind(list, "DotPanel2");
    m_msgLabel = Bind(list, "MsgLabel");
    for (VisualComponent* control : { m_dot1, m_dot2, m_msgLabel }) {
        if (!control)
            continue;
        control->Hide();
        control->Listener = this;
    }
    AdoptMessageBox(CMessageBoxUI::Make());
}

void LoadingUI::OnShow(bool visible)
{
    if (!visible)
        return;
    m_angleA = 0;
    m_angleB = kJustBelowPi;
    m_timeOutLeft = m_timeOut;
    UI_FadeCtrl* fade = GetFadeCtrl();
    fade->SetSpeed(1.0f);
    fade->SetHideWhenDone(false);
    fade->Start(m_immediate ? 0.0f : -1.0f, 1.0f);
    fade->Apply();
}

void LoadingUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_timeOutLeft > 0) {
        m_timeOutLeft -= seconds;
        if (m_timeOutLeft <= 0) {
            m_timeOutLeft = 0;
            ShowMessageBox(GetText(kTimeOutText), kTimeOutTitle, MessageBoxRequest::OkCancel, nullptr, true);
        }
    }
    // The dots turn while the indicator shows. A request's indicator fades
    // in from below 0, a second's wait: till then (and after a quick reply,
    // while it fades back to 0) nothing of it is drawn and nothing changes.
    if (!m_bgPanel || m_bgPanel->Canvas.Opacity > 0)
        MarkRedraw();
    m_angleA += kTurnSpeed * seconds;
    m_angleB += kTurnSpeed * seconds;
    if (m_angleA > kTwoPi)
        m_angleA -= kTwoPi;
    if (m_angleB > kTwoPi)
        m_angleB -= kTwoPi;
}

void LoadingUI::PaintDots(VisualComponent* panel)
{
    if (!panel)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t cx = panel->Left + panel->Width / 2;
    const int32_t cy = panel->Top + panel->Height / 2;
    const int32_t r = panel->Width / 2;
    const float angles[2] = { m_angleA, m_angleB };
    VisualComponent* dots[2] = { m_dot1, m_dot2 };
    for (int i = 0; i < 2; ++i) {
        VisualComponent* dot = dots[i];
        if (!dot)
            continue;
        // Drawn at its place on the circle without moving it: the turn is
        // the change (marked by the update), not the painting.
        VCDrawShift moved(int32_t(float(cx) + float(r) * std::cos(angles[i])) - dot->Left,
                          int32_t(float(cy) + float(r) * std::sin(angles[i])) - dot->Top);
        // A round dot in the panel's colour, then whatever the dot holds.
        if (auto* plain = dynamic_cast<VCPanel*>(dot); plain && plain->Color.a > 0) {
            DisplayPoint points[kDotSides];
            const float half = float(dot->Width) / 2;
            for (int k = 0; k < kDotSides; ++k) {
                const float t = kTwoPi * float(k) / kDotSides;
                points[k] = DisplayPoint { int32_t(half + half * std::cos(t)), int32_t(half + half * std::sin(t)) };
            }
            dot->Canvas.Color = plain->Color;
            dot->Canvas.Opacity = panel->Canvas.Opacity;
            dot->Canvas.SetClipRect(nullptr);
            dot->Canvas.FillPolygon(points, kDotSides);
        }
        dot->VisualComponent::Draw();
    }
}

void LoadingUI::OnBusy(int64_t p1, int64_t p2)
{
    if (p1 == 1) {
        ++m_count;
        if (p2 != 0) {
            m_requests.push_back(p2);
            m_immediate = false;
        } else {
            m_immediate = true;
            OnShow(true);
        }
        SetVisible(true);
        return;
    }
    if (p1 == 0) {
        if (p2 != 0) {
            auto it = std::find(m_requests.begin(), m_requests.end(), p2);
            if (it == m_requests.end())
                return;
            m_requests.erase(it);
        }
        if (m_count > 0) {
            --m_count;
            if (m_count == 0) {
                UI_FadeCtrl* fade = GetFadeCtrl();
                fade->SetSpeed(1.0f);
                fade->SetHideWhenDone(true);
                fade->Start(fade->Alpha, 0.0f);
            }
        }
        return;
    }
    if (p1 == -1) {
        m_count = 0;
        m_requests.clear();
        SetVisible(false);
    }
}

void LoadingUI::OnMessage(UIMessage& message, bool& handled)
{
    if (message.id != UIMessageId::Busy)
        return;
    OnBusy(message.p1, message.p2);
    handled = true;
}

void LoadingUI::OnMessageBoxResult(const MessageBoxRequest& request, int32_t)
{
    if (request.title != kTimeOutTitle)
        return;
    m_count = 0;
    SetVisible(false);
}
