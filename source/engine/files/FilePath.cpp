/*
 * Splits, folds and compares paths as plain text, turning to the file system only to read or
 * change its current directory. SplitPath feeds MakeRelativePath and ChangeToFileDirectory, while
 * RelativeDirectory works on folded copies, so the caller's strings keep their case.
 * ReadCurrentDir does the reading, and GetCurrentDir adds the separator that makes its result
 * ready for appending a name. No state is kept here and no lock is taken.
 */
#include "engine/files/FilePath.h"

#include "engine/files/IFileSystem.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

bool EndsInSeparator(const std::string& text)
{
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

// Lower case byte by byte, "\" to "/", and a trailing "/" on a non-empty text.
std::string FoldDirectory(const std::string& directory)
{
    std::string folded = directory;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    if (!folded.empty() && folded.back() != '/')
        folded.push_back('/');
    return folded;
}

} // namespace

void SplitPath(const std::string& path, std::string& directory, std::string& file)
{
    size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        directory.clear();
        file = path;
        return;
    }
    directory = path.substr(0, separator);
    file = path.substr(separator + 1);
}

void NormalizeDirectory(std::string& directory)
{
    for (char& c : directory) {
        if (c == '\\')
            c = '/';
    }
    if (!directory.empty() && directory.back() != '/')
        directory.push_back('/');
    // Runs after the slashes are settled, so "c:\media" becomes "c:/media/" and then "/media/".
    size_t colon = directory.find(':');
    if (colon != std::string::npos)
        directory.erase(0, colon + 1);
}

std::string RelativeDirectory(const std::string& target, const std::string& base)
{
    std::string to = FoldDirectory(target);
    std::string from = FoldDirectory(base);

    size_t same = 0;
    while (same < to.size() && same < from.size() && to[same] == from[same])
        ++same;
    // A base matched to its end already stops on a folder boundary, since folding ends it in "/".
    // Otherwise the match may stop inside a name: "a/bc" against "a/bd" agrees for 3 characters,
    // common drops to 2, and the result is "../bc/".
    size_t common = same;
    if (same < from.size()) {
        // Back up to just after the last "/" before the first difference.
        size_t slash = same == 0 ? std::string::npos : from.rfind('/', same - 1);
        common = slash == std::string::npos ? 0 : slash + 1;
    }

    std::string result;
    for (size_t i = common; i < from.size(); ++i) {
        if (from[i] == '/')
            result += "../";
    }
    if (common < to.size())
        result += to.substr(common);
    return result;
}

std::string MakeRelativePath(const std::string& path)
{
    std::string directory, file;
    SplitPath(path, directory, file);
    if (directory.empty())
        return path;
    return RelativeDirectory(directory, GetCurrentDir()) + file;
}

std::string ReadCurrentDir(IFileSystem& fileSystem)
{
    // A directory never gets near this long; the cap only ends the loop.
    constexpr size_t largest = 1 << 20;
    std::vector<char> buffer(1024);
    for (;;) {
        // Cleared so that an ERANGE left by an earlier call cannot pass for this call's reason and
        // keep the loop growing.
        errno = 0;
        if (!fileSystem.GetCurrentDir(buffer.data(), buffer.size())) {
            if (errno != ERANGE || buffer.size() >= largest)
                return {};
        } else {
            // A full buffer has no terminator and may hold a cut-off path, so only a length below
            // the size is accepted; otherwise the buffer doubles and the directory is read again.
            size_t length = strnlen(buffer.data(), buffer.size());
            if (length < buffer.size())
                return std::string(buffer.data(), length);
            if (buffer.size() >= largest)
                return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetCurrentDir()
{
    std::string directory = ReadCurrentDir(*GetFileSystem());
    if (!directory.empty() && !EndsInSeparator(directory))
        directory.push_back('/');
    return directory;
}

// The returned name is relative to the new directory, so open it before PopDirectory restores the
// old one.
std::string ChangeToFileDirectory(const std::string& path)
{
    std::string directory, file;
    SplitPath(path, directory, file);
    GetFileSystem()->ChangeDir(directory);
    return file;
}

bool NormalizePathLexically(const std::string& path, std::string& out)
{
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> segments;
    size_t start = 0;
    // The "<=" lets an empty path or a trailing "/" yield one last empty segment, which is
    // skipped. "/a/./b//../c" leaves the segments a and c, giving "/a/c".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty())
                return false;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(std::move(segment));
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0)
            result.push_back('/');
        result += segments[i];
    }
    if (result.empty())
        result = ".";
    // Set only on success and after the last read of path, so both may be the same string.
    out = result;
    return true;
}
