#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// The line protocol between the client and the web-view helper program over
// the helper's standard input and output: one message a line, "verb" or
// "verb argument", the argument with '%', CR and LF written as %25, %0D, %0A.
//
// Helper to client:
//   ready                      the window is up
//   pong                       answer to ping
//   navigate ID URL            may the page go to URL? (answered allow/deny)
//   committed URL              the page now shows URL
//   refused-reply STATUS       the page's reply was an error status (400 and
//                              up) or JSON data, and is not shown
//   message-text TEXT          the sign-in page posted a text
//   message-json JSON          the sign-in page posted an object (as JSON)
//   closed                     the user or the page closed the window
// Client to helper:
//   url URL | html TEXT        load a page (HTML with an opaque base)
//   bounds X Y W H             the page's rectangle in pixels of the parent
//   allow ID | deny ID         answer to navigate
//   ping
//   quit
namespace webview {

// The first HTTP status a page's reply is refused at (refused-reply).
constexpr unsigned kFirstErrorStatus = 400;

// The helper's exit status when the client sent a line past kMaxLine.
constexpr int kOverlongLineExit = 3;

// The longest line either side accepts (an HTML text is one line), the LF
// not counted, and how much the client queues for a helper that does not
// read. A side that meets a longer line, or a queue that would grow past its
// cap, ends the other side: the page is reported failed.
constexpr size_t kMaxLine = 16u << 20;
constexpr size_t kMaxQueued = 2 * kMaxLine + 4096;

// The lines read from a pipe, kept until taken (take them after each read);
// a line that grows past kMaxLine overflows the buffer, which then keeps
// nothing more.
class LineBuffer {
public:
    // False once the buffer has overflowed.
    bool Append(const char* data, size_t size)
    {
        if (m_overflow)
            return false;
        for (size_t pos = 0; pos < size;) {
            const void* lf = std::memchr(data + pos, '\n', size - pos);
            const size_t part = lf ? size_t(static_cast<const char*>(lf) - (data + pos)) : size - pos;
            m_partial += part;
            if (m_partial > kMaxLine) {
                m_overflow = true;
                m_text = std::string();
                m_start = 0;
                return false;
            }
            if (!lf)
                break;
            m_partial = 0;
            pos += part + 1;
        }
        m_text.append(data, size);
        return true;
    }
    // The next whole line without its LF; false when none is complete.
    bool Next(std::string& line)
    {
        const size_t end = m_overflow ? std::string::npos : m_text.find('\n', m_start);
        if (end == std::string::npos) {
            m_text.erase(0, m_start);
            m_start = 0;
            return false;
        }
        line.assign(m_text, m_start, end - m_start);
        m_start = end + 1;
        return true;
    }
    bool Overflowed() const { return m_overflow; }

private:
    std::string m_text;
    size_t m_start { 0 };   // where the first line not yet taken begins
    size_t m_partial { 0 }; // length of the line still without its LF
    bool m_overflow { false };
};

inline std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

inline std::string Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            std::string code = text.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

inline std::string Line(const std::string& verb, const std::string& argument)
{
    return argument.empty() ? verb + "\n" : verb + " " + Escape(argument) + "\n";
}

// Splits a received line (without its LF) into verb and unescaped argument.
inline void Split(const std::string& line, std::string& verb, std::string& argument)
{
    size_t space = line.find(' ');
    verb = line.substr(0, space);
    argument = space == std::string::npos ? std::string() : Unescape(line.substr(space + 1));
}

// "scheme://host[:port]" of an http or https address, lower case; empty for
// any other address. The query and fragment never reach it.
inline std::string OriginOf(const std::string& url)
{
    std::string lower;
    for (char c : url)
        lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    size_t start;
    if (lower.compare(0, 7, "http://") == 0)
        start = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        start = 8;
    else
        return std::string();
    size_t end = lower.find_first_of("/?#", start);
    std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.empty() || authority.find('@') != std::string::npos)
        return std::string();
    return lower.substr(0, start) + authority;
}

// The address without its query and fragment: what may be written to a log.
inline std::string Loggable(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace webview
