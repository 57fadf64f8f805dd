#include "net/UIBroadcast.h"

#include "ui/CustomUIManager.h"

#include <atomic>

namespace {
std::atomic<UIBroadcastObserver> g_observer { nullptr };
std::atomic<UIValueBroadcastObserver> g_valueObserver { nullptr };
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

void SetUIValueBroadcastObserver(UIValueBroadcastObserver observer)
{
    g_valueObserver.store(observer, std::memory_order_release);
}

void BroadcastUIValue(int messageId, int64_t p1, int64_t p2, int managerId)
{
    if (UIValueBroadcastObserver observer = g_valueObserver.load(std::memory_order_acquire)) {
        observer(messageId, p1, p2, managerId);
        return;
    }
    CustomUIManager::Broadcast(messageId, p1, p2, managerId);
}
