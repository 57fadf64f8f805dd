// Every reply handler and record parser of the data center over whatever a
// server sends. The input's first byte picks a request of the data center
// (or the record parsers, or the road's parsers alone), the next two its
// flag and count arguments, and the rest is the reply body. A signed-in
// center holding every token sends the request; it is finished with the body
// (status 200, or a failed transfer when the top flag is set), and so are the
// requests its reply handler sends in turn, for a few rounds. Nothing may
// crash, hang or read outside a buffer. The shipped texts are loaded
// first, and what the handlers leave in the process's tables is dropped
// after each input.
#include "datacenter/fuzz/ReplyFuzzSupport.h"
#include "datacenter/fuzz/ReplyRequests.h"
#include "net/HTTPConnection.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kHeaderBytes = 3;
constexpr uint8_t kFailedTransferFlag = 0x80;
constexpr int kFailedTransferCode = 503;
// Rounds of follow-up requests answered with the same body.
constexpr int kRounds = 4;

// Keeps every request it lists, for the target to finish.
class ListingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        if (!HTTPConnection::Start(request))
            return false;
        started.emplace_back(request);
        return true;
    }
    std::vector<RefPtr<HTTPRequest>> started;
};

void SignIn(GameCenter& center)
{
    center.memberState = GameCenter::SignInComplete;
    center.memberInfo.memberId = "1";
    center.memberInfo.memberToken = "member";
    center.dataToken = center.tradeStateToken = center.disciplineToken = center.voxaToken =
        center.bondStrategyToken = center.lecturerToken = "token";
}

bool LoadOnce()
{
    if (!reply_fuzz::LoadTexts()) {
        std::fprintf(stderr, "datacenter_reply_fuzz: media/string.txt did not load\n");
        std::abort();
    }
    return reply_fuzz::LoadCut();
}

void RunInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes)
        return;
    const std::vector<reply_fuzz::Request>& requests = reply_fuzz::Requests();
    const size_t choice = data[0] % (requests.size() + 2);
    reply_fuzz::Selector selector { data[1], data[2] };
    const std::string body(reinterpret_cast<const char*>(data) + kHeaderBytes, size - kHeaderBytes);
    if (choice == requests.size()) {
        reply_fuzz::ParseEveryRecord(body);
        return;
    }
    if (choice == requests.size() + 1) {
        reply_fuzz::ParseWithEveryRoadParser(body);
        return;
    }
    ListingConnection connection;
    GameCenter center(nullptr, &connection);
    SignIn(center);
    if (!requests[choice](center, selector))
        return;
    const bool failed = selector.flags & kFailedTransferFlag;
    for (int round = 0; round < kRounds && !connection.started.empty(); ++round) {
        std::vector<RefPtr<HTTPRequest>> batch;
        batch.swap(connection.started);
        for (const RefPtr<HTTPRequest>& request : batch) {
            if (connection.IndexOf(request.Get()) < 0)
                continue;
            connection.SetReplyText(request.Get(), body.data(), body.size());
            if (failed)
                connection.Finish(request.Get(), HTTPRequest::Failed, kFailedTransferCode);
            else
                connection.Finish(request.Get(), HTTPRequest::Done, 200);
        }
    }
    connection.ReleaseAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = LoadOnce();
    (void)loaded;
    RunInput(data, size);
    reply_fuzz::DropProcessRecords();
    return 0;
}
