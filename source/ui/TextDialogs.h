#pragma once

#include "ui/CustomUI.h"

#include <functional>
#include <string>
#include <vector>

class VCHTMLViewer;
class VCListBox;

// Small modal screens that show a block of HTML text with one or two
// buttons and end with a dialog result (Ok 1, Cancel 2) that reaches the
// owner's OnChildClosed when they hide. Main thread only.

// Opens a link clicked in an agreement or consent text in the system's
// browser; the application installs it. Without one a link does nothing.
void SetTextDialogLinkOpener(std::function<void(const std::string& url)> opener);
// Hands a clicked link to the opener; false when none is installed.
bool OpenTextDialogLink(const std::string& url);

// A notice or question: "BoundaryPanel" bounds the text, Ok gives 1 and
// Cancel 2, Return 1 and back 2.
class WarningUI : public CustomUI {
public:
    WarningUI() : CustomUI("WarningUI") { }
    std::string ClassName() const override { return "WarningUI"; }
    UI* New() const override { return new WarningUI(); }
    std::string LayoutFileName() const override { return "warningui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnActivate(bool) override { }
    void OnShow(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    // Fills the viewer: each line ends with "<br>"; centred text is centred
    // vertically in the boundary when it is shorter than the boundary.
    void SetLines(const std::vector<std::string>& lines, bool centred);

    VCHTMLViewer* Viewer() const { return m_viewer; }

protected:
    explicit WarningUI(std::string name) : CustomUI(std::move(name)) { }
    void Close(int32_t result);

    VisualComponent* m_boundary { nullptr };
    VisualComponent* m_title { nullptr };
    VisualComponent* m_ok { nullptr };
    VisualComponent* m_cancel { nullptr };
    VCHTMLViewer* m_viewer { nullptr };
};

// The update question: mode 1 offers the update (Ok and Cancel), mode 0
// requires it (Ok alone).
class UpdateAskUI : public WarningUI {
public:
    enum Mode : int32_t { Required = 0, Offered = 1 };

    UpdateAskUI() : WarningUI("UpdateAskUI") { }
    std::string ClassName() const override { return "UpdateAskUI"; }
    UI* New() const override { return new UpdateAskUI(); }
    std::string LayoutFileName() const override { return "updateaskui.xml"; }

    // The message is shown as given (markup allowed): a caller with a
    // server's text escapes it first.
    void SetTexts(const std::string& title, const std::string& message, int32_t mode);
};

// Shared by the agreement and consent dialogs: the text scrolls by dragging,
// links open in the system's browser.
class DraggedTextUI : public CustomUI {
public:
    using CustomUI::CustomUI;
    void OnCreate(UICreateContext& context) override;
    VCHTMLViewer* Viewer() const { return m_viewer; }

protected:
    VCHTMLViewer* m_viewer { nullptr };
};

// The end-user agreement: Ok accepts (1), Cancel and back decline (2).
class EULA_UI : public DraggedTextUI {
public:
    EULA_UI() : DraggedTextUI("EULA_UI") { }
    std::string ClassName() const override { return "EULA_UI"; }
    UI* New() const override { return new EULA_UI(); }
    std::string LayoutFileName() const override { return "eulaui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
};

// A consent notice with one Yes button; Yes and back both give 1.
class ServiceUI : public DraggedTextUI {
public:
    ServiceUI() : DraggedTextUI("ServiceUI") { }
    std::string ClassName() const override { return "ServiceUI"; }
    UI* New() const override { return new ServiceUI(); }
    std::string LayoutFileName() const override { return "serviceui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

protected:
    explicit ServiceUI(std::string name) : DraggedTextUI(std::move(name)) { }
};

class PrivacyUI : public ServiceUI {
public:
    PrivacyUI() : ServiceUI("PrivacyUI") { }
    std::string ClassName() const override { return "PrivacyUI"; }
    UI* New() const override { return new PrivacyUI(); }
    std::string LayoutFileName() const override { return "privacyui.xml"; }
};

// A help page: Ok and Cancel both close with 1, as do Return and back.
class ManualUI : public CustomUI {
public:
    ManualUI() : CustomUI("ManualUI") { }
    std::string ClassName() const override { return "ManualUI"; }
    UI* New() const override { return new ManualUI(); }
    std::string LayoutFileName() const override { return "manualui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnMessage(UIMessage& message, bool& handled) override;

protected:
    explicit ManualUI(std::string name) : CustomUI(std::move(name)) { }
    void Close();
};

// A help page with a four-column table whose second column is centred.
class Manual2UI : public ManualUI {
public:
    Manual2UI() : ManualUI("Manual2UI") { }
    std::string ClassName() const override { return "Manual2UI"; }
    UI* New() const override { return new Manual2UI(); }
    std::string LayoutFileName() const override { return "manual2ui.xml"; }
    void OnCreate(UICreateContext& context) override;

private:
    void DrawCell(VisualComponent* list, int32_t index, const DisplayRect& cell);
};
