#pragma once

#include "net/NydraStompClient.h"

#include <string>

struct RefMutex;

// The request-and-reply stock clients: every symbol subscribes one reply
// destination under its own id, a SEND asks, and the MESSAGE on the reply
// destination answers into the quote store. While a request is out the
// hold-off stays up, so nothing else goes through the client until the
// reply. One static client of each kind, each with its own lock.
//
// Threads: the frame thread, through the Locked functions.
class LumenfallStockRequestStomp : public NydraStompClient {
public:
    ~LumenfallStockRequestStomp() override;

    void Close() override;
    bool Subscribe(const std::string& symbol, std::string& id) override;
    void OnMessage(const std::string& subscriptionId, const std::string& destination, const std::string& body) override;
    std::string Url() const override;
    void ConnectWithToken() override;

    void TickLocked(float seconds);
    void CloseLocked();
    bool SubscribeLocked(const std::string& symbol, std::string& id);
    bool IsSubscribed() const { return m_subscribed; }
    // The error handler's part: forget, stop waiting, not subscribed.
    void ResetAfterError();

protected:
    explicit LumenfallStockRequestStomp(int32_t replyDestinationText);
    bool SendRequest(const std::string& destination, const std::string& body);

    RefMutex* m_lock { nullptr };

private:
    int32_t m_replyText;
    bool m_subscribed { false };
};

// Trade ticks of a symbol (tick history) by request.
class LumenfallStockMatchingStomp : public LumenfallStockRequestStomp {
public:
    LumenfallStockMatchingStomp();
    const char* ClassName() const override { return "LumenfallStockMatchingStomp"; }
    // Asks for the symbol's ticks, from `from` for `count` when both are set.
    bool Send(const std::string& symbol, const std::string& second, int from, int count);
};

// Buy and sell volumes by request.
class LumenfallStockSellBuyStomp : public LumenfallStockRequestStomp {
public:
    LumenfallStockSellBuyStomp();
    const char* ClassName() const override { return "LumenfallStockSellBuyStomp"; }
    bool Send(const std::string& first, const std::string& second);
};

LumenfallStockMatchingStomp* GetLumenfallStockMatchingStomp();
LumenfallStockSellBuyStomp* GetLumenfallStockSellBuyStomp();
