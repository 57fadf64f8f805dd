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
// Threads: the frame thread only (the base's lock guards the in-flight list).
class HTTPConnectionImp : public HTTPConnection {
public:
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

    HttpTransferOptions m_options;
    CURLM* m_multi { nullptr };
    std::vector<RefPtr<HttpDownloader>> m_transfers;
};
