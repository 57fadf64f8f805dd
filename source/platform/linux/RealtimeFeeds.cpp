#include "platform/linux/RealtimeFeeds.h"

#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStockMatchingStomp.h"
#include "net/LumenfallStockMinuteKBarStomp.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStockStompClient.h"
#include "net/PlendorStomp.h"
#include "net/SubscribedStock.h"

RealtimeFeeds& RealtimeFeeds::Instance()
{
    static RealtimeFeeds feeds;
    return feeds;
}

void RealtimeFeeds::Create()
{
    LumenfallFutureStomp::PoolCreate();
    LumenfallCBStockStomp::PoolCreate();
    LumenfallStockStomp::PoolCreate();
    LumenfallStockMinuteKBarStomp::PoolCreate();
    NydraStockStompClient::PoolCreate();
    PlendorStomp::PoolCreate();
}

void RealtimeFeeds::Tick(float seconds)
{
    PlendorStomp::PoolTick(seconds);
    LumenfallFutureStomp::PoolTick(seconds);
    LumenfallCBStockStomp::PoolTick(seconds);
    LumenfallStockStomp::PoolTick(seconds);
    GetLumenfallStockMatchingStomp()->TickLocked(seconds);
    GetLumenfallStockSellBuyStomp()->TickLocked(seconds);
    LumenfallStockMinuteKBarStomp::PoolTick(seconds);
    GetNydraExponentStompClient()->TickLocked(seconds);
    NydraStockStompClient::PoolTick(seconds);
}

void RealtimeFeeds::Close(bool post)
{
    PlendorStomp::PoolClose(post);
    LumenfallFutureStomp::PoolClose(post);
    LumenfallCBStockStomp::PoolClose();
    LumenfallStockStomp::PoolClose(post);
    GetLumenfallStockMatchingStomp()->CloseLocked();
    GetLumenfallStockSellBuyStomp()->CloseLocked();
    LumenfallStockMinuteKBarStomp::PoolClose();
    NydraStockStompClient::PoolClose(post);
    GetNydraExponentStompClient()->CloseLocked(post);
}

void RealtimeFeeds::Forget()
{
    // The pools' holds are the screens' own: a screen still shown asks
    // again and gets its keys back, one hidden or released has given them
    // back already. Close has emptied every client's keys.
    PlendorStomp::ClearLastMessages();
    LumenfallFutureStomp::PoolDeleteSubscriptions();
    NydraStockStompClient::DeleteAllFivePrice();
    LumenfallStockMinuteKBarStomp::DeleteAllKBars();
}

void RealtimeFeeds::Destroy()
{
    LumenfallFutureStomp::PoolDestroy();
    LumenfallCBStockStomp::PoolDestroy();
    LumenfallStockStomp::PoolDestroy();
    LumenfallStockMinuteKBarStomp::PoolDestroy();
    NydraStockStompClient::PoolDestroy();
    PlendorStomp::PoolDestroy();
}
