#include "datacenter/marketdata/StartupRequestSupport.h"

#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceConstants.h"

RefPtr<HTTPRequest> startup::NewDataCenterGet(const GameCenter& center, const std::string& path,
                                              const std::string& tag, int32_t extra)
{
    return datacenter::NewTaggedRequest(center, path, tag, extra);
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
