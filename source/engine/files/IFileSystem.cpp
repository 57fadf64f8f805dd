#include "engine/files/IFileSystem.h"

#include "engine/files/FilePath.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

IFileSystem& DefaultFileSystem()
{
    static IFileSystem stdioFileSystem;
    return stdioFileSystem;
}

// Read from any thread (file loads off the main thread), written at start-up
// and shut-down.
std::atomic<IFileSystem*> g_current { nullptr };

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

// Whether a normalised path lies strictly inside a normalised root folder.
bool IsInside(const std::string& path, const std::string& root)
{
    if (root.empty() || root == ".")
        return !IsAbsolute(path) && path != ".";
    std::string prefix = root == "/" ? root : root + "/";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// The real path of an existing file or folder, every symbolic link followed.
bool RealPath(const std::string& path, std::string& real)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return false;
    real = resolved;
    std::free(resolved);
    return true;
}

// Whether a real path is the real root folder or lies below it.
bool IsAtOrBelow(const std::string& path, const std::string& root)
{
    if (path == root)
        return true;
    const std::string prefix = root == "/" ? root : root + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// Follows the symbolic links of `path`, a normalised path inside the
// normalised `root`, on disk: the part that exists is resolved one component
// at a time and must stay under the real root at every step; the part that
// does not exist yet (a file about to be created) is kept as it is. A link
// that leads nowhere is refused, as creating through it would write wherever
// it points. `inside` is the result below the root, without a leading "/".
bool ResolveOnDisk(const std::string& path, const std::string& root, std::string& inside)
{
    const bool relativeRoot = root.empty() || root == ".";
    std::string realRoot;
    if (!RealPath(relativeRoot ? "." : root, realRoot))
        return false;
    const std::string relative = relativeRoot ? path : path.substr(root == "/" ? 1 : root.size() + 1);

    std::string current = realRoot;
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string next = (current == "/" ? current : current + "/") + relative.substr(start, end - start);
        struct stat info;
        if (lstat(next.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return false;
            break;
        }
        if (!RealPath(next, current) || !IsAtOrBelow(current, realRoot))
            return false;
        start = end + 1;
    }

    inside = current == realRoot ? std::string() : current.substr(realRoot == "/" ? 1 : realRoot.size() + 1);
    if (start < relative.size()) {
        if (!inside.empty())
            inside.push_back('/');
        inside.append(relative, start, std::string::npos);
    }
    // Open reads a backslash as a separator and drops a folder's drive
    // prefix: a name on disk holding either would open as another path.
    std::string directory, file;
    SplitPath(inside, directory, file);
    return !inside.empty() && inside.find('\\') == std::string::npos && directory.find(':') == std::string::npos;
}

} // namespace

FILE* IFileSystem::Open(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

long IFileSystem::Tell(FILE* file)
{
    return std::ftell(file);
}

int IFileSystem::Seek(FILE* file, long offset, int whence)
{
    return std::fseek(file, offset, whence);
}

size_t IFileSystem::Read(void* buffer, size_t size, size_t count, FILE* file)
{
    return std::fread(buffer, size, count, file);
}

size_t IFileSystem::Write(const void* data, size_t size, size_t count, FILE* file)
{
    return std::fwrite(data, size, count, file);
}

int IFileSystem::GetChar(FILE* file)
{
    return std::fgetc(file);
}

char* IFileSystem::GetLine(char* buffer, int size, FILE* file)
{
    return std::fgets(buffer, size, file);
}

int IFileSystem::PutString(const char* text, FILE* file)
{
    return std::fputs(text, file);
}

int IFileSystem::Eof(FILE* file)
{
    return std::feof(file);
}

int IFileSystem::Close(FILE* file)
{
    return std::fclose(file);
}

int IFileSystem::ChangeDir(const std::string& path)
{
    return chdir(path.c_str());
}

char* IFileSystem::GetCurrentDir(char* buffer, size_t size)
{
    if (!buffer)
        return nullptr;
    return getcwd(buffer, size);
}

bool IFileSystem::IsThreadSafe()
{
    return false;
}

std::string IFileSystem::ResolvePath(const std::string& path)
{
    return path;
}

std::vector<std::string> IFileSystem::ConfinementRoots()
{
    return {};
}

bool IFileSystem::ResolveConfined(const std::string& path, std::string& resolved)
{
    std::string root, inside;
    if (!ResolveConfined(path, root, inside))
        return false;
    if (root.empty() || root == ".")
        resolved = inside;
    else
        resolved = root == "/" ? "/" + inside : root + "/" + inside;
    return true;
}

bool IFileSystem::ResolveConfined(const std::string& path, std::string& root, std::string& inside)
{
    if (path.empty() || path.find('\0') != std::string::npos || IsAbsolute(path))
        return false;
    std::string directory, file;
    SplitPath(path, directory, file);
    if (directory.find(':') != std::string::npos || file.empty() || file == "." || file == "..")
        return false;

    std::string real;
    if (!NormalizePathLexically(ResolvePath(path), real))
        return false;
    std::vector<std::string> roots = ConfinementRoots();
    if (roots.empty())
        roots.emplace_back();
    for (const std::string& given : roots) {
        std::string normalRoot;
        if (given.empty() || NormalizePathLexically(given, normalRoot)) {
            if (IsInside(real, normalRoot)) {
                if (!ResolveOnDisk(real, normalRoot, inside))
                    return false;
                root = normalRoot;
                return true;
            }
        }
    }
    return false;
}

namespace {

// The open flags of an fopen mode; false for a mode fopen would refuse.
bool OpenFlags(const char* mode, int& flags)
{
    if (!mode)
        return false;
    switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return false;
    }
    for (const char* c = mode + 1; *c; ++c) {
        if (*c == '+')
            flags = (flags & ~O_ACCMODE) | O_RDWR;
        else if (*c == 'x')
            flags |= O_EXCL;
    }
    return true;
}

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != "..";
}

} // namespace

FILE* OpenBelowRoot(const std::string& root, const std::string& inside, const char* mode)
{
    int flags = 0;
    if (!OpenFlags(mode, flags) || inside.empty() || inside[0] == '/')
        return nullptr;
    // The root is the program's own folder: reached as given, links and all.
    int folder = open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return nullptr;
    size_t start = 0;
    for (size_t slash; (slash = inside.find('/', start)) != std::string::npos; start = slash + 1) {
        const std::string name = inside.substr(start, slash - start);
        const int next = IsPlainName(name)
                             ? openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                             : -1;
        close(folder);
        if (next < 0)
            return nullptr;
        folder = next;
    }
    const std::string name = inside.substr(start);
    const int fd = IsPlainName(name) ? openat(folder, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666) : -1;
    close(folder);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, mode);
    if (!file)
        close(fd);
    return file;
}

FILE* IFileSystem::OpenConfined(const std::string& path, const char* mode)
{
    std::string root, inside;
    if (!ResolveConfined(path, root, inside))
        return nullptr;
    return OpenBelowRoot(root == "." ? std::string() : root, inside, mode);
}

IFileSystem* GetFileSystem()
{
    IFileSystem* current = g_current.load(std::memory_order_acquire);
    return current ? current : &DefaultFileSystem();
}

void SetFileSystem(IFileSystem* fileSystem)
{
    g_current.store(fileSystem, std::memory_order_release);
}

void ResetFileSystem()
{
    SetFileSystem(nullptr);
}
