#pragma once

#include "net/HTTPConnection.h"
#include "platform/linux/HttpDownloader.h"

#include <curl/curl.h>
#include <vector>

// The program's HTTP connection on the libcurl multi interface. It has no
// thread: the frame loop calls Pump once a frame, which moves every transfer
// on without waiting and delivers progress, replies and completions right
// there, on the frame thread.
//
// At most kConnectionsPerHost connections a host, kept alive between
// requests, and at most kActiveTransfers transfers handed to curl; the rest
// wait their turn here in start order. A burst of requests therefore never
// costs a burst of handshakes in one frame, and each pump only walks the
// transfers that can move.
//
// Threads: the frame thread only (the base's lock guards the in-flight list).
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

    // One step of every transfer; returns the number still running.
    int Pump();
    // Waits up to timeoutMs for network activity, then pumps (an idle loop,
    // tests, benchmarks).
    int Wait(int timeoutMs);
    size_t TransferCount() const { return m_transfers.size(); }
    const HttpTransferOptions& Options() const { return m_options; }

private:
    void Stop(HTTPRequest* request);
    // Hands waiting transfers to curl while there is room.
    void AdmitWaiting();

    HttpTransferOptions m_options;
    CURLM* m_multi { nullptr };
    // TLS sessions shared by every transfer, so that a new connection to a
    // host resumes instead of a full handshake.
    CURLSH* m_share { nullptr };
    // In start order; the first kActiveTransfers that can run are admitted.
    std::vector<RefPtr<HttpDownloader>> m_transfers;
};
