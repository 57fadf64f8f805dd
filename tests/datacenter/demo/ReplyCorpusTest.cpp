// Every request of the data center's reply fuzz table against the demo
// service: a signed-in center holding every token sends each one, and the
// demo answers all of them (nothing is left in flight). With VC_REPLY_CORPUS
// set to a folder, each request's reply is written there as an input of the
// fuzz target (tests/datacenter/corpus/datacenter_reply_fuzz): its table
// index, the selector the table was called with, then the body.
#include "DemoCenter.h"

#include "datacenter/fuzz/ReplyRequests.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr uint8_t kCorpusCount = 10;

// Remembers the body of the first request finished after each Mark.
class RecordingConnection : public HTTPConnectionImp {
public:
    void Finish(HTTPRequest* request, int status, int code) override
    {
        if (!m_taken) {
            m_taken = true;
            body = std::string(request->ReplyText());
            finishedStatus = status;
        }
        HTTPConnectionImp::Finish(request, status, code);
    }
    void Mark()
    {
        m_taken = false;
        body.clear();
        finishedStatus = HTTPRequest::New;
    }
    std::string body;
    int finishedStatus { HTTPRequest::New };

private:
    bool m_taken { false };
};

} // namespace

TEST_F(DemoCenter, EveryRequestOfTheReplyFuzzTableIsAnswered)
{
    center.reset();
    auto* recording = new RecordingConnection;
    connection.reset(recording);
    center = std::make_unique<GameCenter>(context.Get(), connection.get());
    center->SetEdition(0);
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(FetchDataToken());
    center->RequestDisciplineToken("t");
    center->RequestVoxaToken("t");
    center->RequestBondStrategyToken("t");
    center->RequestLecturerToken("t");
    ASSERT_TRUE(PumpUntilIdle());
    center->RequestTradeStateToken(false, "t");
    ASSERT_TRUE(PumpUntilIdle());

    const char* folder = std::getenv("VC_REPLY_CORPUS");
    const std::vector<reply_fuzz::Request>& requests = reply_fuzz::Requests();
    size_t answered = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        reply_fuzz::Selector selector { 0, kCorpusCount };
        recording->Mark();
        if (!requests[i](*center, selector))
            continue;
        EXPECT_TRUE(PumpUntilIdle());
        EXPECT_EQ(recording->finishedStatus, HTTPRequest::Done);
        if (recording->finishedStatus != HTTPRequest::Done)
            continue;
        ++answered;
        if (!folder)
            continue;
        const std::string path = std::string(folder) + "/demo-" + std::to_string(i);
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            const uint8_t header[] = { static_cast<uint8_t>(i), selector.flags, selector.count };
            std::fwrite(header, 1, sizeof header, file);
            std::fwrite(recording->body.data(), 1, recording->body.size(), file);
            std::fclose(file);
        }
    }
    // The table's arguments are ones the demo knows, so that each handler's
    // corpus entry is a real reply.
    EXPECT_EQ(answered, requests.size());
    std::printf("reply fuzz table: %zu of %zu requests answered\n", answered, requests.size());
}
