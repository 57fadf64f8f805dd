#include "net/SubscribedFivePrice.h"

#include "engine/documents/DataNode.h"

bool SubscribedFivePrice::ParseContent(const std::string& content)
{
    if (content.empty())
        return false;
    DataNode root;
    if (!ParseJson(content, root))
        return false;
    TakeText(root, "depthBuy", m_depthBuy);
    TakeText(root, "depthSell", m_depthSell);
    return true;
}
