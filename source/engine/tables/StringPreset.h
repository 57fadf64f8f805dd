#pragma once

#include "engine/tables/PresetKind.h"
#include "engine/text/FormatText.h"

#include <string>

// A display text in three languages, from "string.txt"; found by id only.
class StringPreset : public PresetKind<StringPreset> {
public:
    static constexpr int32_t kTypeId = 104;
    static constexpr const char* kClassName = "StringPreset";
    static constexpr const char* kFileName = "string.txt";

    void Exchange(DataNode& node, bool write) override;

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
