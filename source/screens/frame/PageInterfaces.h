#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the main frame asks of the pages it hands things to. A page that is
// not built yet (a placeholder) implements none of them; the frame then only
// opens it.

// A watch-list page: the groups changed on the server or in the pool text,
// or another screen hands it a stock.
class IWatchlistPage {
public:
    virtual ~IWatchlistPage() = default;
    virtual void ResetSelection() = 0;
    virtual void ApplyGroupStocks(const std::string& groupId) = 0;
    // The page shows the stock, selected in its list when it is there.
    virtual void SelectStockInList(const std::string& code) = 0;
};

// The stock detail page: the data another page hands over and a number.
class IDetailPage {
public:
    virtual ~IDetailPage() = default;
    virtual void ReceivePageData(const std::string& data, int32_t number) = 0;
};

// The technical chart page: the stock it shows and the period it opens on.
class ITechChartPage {
public:
    virtual ~ITechChartPage() = default;
    virtual void SetStock(const std::string& code, int32_t periodIndex) = 0;
};

// The browse page: a list of stocks stepped through one at a time, the
// given one shown first.
class IBrowsePage {
public:
    virtual ~IBrowsePage() = default;
    virtual void SetStocks(const std::string& code, const std::vector<std::string>& codes) = 0;
};

// The market page with its tabs.
class IMarketPage {
public:
    virtual ~IMarketPage() = default;
    virtual void SetTabIndex(int32_t index) = 0;
};

// The rise-and-fall page with its argument text.
class IRiseFallPage {
public:
    virtual ~IRiseFallPage() = default;
    virtual void SetArgumentText(const std::string& text) = 0;
};

// The index header over the pages: a page change closed every feed client,
// so it subscribes its quotes again.
class IIndexHeader {
public:
    virtual ~IIndexHeader() = default;
    virtual void ClearSubscriptions() = 0;
};
