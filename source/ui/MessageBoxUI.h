#pragma once

#include "ui/UI.h"

// The screen the message-box queue shows: it holds the request it shows and
// places the buttons of the request's mode when it is shown. Concrete boxes
// give it their layout.
class MessageBoxUI : public UI {
public:
    static constexpr int32_t kButtonSpacing = 16;

    MessageBoxUI() : UI("MessageBox") { }

    const MessageBoxRequest& Request() const { return m_request; }
    void SetRequest(const MessageBoxRequest& request) { m_request = request; }

    void OnShow(bool visible) override;

private:
    MessageBoxRequest m_request;
};
