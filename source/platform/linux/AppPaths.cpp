/*
 * Finds the program's folders from the environment and the executable's place, and moves an old
 * settings file to its new folder. XdgFolder serves the data, cache, config and state folders
 * alike, while the resource folder is searched for upwards from the executable. Failures come back
 * as an empty string or false, since the file system calls report through error codes.
 */
#include "platform/linux/AppPaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "stockclient";
constexpr const char* kResourceFolder = "media";
constexpr const char* kMarkerFile = "string.txt";
constexpr const char* kInstalledResourceFolder = "share/stockclient/media";

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string XdgFolder(const char* variable, const char* fallbackUnderHome, bool make = true)
{
    std::string base = Env(variable);
    // A relative value is ignored, as the XDG specification asks. With XDG_CACHE_HOME="tmp" and
    // HOME="/home/u" the result is "/home/u/.cache/stockclient".
    if (base.empty() || base[0] != '/') {
        const std::string home = Env("HOME");
        if (home.empty())
            return "";
        base = home + fallbackUnderHome;
    }
    const fs::path folder = fs::path(base) / kAppFolder;
    if (!make)
        return folder.string();
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder's presence decides, not the result of create_directories, which is also false for
    // a folder that already existed.
    return fs::is_directory(folder, error) ? folder.string() : "";
}

} // namespace

std::string FindResourceFolder(const std::string& executablePath, const std::string& given)
{
    std::error_code error;
    std::string chosen = given.empty() ? Env("STOCKCLIENT_MEDIA") : given;
    // An explicit choice is final: if it is no folder the result is empty, with no search. The
    // marker file is not required here.
    if (!chosen.empty())
        return fs::is_directory(chosen, error) ? fs::absolute(chosen, error).lexically_normal().string() : "";
    // Resolves symbolic links, so a program started through a link is searched for from its real
    // folder.
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), error);
    if (error)
        exe = fs::absolute(executablePath, error);
    for (fs::path folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        // Beside a build's program, or where an install put it (PREFIX/bin
        // beside PREFIX/share).
        for (const fs::path& candidate : { folder / kResourceFolder, folder / kInstalledResourceFolder }) {
            if (fs::is_regular_file(candidate / kMarkerFile, error))
                return candidate.string();
        }
        // The parent of "/" is "/" again, so without this stop the loop would never end.
        if (folder == folder.root_path())
            break;
    }
    return "";
}

std::string DocumentsFolder()
{
    const std::string given = Env("STOCKCLIENT_DOCUMENTS");
    // The override is used as it stands, without "stockclient" added, and there is no fallback if
    // it cannot be made.
    if (!given.empty()) {
        std::error_code error;
        fs::create_directories(given, error);
        return fs::is_directory(given, error) ? given : "";
    }
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string CachesFolder()
{
    return XdgFolder("XDG_CACHE_HOME", "/.cache");
}

std::string SettingsFolder()
{
    // Only read: made when a settings file moves into it.
    return XdgFolder("XDG_CONFIG_HOME", "/.config", false);
}

std::string StateFolder()
{
    return XdgFolder("XDG_STATE_HOME", "/.local/state");
}

bool MoveSettingsFromDocuments(const std::string& documents, const std::string& settings, const char* fileName,
    std::string& error)
{
    std::error_code failure;
    const fs::path from = fs::path(documents) / fileName;
    const fs::path to = fs::path(settings) / fileName;
    // symlink_status does not follow links, so even a dangling link at the target counts as
    // present. The check matters because rename would replace an existing file.
    if (documents.empty() || settings.empty() || !fs::is_regular_file(from, failure) ||
        fs::exists(fs::symlink_status(to, failure)))
        return true;
    fs::create_directories(settings, failure);
    if (failure) {
        error = "cannot make " + settings + " (" + failure.message() + ")";
        return false;
    }
    fs::rename(from, to, failure);
    if (failure) {
        // Another file system: a copy, then the old one goes.
        failure.clear();
        // The old file is removed only once the copy has succeeded, so a failed copy leaves the
        // settings where they were.
        if (!fs::copy_file(from, to, failure) || !fs::remove(from, failure)) {
            error = "cannot move " + from.string() + " to " + to.string() + " (" + failure.message() + ")";
            return false;
        }
    }
    std::fprintf(stderr, "settings: moved %s to %s\n", from.c_str(), to.c_str());
    return true;
}
