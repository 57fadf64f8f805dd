#pragma once

#include "WsDriver.h"
#include "net/StompFrame.h"

#include <string>
#include <vector>

// A STOMP conversation over one WebSocket connection.
class StompSession {
public:
    explicit StompSession(const std::string& url) : m_ws(WsClient::FromUrl(url, "")) { }

    bool Connected() const { return m_ws.Connected(); }
    WsDriver& Driver() { return m_ws; }

    void Send(const StompFrame& frame) { m_ws.Socket()->Send(EncodeStompFrame(frame)); }

    // The next frame with this command; frames of other commands before it are
    // kept in skipped. False on time-out or when the connection ends.
    bool Next(const std::string& command, StompFrame& out, int timeoutMs = 10000)
    {
        bool found = m_ws.RunUntil(
            [&] {
                while (m_read < m_ws.messages.size()) {
                    StompFrame f = DecodeStompFrame(m_ws.messages[m_read++]);
                    if (f.command == command) {
                        out = f;
                        return true;
                    }
                    skipped.push_back(f);
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    std::vector<StompFrame> skipped;

private:
    WsDriver m_ws;
    size_t m_read { 0 };
};
