#include "engine/tables/StringPreset.h"

#include <cctype>

namespace {

int32_t g_language = 1;
std::string g_languageName;

} // namespace

void StringPreset::Exchange(DataNode& node, bool write)
{
    BasePreset::Exchange(node, write);
    ExchangeText(node, write, "Text", Text);
    ExchangeText(node, write, "TextTC", TextTC);
    ExchangeText(node, write, "TextSC", TextSC);
}

void SetTextLanguage(int32_t language)
{
    g_language = language;
}

int32_t GetTextLanguage()
{
    return g_language;
}

void SetTextLanguageName(const std::string& name)
{
    g_languageName = name;
    for (char& c : g_languageName)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

const std::string& GetTextLanguageName()
{
    return g_languageName;
}

std::string GetTextArgs(int32_t id, const FormatArg* args, size_t count)
{
    auto* text = dynamic_cast<const StringPreset*>(StringPreset::Table().FindById(id));
    if (!text)
        return std::string();
    const std::string& format = g_language == 1 ? text->TextTC : g_language == 2 ? text->TextSC : text->Text;
    return FormatText(format, args, count);
}
