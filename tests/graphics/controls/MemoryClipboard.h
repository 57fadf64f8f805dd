/*
 * Keeps the copied text in one string with a flag beside it, so GetText fails and leaves its
 * output untouched until SetText or Put has stored something.
 */
#pragma once

#include "engine/text/TextClipboard.h"

#include <string>

// A clipboard in memory, standing in for the shell's.
class MemoryClipboard : public TextClipboard {
public:
    bool GetText(std::string& out) override
    {
        if (!has)
            return false;
        out = text;
        return true;
    }
    bool SetText(const char* value) override
    {
        text = value;
        has = true;
        return true;
    }
    void Put(const std::string& value)
    {
        text = value;
        has = true;
    }

    std::string text;
    bool has { false };
};
