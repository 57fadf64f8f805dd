#pragma once

#include "engine/tables/StringPreset.h"
#include "net/RealtimeStockStore.h"

#include <string>

// A feed message body carrying `content` (a JSON text) as its "content"
// string, as the feeds send their bodies.
inline std::string FeedContentBody(const std::string& content)
{
    std::string quoted;
    for (char c : content) {
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return "{\"content\":\"" + quoted + "\"}";
}

// A quote of `code` as the stock feed brings it, filed through the quote
// store under "sub-" + code: the last match ("price,volume,total,value3,
// YYYYMMDDhhmmss,bid,ask"), when given the limits ("up,down,reference"), and
// the trading session ("1" the regular session).
inline void FeedQuoteThroughStore(const std::string& code, const std::string& match,
                                  const std::string& limits = std::string(), const std::string& session = "0")
{
    std::string content = "{\"tradingSession\":\"" + session + "\",\"exchange\":\"TSE\",\"match\":\"" + match + "\"";
    if (!limits.empty())
        content += ",\"bullBearRefPx\":\"" + limits + "\"";
    content += "}";
    GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code, FeedContentBody(content));
}
