/*
 * Builds the batch dialog's question from the stock count and a shortened list of codes.
 */
#include "screens/watchlist/WatchlistDialogs.h"

#include "graphics/html/HTMLGrammar.h"

namespace {

constexpr size_t kCodesShown = 12;

} // namespace

void AddStockBatchUI::SetStocks(const std::vector<std::string>& codes)
{
    m_codes = codes;
    std::string listed;
    for (size_t i = 0; i < codes.size() && i < kCodesShown; ++i)
        listed += (i ? "、" : "") + HtmlEscape(codes[i]);
    // Of 15 codes, 12 are listed and the ellipsis stands for the rest.
    if (codes.size() > kCodesShown)
        listed += "…";
    SetLines({ "將清單中的 " + std::to_string(codes.size()) + " 檔股票加入自選股群組？", listed }, true);
}
