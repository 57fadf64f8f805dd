#include "net/StompFrame.h"

void StompFrame::AddHeader(const std::string& name, const std::string& value)
{
    headers.push_back(name);
    headers.push_back(value);
}

std::string StompFrame::FindHeader(const std::string& name) const
{
    std::string value;
    for (size_t i = 0; i + 1 < headers.size(); i += 2) {
        if (headers[i] == name)
            value = headers[i + 1];
    }
    return value;
}

std::string EncodeStompFrame(const StompFrame& frame)
{
    size_t size = frame.command.size() + 2 + frame.body.size();
    for (const std::string& h : frame.headers)
        size += h.size() + 1;
    std::string text;
    text.reserve(size);
    text += frame.command;
    text += '\n';
    for (size_t i = 0; i + 1 < frame.headers.size(); i += 2) {
        text += frame.headers[i];
        text += ':';
        text += frame.headers[i + 1];
        text += '\n';
    }
    text += '\n';
    text += frame.body;
    return text;
}

namespace {

// The first two non-empty pieces between colons; a line without a second
// piece gives a name with an empty value, one without any piece nothing.
void AddHeaderLine(StompFrame& frame, const std::string& text, size_t begin, size_t end)
{
    std::string pieces[2];
    int found = 0;
    size_t start = begin;
    while (start < end && found < 2) {
        size_t colon = text.find(':', start);
        if (colon == std::string::npos || colon > end)
            colon = end;
        if (colon > start)
            pieces[found++].assign(text, start, colon - start);
        start = colon + 1;
    }
    if (found > 0)
        frame.AddHeader(pieces[0], pieces[1]);
}

}

StompFrame DecodeStompFrame(const std::string& message)
{
    StompFrame frame;
    size_t end = message.find('\n');
    frame.command.assign(message, 0, end);
    if (end == std::string::npos)
        return frame;
    size_t pos = end + 1;
    while (pos < message.size()) {
        end = message.find('\n', pos);
        if (end == std::string::npos)
            end = message.size();
        if (end == pos) {
            pos = end + 1;
            break;
        }
        AddHeaderLine(frame, message, pos, end);
        pos = end + 1;
    }
    if (pos < message.size()) {
        frame.body.reserve(message.size() - pos);
        // Copy the runs between line feeds and NULs, which both drop out.
        const char* p = message.data() + pos;
        const char* end = message.data() + message.size();
        while (p < end) {
            const char* stop = p;
            while (stop < end && *stop != '\n' && *stop != '\0')
                ++stop;
            frame.body.append(p, stop - p);
            p = stop + 1;
        }
    }
    return frame;
}
