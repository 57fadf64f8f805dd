/*
 * Checks the address handling of the WebSocket client without a server: ParseUrl against a table
 * of addresses, AcceptFor against a known key, and FromUrl with input that must yield no socket.
 */
#include "net/WebSocket.h"

#include <gtest/gtest.h>

namespace {

// When ok is false the remaining fields are fillers and are not compared. The path is held without
// its leading slash, so "/" and no path both give "".
struct UrlCase {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* path;
    bool secure;
};

TEST(WebSocketUrl, ParsesTheAddressForms)
{
    // A missing port becomes 80 for ws and 443 for wss. Cut to 16 bits, 70000 would turn into
    // 4464.
    const UrlCase cases[] = {
        { "ws://example.test", true, "example.test", 80, "", false },
        { "ws://example.test/", true, "example.test", 80, "", false },
        { "ws://example.test:8080", true, "example.test", 8080, "", false },
        { "ws://example.test:8080/a/b?x=1", true, "example.test", 8080, "a/b?x=1", false },
        { "wss://example.test/a/b", true, "example.test", 443, "a/b", true },
        { "wss://example.test:8443", true, "example.test", 8443, "", true },
        { "wss://feed.test/nydra2-realtime/portfolio/websocket", true, "feed.test", 443, "nydra2-realtime/portfolio/websocket", true },
        { "ws://h/a b", true, "h", 80, "a", false },       // the path ends at white space
        { "ws://h:abc/x", true, "h", 80, "", false },      // no port number: host only
        { "http://h/", false, "", 0, "", false },
        { "ws://", false, "", 0, "", false },
        { "ws://:80/x", false, "", 0, "", false },
        { "ws://h:0/x", false, "", 0, "", false },
        { "ws://h:70000/x", false, "", 0, "", false },    // would wrap to another port
        { "ws://h\r\nX: y/x", false, "", 0, "", false },
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh address for each row, so no field can carry over from the row before.
        WsClient::Address a;
        ASSERT_EQ(WsClient::ParseUrl(c.url, a), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.port, c.port);
        EXPECT_EQ(a.path, c.path);
        EXPECT_EQ(a.secure, c.secure);
    }
}

TEST(WebSocketUrl, AcceptValueOfTheStandardExample)
{
    // The value is the Base64 form of a SHA-1 digest over the key and the protocol's fixed GUID:
    // 20 bytes give 28 characters.
    EXPECT_EQ(WsClient::AcceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketUrl, RefusesLongOrBrokenAddressesWithoutConnecting)
{
    // The prefix is 17 characters long, so 239 letters bring the address to exactly 256.
    std::string longUrl = "ws://127.0.0.1:9/" + std::string(256 - 17, 'a');
    ASSERT_EQ(longUrl.size(), 256u);
    EXPECT_EQ(WsClient::FromUrl(longUrl, ""), nullptr);
    EXPECT_EQ(WsClient::FromUrl("ws://127.0.0.1:9/", std::string(200, 'o')), nullptr);
    // CR LF ends a header line in HTTP, so text after it would be read as a header of its own.
    EXPECT_EQ(WsClient::FromUrl("ws://127.0.0.1:9/", "http://a\r\nX-Evil: 1"), nullptr);
    EXPECT_EQ(WsClient::FromUrl("nonsense", ""), nullptr);
}

}
