#include "net/UIBroadcast.h"

#include "ui/CustomUIManager.h"

#include <atomic>

namespace {
std::atomic<UIBroadcastObserver> g_observer { nullptr };
}

void SetUIBroadcastObserver(UIBroadcastObserver observer) { g_observer.store(observer, std::memory_order_release); }

void BroadcastUIText(int messageId, const std::string& text, int64_t p2, int managerId)
{
    if (UIBroadcastObserver observer = g_observer.load(std::memory_order_acquire)) {
        observer(messageId, text, p2, managerId);
        return;
    }
    CustomUIManager::BroadcastText(messageId, text, p2, managerId);
}
