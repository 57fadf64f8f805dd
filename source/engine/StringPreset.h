#pragma once

#include "engine/FormatText.h"
#include "engine/PresetDB.h"

#include <string>

// A display text in three languages, from "string.txt"; found by id only.
class StringPreset : public BasePreset {
public:
    void Exchange(DataNode& node, bool write) override;
    int32_t TypeId() const override { return 104; }
    const char* ClassName() const override { return "StringPreset"; }
    BasePreset* New() const override { return new StringPreset; }

    static PresetDB& Table();
    static const char* FileName() { return "string.txt"; }
    // Registers the prototype and loads the file from the resource folder.
    static bool LoadDefault();

    std::string Text;
    std::string TextTC; // traditional Chinese
    std::string TextSC; // simplified Chinese
};

// 1 selects TextTC (the start value), 2 TextSC, anything else Text. Set at
// start-up before any screen exists.
void SetTextLanguage(int32_t language);
int32_t GetTextLanguage();
// Keeps a lower-case copy of the region code chosen at start-up.
void SetTextLanguageName(const std::string& name);
const std::string& GetTextLanguageName();

// The display text `id` in the selected language, formatted with `args`; the
// empty text when there is no such id.
std::string GetTextArgs(int32_t id, const FormatArg* args, size_t count);

template<typename... Args>
std::string GetText(int32_t id, const Args&... args)
{
    const FormatArg list[] = { FormatArg(args)..., FormatArg(0) };
    return GetTextArgs(id, list, sizeof...(Args));
}
