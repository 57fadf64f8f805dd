#include "net/UIBroadcast.h"

#include <atomic>

namespace {
std::atomic<UIBroadcastHook> g_hook { nullptr };
}

void SetUIBroadcastHook(UIBroadcastHook hook) { g_hook.store(hook, std::memory_order_release); }

void BroadcastUIMessage(int messageId, int64_t p1, int64_t p2, int managerId)
{
    if (UIBroadcastHook hook = g_hook.load(std::memory_order_acquire))
        hook(messageId, p1, p2, managerId);
}
