#include "WsDriver.h"

#include <chrono>
#include <thread>

namespace {
// The error callback has no user pointer: the driver stepping now collects.
thread_local WsDriver* t_current = nullptr;
}

void WsDriver::OnMessage(const std::string& message, void* user)
{
    static_cast<WsDriver*>(user)->messages.push_back(message);
}

void WsDriver::OnError(const WebSocketError& error)
{
    if (t_current)
        t_current->errors.push_back(error);
}

void WsDriver::Step()
{
    t_current = this;
    m_socket->Poll(0, OnError);
    m_socket->Dispatch(OnMessage, this);
    t_current = nullptr;
}

bool WsDriver::RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Step();
        if (done())
            return true;
        if (m_socket->GetReadyState() == WsClient::WebSocket::Closed || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool WsDriver::WaitForMessages(size_t count, int timeoutMs)
{
    return RunUntil([&] { return messages.size() >= count; }, timeoutMs);
}

bool WsDriver::WaitForClosed(int timeoutMs)
{
    return RunUntil([&] { return m_socket->GetReadyState() == WsClient::WebSocket::Closed; }, timeoutMs);
}
