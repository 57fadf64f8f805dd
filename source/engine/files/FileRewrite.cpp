/*
 * Builds the new contents in a temporary file beside the resolved target and renames it into
 * place. One flag carries success through write, flush, sync, close and rename, so a failure skips
 * the later steps except the close, and the temporary is then removed.
 */
#include "engine/files/FileRewrite.h"

#include "engine/files/FilePath.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/text/TextEncoding.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the rename itself durable; a folder that cannot be synced only loses
// that guarantee, not the new contents.
void SyncFolder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool RewriteFile(const std::string& path, const std::function<bool(FILE*)>& write)
{
    if (path.empty())
        return false;
    std::string real = GetFileSystem()->ResolvePath(path);
    std::string folder, name;
    SplitPath(real, folder, name);
    if (name.empty())
        return false;

    // Staying in the target's folder keeps the rename within one directory; mkstemp replaces the
    // X's in this string.
    std::string temporary = real + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // Keep the permissions of the file being replaced (mkstemp makes 0600).
    struct stat existing {};
    fchmod(fd, stat(real.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);

    // Once this succeeds the stream owns fd and fclose closes it; only the failure path closes fd
    // itself.
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool ok = write(file);
    ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    // fclose stands first so that it runs even after an earlier failure.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), real.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder.empty() ? "." : folder);
    return true;
}

bool RewriteTextFile(const std::string& path, const std::string& text, bool byteOrderMark)
{
    return RewriteFile(path, [&](FILE* file) { return WriteTextFile(file, text, byteOrderMark); });
}
