// Decoded STOMP MESSAGE frames per second from a loopback RabbitMQ broker
// (WebSocket client + codec), next to the anchor: the same stream read from a
// raw socket that only counts frame ends. Each run first fills a queue with
// the messages, then subscribes and times the delivery of the backlog.
#include "net/PeerProcess.h"


#include "net/StompFrame.h"
#include "net/TCPSocket.h"
#include "net/WebSocket.h"
#include "support/BenchMain.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

PeerProcess* g_broker = nullptr;
int g_queueNumber = 0;

std::string WsUrl()
{
    return "ws://127.0.0.1:" + std::to_string(g_broker->Port("ws_port")) + "/ws";
}

// Polls until pred holds (frames are handed to onMessage as they come). Each
// poll may wait a little for data, as the raw reader's blocking read does.
template<typename Pred>
bool Pump(WsClient::WebSocket* ws, WsClient::MessageCallback onMessage, void* user, Pred pred)
{
    while (!pred()) {
        ws->Poll(10, nullptr);
        ws->Dispatch(onMessage, user);
        if (ws->GetReadyState() == WsClient::WebSocket::Closed)
            return false;
    }
    return true;
}

struct Counter {
    long messages = 0;
    long connected = 0;
    long receipts = 0;
    size_t bytes = 0;
};

void CountFrame(const std::string& text, void* user)
{
    auto* c = static_cast<Counter*>(user);
    StompFrame f = DecodeStompFrame(text);
    if (f.command == "MESSAGE") {
        ++c->messages;
        c->bytes += f.body.size();
    } else if (f.command == "CONNECTED") {
        ++c->connected;
    } else if (f.command == "RECEIPT") {
        ++c->receipts;
    }
}

// Bytes of SEND frames the filler has out before it waits for the broker to
// confirm them: well under the connection's send cap whatever the body size.
constexpr size_t kSendWindowBytes = 4u << 20;

std::unique_ptr<WsClient::WebSocket> ConnectStomp(Counter& counter)
{
    std::unique_ptr<WsClient::WebSocket> ws = WsClient::FromUrl(WsUrl(), "");
    if (!ws)
        return nullptr;
    ws->Send(EncodeStompFrame(StompFrame { "CONNECT", { "accept-version", "1.1,1.0" }, "" }));
    if (!Pump(ws.get(), CountFrame, &counter, [&] { return counter.connected > 0; }))
        return nullptr;
    return ws;
}

// Puts count messages of bodySize bytes into a fresh queue; its name, or the
// empty text when the broker did not take them all.
std::string FillQueue(long count, size_t bodySize)
{
    std::string queue = "/queue/bench-" + std::to_string(++g_queueNumber);
    Counter counter;
    auto ws = ConnectStomp(counter);
    if (!ws)
        return std::string();
    std::string body = "{\"StockNo\":\"2330\",\"Price\":\"";
    body += std::string(bodySize > body.size() + 2 ? bodySize - body.size() - 2 : 0, '5') + "\"}";
    // Paced by receipts: the last SEND of each window asks for one, and the
    // next window waits for it, so the queue never outgrows the send cap.
    const long window = std::max<long>(1, static_cast<long>(kSendWindowBytes / body.size()));
    for (long i = 0; i < count; ++i) {
        StompFrame send { "SEND", { "destination", queue }, body };
        const bool last = i % window == window - 1 || i == count - 1;
        if (last)
            send.AddHeader("receipt", "sent-" + std::to_string(i));
        ws->Send(EncodeStompFrame(send));
        const long confirmed = counter.receipts + 1;
        if (last && !Pump(ws.get(), CountFrame, &counter, [&] { return counter.receipts >= confirmed; }))
            return std::string();
    }
    // A receipt tells us the broker has them all.
    ws->Send(EncodeStompFrame(StompFrame { "DISCONNECT", { "receipt", "done" }, "" }));
    Pump(ws.get(), CountFrame, &counter, [] { return false; });
    return queue;
}

void BM_DecodedMessages(benchmark::State& state)
{
    long count = state.range(0);
    size_t bodySize = static_cast<size_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::string queue = FillQueue(count, bodySize);
        Counter counter;
        auto ws = ConnectStomp(counter);
        if (queue.empty() || !ws) {
            state.SkipWithError("broker connection failed");
            return;
        }
        state.ResumeTiming();
        ws->Send(EncodeStompFrame(StompFrame { "SUBSCRIBE", { "id", "sub-0", "destination", queue }, "" }));
        if (!Pump(ws.get(), CountFrame, &counter, [&] { return counter.messages >= count; })) {
            state.SkipWithError("connection ended early");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

std::string MaskedFrame(const std::string& text)
{
    // A zero mask is valid framing; this client is only the anchor.
    std::string payload = text + '\0';
    std::string f;
    f += static_cast<char>(0x81);
    if (payload.size() <= 125) {
        f += static_cast<char>(0x80 | payload.size());
    } else {
        f += static_cast<char>(0x80 | 126);
        f += static_cast<char>(payload.size() >> 8);
        f += static_cast<char>(payload.size() & 0xff);
    }
    f += std::string(4, '\0');
    return f + payload;
}

// Counts complete WebSocket frames in a byte stream by their headers alone.
// Counting NUL bytes is not enough: a 64-bit length field of a large frame
// holds several zero bytes, which would count one message six times over.
struct FrameCounter {
    std::string header;
    uint64_t left = 0;
    long frames = 0;

    void Feed(const char* bytes, size_t size)
    {
        while (size > 0) {
            if (left > 0) {
                size_t take = static_cast<size_t>(std::min<uint64_t>(left, size));
                left -= take;
                bytes += take;
                size -= take;
                if (left == 0)
                    ++frames;
                continue;
            }
            header += *bytes++;
            --size;
            if (header.size() < 2)
                continue;
            auto h = reinterpret_cast<const unsigned char*>(header.data());
            size_t lengthField = h[1] & 0x7f;
            size_t need = 2 + (lengthField == 126 ? 2 : 0) + (lengthField == 127 ? 8 : 0) + ((h[1] & 0x80) ? 4 : 0);
            if (header.size() < need)
                continue;
            uint64_t length = lengthField;
            if (lengthField >= 126) {
                length = 0;
                for (size_t i = 2; i < (lengthField == 126 ? 4u : 10u); ++i)
                    length = (length << 8) | h[i];
            }
            header.clear();
            left = length;
            if (left == 0)
                ++frames;
        }
    }
};

// The anchor: the broker's delivery rate as seen by a raw read that counts
// the frames (one STOMP frame each) and decodes nothing.
void BM_RawSocketRead(benchmark::State& state)
{
    long count = state.range(0);
    size_t bodySize = static_cast<size_t>(state.range(1));
    std::string buffer(65536, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        std::string queue = FillQueue(count, bodySize);
        TCPSocket socket;
        if (queue.empty() || !socket.Connect("127.0.0.1", g_broker->Port("ws_port"))) {
            state.SkipWithError("broker connection failed");
            return;
        }
        std::string request = "GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(g_broker->Port("ws_port")) + "\r\n"
                              "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        socket.Write(request.data(), request.size());
        std::string reply;
        char c;
        while (reply.find("\r\n\r\n") == std::string::npos && socket.Read(&c, 1) == 1)
            reply += c;
        std::string connect = MaskedFrame(EncodeStompFrame(StompFrame { "CONNECT", { "accept-version", "1.1,1.0" }, "" }));
        socket.Write(connect.data(), connect.size());
        FrameCounter frames;  // the CONNECTED frame comes first
        while (frames.frames < 1) {
            int n = socket.Read(&buffer[0], buffer.size());
            if (n <= 0)
                break;
            frames.Feed(buffer.data(), static_cast<size_t>(n));
        }
        state.ResumeTiming();
        std::string subscribe = MaskedFrame(EncodeStompFrame(StompFrame { "SUBSCRIBE", { "id", "sub-0", "destination", queue }, "" }));
        socket.Write(subscribe.data(), subscribe.size());
        socket.SetNonBlocking();
        while (frames.frames < count + 1) {
            int n = socket.Read(&buffer[0], buffer.size());
            if (n < 0 && errno == EAGAIN) {
                socket.WaitReadable(10);
                continue;
            }
            if (n <= 0) {
                state.SkipWithError("connection ended early");
                return;
            }
            frames.Feed(buffer.data(), static_cast<size_t>(n));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// 20000 messages; bodies of a quote's size and of a large snapshot.
// A smoke run sends two hundred small messages.
const int64_t kSmallMessages = BenchSmokeOr<int64_t>(20000, 200);

BENCHMARK(BM_RawSocketRead)->Args({ kSmallMessages, 200 })->Args({ 2000, 70000 })->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodedMessages)->Args({ kSmallMessages, 200 })->Args({ 2000, 70000 })->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    InitBenchmarks(&argc, argv);
    PeerProcess broker(PeerScript("rabbitmq_peer.py"), 120000);
    if (!broker.Ready()) {
        fprintf(stderr, "the RabbitMQ broker did not start\n");
        return 1;
    }
    g_broker = &broker;
    RunSelectedBenchmarks();
    g_broker = nullptr;
    return BenchExitStatus();
}
