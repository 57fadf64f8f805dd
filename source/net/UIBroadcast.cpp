/*
 * Posts UI messages to the screen managers, or hands them to an observer installed in their place.
 * The UI and feed functions differ only in the redraw flag and meet in BroadcastText and
 * BroadcastValue, which look up the observer anew for each message. The shared-text overload does
 * its own lookup, because it has to pass the pointer on instead of a copy.
 */
#include "net/UIBroadcast.h"

#include "ui/CustomUIManager.h"

#include <atomic>

namespace {
// The release store in the setters pairs with the acquire load in the senders, so whatever a
// thread prepared before installing an observer is visible when another thread calls it.
std::atomic<UIBroadcastObserver> g_observer { nullptr };
std::atomic<UIValueBroadcastObserver> g_valueObserver { nullptr };
}

void SetUIBroadcastObserver(UIBroadcastObserver observer) { g_observer.store(observer, std::memory_order_release); }

namespace {

void BroadcastMessage(UIMessage message, int managerId, bool feedUpdate)
{
    message.handlersMarkRedraw = feedUpdate;
    CustomUIManager::BroadcastMessage(message, managerId);
}

void BroadcastText(int messageId, const std::string& text, int64_t p2, int managerId, bool feedUpdate)
{
    // Loaded once into a local, so a reset to nullptr cannot fall between the test and the call.
    // The observer does not learn whether this was a feed update.
    if (UIBroadcastObserver observer = g_observer.load(std::memory_order_acquire)) {
        observer(messageId, text, p2, managerId);
        return;
    }
    BroadcastMessage(UIMessage::WithText(messageId, text, p2), managerId, feedUpdate);
}

void BroadcastValue(int messageId, int64_t p1, int64_t p2, int managerId, bool feedUpdate)
{
    if (UIValueBroadcastObserver observer = g_valueObserver.load(std::memory_order_acquire)) {
        observer(messageId, p1, p2, managerId);
        return;
    }
    UIMessage message;
    message.id = messageId;
    message.p1 = p1;
    message.p2 = p2;
    message.handlersMarkRedraw = feedUpdate;
    CustomUIManager::BroadcastMessage(message, managerId);
}

} // namespace

void BroadcastUIText(int messageId, const std::string& text, int64_t p2, int managerId)
{
    BroadcastText(messageId, text, p2, managerId, false);
}

void BroadcastFeedText(int messageId, const std::string& text, int64_t p2, int managerId)
{
    BroadcastText(messageId, text, p2, managerId, true);
}

void SetUIValueBroadcastObserver(UIValueBroadcastObserver observer)
{
    g_valueObserver.store(observer, std::memory_order_release);
}

void BroadcastUIValue(int messageId, int64_t p1, int64_t p2, int managerId)
{
    BroadcastValue(messageId, p1, p2, managerId, false);
}

void BroadcastFeedText(int messageId, std::shared_ptr<const std::string> text, int64_t p2, int managerId)
{
    if (UIBroadcastObserver observer = g_observer.load(std::memory_order_acquire)) {
        // The text is dereferenced here, so the pointer must not be null.
        observer(messageId, *text, p2, managerId);
        return;
    }
    BroadcastMessage(UIMessage::WithSharedText(messageId, std::move(text), p2), managerId, true);
}

void BroadcastFeedValue(int messageId, int64_t p1, int64_t p2, int managerId)
{
    BroadcastValue(messageId, p1, p2, managerId, true);
}
