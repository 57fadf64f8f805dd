#include "ui/CustomUIManager.h"

#include "engine/core/RefCountable.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The process-wide registry of managers in construction order. Lock order:
// the registry's lock, then a manager's list lock (inside Post), never the
// reverse. Made on first use and kept to the end of the process.
struct Registry {
    Registry() { RefMutex::Create(mutex); }
    RefMutex* mutex { nullptr };
    std::vector<CustomUIManager*> managers;
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry();
    return *registry;
}

std::atomic<int32_t> g_nextId { 1 };

// Construct the registry before main, so its first use never races.
[[maybe_unused]] const Registry& g_registryAtStart = TheRegistry();

} // namespace

CustomUIManager::CustomUIManager() : m_id(g_nextId.fetch_add(1))
{
    Registry& registry = TheRegistry();
    RefMutexLock lock(registry.mutex);
    registry.managers.push_back(this);
}

CustomUIManager::~CustomUIManager()
{
    Registry& registry = TheRegistry();
    RefMutexLock lock(registry.mutex);
    auto& managers = registry.managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void CustomUIManager::Broadcast(int32_t id, int64_t p1, int64_t p2, int32_t managerId, UI* target)
{
    UIMessage message;
    message.id = id;
    message.p1 = p1;
    message.p2 = p2;
    message.target = target;
    BroadcastMessage(message, managerId);
}

void CustomUIManager::BroadcastText(int32_t id, const std::string& text, int64_t p2, int32_t managerId, UI* target)
{
    BroadcastMessage(UIMessage::WithText(id, text, p2, target), managerId);
}

void CustomUIManager::BroadcastMessage(const UIMessage& message, int32_t managerId)
{
    Registry& registry = TheRegistry();
    RefMutexLock lock(registry.mutex);
    for (CustomUIManager* manager : registry.managers)
        if (managerId < 0 || manager->m_id == managerId)
            manager->Post(message);
}

size_t CustomUIManager::RegisteredCount()
{
    Registry& registry = TheRegistry();
    RefMutexLock lock(registry.mutex);
    return registry.managers.size();
}
