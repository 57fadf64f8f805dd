/*
 * Shares loaded bitmaps by lower-case file name, so repeated requests get the same object. A miss
 * reads only the picture's header, outside the manager's lock, and registers the result; the
 * texture follows when the bitmap is first drawn. Callers hold plain pointers, so a bitmap
 * displaced by a later one of the same name is retired and lives until the manager ends. The load
 * callback gets 0 from a bitmap that decoded its texture and 1 when a bitmap leaves the map.
 */
#include "graphics/display/VCBitmapManager.h"

#include "engine/files/FilePath.h"
#include "engine/files/IFileSystem.h"
#include "graphics/display/VCBitmap.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>

namespace {

// Null before any constructor runs, so g_staticManager below finds it empty and makes itself
// current.
VCBitmapManager* g_current = nullptr;

} // namespace

// The manager that exists from program start, current until a game context
// installs its own.
static VCBitmapManager g_staticManager;

VCBitmapManager::VCBitmapManager()
{
    RefMutex::Create(lock);
    if (!g_current)
        g_current = this;
}

VCBitmapManager::~VCBitmapManager()
{
    {
        RefMutexLock guard(lock);
        while (!bitmaps.empty()) {
            auto it = bitmaps.begin();
            VCBitmap* bitmap = it->second;
            // Erased and detached before the delete, so the bitmap's destructor does not call
            // RemoveBitmap on the map being emptied.
            bitmaps.erase(it);
            bitmap->manager = nullptr;
            if (loadCallback)
                loadCallback(1, bitmap);
            // A bitmap listed under two keys is deleted once.
            bool listedElsewhere = false;
            for (const auto& entry : bitmaps)
                listedElsewhere = listedElsewhere || entry.second == bitmap;
            if (!bitmap->externallyOwned && !listedElsewhere)
                delete bitmap;
        }
        retired.clear();
    }
    if (g_current == this)
        g_current = nullptr;
    RefMutex::Release(lock);
}

// The directory is dropped: "art/Hero.PNG" and "ui/hero.png" share the key "hero.png", and
// whichever is registered answers for both.
std::string VCBitmapManager::KeyOf(const std::string& fileName)
{
    std::string directory;
    std::string file;
    SplitPath(fileName, directory, file);
    return LowerAscii(file);
}

VCBitmap* VCBitmapManager::GetBitmap(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    return FindOrLoad(fileName, [&](VCBitmap& bitmap) { return bitmap.LoadFromFile(fileName, BitmapLoadHeader); });
}

VCBitmap* VCBitmapManager::GetBitmap(const std::string& fileName, const PictureUse& use)
{
    if (fileName.empty())
        return nullptr;
    VCBitmap* found = FindOrLoad(fileName, [&](VCBitmap& bitmap) {
        // Set before the load so that the size check in Decode already applies to the header.
        bitmap.ShownAt(use);
        return bitmap.LoadFromFile(fileName, BitmapLoadHeader);
    });
    // Repeated for a bitmap found in the map, for which the load function did not run.
    if (found)
        found->ShownAt(use);
    return found;
}

VCBitmap* VCBitmapManager::GetConfinedBitmap(const std::string& fileName, const PictureUse& use)
{
    std::string root;
    std::string inside;
    if (!GetFileSystem()->ResolveConfined(fileName, root, inside))
        return nullptr;
    if (root == ".")
        root.clear();
    VCBitmap* found = FindOrLoad(inside, [&](VCBitmap& bitmap) {
        bitmap.ShownAt(use);
        return bitmap.LoadConfined(root, inside, BitmapLoadHeader);
    });
    if (found)
        found->ShownAt(use);
    return found;
}

VCBitmap* VCBitmapManager::FindOrLoad(const std::string& fileName, const std::function<bool(VCBitmap&)>& load)
{
    {
        RefMutexLock guard(lock);
        auto it = bitmaps.find(KeyOf(fileName));
        if (it != bitmaps.end())
            return it->second;
    }
    // Decoded without the manager's lock: two threads asking for the same
    // new name both load it, and the later registration wins.
    auto bitmap = std::make_unique<VCBitmap>();
    // A failed load is not remembered: the bitmap is deleted here and the next request tries
    // again.
    if (!load(*bitmap))
        return nullptr;
    RefMutexLock guard(lock);
    VCBitmap* raw = bitmap.release();
    Register(LowerAscii(raw->name), raw);
    return raw;
}

bool VCBitmapManager::AddBitmap(VCBitmap* bitmap)
{
    if (!bitmap)
        return false;
    RefMutexLock guard(lock);
    std::string key;
    // An unnamed bitmap is keyed by its address, which no other living bitmap shares.
    if (bitmap->name.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<uintptr_t>(bitmap));
        key = text;
    } else {
        key = LowerAscii(bitmap->name);
    }
    Register(key, bitmap);
    return true;
}

// Searches by pointer, since the key may be an address or a name the bitmap no longer has. The
// bitmap is not deleted; that is left to the caller.
bool VCBitmapManager::RemoveBitmap(VCBitmap* bitmap)
{
    RefMutexLock guard(lock);
    for (auto it = bitmaps.begin(); it != bitmaps.end(); ++it) {
        if (it->second == bitmap) {
            bitmaps.erase(it);
            bitmap->manager = nullptr;
            if (loadCallback)
                loadCallback(1, bitmap);
            return true;
        }
    }
    return false;
}

void VCBitmapManager::ReleaseTextures()
{
    RefMutexLock guard(lock);
    for (auto& entry : bitmaps)
        entry.second->ReleaseTexture();
    // Retired bitmaps may still be drawn by screens, so their textures have to go as well.
    for (auto& bitmap : retired)
        bitmap->ReleaseTexture();
}

void VCBitmapManager::SetLoadCallback(BitmapLoadCallback callback)
{
    RefMutexLock guard(lock);
    loadCallback = std::move(callback);
}

BitmapLoadCallback VCBitmapManager::GetLoadCallback() const
{
    RefMutexLock guard(lock);
    return loadCallback;
}

// The key is used as given, so it must already be lower-case and without a directory.
VCBitmap* VCBitmapManager::Find(const std::string& key)
{
    RefMutexLock guard(lock);
    auto it = bitmaps.find(key);
    return it == bitmaps.end() ? nullptr : it->second;
}

size_t VCBitmapManager::Count()
{
    RefMutexLock guard(lock);
    return bitmaps.size();
}

void VCBitmapManager::SetCurrent(VCBitmapManager* manager)
{
    g_current = manager;
}

VCBitmapManager* VCBitmapManager::GetCurrent()
{
    return g_current;
}

// Call with the lock held. A new key starts as null, meaning nothing is displaced. The slot is
// overwritten before Retire runs, so its search cannot find the old bitmap under this key.
void VCBitmapManager::Register(const std::string& key, VCBitmap* bitmap)
{
    VCBitmap*& slot = bitmaps[key];
    VCBitmap* displaced = slot;
    slot = bitmap;
    bitmap->manager = this;
    if (displaced && displaced != bitmap)
        Retire(displaced);
}

void VCBitmapManager::Retire(VCBitmap* bitmap)
{
    for (const auto& entry : bitmaps) {
        if (entry.second == bitmap)
            return; // still listed under another key
    }
    // Once detached, the bitmap no longer reaches this manager from its destructor or for the load
    // callback.
    bitmap->manager = nullptr;
    if (loadCallback)
        loadCallback(1, bitmap);
    // Screens may still hold it: keep it alive until the manager ends.
    if (!bitmap->externallyOwned)
        retired.emplace_back(bitmap);
}
