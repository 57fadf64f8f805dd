#include "datacenter/marketdata/TradeRequestCommon.h"

#include <utility>

namespace trades {

namespace {

// Marks a lone child (or an empty one) as an array for the JSON writer.
constexpr const char* kArrayMarker = "array";

} // namespace

RefPtr<HTTPRequest> NewRequest(const GameCenter& center, const std::string& path, const std::string& tag,
                               std::vector<std::string> carried, size_t limit)
{
    return datacenter::NewTaggedRequest(center, path, tag, 0, std::move(carried), true, limit);
}

std::string SymbolListBody(const std::vector<std::string>& symbols, const char* key)
{
    DataNode root;
    root.children.reserve(symbols.empty() ? 1 : symbols.size());
    if (symbols.empty()) {
        root.children.emplace_back();
        root.children.back().name = key;
    }
    for (const std::string& symbol : symbols) {
        root.children.emplace_back();
        root.children.back().name = key;
        root.children.back().value = symbol;
    }
    root.children.front().comment = kArrayMarker;
    return datacenter::WriteCompactJson(root);
}

std::string ObjectBody(const std::vector<std::pair<std::string, std::string>>& members)
{
    DataNode root;
    root.children.reserve(members.size());
    for (const auto& [name, value] : members) {
        root.children.emplace_back();
        root.children.back().name = name;
        root.children.back().value = value;
    }
    return datacenter::WriteCompactJson(root);
}

} // namespace trades
