#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cuts a text like StringSplitter and reads each piece with ParseIntPrefix:
// one value per non-empty piece, 0 for a piece that does not begin with a
// number, text after the number ignored ("7kg" gives 7).
class IntSplitter {
public:
    IntSplitter() = default;
    IntSplitter(const std::string& text, char separator) { Split(text, separator); }

    // Replaces the values.
    void Split(const std::string& text, char separator);

    size_t Count() const { return m_values.size(); }
    int32_t operator[](size_t index) const { return m_values[index]; }
    const std::vector<int32_t>& Values() const { return m_values; }
    char Separator() const { return m_separator; }

private:
    std::vector<int32_t> m_values;
    char m_separator { 0 };
};
