#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/ImageLimits.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VCBitmap;

// Phase 0: a managed bitmap was (re)loaded with its pixels kept;
// phase 1: a bitmap leaves the manager.
using BitmapLoadCallback = std::function<void(int32_t phase, VCBitmap* bitmap)>;

// The shared bitmap cache: one bitmap per bare lower-case file name, loaded
// header-only until first drawn, textures dropped and re-made on demand.
//
// Ownership: the manager owns the bitmaps it loads and those registered with
// AddBitmap, except bitmaps marked externallyOwned, which it only lists. A
// bitmap displaced from its key by a newer one is unregistered but kept alive
// until the manager ends (screens may still hold it), never leaked.
// Threads: any, under `lock` (taken before a bitmap's); textures freed on the main thread.
class VCBitmapManager {
public:
    VCBitmapManager();
    VCBitmapManager(const VCBitmapManager&) = delete;
    VCBitmapManager& operator=(const VCBitmapManager&) = delete;
    ~VCBitmapManager();

    VCBitmap* GetBitmap(const std::string& fileName);
    // GetBitmap for a picture from outside shown at most at `use`, which the
    // bitmap takes in before it is first loaded (VCBitmap::ShownAt).
    VCBitmap* GetBitmap(const std::string& fileName, const PictureUse& use);
    // GetBitmap for a name from outside input (markup, a downloaded sheet):
    // null when IFileSystem::ResolveConfined refuses it; the bitmap reads its
    // file below the confinement root, never by name (VCBitmap::LoadConfined).
    // `use` is the largest size the markup shows it at (unbounded: none
    // told), taken in as GetBitmap's is.
    VCBitmap* GetConfinedBitmap(const std::string& fileName, const PictureUse& use = PictureUse());
    bool AddBitmap(VCBitmap* bitmap);
    // Unregisters without deleting; true when it was registered.
    bool RemoveBitmap(VCBitmap* bitmap);
    void ReleaseTextures();
    void SetLoadCallback(BitmapLoadCallback callback);
    // A copy, taken under the manager's lock: call it without that lock.
    BitmapLoadCallback GetLoadCallback() const;
    // The registered bitmap under `key` (already lower-case), or null.
    VCBitmap* Find(const std::string& key);
    size_t Count();

    static void SetCurrent(VCBitmapManager* manager);
    static VCBitmapManager* GetCurrent();
    // The key of a file name: its file part, lower-cased.
    static std::string KeyOf(const std::string& fileName);

private:
    // The bitmap registered under the key of `fileName`, or one `load` fills.
    VCBitmap* FindOrLoad(const std::string& fileName, const std::function<bool(VCBitmap&)>& load);
    void Register(const std::string& key, VCBitmap* bitmap);
    void Retire(VCBitmap* bitmap);

    BitmapLoadCallback loadCallback;
    // Registered bitmaps by key (see ownership above).
    std::map<std::string, VCBitmap*> bitmaps;
    // Owned bitmaps displaced from their key, deleted with the manager.
    std::vector<std::unique_ptr<VCBitmap>> retired;
    RefMutex* lock { nullptr };
};
