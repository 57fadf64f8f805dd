#pragma once

#include "../../../net/PeerProcess.h"
#include "../../../net/StompSession.h"

#include <chrono>
#include <string>
#include <thread>

// The one demo service (and broker) of the program's tests: a second one
// in the same program would fight the first for its broker.
inline PeerProcess& StockListDemoPeer()
{
    static PeerProcess peer(PeerScript("demo_peer.py"), 120000);
    return peer;
}

// The first MESSAGE the demo's broker (on `port`) sends on `destination`.
inline bool FirstDemoMessageOnce(int port, const std::string& destination, StompFrame& message)
{
    StompSession s("ws://127.0.0.1:" + std::to_string(port) + "/nydra2-realtime/portfolio/websocket");
    if (!s.Connected())
        return false;
    s.Send(StompFrame { "CONNECT", { "accept-version", "1.1" }, "" });
    StompFrame connected;
    if (!s.Next("CONNECTED", connected, 20000))
        return false;
    s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-1", "destination", destination }, "" });
    return s.Next("MESSAGE", message, 30000);
}

// The same, asked again while the broker behind the service still starts
// (its WebSocket path answers 503 until then).
inline bool FirstDemoMessage(int port, const std::string& destination, StompFrame& message)
{
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (FirstDemoMessageOnce(port, destination, message))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}
