#include "engine/settings/ServiceSettings.h"

#include "engine/documents/DataNode.h"
#include "engine/files/TextFile.h"
#include "engine/files/iosFileSystem.h"
#include "engine/text/TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace {

// A settings file is a few dozen lines; anything far larger is a mistake.
const off_t kMaxFileSize = 1 << 20;

// Threads: any; the main thread loads it, any thread looks values up.
struct Store {
    std::mutex lock;
    // Every text ever handed out; never shrinks, so pointers stay valid.
    std::set<std::string> interned;
    std::map<std::string, const char*> values;
    bool loaded = false;
    bool explicitlyLoaded = false; // by Load: no more loads of the default file
    std::string loadedPath;

    const char* Intern(const std::string& text) { return interned.insert(text).first->c_str(); }
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Reads and parses without taking the store's lock.
bool ReadSettings(const std::string& path, std::map<std::string, std::string>& out, bool& missing)
{
    missing = false;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        missing = errno == ENOENT;
        if (!missing)
            std::fprintf(stderr, "settings: cannot open %s\n", path.c_str());
        return missing;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxFileSize) {
        std::fprintf(stderr, "settings: %s is not a settings file\n", path.c_str());
        return false;
    }
    // The path is a deployment path, not a resource: plain stdio.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "settings: cannot open %s\n", path.c_str());
        return false;
    }
    std::string text;
    bool read = ReadTextFile(file, text);
    std::fclose(file);
    DataNode root;
    size_t position = 0;
    if (!read || !root.ParseXml(text, position) || root.name != "Settings") {
        std::fprintf(stderr, "settings: %s is not a settings document; using defaults\n", path.c_str());
        return false;
    }
    for (const DataNode& child : root.children)
        out[child.name] = Trim(child.value);
    return true;
}

bool LoadInto(Store& store, const std::string& path, bool explicitly)
{
    std::map<std::string, std::string> values;
    bool missing = false;
    bool ok = path.empty() || ReadSettings(path, values, missing);
    std::lock_guard<std::mutex> guard(store.lock);
    store.values.clear();
    if (ok) {
        for (const auto& [key, value] : values)
            store.values[key] = store.Intern(value);
    }
    store.loaded = true;
    store.explicitlyLoaded = store.explicitlyLoaded || explicitly;
    store.loadedPath = path;
    return ok;
}

} // namespace

bool ServiceSettings::Load(const std::string& path) { return LoadInto(TheStore(), path, true); }

std::string ServiceSettings::DefaultPath()
{
    const char* overridden = std::getenv(kPathVariable);
    if (overridden && *overridden)
        return overridden;
    std::string documents = iosFileSystem::Instance().DocumentsRoot();
    if (documents.empty())
        return {};
    if (documents.back() != '/')
        documents += '/';
    return documents + kFileName;
}

const char* ServiceSettings::Get(const char* key, const char* fallback)
{
    Store& store = TheStore();
    std::string path = DefaultPath();
    bool stale = false;
    {
        std::lock_guard<std::mutex> guard(store.lock);
        stale = !store.explicitlyLoaded && (!store.loaded || store.loadedPath != path);
    }
    if (stale)
        LoadInto(store, path, false);
    std::lock_guard<std::mutex> guard(store.lock);
    auto found = store.values.find(key);
    if (found != store.values.end())
        return found->second;
    return store.Intern(fallback ? fallback : "");
}

const char* ServiceSettings::Get(const char* key, const std::string& fallback) { return Get(key, fallback.c_str()); }

const char* ServiceSettings::Keep(const std::string& text)
{
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return store.Intern(text);
}
