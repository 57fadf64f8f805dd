#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts a text at one separator byte into its non-empty runs: leading,
// trailing and doubled separators add no piece, pieces are not trimmed, an
// empty text gives none.
class StringSplitter {
public:
    StringSplitter() = default;
    StringSplitter(const std::string& text, char separator) { Split(text, separator); }

    // Replaces the pieces.
    void Split(const std::string& text, char separator);

    size_t Count() const { return m_pieces.size(); }
    const std::string& operator[](size_t index) const { return m_pieces[index]; }
    const std::vector<std::string>& Pieces() const { return m_pieces; }
    char Separator() const { return m_separator; }

    // Calls piece(std::string_view) for every non-empty run between separators.
    template<typename Fn>
    static void ForEachPiece(std::string_view text, char separator, Fn&& piece)
    {
        size_t start = 0;
        for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
            if (at != start)
                piece(text.substr(start, at - start));
            start = at + 1;
        }
        if (start < text.size())
            piece(text.substr(start));
    }

private:
    std::vector<std::string> m_pieces;
    char m_separator { 0 };
};
