#pragma once

#include <cstdint>
#include <memory>
#include <string>

class UI;

// A pointer position in window pixels (after the screen insets are taken
// off). Pointer messages carry the address of one for the length of the
// dispatch.
struct UIPoint {
    int32_t x { 0 };
    int32_t y { 0 };
};

// One message to the screens of a window. p1 and p2 carry integers. A text
// travels as a copy that the message shares (`text`): made WithText, p1 holds
// the copy's address, valid for as long as the message is being delivered,
// so a posted message never points into memory its sender may free (a
// record's name, a list slot). A data-center reply that filled the shared
// symbol list carries a copy of it beside its result code in p1
// (GameCenter::SymbolsOf).
struct UIMessage {
    int32_t id { 0 };
    int64_t p1 { 0 };
    int64_t p2 { 0 };
    // The screen that is offered the message first; null: the active screen,
    // then every screen. A posted message whose target is released before
    // delivery is dropped.
    UI* target { nullptr };
    std::shared_ptr<const std::string> text;
    // Feed updates come many times a second and mostly change nothing shown:
    // their handlers mark a redraw themselves when a shown value changed.
    // Any other message draws the windows again once delivered.
    bool handlersMarkRedraw { false };

    // The carried text, or an empty one.
    const std::string& Text() const;

    // A message carrying a copy of `text`, with p1 pointing at the copy.
    static UIMessage WithText(int32_t id, std::string text, int64_t p2, UI* target = nullptr);
    // The same with a text the sender keeps shared and never changes (a
    // record's name sent with every update): no copy made per message.
    static UIMessage WithSharedText(int32_t id, std::shared_ptr<const std::string> text, int64_t p2,
                                    UI* target = nullptr);
};

// Ids of the messages the screen framework itself sends, posts or reads.
// Data-center replies and feed updates have their ids with their senders.
namespace UIMessageId {
constexpr int32_t Back = 1; // back / close command (Escape)
constexpr int32_t Confirm = 3; // confirm command (Return in a box)
constexpr int32_t ShowPage = 9; // text: a page's class name, or p2 a page index
constexpr int32_t ServerNotice = 8; // text: the server's notice
constexpr int32_t MessageBoxHidden = 18;
constexpr int32_t MessageBoxShown = 19;
constexpr int32_t Offline = 28; // text: the notice for the global box
constexpr int32_t CaptureDone = 337; // p1 1 written / 0 not, text: file name
constexpr int32_t MouseDown = 345; // p1 button, p2 the point
constexpr int32_t MouseMove = 346;
constexpr int32_t MouseUp = 347;
constexpr int32_t RightClick = 348;
constexpr int32_t Wheel = 349; // p1 the point, p2 delta
// The wheel turned with Ctrl held: p1 the point, p2 delta. Sent first; when
// no screen takes it, the same turn follows as Wheel.
constexpr int32_t ZoomWheel = 356;
constexpr int32_t KeyDown = 350; // p1 key code
constexpr int32_t KeyUp = 351;
constexpr int32_t TextTyped = 352; // text: the characters
constexpr int32_t KeyboardShown = 353; // p2 keyboard height
constexpr int32_t KeyboardHidden = 354;
constexpr int32_t EditFocusChanged = 355; // p1 edit that got it, p2 edit that lost it
constexpr int32_t DailyReset = 358;
constexpr int32_t Resized = 360;
constexpr int32_t Busy = 361; // p1 1 sent / 0 reply arrived, p2 request identity
constexpr int32_t ClipboardAction = 371; // p1 the action done
} // namespace UIMessageId
