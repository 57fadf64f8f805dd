#include "engine/text/StringSplitter.h"

void StringSplitter::Split(const std::string& text, char separator)
{
    m_separator = separator;
    m_pieces.clear();
    ForEachPiece(text, separator, [this](std::string_view piece) { m_pieces.emplace_back(piece); });
}
