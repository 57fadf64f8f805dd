#include "datacenter/marketdata/StartupRequestSupport.h"

#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceConstants.h"

RefPtr<HTTPRequest> startup::NewDataCenterGet(const GameCenter& center, const std::string& path,
                                              const std::string& tag, int32_t extra)
{
    return datacenter::NewTaggedRequest(center, path, tag, extra);
}

bool startup::ParseWholeReply(GameCenter& center, HTTPRequest* reply, DataNode& tree, int& code, bool service)
{
    const bool parsed =
        service ? center.ParseServiceReply(reply, tree, code) : center.ParseDataCenterReply(reply, tree, code);
    if (!parsed)
        return false;
    const std::string_view body = reply->ReplyText();
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        code = service ? GameCenter::ResultServiceNotJson : GameCenter::ResultDataCenterNotJson;
        return false;
    }
    return true;
}

std::string startup::TableText(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}
