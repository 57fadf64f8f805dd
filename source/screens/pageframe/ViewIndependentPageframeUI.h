#pragma once

#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/TextDialogs.h"

// The page frame alone in a detached window, for the one stock the window
// was opened with: the header, the analysis tabs and screens over the whole
// window, no stock list and no groups. Header links do nothing here; message
// 15 shows its text in a warning dialog. Main thread only.
class ViewIndependentPageframeUI : public ViewPageframeUI {
public:
    // A text to show in the warning dialog (p1: the text).
    static constexpr int32_t MsgShowWarning = 15;

    ViewIndependentPageframeUI();
    ~ViewIndependentPageframeUI() override;

    std::string ClassName() const override { return "ViewIndependentPageframeUI"; }
    UI* New() const override { return new ViewIndependentPageframeUI(); }
    std::string LayoutFileName() const override { return "viewindependentpageframeui.xml"; }

    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void FitToFrame() override;
    bool IsInFrame() const override { return false; }
    void ShowStock(const std::string& code, const std::string& extra) override;
    void RestoreSelection() override;
    void OpenCurrentStock(const std::string& link) override;

    // The warning dialog, made on first use.
    WarningUI* GetWarningUI() { return m_warning.Get(); }
    WarningUI* PeekWarningUI() const { return m_warning.Peek(); }

private:
    ChildHolder<WarningUI> m_warning;
};
