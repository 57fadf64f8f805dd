#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of FormatText, carrying its kind. Format texts come from a data
// file, so every conversion ("%d", "%1:s") is checked against the kind of the
// argument it receives instead of trusting the text.
class FormatArg {
public:
    enum class Kind { Integer, Floating, Text };

    template<typename T, typename std::enable_if<std::is_integral<T>::value, int>::type = 0>
    FormatArg(T value) : m_kind(Kind::Integer), m_integer(static_cast<int64_t>(value))
    {
    }
    template<typename T, typename std::enable_if<std::is_floating_point<T>::value, int>::type = 0>
    FormatArg(T value) : m_kind(Kind::Floating), m_floating(static_cast<double>(value))
    {
    }
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "(null)") { }
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) { }
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) { }

    Kind kind() const { return m_kind; }
    int64_t integer() const { return m_integer; }
    double floating() const { return m_floating; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    int64_t m_integer { 0 };
    double m_floating { 0 };
    std::string_view m_text;
};

// Shown in place of a conversion that cannot be filled safely: its letter
// does not match the argument's kind, there is no argument left for it, or it
// asks for something a data file must not ask for ("%n", "*" widths, no
// conversion letter). The conversion's text follows inside the marker.
constexpr const char* kFormatMarkerOpen = "[?";
constexpr const char* kFormatMarkerClose = "]";

// Printf-style formatting with numbered arguments: "%1:s %0:s" takes the
// second argument first. At most 10 conversions are filled; later ones stay
// as literal text. Each conversion's output is cut to 1023 bytes.
std::string FormatText(std::string_view format, const FormatArg* args, size_t count);

template<typename... Args>
std::string FormatTextArgs(std::string_view format, const Args&... args)
{
    const FormatArg list[] = { FormatArg(args)..., FormatArg(0) };
    return FormatText(format, list, sizeof...(Args));
}
