// A settings file is the member's own, typed by hand: any bytes read either
// into settings whose every key has its line, or into one fault with a line
// inside the file, never past it.
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char path[] = "/tmp/vc-settings-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    std::string fault;
    const bool read = written && ServiceSettings::Load(path, &fault);
    unlink(path);
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i)
        lines += data[i] == '\n';
    if (read) {
        for (const auto& [key, line] : ServiceSettings::KeyLines())
            if (key.empty() || line < 1 || size_t(line) > lines)
                std::abort();
        UnknownSettings();
        GetManagementApiBase();
    } else if (written) {
        // "PATH:LINE: reason" or "PATH: reason".
        const std::string after = fault.substr(0, std::string(path).size()) == path
                                      ? fault.substr(std::string(path).size())
                                      : std::string();
        if (after.size() < 3 || (after[0] != ':'))
            std::abort();
        const long line = std::strtol(after.c_str() + 1, nullptr, 10);
        if (after[1] != ' ' && (line < 1 || size_t(line) > lines))
            std::abort();
    }
    return 0;
}
