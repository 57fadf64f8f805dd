/*
 * Pins down the text form of STOMP frames in both directions. Encoding writes the command,
 * name:value lines, a blank line and the body as they are. Decoding is lossy: it joins body lines,
 * drops NULs and cuts header values at a second colon, so only frames without these survive a
 * round trip.
 */
#include "net/StompFrame.h"

#include <gtest/gtest.h>

namespace {

using Headers = std::vector<std::string>;
using namespace std::string_literals;

TEST(StompFrame, EncodesCommandHeadersAndBody)
{
    // Headers are one flat list in which names and values alternate.
    StompFrame subscribe { "SUBSCRIBE", { "id", "sub-2330", "destination", "/topic/a:b" }, "" };
    EXPECT_EQ(EncodeStompFrame(subscribe), "SUBSCRIBE\nid:sub-2330\ndestination:/topic/a:b\n\n");
    EXPECT_EQ(EncodeStompFrame(StompFrame { "SEND", {}, "{\"x\":1}" }), "SEND\n\n{\"x\":1}");
    // Nothing is escaped and no NUL is added: the WebSocket writer adds it.
    StompFrame raw { "CONNECT", { "Bearer", "a\\b" }, "" };
    EXPECT_EQ(EncodeStompFrame(raw), "CONNECT\nBearer:a\\b\n\n");
}

// The text is a std::string, so the cases built with the "s" suffix keep their NULs.
struct DecodeCase {
    const char* name;
    std::string text;
    std::string command;
    Headers headers;
    std::string body;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class StompDecode : public testing::TestWithParam<DecodeCase> { };

TEST_P(StompDecode, Decodes)
{
    const DecodeCase& c = GetParam();
    StompFrame frame = DecodeStompFrame(c.text);
    EXPECT_EQ(frame.command, c.command);
    EXPECT_EQ(frame.headers, c.headers);
    EXPECT_EQ(frame.body, c.body);
}

// A header line is split at colons, empty pieces are dropped and the first two remain:
// "message-id:T:1:2" gives message-id and T, "a::b" gives a and b. A single piece gets an empty
// value, and a lone ":" adds no header. The name of each case becomes part of the test name, so it
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, StompDecode, testing::Values(
    DecodeCase { "Pong", "PONG\n\n", "PONG", {}, "" },
    DecodeCase { "MessageWithNul", "MESSAGE\nsubscription:sub-1\ndestination:/topic/mk\n\n{\"a\":1}\0"s,
                 "MESSAGE", { "subscription", "sub-1", "destination", "/topic/mk" }, "{\"a\":1}" },
    DecodeCase { "BodyLinesJoined", "MESSAGE\n\nline1\nline2\n\nline3", "MESSAGE", {}, "line1line2line3" },
    DecodeCase { "NulInsideBodyDropped", "M\n\na\0b\0"s, "M", {}, "ab" },
    DecodeCase { "HeartBeatValue", "CONNECTED\nheart-beat:10000,10000\nversion:1.1\n\n", "CONNECTED",
                 { "heart-beat", "10000,10000", "version", "1.1" }, "" },
    DecodeCase { "ValueCutAtColon", "MESSAGE\nmessage-id:T:1:2\n\n", "MESSAGE", { "message-id", "T" }, "" },
    DecodeCase { "EmptyPiecesVanish", "MESSAGE\na::b\n\n", "MESSAGE", { "a", "b" }, "" },
    DecodeCase { "CarriageReturnsKept", "CONNECTED\r\nversion:1.1\r\n\r\n", "CONNECTED\r", { "version", "1.1\r", "\r", "" }, "" },
    DecodeCase { "HeartBeatLine", "\n", "", {}, "" },
    DecodeCase { "Empty", "", "", {}, "" },
    DecodeCase { "NoNewline", "CONNECTED", "CONNECTED", {}, "" },
    DecodeCase { "HeaderWithoutValue", "MESSAGE\nname\nx:\n:\n\n", "MESSAGE", { "name", "", "x", "" }, "" },
    DecodeCase { "RepeatedHeadersStay", "MESSAGE\nsubscription:a\nsubscription:b\n\n", "MESSAGE",
                 { "subscription", "a", "subscription", "b" }, "" }),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(StompFrame, LastRepeatedHeaderWins)
{
    StompFrame frame = DecodeStompFrame("MESSAGE\nsubscription:a\nsubscription:b\n\n");
    EXPECT_EQ(frame.FindHeader("subscription"), "b");
    // An absent header reads as empty text, the same as a header without a value.
    EXPECT_EQ(frame.FindHeader("destination"), "");
}

TEST(StompFrame, RoundTripOfAClientFrame)
{
    StompFrame frame { "SUBSCRIBE", { "id", "sub-0", "destination", "/queue/q" }, "{\"k\":[1,2]}" };
    // The added NUL stands for the one the WebSocket writer appends; decoding must drop it for the
    // bodies to match.
    StompFrame back = DecodeStompFrame(EncodeStompFrame(frame) + '\0');
    EXPECT_EQ(back.command, frame.command);
    EXPECT_EQ(back.headers, frame.headers);
    EXPECT_EQ(back.body, frame.body);
}

}
