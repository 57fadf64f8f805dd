// Any reply body through the seven reply parsers of the request road, and
// any text as an enciphered member-service payload: nothing may crash, hang
// or read outside a buffer, whatever the server sends.
#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceSettings.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The demo's envelope cut, so that payloads reach the cipher.
bool LoadCut()
{
    char path[] = "/tmp/vc-reply-fuzz-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return false;
    const char text[] = "<Settings><MemberEnvelopeCut>7,29,41</MemberEnvelopeCut></Settings>\r\n";
    bool written = write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
    close(fd);
    bool loaded = written && ServiceSettings::Load(path);
    unlink(path);
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool cut = LoadCut();
    (void)cut;
    const std::string body(reinterpret_cast<const char*>(data), size);
    HTTPConnection connection;
    GameCenter center(nullptr, &connection);
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", false, false);
    request->SetField(GameCenter::kTxidField, "KXM_O_01");
    connection.SetReplyText(request.Get(), body.data(), body.size());
    request->status = HTTPRequest::Done;
    using Parser = bool (GameCenter::*)(HTTPRequest*, DataNode&, int&);
    const Parser parsers[] = { &GameCenter::ParseResultReply, &GameCenter::ParseEncryptedReply,
                               &GameCenter::ParseQuotedResultReply, &GameCenter::ParseServiceReply,
                               &GameCenter::ParseDataCenterReply, &GameCenter::ParseWrappedReply,
                               &GameCenter::ParsePlainResultReply };
    for (Parser parse : parsers) {
        DataNode out;
        int code = -1;
        (center.*parse)(request.Get(), out, code);
    }
    DataNode payload;
    GameCenter::DecryptReplyPayload(request.Get(), body, payload, true);
    return 0;
}
