#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>

// A watch-list dialog where the member picks stocks or groups: Escape (Back)
// leaves it, Return confirms, and Up and Down are taken so that nothing
// behind it moves. It closes by hiding itself with its result. Main thread
// only.
class PickerUI : public CustomUI {
public:
    explicit PickerUI(const std::string& name) : CustomUI(name) { }

    void OnMessage(UIMessage& message, bool& handled) override;

protected:
    // Escape; by default the dialog closes with Cancel.
    virtual void OnBack() { Close(ResultCancel); }
    // Return, where no control of the dialog takes it first.
    virtual void OnReturn() = 0;
    // Any other message while the dialog shows; true when it was taken.
    virtual bool OnPickerMessage(UIMessage&) { return false; }
    // A message while the dialog is hidden; true when it was taken.
    virtual bool OnHiddenMessage(UIMessage&) { return false; }
    virtual void Close(int32_t result);
};
