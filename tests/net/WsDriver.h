#pragma once

#include "net/WebSocket.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Drives one connection the way the feed clients do (Poll, Dispatch, ready
// state) and keeps what it delivered.
class WsDriver {
public:
    explicit WsDriver(std::unique_ptr<WsClient::WebSocket> socket) : m_socket(std::move(socket)) { }

    WsClient::WebSocket* Socket() const { return m_socket.get(); }
    bool Connected() const { return m_socket != nullptr; }

    // One round: Poll, then Dispatch.
    void Step();
    // Steps until done() holds or the connection is Closed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000);
    bool WaitForMessages(size_t count, int timeoutMs = 10000);
    bool WaitForClosed(int timeoutMs = 10000);

    std::vector<std::string> messages;
    std::vector<WebSocketError> errors;

private:
    static void OnMessage(const std::string& message, void* user);
    static void OnError(const WebSocketError& error);
    std::unique_ptr<WsClient::WebSocket> m_socket;
};
