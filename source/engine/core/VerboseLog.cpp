/*
 * Keeps one log file for the whole process behind a mutex; opening, closing, querying and writing
 * all take that lock, so the file cannot be closed while a line is being written.
 */
#include "engine/core/VerboseLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kLogLimit = 1 << 20;

// Threads: any; the lock keeps lines whole.
struct Log {
    std::mutex lock;
    FILE* file = nullptr;
};

Log& TheLog()
{
    static Log log;
    return log;
}

} // namespace

bool OpenVerboseLog(const std::string& path)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    if (log.file)
        std::fclose(log.file);
    // Cleared before the reopening, so a failure below leaves the log closed rather than pointing
    // at a freed FILE.
    log.file = nullptr;
    struct stat info {};
    // The size is checked only here, so a log may grow past the limit while open. The rename
    // replaces an earlier ".1".
    if (stat(path.c_str(), &info) == 0 && info.st_size > kLogLimit)
        std::rename(path.c_str(), (path + ".1").c_str());
    // Fails when the last part of the path is a symbolic link.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    log.file = fdopen(fd, "a");
    if (!log.file) {
        // Without a FILE to own it, the descriptor must be closed by hand.
        close(fd);
        return false;
    }
    return true;
}

void CloseVerboseLog()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    if (log.file)
        std::fclose(log.file);
    log.file = nullptr;
}

bool VerboseLogOpen()
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.file != nullptr;
}

void VerboseLog(const char* format, ...)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!log.file)
        return;
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(log.file, "%s ", stamp);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log.file, format, arguments);
    va_end(arguments);
    std::fputc('\n', log.file);
    // Flushed per line, so notes already written survive a crash of the process.
    std::fflush(log.file);
}
