#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <vector>

// The window's busy indicator: two dots circling the centre of "BgPanel"
// while work is pending. It counts work from the busy message: a request's
// indicator fades in after an invisible second, so quick replies show
// nothing; a screen's own wait shows it at once. After the time-out it asks
// the member through a box. Main thread only (the busy message is posted from
// any thread and delivered here).
class LoadingUI : public CustomUI {
public:
    static constexpr float kTimeOut = 30.0f; // seconds
    static constexpr float kTurnSpeed = 10.0f; // radians per second
    static constexpr int32_t kTimeOutText = 1029;
    static constexpr const char* kTimeOutTitle = "MsgTimeOut";

    LoadingUI() : CustomUI("LoadingUI") { }

    std::string ClassName() const override { return "LoadingUI"; }
    UI* New() const override { return new LoadingUI(); }
    std::string LayoutFileName() const override { return "loadingui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    int32_t Count() const { return m_count; }
    size_t PendingRequests() const { return m_requests.size(); }
    float AngleA() const { return m_angleA; }
    float AngleB() const { return m_angleB; }
    float TimeOutLeft() const { return m_timeOutLeft; }
    void SetAngles(float a, float b)
    {
        m_angleA = a;
        m_angleB = b;
    }

private:
    void PaintDots(VisualComponent* panel);
    void OnBusy(int64_t p1, int64_t p2);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_dot1 { nullptr };
    VisualComponent* m_dot2 { nullptr };
    VisualComponent* m_msgLabel { nullptr };
    float m_angleA { 0 };
    float m_angleB { 0.5f };
    int32_t m_count { 0 };
    float m_timeOut { kTimeOut };
    float m_timeOutLeft { 0 };
    bool m_immediate { false };
    std::vector<int64_t> m_requests;
};
