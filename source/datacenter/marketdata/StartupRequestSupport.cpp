#include "datacenter/marketdata/StartupRequestSupport.h"

#include "engine/documents/DataNode.h"
#include "engine/settings/ServiceConstants.h"

RefPtr<HTTPRequest> startup::NewDataCenterGet(const GameCenter& center, const std::string& path,
                                              const std::string& tag, int32_t extra)
{
    return datacenter::NewTaggedRequest(center, path, tag, extra);
}
