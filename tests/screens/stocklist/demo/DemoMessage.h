#pragma once

#include "../../../net/StompSession.h"

#include <string>

// The first MESSAGE the demo's broker (on `port`) sends on `destination`.
inline bool FirstDemoMessage(int port, const std::string& destination, StompFrame& message)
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
