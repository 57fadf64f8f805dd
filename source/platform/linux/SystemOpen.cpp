/*
 * Hands an address or a file to the desktop's opener as a separate process. Both public functions
 * check their input first and reach the shared launch routine only when it passes. A true result
 * means the opener was started, not that anything was shown.
 */
#include "platform/linux/SystemOpen.h"

#include "platform/linux/ChildProcess.h"

#include <cctype>
#include <filesystem>
#include <spawn.h>
#include <unistd.h>

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kSchemes[] = { "http://", "https://", "mailto:" };

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool IsOpenableAddress(const std::string& address)
{
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    // A bare scheme is refused: "mailto:" has 7 characters, so an address needs at least 8 to
    // pass.
    for (const char* scheme : kSchemes)
        if (StartsWithNoCase(address, scheme) && address.size() > std::char_traits<char>::length(scheme))
            return true;
    return false;
}

namespace {

bool LaunchOpener(const std::string& target)
{
    // argv takes writable pointers, so both strings are copied into locals that outlive the spawn
    // call.
    std::string program = kOpener;
    std::string argument = target;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, kOpener, nullptr, nullptr, argv, environ) != 0)
        return false;
    // xdg-open hands over to the browser and ends soon: reaped with the other
    // launched children once it has, never by waiting for any child, which
    // would take the web-view helpers and dialogs from their owners.
    KeepLaunchedChild(child);
    ReapLaunchedChildren();
    return true;
}

} // namespace

bool OpenAddressWithSystem(const std::string& address)
{
    return IsOpenableAddress(address) && LaunchOpener(address);
}

bool OpenDownloadedFile(const std::string& path, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error || !fs::is_regular_file(file, error))
        return false;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return false;
    // With both paths resolved, a file outside the root gets a relative path that starts with
    // "..": /a/c/f against /a/b gives ../c/f.
    const fs::path inside = file.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return false;
    return LaunchOpener(file.string());
}
