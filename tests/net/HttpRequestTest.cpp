/*
 * Checks form encoding, the building of request bodies and headers, and the connection's list of
 * requests in flight. Fields and header text go into an HTTPRequest, and HttpUrlRequest::From
 * turns that into the method, URL, headers and body to send. The connection tests play the
 * transport's part themselves: they call Start, then Finish, Cancel or a reply setter, and look at
 * what the request and the list hold afterwards. Order matters throughout, since a built body is
 * fixed and a request stays listed until its completion callback has returned.
 */
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Copies by length, so a NUL among the bytes would stay in the text and show up in a comparison.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

RefPtr<HTTPRequest> NewRequest(bool get = true, bool raw = false)
{
    return MakeRef<HTTPRequest>("https://h.test/api", get, raw);
}

TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByte)
{
    // The flag matters only for spaces, which become "+" or "%20". Encoding works byte by byte, so
    // the two UTF-8 bytes C3 A9 give two escapes, and a literal plus becomes %2B so that it cannot
    // be read back as a space.
    struct Case {
        const char* text;
        bool spaceAsPercent;
        const char* encoded;
    } cases[] = {
        { "a b", false, "a+b" },
        { "a b", true, "a%20b" },
        { "*", false, "%2A" },
        { "\xC3\xA9", false, "%C3%A9" },
        { "Az09-._~", false, "Az09-._~" },
        { "a&b=c/d?%+", false, "a%26b%3Dc%2Fd%3F%25%2B" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncode(c.text, c.spaceAsPercent), c.encoded) << c.text;
    // The explicit length of 3 carries the NUL into the call; a plain literal would end after "a".
    EXPECT_EQ(UrlEncode(std::string_view("a\0b", 3), false), "a%00b");
}

TEST(HTTPRequest, FieldsReplaceInPlaceAreCaseSensitiveAndEncodeAsForm)
{
    auto request = NewRequest(false);
    request->SetField("a", "0");
    request->SetField("A", "upper");
    request->SetField("b", "x&y");
    // Setting "a" again changes the value but keeps its first position, so the body still begins
    // with "a=1+2". "A" is a separate field.
    request->SetField("a", "1 2");
    // The third argument adds a field even when the name exists, which is why both tag values
    // reach the body.
    request->SetField("tag", "t1", true);
    request->SetField("tag", "t2", true);
    std::string value;
    ASSERT_TRUE(request->GetField("a", value));
    EXPECT_EQ(value, "1 2");
    EXPECT_FALSE(request->GetField("B", value));
    // Building the body here also freezes it, which the late field below relies on.
    EXPECT_EQ(Text(request->GetBody()), "a=1+2&A=upper&b=x%26y&tag=t1&tag=t2");
    EXPECT_EQ(request->GetContentType(), HTTPRequest::kFormContentType);

    // Fixed once built: later fields are not sent.
    request->SetField("late", "1");
    EXPECT_EQ(Text(request->GetBody()), "a=1+2&A=upper&b=x%26y&tag=t1&tag=t2");
}

TEST(HTTPRequest, JsonBodyMakesAPostOnOneLineAndDropsFields)
{
    // Starts as a GET so that the later method check proves SetJsonBody made the switch to POST.
    auto request = NewRequest(true);
    request->SetField("ignored", "1");
    // The real CR and LF characters go away, while the backslash and "n" inside the string value
    // are two ordinary characters and stay.
    request->SetJsonBody("{\r\n\"a\": \"x\\ny\"\r\n}\n");
    request->SetField("also", "2");
    EXPECT_EQ(request->method, HTTPRequest::Post);
    EXPECT_EQ(Text(request->GetBody()), "{\"a\": \"x\\ny\"}");
    EXPECT_EQ(request->GetContentType(), HTTPRequest::kJsonContentType);
}

TEST(HttpUrlRequest, GetCarriesFieldsInItsUrlPostInItsBody)
{
    auto bare = NewRequest(true);
    HttpUrlRequest a = HttpUrlRequest::From(*bare);
    EXPECT_EQ(a.method, "GET");
    EXPECT_EQ(a.url, "https://h.test/api");
    EXPECT_TRUE(a.body.empty());
    // Stops the test before headers[0] would be read from an empty list.
    ASSERT_FALSE(a.headers.empty());
    EXPECT_EQ(a.headers[0], std::make_pair(std::string("Content-Type"), std::string(HTTPRequest::kFormContentType)));

    auto get = NewRequest(true);
    get->SetField("q", "a b");
    EXPECT_EQ(HttpUrlRequest::From(*get).url, "https://h.test/api?q=a+b");
    // This URL already has a query, so the field is joined with "&" instead of a second "?".
    auto withQuery = MakeRef<HTTPRequest>("https://h.test/api?page=2", true, false);
    withQuery->SetField("q", "1");
    EXPECT_EQ(HttpUrlRequest::From(*withQuery).url, "https://h.test/api?page=2&q=1");

    auto post = NewRequest(false);
    HttpUrlRequest empty = HttpUrlRequest::From(*post);
    EXPECT_EQ(empty.method, "POST");
    EXPECT_TRUE(empty.body.empty());
    // A fresh request, so that the field is set before any conversion has taken place.
    post = NewRequest(false);
    post->SetField("q", "1");
    HttpUrlRequest filled = HttpUrlRequest::From(*post);
    EXPECT_EQ(filled.url, "https://h.test/api");
    EXPECT_EQ(Text(filled.body), "q=1");
}

TEST(SplitHeaderText, SplitsEachLineAtItsFirstColon)
{
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // Blanks around name and value are trimmed, and later colons belong to the value, as in
    // 12:30:00. A repeated name keeps its first place and takes the last value: A:1, B:2, A:3
    // gives A=3, then B=2. A refused header does not take its neighbours with it, so X:1 survives
    // on either side.
    struct Case {
        const char* text;
        Headers headers;
    } cases[] = {
        { "Authorization:Bearer abc", { { "Authorization", "Bearer abc" } } },
        { "  X-Time : 12:30:00  ", { { "X-Time", "12:30:00" } } },
        { "no colon here", {} },
        { ":value without a name", {} },
        { "Bad Name:x", {} },
        { "A:1\r\nB:2\nA:3", { { "A", "3" }, { "B", "2" } } },
        { "", {} },
        // A value that would hold a line break is refused, never split into
        // a header of its own.
        { "Authorization:Bearer tok\rHost: evil.example", {} },
        { "Authorization:Bearer tok\r\n Host: evil.example\nX:1", { { "X", "1" } } },
        { "X:1\nAuthorization:Bearer tok\r\n\tHost: evil.example", { { "X", "1" } } },
        { "Authorization:Bearer t\x01k", {} },
        { "X-Tab:a\tb", { { "X-Tab", "a\tb" } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitHeaderText(c.text), c.headers) << c.text;

    auto request = NewRequest();
    request->headerText = "Content-Type:text/xml\nX-Note:a:b";
    HttpUrlRequest url = HttpUrlRequest::From(*request);
    // Compares the whole list, so the custom Content-Type must replace the default form type
    // rather than stand beside it.
    EXPECT_EQ(url.headers, (Headers { { "Content-Type", "text/xml" }, { "X-Note", "a:b" } }));
}

TEST(HTTPConnection, StartListsOnceAndFinishCompletesExactlyOnce)
{
    HTTPConnection connection;
    auto request = NewRequest();
    int completions = 0;
    // Starts as true so that the false seen later can only come from the refused Start inside the
    // callback.
    bool restartAccepted = true;
    bool listedDuringCompletion = false;
    RefPtr<HTTPRequest> followUp;
    // Runs inside Finish while r is still listed. Restarting r is therefore refused, but another
    // request can be started, so the list grows during the completion and Finish must still remove
    // the right entry.
    request->SetCompletionCallback([&](HTTPRequest* r) {
        ++completions;
        listedDuringCompletion = connection.IndexOf(r) >= 0;
        restartAccepted = connection.Start(r);
        followUp = NewRequest();
        EXPECT_TRUE(connection.Start(followUp.Get()));
    });
    ASSERT_TRUE(connection.Start(request.Get()));
    EXPECT_EQ(request->status, HTTPRequest::Running);
    // A marker value: had the refused Start set the status to Running, the 77 would be gone.
    request->status = 77;
    EXPECT_FALSE(connection.Start(request.Get())) << "already in flight";
    EXPECT_EQ(request->status, 77) << "a refused start changes nothing";
    request->status = HTTPRequest::Running;

    // Keeps an address to pass to Finish once the test has given up its own reference. It is not
    // used after Finish, which may drop the last one.
    HTTPRequest* raw = request.Get();
    request = nullptr; // the connection's reference keeps it
    connection.Finish(raw, HTTPRequest::Done, 200);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(listedDuringCompletion);
    EXPECT_FALSE(restartAccepted) << "still listed while its completion runs";
    // Only the follow-up is left, and it has moved to index 0.
    EXPECT_EQ(connection.InFlightCount(), 1u);
    EXPECT_EQ(connection.IndexOf(followUp.Get()), 0);

    // Finish of a request that is not listed still stores and completes.
    auto loose = NewRequest();
    int looseCompletions = 0;
    loose->SetCompletionCallback([&](HTTPRequest*) { ++looseCompletions; });
    connection.Finish(loose.Get(), HTTPRequest::Failed, 500);
    EXPECT_EQ(looseCompletions, 1);
    EXPECT_EQ(loose->code, 500);
}

TEST(HTTPConnection, CancelAndReleaseAll)
{
    HTTPConnection connection;
    int completions = 0;
    auto running = NewRequest();
    running->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    EXPECT_FALSE(connection.Cancel(running.Get())) << "not listed";
    ASSERT_TRUE(connection.Start(running.Get()));
    EXPECT_TRUE(connection.Cancel(running.Get()));
    EXPECT_EQ(running->status, HTTPRequest::Cancelled);
    EXPECT_EQ(running->code, 0);
    EXPECT_EQ(completions, 1);

    auto odd = NewRequest();
    ASSERT_TRUE(connection.Start(odd.Get()));
    // Makes a listed request that is not Running. Cancel reports true because it is listed, yet
    // leaves it in place without completing it.
    odd->status = HTTPRequest::Done;
    EXPECT_TRUE(connection.Cancel(odd.Get())) << "listed but not running: nothing happens";
    EXPECT_EQ(connection.IndexOf(odd.Get()), 0);

    auto dropped = NewRequest();
    dropped->SetCompletionCallback([&](HTTPRequest*) { ++completions; });
    ASSERT_TRUE(connection.Start(dropped.Get()));
    // One reference is the test's and one the connection's; ReleaseAll gives back the second.
    EXPECT_EQ(dropped->RefCount(), 2);
    // Also clears the odd request left listed above. The completion count stays at the 1 from the
    // cancelled request.
    connection.ReleaseAll();
    EXPECT_EQ(connection.InFlightCount(), 0u);
    EXPECT_EQ(dropped->RefCount(), 1);
    EXPECT_EQ(completions, 1) << "released requests are not completed";
}

TEST(HTTPConnection, ReplySettersStoreKindLengthAndTerminator)
{
    HTTPConnection connection;
    auto request = NewRequest();
    // Values no image has, so a GetImageSize that fails but still writes its outputs would be
    // noticed.
    int width = -1, height = -1;

    connection.SetReplyText(request.Get(), "h\0i", 3);
    EXPECT_EQ(request->ReplyKindOf(), HTTPRequest::TextReply);
    EXPECT_EQ(request->ReplyLength(), 3);
    EXPECT_EQ(request->ReplyText(), std::string_view("h\0i", 3));
    // Index 3 is one past the reported length: the terminator is stored but not counted.
    EXPECT_EQ(request->Reply()[3], 0) << "a NUL after the text";
    EXPECT_FALSE(request->GetImageSize(width, height));
    EXPECT_EQ(width, -1);

    // Large enough for 2 x 3 pixels at four bytes each; the RGB call uses 2 x 3 x 3 = 18 of them.
    const uint8_t pixels[24] = {};
    connection.SetReplyImage(request.Get(), pixels, 2, 3, HTTPRequest::PixelsRGB);
    EXPECT_EQ(request->ReplyLength(), 18);
    ASSERT_TRUE(request->GetImageSize(width, height));
    // Checks both sizes at once: 2 * 10 + 3 = 23, while swapped sizes would give 32.
    EXPECT_EQ(width * 10 + height, 23);
    // A format of 5 is refused, and the image stored before it is dropped rather than kept.
    connection.SetReplyImage(request.Get(), pixels, 2, 3, 5);
    EXPECT_EQ(request->ReplyLength(), 0);
    EXPECT_EQ(request->Reply(), nullptr);

    const uint8_t bytes[] = { 1, 2, 3 };
    connection.SetReplyData(request.Get(), bytes, 3);
    EXPECT_EQ(request->ReplyKindOf(), HTTPRequest::BytesReply);
    EXPECT_EQ(request->ReplyLength(), 3);
    // The three bytes are stored, but ReplyText answers only for a text reply.
    EXPECT_TRUE(request->ReplyText().empty());
    EXPECT_FALSE(request->GetImageSize(width, height));
}

} // namespace
