#include "engine/text/IntSplitter.h"

#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"

void IntSplitter::Split(const std::string& text, char separator)
{
    m_separator = separator;
    m_values.clear();
    StringSplitter::ForEachPiece(text, separator, [this](std::string_view piece) {
        // A blank piece leaves the place alone, so it must start at 0.
        int32_t value = 0;
        ParseIntPrefix(std::string(piece), value);
        m_values.push_back(value);
    });
}
