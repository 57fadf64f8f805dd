#include "engine/files/DirectoryStack.h"

#include "engine/core/RefCountable.h"
#include "engine/files/FilePath.h"
#include "engine/files/IFileSystem.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Threads: every thread that loads a file; each has its own stack.
struct DirectoryStacks {
    DirectoryStacks() { RefMutex::Create(lock); }
    ~DirectoryStacks() { RefMutex::Release(lock); }

    RefMutex* lock { nullptr };
    // Entries are never erased, so a thread's list stays where it is while
    // other threads add theirs.
    std::map<std::thread::id, std::vector<std::string>> saved;
};

DirectoryStacks& Stacks()
{
    static DirectoryStacks stacks;
    return stacks;
}

} // namespace

void PushDirectory()
{
    DirectoryStacks& stacks = Stacks();
    stacks.lock->Lock();
    std::vector<std::string>& saved = stacks.saved[std::this_thread::get_id()];
    IFileSystem* fs = GetFileSystem();
    if (fs->IsThreadSafe())
        stacks.lock->Unlock();
    saved.push_back(ReadCurrentDir(*fs));
}

void PopDirectory()
{
    DirectoryStacks& stacks = Stacks();
    IFileSystem* fs = GetFileSystem();
    if (fs->IsThreadSafe())
        stacks.lock->Lock();
    std::vector<std::string>& saved = stacks.saved[std::this_thread::get_id()];
    // Restore before unlocking: another thread's load must not start from
    // (or be undone by) this thread's directory.
    if (!saved.empty()) {
        fs->ChangeDir(saved.back());
        saved.pop_back();
    }
    stacks.lock->Unlock();
}

RefMutex* DirectoryLock()
{
    return Stacks().lock;
}
