#include "engine/files/iosFileSystem.h"

#include "engine/files/FilePath.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether `path` is the folder `root` or lies below it, however many "/" the
// root was given with: "/docs/" holds "/docs/a" but not "/docsx/a".
bool IsAtOrUnder(const std::string& path, std::string root)
{
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root.empty() || path.compare(0, root.size(), root) != 0)
        return false;
    return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

} // namespace

iosFileSystem& iosFileSystem::Instance()
{
    static iosFileSystem instance;
    return instance;
}

void iosFileSystem::Init(const std::string& documentsPath, const std::string& resourcePath, bool resolveRelative)
{
    iosFileSystem& fs = Instance();
    {
        std::lock_guard<std::mutex> guard(fs.m_lock);
        fs.m_documentsRoot = documentsPath;
        fs.m_resourceRoot = resourcePath;
        NormalizeDirectory(fs.m_resourceRoot);
        fs.m_currentDir = fs.m_resourceRoot;
        fs.m_resolveRelative = resolveRelative;
    }
    SetFileSystem(&fs);
}

FILE* iosFileSystem::Open(const std::string& path, const char* mode)
{
    if (path.empty())
        return nullptr;
    return std::fopen(ResolvePath(path).c_str(), mode);
}

int iosFileSystem::ChangeDir(const std::string& path)
{
    if (path.empty())
        return 0;
    std::lock_guard<std::mutex> guard(m_lock);
    // An absolute path that is part of the resource root (a folder above the
    // media folder) never becomes the current directory.
    if (path[0] == '/' && path.size() < m_resourceRoot.size() && m_resourceRoot.find(path) != std::string::npos)
        return 0;
    if (m_currentDir.empty())
        m_currentDir = m_resourceRoot;
    m_currentDir = ResolveDirectory(m_currentDir, path);
    return 0;
}

char* iosFileSystem::GetCurrentDir(char* buffer, size_t size)
{
    if (!buffer)
        return nullptr;
    std::string current = CurrentDirectory();
    size_t length = std::min(current.size(), size);
    std::memcpy(buffer, current.data(), length);
    if (length < size)
        buffer[length] = '\0';
    return buffer;
}

std::string iosFileSystem::ResolvePath(const std::string& path)
{
    std::string directory, file;
    SplitPath(path, directory, file);
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_documentsRoot.empty() && IsAtOrUnder(directory, m_documentsRoot))
        return path;
    if (m_resolveRelative) {
        if (m_currentDir.empty())
            m_currentDir = m_resourceRoot;
        return ResolveDirectory(m_currentDir, directory) + file;
    }
    // A path already inside the resource root (what ResolveConfined gives)
    // keeps its folders, so it opens the file that was checked; one that
    // climbs with ".." is dropped as before.
    if (!m_resourceRoot.empty() && directory.find("..") == std::string::npos
        && (directory + "/").compare(0, m_resourceRoot.size(), m_resourceRoot) == 0)
        return path;
    return m_resourceRoot + file;
}

std::vector<std::string> iosFileSystem::ConfinementRoots()
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> roots;
    if (!m_resourceRoot.empty())
        roots.push_back(m_resourceRoot);
    if (!m_documentsRoot.empty())
        roots.push_back(m_documentsRoot);
    return roots; // none yet: paths resolve against the working directory, so that is the root
}

bool iosFileSystem::IsInDocuments(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_documentsRoot.empty() && IsAtOrUnder(path, m_documentsRoot);
}

std::string iosFileSystem::CurrentDirectory()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_currentDir.empty() && !m_resourceRoot.empty())
        m_currentDir = m_resourceRoot;
    return m_currentDir;
}

std::string iosFileSystem::ResolveDirectory(const std::string& current, const std::string& directory)
{
    std::string relative = directory;
    NormalizeDirectory(relative);
    if (!relative.empty() && relative[0] == '/')
        return relative;

    std::string working = current;
    while (!working.empty() && working.back() == '/')
        working.pop_back();
    // Each ".." drops the last folder of the working directory; the ".." and
    // the character after it leave the directory text.
    for (size_t up = relative.find(".."); up != std::string::npos; up = relative.find("..")) {
        size_t slash = working.rfind('/');
        if (slash == std::string::npos)
            return current;
        working.erase(slash);
        relative.erase(up, 3);
    }
    if (!working.empty() && working.back() != '/')
        working.push_back('/');
    return working + relative;
}

std::string iosFileSystem::DocumentsRoot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_documentsRoot;
}

std::string iosFileSystem::ResourceRoot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_resourceRoot;
}
