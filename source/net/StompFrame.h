#pragma once

#include <string>
#include <vector>

// One STOMP frame as the feed clients see it. Headers are name, value, name,
// value... in frame order; repeated names all stay. No escaping anywhere, and
// no NUL: the WebSocket writer appends the NUL that ends a frame on the wire.
struct StompFrame {
    std::string command;
    std::vector<std::string> headers;
    std::string body;

    void AddHeader(const std::string& name, const std::string& value);
    // The value of the last header with this name (the one that wins), or the
    // empty text.
    std::string FindHeader(const std::string& name) const;
};

// Command LF, each "name:value" LF, LF, body.
std::string EncodeStompFrame(const StompFrame& frame);

// The inverse for what the servers send: lines split at LF (CR kept), header
// lines split at colons into their non-empty pieces (name = first, value =
// second, the rest dropped), and every later line appended to the body
// without its LF and without NUL bytes.
StompFrame DecodeStompFrame(const std::string& message);
