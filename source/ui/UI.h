#pragma once

#include "graphics/controls/IScreen.h"
#include "graphics/controls/VisualComponent.h"
#include "ui/UIMessage.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class DataNode;
class MessageBoxUI;
class UIList;
class UIManager;
class VCObject;
class VCObjectList;

// One queued message-box request. The title is the key the owner uses to tell
// its boxes apart ("error", "relogin"...); the user pointer is only compared
// and handed back.
struct MessageBoxRequest {
    enum Mode : int32_t {
        Ok = 0,
        OkCancel = 1,
        YesNo = 2,
        YesNoCancel = 3,
    };

    std::string title;
    std::string text;
    void* user { nullptr };
    int32_t mode { Ok };

    bool operator==(const MessageBoxRequest& other) const
    {
        return title == other.title && text == other.text && user == other.user && mode == other.mode;
    }
};

// The controls of a layout that give a screen its dialog behaviour, filled by
// OnCreate (each may be null).
struct UICreateContext {
    VCObject* focus { nullptr };
    VCObject* anchor { nullptr };
    VCObject* dragDrop { nullptr };
    VCObject* close { nullptr };
    VCObject* ok { nullptr };
    VCObject* cancel { nullptr };
    VCObject* yes { nullptr };
    VCObject* no { nullptr };
};

// The base of every screen: the controls of a layout, child screens and the
// dialog behaviour around them. Screens live on the main thread. A screen is
// made with new, loaded, shown, and given back with Release(); its UI manager
// deletes it at the end of the next update, never earlier, so a screen that
// releases itself inside one of its handlers lives until the handler returns.
class UI : public IScreen {
public:
    enum Style : uint32_t {
        Activatable = 1,
        TopMost = 2,
        BottomMost = 4,
        LayoutDefault = 8, // carried by a loaded layout; no behaviour
    };
    enum Align : int32_t {
        AlignNone = 0,
        AlignStart = 1,
        AlignEnd = 2,
        AlignCenter = 3,
    };
    enum Result : int32_t {
        ResultOpen = 0,
        ResultOk = 1,
        ResultCancel = 2,
        ResultYes = 3,
        ResultNo = 4,
    };
    // How near a screen's edge may come to leave the window when it is moved
    // or the window shrinks: this many pixels stay inside.
    static constexpr int32_t kKeepVisible = 50;

    explicit UI(std::string name = std::string());
    ~UI() override;

    virtual bool Serialize(DataNode& node, bool save);
    // Hides the screen, releases its children, leaves its parent and hands
    // the screen to its manager for deletion. Once only.
    virtual void Release();
    virtual std::string ClassName() const = 0;
    virtual UI* New() const = 0;
    virtual bool IsDialog() const;

    virtual void OnCreate(UICreateContext& context);
    virtual void OnRelease();
    virtual void Update(float seconds);
    virtual void OnActivate(bool active);
    virtual void OnShow(bool visible);
    virtual void OnEnable(bool enabled);
    virtual void OnMoved(int32_t oldX, int32_t oldY, int32_t newX, int32_t newY);
    virtual void OnBeforeMessageBox(MessageBoxRequest& request, bool& proceed);
    virtual void OnMessageBoxResult(const MessageBoxRequest& request, int32_t result);
    virtual void OnChildClosed(UI* child, int32_t result);
    virtual void OnMessage(UIMessage& message, bool& handled);
    virtual void OnResize(int32_t width, int32_t height);
    virtual void OnDialogButton(VisualComponent* control);
    virtual void OnDrag(VisualComponent* control, int32_t dx, int32_t dy);
    virtual void OnGroupShow(UI* shown, bool& refuse);
    virtual MessageBoxUI* CreateMessageBox(const std::string& text, const std::string& title, int32_t mode, void* user,
                                           bool disableAncestors);

    // Loads a layout project in XML form. A missing or malformed file gives
    // false, a log line naming it, and a screen that shows nothing.
    bool LoadLayout(const std::string& file);
    bool SaveLayoutXML(const std::string& file);

    // IScreen
    void GetPosition(int32_t& x, int32_t& y) override;
    void SetPosition(int32_t x, int32_t y) override;
    void SetVisible(bool visible) override;
    VCObjectList* GetObjectList() override;

    bool IsVisible() const { return m_visible; }
    void Activate(bool active);
    bool IsActive() const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    void ShowModal(bool disableAncestors);
    bool ShowModalByName(const std::string& childName);
    bool IsModal() const { return m_modal; }
    bool ShowMessageBox(const std::string& text, const std::string& title, int32_t mode, void* user,
                        bool disableAncestors);
    bool SendMessage(int32_t id, int64_t p1, int64_t p2);

    bool HasStyle(uint32_t bit) const { return (m_styles & bit) != 0; }
    void SetStyle(uint32_t bit, bool on);
    uint32_t Styles() const { return m_styles; }
    void SetAnchorPoint(int32_t x, int32_t y);
    void GetAnchorPoint(int32_t& x, int32_t& y) const
    {
        x = m_anchorX;
        y = m_anchorY;
    }
    void SetClientSize(int32_t width, int32_t height);
    void GetClientSize(int32_t& width, int32_t& height) const
    {
        width = m_clientWidth;
        height = m_clientHeight;
    }
    void SetAlign(int32_t horizontal, int32_t vertical);
    int32_t HorizontalAlign() const { return m_hAlign; }
    int32_t VerticalAlign() const { return m_vAlign; }
    void BringToFront(UI* relative = nullptr);
    void SendToBack(UI* relative = nullptr);

    UI* FindChild(const std::string& name) const;
    UI* FindDescendant(const std::string& name) const;
    // Whether `control` is one of this screen's controls or inside one.
    bool OwnsControl(const VisualComponent* control) const;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& LayoutFile() const { return m_layoutFile; }
    UI* Parent() const { return m_parent; }
    UIList& Children() { return *m_children; }
    UIManager* Manager() const { return m_manager; }
    VCObjectList& Controls() { return *m_controls; }
    // The place of the screen's frontmost control on the window (smaller is
    // nearer the front); INT32_MAX while nothing of it is on the window.
    int32_t FrontPlace();
    const UICreateContext& CreateContext() const { return m_context; }
    MessageBoxUI* MessageBox() const { return m_messageBox; }
    int32_t DialogResult() const { return m_result; }
    void SetDialogResult(int32_t result) { m_result = result; }
    bool IsLoaded() const { return m_loaded; }
    bool IsReleased() const { return m_released; }
    size_t QueuedMessageBoxes() const { return m_boxQueue.size(); }

    // Kept for UIManager::Update: visibility changed since the last update.
    bool TakeShownChanged();

protected:
    // Hands the dialog buttons' clicks to OnDialogButton, makes the drag
    // handle draggable and places the screen at its anchor.
    void WireDialogButtons();
    // Sets the visible flag alone: no attaching, no OnShow, no close report.
    // A box that reports its button after a fade-out runs the base button
    // handling with the flag cleared so its hide does nothing.
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    // Makes `box` (made ahead of time) a child and the screen's message box.
    void AdoptMessageBox(MessageBoxUI* box);

private:
    friend class UIList;
    void AttachToManager();
    void ResetLayoutState();
    void ShowNextMessageBox(bool disableAncestors);
    void ReenableAncestors();
    void ClampToScreen(int32_t& x, int32_t& y, int32_t width, int32_t height) const;

    UI* m_parent { nullptr }; // not owned
    std::unique_ptr<UIList> m_children;
    UIManager* m_manager { nullptr }; // not owned
    std::unique_ptr<VCObjectList> m_controls;
    UICreateContext m_context;
    MessageBoxUI* m_messageBox { nullptr }; // a child
    bool m_visible { false };
    bool m_enabled { false };
    bool m_modal { false };
    int32_t m_anchorX { 0 };
    int32_t m_anchorY { 0 };
    int32_t m_clientWidth { 0 };
    int32_t m_clientHeight { 0 };
    uint32_t m_styles { 0 };
    int32_t m_hAlign { AlignNone };
    int32_t m_vAlign { AlignNone };
    int32_t m_result { ResultOpen };
    std::string m_name;
    std::string m_layoutFile;
    std::deque<MessageBoxRequest> m_boxQueue;
    std::vector<bool> m_savedEnabled;
    bool m_loaded { false };
    bool m_released { false };
    bool m_shownChanged { false };
    bool m_releasing { false };
    VCNotifyHandler m_savedClicks[5];
};

// Screens made by class name when a saved screen list is read back. A
// prototype of the same class name replaces (and deletes) the earlier one.
void RegisterUIPrototype(std::unique_ptr<UI> prototype);
// A fresh screen of that class, or null.
UI* CreateUIByClassName(const std::string& className);
void ClearUIPrototypes();
