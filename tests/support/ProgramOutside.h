#pragma once

// Helpers for tests and benchmarks that drive the program from outside.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Standard output of a shell command.
inline std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

inline std::string WholeFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number on the report's line that starts with `key` (as "frames: ");
// -1 before there is one.
inline long ReportedCount(const std::string& report, const std::string& key)
{
    std::istringstream in(WholeFile(report));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// The "frames: N" line of the program's state report (VC_STATE_REPORT).
inline long ReportedFrames(const std::string& report)
{
    return ReportedCount(report, "frames: ");
}

// The "turns: N" line: the main loop's turns so far.
inline long ReportedTurns(const std::string& report)
{
    return ReportedCount(report, "turns: ");
}
