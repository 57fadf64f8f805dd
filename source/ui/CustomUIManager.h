#pragma once

#include "ui/UIManager.h"

#include <cstdint>
#include <string>

// The UI manager of one window, known to a process-wide registry so that any
// code, on any thread, can reach the screens of one window or of all windows.
// Ids are given from 1 in construction order and never reused.
class CustomUIManager : public UIManager {
public:
    CustomUIManager();
    ~CustomUIManager() override;

    int32_t Id() const { return m_id; }

    // Any thread: posts the message to the manager with id `managerId`, or to
    // every manager when `managerId` is negative, in construction order. An id
    // that no manager has posts nothing.
    static void Broadcast(int32_t id, int64_t p1, int64_t p2, int32_t managerId, UI* target = nullptr);
    // The same with a copy of `text` that the message owns (p1 points at it,
    // see UIMessage); one copy is shared by every manager reached.
    static void BroadcastText(int32_t id, const std::string& text, int64_t p2, int32_t managerId, UI* target = nullptr);
    // Every manager reached gets `message` (its text shared).
    static void BroadcastMessage(const UIMessage& message, int32_t managerId);

    // Managers registered now (any thread).
    static size_t RegisteredCount();

private:
    int32_t m_id { 0 };
};
