/*
 * Collects the texts describing the machine and the program from small system files, uname and the
 * build information. The getters read their sources afresh on each call and cache nothing, so a
 * changed path member takes effect at the next call.
 */
#include "platform/linux/AppNotificationImp.h"

#include "engine/codecs/Sha256.h"
#include "engine/core/BuildInfo.h"

#include <cctype>
#include <fstream>
#include <sys/utsname.h>

namespace {

// Keeps the identifier to this application.
constexpr const char* kDeviceIdSalt = "stockclient-device-id:";

std::string FirstLine(const std::string& path)
{
    // A file that cannot be opened leaves the line empty, so callers treat missing and blank
    // alike.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

std::string Unquote(std::string value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

} // namespace

AppNotificationImp& AppNotificationImp::Instance()
{
    static AppNotificationImp instance;
    return instance;
}

bool AppNotificationImp::GetDeviceModel(std::string& out)
{
    out = FirstLine(modelPath);
    return !out.empty();
}

bool AppNotificationImp::GetOsVersion(std::string& out)
{
    std::ifstream in(osReleasePath);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". An empty value does not end the search, which
            // may then fall through to uname.
            out = Unquote(line.substr(12));
            if (!out.empty())
                return true;
        }
    }
    utsname name {};
    if (uname(&name) == 0)
        out = std::string(name.sysname) + " " + name.release;
    return true;
}

std::string AppNotificationImp::DeviceIdFor(const std::string& machineId)
{
    // The hash of the salt alone would be the same on all machines without an id.
    if (machineId.empty())
        return "";
    std::string hex = Sha256Hex(kDeviceIdSalt + machineId);
    for (char& c : hex)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // The first 32 hex digits, cut 8-4-4-4-12. Changing the salt or the cuts would give existing
    // machines new identifiers.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

bool AppNotificationImp::GetPlatformUuid(std::string& out)
{
    out = DeviceIdFor(FirstLine(machineIdPath));
    return !out.empty();
}

bool AppNotificationImp::GetAppVersionText(std::string& out)
{
    out = std::string(GetAppVersion()) + GetAppVersionSuffix();
    return true;
}
