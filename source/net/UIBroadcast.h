#pragma once

#include <cstdint>
#include <memory>
#include <string>

// How the realtime records reach the screens: a UI message that carries its
// own copy of a text (p1 points at the copy for as long as the message is
// delivered), posted to one UI manager or, with a negative id, to every one.
void BroadcastUIText(int messageId, const std::string& text, int64_t p2, int managerId);

// Replaces the screen framework's broadcast for tools and tests that watch
// the messages without windows; nullptr restores it. Set it before feeds run.
using UIBroadcastObserver = void (*)(int messageId, const std::string& text, int64_t p2, int managerId);
void SetUIBroadcastObserver(UIBroadcastObserver observer);

// The same road for a message of two integers (an error or a closed feed
// with 0 and 0, a partner topic's subscription number).
void BroadcastUIValue(int messageId, int64_t p1, int64_t p2, int managerId);
using UIValueBroadcastObserver = void (*)(int messageId, int64_t p1, int64_t p2, int managerId);
void SetUIValueBroadcastObserver(UIValueBroadcastObserver observer);

// The same two roads for a feed update (a record filed, a topic's new
// content): delivering it draws nothing by itself; its handlers mark a
// redraw when a value they show changed (UIMessage::handlersMarkRedraw).
void BroadcastFeedText(int messageId, const std::string& text, int64_t p2, int managerId);
// With a text the sender keeps and never changes, shared by the message
// instead of copied.
void BroadcastFeedText(int messageId, std::shared_ptr<const std::string> text, int64_t p2, int managerId);
void BroadcastFeedValue(int messageId, int64_t p1, int64_t p2, int managerId);
