#pragma once

#include "engine/documents/DataNode.h"
#include "graphics/controls/VCColor.h"
#include "ui/MessageBoxUI.h"

#include <memory>
#include <string>

class UI_FadeCtrl;
class VCHTMLViewer;

// The application's message box: a dimming layer over the whole window, the
// request's text centred as HTML on a board, the buttons of the request's
// mode. It fades in when shown and fades out after a button before its owner
// hears the result. A box without a parent is the window's global box and
// also shows the offline notice. Main thread only.
class CMessageBoxUI : public MessageBoxUI {
public:
    // Opacity units per second.
    static constexpr float kFadeInSpeed = 8.0f;
    static constexpr float kFadeOutSpeed = 5.0f;

    CMessageBoxUI();
    ~CMessageBoxUI() override;

    std::string ClassName() const override { return "CMessageBoxUI"; }
    UI* New() const override { return new CMessageBoxUI(); }
    static const char* LayoutFile() { return "messageboxui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool active) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;
    void OnDialogButton(VisualComponent* control) override;

    // A new box on the layout "messageboxui.xml" (or `layout`); null, with
    // the box released, when the layout does not load.
    static CMessageBoxUI* Make(const std::string& layout = LayoutFile());

    VCHTMLViewer* Viewer() const { return m_viewer; }
    UI_FadeCtrl* Fade() const { return m_fade.get(); }
    int32_t ButtonSpacing() const { return m_buttonSpacing; }

protected:
    explicit CMessageBoxUI(std::string name);

private:
    void PaintDimming(VisualComponent* panel);
    VisualComponent* Button(VCObject* entry) const;
    void Press(VCObject* entry);
    // After a button: the box is fading out and takes no further answer.
    bool IsClosing() const;
    // No other shown message box lies over this one.
    bool IsInFront();

    VisualComponent* m_board { nullptr };
    VisualComponent* m_basePanel { nullptr };
    // The layer behind the box, painted once over the whole window by
    // PaintDimming; the base panel itself paints nothing.
    VCColor m_dimColor { 0, 0, 0, 0 };
    VisualComponent* m_separator1 { nullptr };
    VisualComponent* m_separator2 { nullptr };
    VCHTMLViewer* m_viewer { nullptr };
    VisualComponent* m_ok { nullptr };
    int32_t m_okLayoutLeft { 0 };
    int32_t m_textTop { 0 };
    int32_t m_textBottom { 0 };
    int32_t m_buttonSpacing { kButtonSpacing };
    std::unique_ptr<UI_FadeCtrl> m_fade;
    DataNode m_document;
};

// The same box on "messageboxui2.xml".
class CMessageBoxUI2 : public CMessageBoxUI {
public:
    CMessageBoxUI2() : CMessageBoxUI("CMessageBoxUI2") { }
    std::string ClassName() const override { return "CMessageBoxUI2"; }
    UI* New() const override { return new CMessageBoxUI2(); }
    static const char* LayoutFile() { return "messageboxui2.xml"; }
};
