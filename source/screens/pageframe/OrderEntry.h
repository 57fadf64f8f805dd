#pragma once

#include <cstdint>
#include <string>

// A screen that takes an order to prefill before it is created or shown
// again: the stock, the side (0 buy, 1 sell) and the price (above 0 a limit
// price, 0 the market price). The page frame finds it by class name.
class IOrderEntryScreen {
public:
    static constexpr const char* kClassName = "TransactionUI";

    virtual ~IOrderEntryScreen() = default;
    virtual void SetInitialOrder(const std::string& code, int32_t side, float price) = 0;
};
