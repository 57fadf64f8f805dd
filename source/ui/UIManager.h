#pragma once

#include "ui/UIList.h"
#include "ui/UIMessage.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class UIGroup;
class VCDesktop;
class VisualComponent;

// Plays the sound of a dialog button (2 Ok, 3 Cancel, 4 Yes, 5 No).
class IButtonSound {
public:
    virtual ~IButtonSound() = default;
    virtual void Play(int32_t sound) = 0;
};

// The screens of one window: owns the window's control root, queues posted
// messages and delivers them once per update, dispatches sent messages,
// updates the visible screens, deletes released screens, routes input to the
// control root, tracks the active screen and keeps top-most screens in front.
// Any thread may post (PostMessage, PostText); everything else runs on the
// main thread.
class UIManager : public UIList {
public:
    // Input types of HandleInput, one for each of the control root's entry
    // points (VCDesktop::OnButtonDown ... OnChar).
    enum InputType : int32_t {
        LeftDown = 0,
        LeftUp = 1,
        LeftDoubleClick = 2,
        OtherDown = 3,
        OtherUp = 4,
        OtherDoubleClick = 5,
        PointerMove = 6,
        KeyDown = 7,
        KeyUp = 8,
        Text = 9,
    };

    UIManager();
    ~UIManager() override;

    bool Serialize(DataNode& node, bool save) override;

    void AddScreen(UI* screen);
    // Takes the screen out of the list and the groups, drops the messages
    // queued for it and deletes it at the end of the next update.
    void ReleaseScreen(UI* screen);

    // The manager keeps the group until it is removed.
    UIGroup* AddGroup(std::unique_ptr<UIGroup> group);
    UIGroup* FindGroup(const std::string& name) const;
    // Hands the group back (its manager cleared); null when it is not here.
    std::unique_ptr<UIGroup> RemoveGroup(UIGroup* group);
    void RemoveAllGroups();

    // Any thread: queues a message for the next update. A message for a
    // target that is not (or no longer) in this manager's list is dropped.
    void PostMessage(int32_t id, int64_t p1, int64_t p2, UI* target = nullptr);
    void Post(UIMessage message);
    // Any thread: a message carrying a copy of `text` (p1 points at the copy).
    void PostText(int32_t id, std::string text, int64_t p2, UI* target = nullptr);

    // Offers the message to the target (or, for a key or Back without one,
    // to the message box in front), then the active screen, then every other
    // screen until one handles it. True when handled. Marks a redraw unless
    // the message's handlers mark their own (handlersMarkRedraw, and every
    // busy message: the indicator marks what it changes).
    bool SendMessage(int32_t id, int64_t p1, int64_t p2, UI* target = nullptr);
    bool SendMessage(UIMessage& message);

    // Delivers the queued messages, updates the visible screens and deletes
    // the released ones.
    void Update(float seconds);
    void Draw();
    // Types 0 to 6 use (x, y); 7 and 8 the key; 9 the text.
    void HandleInput(int32_t type, int32_t x, int32_t y, int32_t key = 0, const char* text = nullptr);
    void Resize(int32_t width, int32_t height);
    void GetScreenSize(int32_t& width, int32_t& height) const;

    void SetActiveScreen(UI* screen, bool active);
    // The frontmost shown modal screen when it is a message box, else null.
    UI* FrontModalBox();
    UI* ActiveScreen() const { return m_active; }
    void OnScreenShown(UI* screen, bool shown);
    // The first screen one of whose controls is, or contains, `control`.
    UI* FindScreenOfControl(const VisualComponent* control) const;

    bool TakeHandledFlag(bool clear);
    void GetLastPointer(int32_t& x, int32_t& y) const
    {
        x = m_lastX;
        y = m_lastY;
    }

    VCDesktop* Desktop() const { return m_desktop.get(); }
    void SetButtonSound(std::unique_ptr<IButtonSound> hook);
    IButtonSound* ButtonSound() const { return m_buttonSound.get(); }

    // The manager new screens take. The first manager made becomes current;
    // a current manager that is destroyed clears it.
    static UIManager* Current();
    static void SetCurrent(UIManager* manager);

    // Messages waiting for the next update.
    size_t PendingMessages() const;

private:
    void DeleteReleased();

    std::unique_ptr<VCDesktop> m_desktop;
    UI* m_active { nullptr }; // not owned
    std::unique_ptr<IButtonSound> m_buttonSound;
    int32_t m_lastX { 0 };
    int32_t m_lastY { 0 };
    bool m_handled { false };
    int m_updateDepth { 0 };
    std::vector<std::unique_ptr<UIGroup>> m_groups;
    std::vector<UI*> m_released; // owned: deleted by Update
    std::deque<UIMessage> m_posted; // under the list lock
};
