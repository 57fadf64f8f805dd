// The HTTP transfer against the local demo service (tests/net/peers/
// demo_peer.py, without its feeds): the data-center token with the demo's
// application credentials from its client settings, then a daily K-line data
// set with that token, over HTTP and over HTTPS with the certificate the
// service made.
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/settings/ServiceSettings.h"
#include "net/PeerProcess.h"
#include "platform/linux/http/HTTPConnectionImp.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The demo answers JSON as "application/json", which the transfer keeps as
// bytes: the requests here ask for raw replies and read those.
std::string Body(const HTTPRequest& request)
{
    return request.Reply() ? std::string(reinterpret_cast<const char*>(request.Reply()), size_t(request.ReplyLength()))
                           : std::string();
}

void RunToEnd(HTTPConnectionImp& connection, HTTPRequest* request)
{
    bool done = false;
    request->SetCompletionCallback([&done](HTTPRequest*) { done = true; });
    ASSERT_TRUE(connection.Start(request));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline)
        connection.Wait(50);
    ASSERT_TRUE(done) << request->url;
}

TEST(DemoServiceHttp, TokenThenDailyKLinesOverHttpAndHttps)
{
    setenv("VC_DEMO_NO_FEEDS", "1", 1);
    PeerProcess demo(PeerScript("demo_peer.py"), 60000);
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(ServiceSettings::Load("demo/client_settings.xml"));

    HttpTransferOptions options;
    options.certificateFile = demo.Text("ca_file");
    options.timeoutSeconds = 10;
    HTTPConnectionImp connection(options);
    const std::string bases[] = { "http://127.0.0.1:" + std::to_string(demo.Port("http_port")) + "/nydra2-api/",
                                  "https://127.0.0.1:" + std::to_string(demo.Port("https_port")) + "/nydra2-api/" };
    for (const std::string& base : bases) {
        SCOPED_TRACE(base);
        auto token = MakeRef<HTTPRequest>(base + "auth", false, true);
        token->SetField("appId", GetNydraAppId());
        token->SetField("appSecret", GetNydraAppSecret());
        RunToEnd(connection, token.Get());
        ASSERT_EQ(token->code, 200);
        DataNode tokenReply;
        ASSERT_TRUE(JsonParser(tokenReply).Parse(Body(*token)));
        const DataNode* value = tokenReply.FindChildByString("token");
        ASSERT_TRUE(value);
        ASSERT_FALSE(value->value.empty());

        auto refused = MakeRef<HTTPRequest>(base + "api/data/BU1-10001a/2330/5", true, true);
        RunToEnd(connection, refused.Get());
        EXPECT_EQ(refused->code, 401);

        auto bars = MakeRef<HTTPRequest>(base + "api/data/BU1-10001a/2330/5", true, true);
        bars->headerText = "Authorization:Bearer " + value->value;
        RunToEnd(connection, bars.Get());
        ASSERT_EQ(bars->code, 200);
        DataNode reply;
        ASSERT_TRUE(JsonParser(reply).Parse(Body(*bars)));
        int rows = 0;
        std::string firstDate;
        for (const DataNode& row : reply.children) {
            if (row.name != "Data")
                continue;
            ++rows;
            EXPECT_GE(row.children.size(), 53u);
            if (rows == 1 && !row.children.empty())
                firstDate = row.children.front().value;
        }
        EXPECT_EQ(rows, 5);
        // Newest first: the data center prepends each row it reads.
        EXPECT_EQ(firstDate, "20240506");
    }
    ServiceSettings::Load("");
}

} // namespace
