#pragma once

#include "engine/files/IFileSystem.h"

#include <mutex>
#include <string>

// The documents/media file system: two roots, the user's documents folder and
// the application's "media" resource folder, and a virtual current directory
// (starting at the media folder) against which the relative paths found in
// layout files are resolved. One static instance, installed by Init.
class iosFileSystem : public IFileSystem {
public:
    static iosFileSystem& Instance();

    // Stores the documents path as given and the resource path normalised,
    // moves the current directory to the resource root and installs the
    // instance as the current file system.
    static void Init(const std::string& documentsPath, const std::string& resourcePath, bool resolveRelative);

    FILE* Open(const std::string& path, const char* mode) override;
    // Moves the virtual directory (no process directory changes); always 0.
    int ChangeDir(const std::string& path) override;
    char* GetCurrentDir(char* buffer, size_t size) override;

    // A path in the documents folder is used unchanged; otherwise its folder
    // is resolved against the current directory (resolveRelative) or dropped
    // for the resource root, unless it already lies inside the resource root.
    std::string ResolvePath(const std::string& path) override;
    std::vector<std::string> ConfinementRoots() override;

    bool IsInDocuments(const std::string& path) const;
    // The current directory, refilled from the resource root when empty.
    std::string CurrentDirectory();

    // `directory` (normalised) against `current`: absolute stays, each ".."
    // drops a folder of `current`, the rest is appended.
    static std::string ResolveDirectory(const std::string& current, const std::string& directory);

    std::string DocumentsRoot() const;
    std::string ResourceRoot() const;

private:
    iosFileSystem() = default;

    // Open may run on any thread while the main thread moves the directory.
    mutable std::mutex m_lock;
    std::string m_documentsRoot;
    std::string m_resourceRoot;
    std::string m_currentDir;
    bool m_resolveRelative { false };
};
