#pragma once

// Runs the openssl command line on bytes, for cross-checks against an
// independent implementation. scripts/packages.txt installs the tool, so tests
// fail when it is absent.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace testsupport {

inline bool HaveOpenssl()
{
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

// Feeds `input` to "openssl <args>" and returns what it prints; empty on failure.
inline std::string RunOpenssl(const std::string& args, const std::string& input)
{
    namespace fs = std::filesystem;
    std::string dirTemplate = (fs::temp_directory_path() / "vc-openssl-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data()))
        return {};
    fs::path dir(dirTemplate);
    {
        std::ofstream in(dir / "in", std::ios::binary);
        in.write(input.data(), std::streamsize(input.size()));
    }
    std::string command = "openssl " + args + " < '" + (dir / "in").string() + "' > '" + (dir / "out").string()
        + "' 2>/dev/null";
    std::string result;
    if (std::system(command.c_str()) == 0) {
        std::ifstream out(dir / "out", std::ios::binary);
        result.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return result;
}

inline std::string Unhex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace testsupport
