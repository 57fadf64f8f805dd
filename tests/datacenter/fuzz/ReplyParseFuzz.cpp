// Any reply body through the seven reply parsers of the request road, and
// any text as an enciphered member-service payload: nothing may crash, hang
// or read outside a buffer, whatever the server sends.
#include "datacenter/fuzz/ReplyFuzzSupport.h"
#include "net/HTTPConnection.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool cut = reply_fuzz::LoadCut();
    (void)cut;
    const std::string body(reinterpret_cast<const char*>(data), size);
    HTTPConnection connection;
    GameCenter center(nullptr, &connection);
    RefPtr<HTTPRequest> request = MakeRef<HTTPRequest>("http://127.0.0.1:1/", false, false);
    request->SetField(GameCenter::kTxidField, "KXM_O_01");
    connection.SetReplyText(request.Get(), body.data(), body.size());
    request->status = HTTPRequest::Done;
    reply_fuzz::ParseWithEveryRoadParser(center, request.Get(), body);
    return 0;
}
