#pragma once

#include "net/HTTPConnection.h"
#include "platform/linux/http/HttpDownloader.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

// The program's HTTP connection on the libcurl multi interface, run by a
// worker thread of its own: the worker owns the multi handle and every
// transfer, waits in curl_multi_poll and is woken (curl_multi_wakeup) when
// the frame thread starts or stops a request. What the transfers produce
// (progress, replies, completions) waits in a queue until the frame loop
// calls Pump, which delivers it there, on the frame thread. The frame thread
// never touches a curl handle, and a frame's pump costs only the delivery.
//
// At most kConnectionsPerHost connections a host, kept alive between
// requests, and at most kActiveTransfers transfers handed to curl; the rest
// wait their turn on the worker in start order.
//
// Memory: reply bytes are allocated on the worker and freed there too; a
// request that drops its reply hands the bytes back to the worker (see
// Worker), so the frame thread never waits on the worker's malloc arena.
//
// Threads: Start, Cancel, ReleaseAll, Pump and Wait on the frame thread only
// (the requests, their completion functions and the running list live
// there); the worker reaches the frame thread only through the queue, under
// the queue's lock.
class HTTPConnectionImp : public HTTPConnection {
public:
    static constexpr long kConnectionsPerHost = 6;
    static constexpr size_t kActiveTransfers = 16;

    explicit HTTPConnectionImp(HttpTransferOptions options = HttpTransferOptions::FromSettings());
    ~HTTPConnectionImp() override;

    bool Start(HTTPRequest* request) override;
    // Both also stop the transfers of the requests they drop, so no transfer
    // reports into a request that was cancelled or released.
    bool Cancel(HTTPRequest* request) override;
    void ReleaseAll() override;

    // Delivers what the worker has finished since the last pump, never
    // waiting (not even for the worker's brief hold of the list: what it is
    // adding comes with the next pump); returns the number of requests whose
    // transfers still run.
    int Pump();
    // Waits up to timeoutMs for something to deliver, then pumps (an idle
    // loop, tests, benchmarks).
    int Wait(int timeoutMs);
    size_t TransferCount() const { return m_running.size(); }
    // Progress reports, replies and completions delivered by every pump so
    // far: what a screen may show changed only when this moved.
    uint64_t DeliveredCount() const { return m_delivered; }
    const HttpTransferOptions& Options() const { return m_options; }
    // Reply blocks handed back that the worker has not freed yet.
    size_t RepliesToFree() const;
    // Called before the first Start: requests started meanwhile wait, and
    // libcurl is not loaded, until ReleaseTransfers (the start's first frame
    // needs neither).
    void HoldTransfers();
    void ReleaseTransfers();

private:
    class Worker;
    void Stop(HTTPRequest* request);
    int Deliver(bool mayWait);

    HttpTransferOptions m_options;
    std::unique_ptr<Worker> m_worker;
    // Transfer id -> its request, while the transfer runs (frame thread).
    std::unordered_map<uint64_t, RefPtr<HTTPRequest>> m_running;
    uint64_t m_nextId { 0 };
    uint64_t m_delivered { 0 };
};
