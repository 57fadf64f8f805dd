#include "platform/linux/HTTPConnectionImp.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HTTPConnectionImp::HTTPConnectionImp(HttpTransferOptions options)
    : m_options(std::move(options))
{
    InitCurlOnce();
    m_multi = curl_multi_init();
    if (m_multi)
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    m_share = curl_share_init();
    if (m_share)
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

HTTPConnectionImp::~HTTPConnectionImp()
{
    HTTPConnectionImp::ReleaseAll();
    if (m_multi)
        curl_multi_cleanup(m_multi);
    if (m_share)
        curl_share_cleanup(m_share);
}

bool HTTPConnectionImp::Start(HTTPRequest* request)
{
    if (!HTTPConnection::Start(request))
        return false;
    // A request finished by hand and started again leaves no older transfer
    // behind to report into it.
    Stop(request);
    HttpUrlRequest urlRequest = HttpUrlRequest::From(*request);
    int64_t sendingBytes = static_cast<int64_t>(urlRequest.body.size());
    auto downloader = MakeRef<HttpDownloader>(this, request, std::move(urlRequest), sendingBytes);
    if (!m_multi || !downloader->Prepare(m_share, m_options)) {
        // The downloader has finished the request (3, 400) already.
        std::fprintf(stderr, "HtppDownloader:start failed.\n");
        return true;
    }
    m_transfers.push_back(std::move(downloader));
    AdmitWaiting();
    return true;
}

void HTTPConnectionImp::AdmitWaiting()
{
    size_t admitted = 0;
    for (size_t i = 0; i < m_transfers.size() && admitted < kActiveTransfers;) {
        if (m_transfers[i]->IsAdmitted()) {
            ++admitted;
            ++i;
            continue;
        }
        RefPtr<HttpDownloader> transfer = m_transfers[i];
        if (transfer->Admit(m_multi)) {
            ++admitted;
            ++i;
        } else {
            // Finished (3, 400) by the failed admission, which may have
            // started or stopped others: look again from the start.
            auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                      [&](const RefPtr<HttpDownloader>& t) { return t.Get() == transfer.Get(); });
            if (found != m_transfers.end())
                m_transfers.erase(found);
            admitted = 0;
            i = 0;
        }
    }
}

bool HTTPConnectionImp::Cancel(HTTPRequest* request)
{
    if (IndexOf(request) >= 0 && request->status == HTTPRequest::Running)
        Stop(request);
    return HTTPConnection::Cancel(request);
}

void HTTPConnectionImp::ReleaseAll()
{
    std::vector<RefPtr<HttpDownloader>> stopped;
    stopped.swap(m_transfers);
    for (const auto& transfer : stopped)
        curl_multi_remove_handle(m_multi, transfer->Handle());
    HTTPConnection::ReleaseAll();
}

void HTTPConnectionImp::Stop(HTTPRequest* request)
{
    for (size_t i = 0; i < m_transfers.size(); ++i) {
        if (m_transfers[i]->Request() == request) {
            RefPtr<HttpDownloader> transfer = std::move(m_transfers[i]);
            m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(i));
            curl_multi_remove_handle(m_multi, transfer->Handle());
            return;
        }
    }
}

int HTTPConnectionImp::Pump()
{
    if (!m_multi)
        return 0;
    AdmitWaiting();
    int running = 0;
    curl_multi_perform(m_multi, &running);
    if (m_transfers.empty())
        return 0;

    // Progress first, outside curl's callbacks, so that a progress function
    // may cancel. A snapshot: any report may start or stop transfers.
    std::vector<RefPtr<HttpDownloader>> snapshot;
    for (const auto& transfer : m_transfers) {
        if (transfer->IsAdmitted())
            snapshot.push_back(transfer);
    }
    for (const auto& transfer : snapshot) {
        bool current = std::any_of(m_transfers.begin(), m_transfers.end(),
                                   [&](const RefPtr<HttpDownloader>& t) { return t.Get() == transfer.Get(); });
        if (current && IndexOf(transfer->Request()) >= 0)
            transfer->ReportProgress();
    }

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        RefPtr<HttpDownloader> done;
        for (size_t i = 0; i < m_transfers.size(); ++i) {
            if (m_transfers[i]->Handle() == easy) {
                done = std::move(m_transfers[i]);
                m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        curl_multi_remove_handle(m_multi, easy);
        if (done && IndexOf(done->Request()) >= 0)
            done->Complete(result);
    }
    AdmitWaiting();
    return static_cast<int>(m_transfers.size());
}

int HTTPConnectionImp::Wait(int timeoutMs)
{
    if (m_multi && !m_transfers.empty())
        curl_multi_poll(m_multi, nullptr, 0, timeoutMs, nullptr);
    return Pump();
}
