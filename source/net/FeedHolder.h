#pragma once

#include <vector>

class FeedPoolBase;

// One screen's holds on the feed pools. Every pool counts the holders of
// each key (symbol or destination): the key stays subscribed while anyone
// holds it, and when the last holder lets go the client that carries it
// sends UNSUBSCRIBE and has the slot free for the next key. A screen keeps
// one holder as a member and passes it to every pool call:
//
//   FeedHolder m_feeds;
//   LumenfallStockStomp::PoolSubscribe(code, id, m_feeds);   // each frame until true
//   LumenfallStockStomp::PoolUnsubscribe(code, m_feeds);     // one row no longer shown
//   LumenfallStockStomp::PoolKeepOnly(codes, m_feeds);       // after the rows changed
//   m_feeds.ReleaseAll();                                    // on hide and on release
//
// Asking again for a key the holder already holds counts once. Holds outlive
// a dropped or closed connection: on the feed's error or close message a
// screen only clears the ids it kept and asks again; what it still holds is
// subscribed again, what it let go is not. The destructor releases every
// hold, so a deleted screen never leaves one behind.
//
// Threads: the thread of its screen (the frame thread). The pools change the
// holder's list of pools under their own locks, from that same thread.
class FeedHolder {
public:
    FeedHolder() = default;
    ~FeedHolder() { ReleaseAll(); }
    FeedHolder(const FeedHolder&) = delete;
    FeedHolder& operator=(const FeedHolder&) = delete;

    // Gives back every hold in every pool.
    void ReleaseAll();
    // Whether this holder holds anything in any pool.
    bool HoldsAny() const { return !m_pools.empty(); }

private:
    friend class FeedPoolBase;
    // The pools in which this holder holds at least one key; kept by the
    // pools.
    mutable std::vector<FeedPoolBase*> m_pools;
};
