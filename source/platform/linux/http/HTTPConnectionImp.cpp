#include "platform/linux/http/HTTPConnectionImp.h"

#include "net/CurlLibrary.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The longest the worker sleeps in curl_multi_poll when nothing wakes it and
// curl wants no earlier call.
constexpr int kIdlePollMs = 1000;

} // namespace

// The thread that runs every transfer. Commands reach it through a list
// under m_lock, followed by curl_multi_wakeup (called under the same lock, so
// the multi handle cannot be freed meanwhile); what transfers produce goes
// back through the event list under the same lock.
//
// Memory: the frame thread frees nothing the worker allocated in bulk, since
// such a free waits for the worker's malloc arena whenever the worker is
// descheduled inside malloc. Reply bytes reach the requests with m_spent as
// their way back: the request gives them there when it replaces or releases
// them (Recycle gives those no request took), and the worker frees them on
// its next turn. Event lists trade places (Take hands the worker the list the
// last pump emptied), so only the worker grows or frees one; only a pump
// nested inside a completion frees its list on the frame thread. A command's
// call, made by the frame thread, goes back there with its transfer's end;
// only a transfer stopped by Cancel or ReleaseAll frees its call here.
//
// Threads: the public members on the frame thread; Run on the worker, which
// alone touches the multi handle (besides the wakeup), the share and every
// transfer.
class HTTPConnectionImp::Worker {
public:
    struct Command {
        enum Kind { Add, Remove, RemoveAll };
        explicit Command(Kind what, uint64_t transfer = 0)
            : kind(what)
            , id(transfer)
        {
        }
        Kind kind;
        uint64_t id;
        HttpUrlRequest request;
        bool rawReply { false };
        bool reportUpload { false };
    };
    struct Event {
        uint64_t id { 0 };
        bool done { false };
        // Progress: which way, bytes so far and expected.
        bool download { false };
        int64_t bytes { 0 };
        int64_t total { 0 };
        // Done: how the transfer ended, and the call it was made from, back
        // to the frame thread that made it.
        HttpOutcome outcome;
        HttpUrlRequest call;
    };

    explicit Worker(HttpTransferOptions options)
        : m_options(std::move(options))
    {
        m_thread = std::thread([this] { Run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
            Wake();
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Send(Command command)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands.push_back(std::move(command));
            Wake();
        }
        m_changed.notify_all();
    }

    // Every event so far, in their order. Unless told to wait, none when
    // the worker holds the lock: they come with the next call.
    std::vector<Event> Take(bool wait)
    {
        std::vector<Event> taken;
        taken.swap(m_emptied);
        std::unique_lock<std::mutex> guard(m_lock, std::defer_lock);
        if (wait)
            guard.lock();
        else if (!guard.try_lock())
            return taken;
        taken.swap(m_events);
        return taken;
    }

    const SpentReplies& Spent() const { return *m_spent; }

    // Ends a pump's list: bytes no request took go back to the worker, and
    // the emptied list waits for the next Take.
    void Recycle(std::vector<Event>&& events)
    {
        for (Event& event : events) {
            if (event.outcome.reply.returnTo)
                event.outcome.reply.returnTo->Give(std::move(event.outcome.reply.bytes));
        }
        events.clear();
        if (m_emptied.capacity() == 0)
            m_emptied = std::move(events);
    }

    void Hold(bool held)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_held = held;
        }
        m_changed.notify_all();
    }

    // Waits up to timeoutMs for an event.
    void WaitForEvents(int timeoutMs)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, std::chrono::milliseconds(std::max(0, timeoutMs)),
                           [this] { return !m_events.empty(); });
    }

private:
    // Under m_lock: one wakeup covers every command until the worker takes
    // them.
    void Wake()
    {
        if (m_multi && !m_wakePending) {
            m_wakePending = true;
            Curl().multiWakeup(m_multi);
        }
    }

    void Run();
    void Apply(Command& command, std::vector<Event>& events);
    void Admit(std::vector<Event>& events);
    void Drop(size_t index);
    static Event Finished(uint64_t id, HttpOutcome outcome, HttpUrlRequest call = {})
    {
        Event event;
        event.id = id;
        event.done = true;
        event.outcome = std::move(outcome);
        event.call = std::move(call);
        return event;
    }

    const HttpTransferOptions m_options;
    std::mutex m_lock;
    std::condition_variable m_changed;
    // Under m_lock.
    bool m_stop { false };
    bool m_wakePending { false };
    bool m_held { false };
    CURLM* m_multi { nullptr }; // set once the worker has libcurl; freed by it after m_stop
    std::vector<Command> m_commands;
    std::vector<Event> m_events;
    // The frame thread's: the list the last pump emptied.
    std::vector<Event> m_emptied;
    // Reply bytes on their way back here (see the class comment).
    const RefPtr<SpentReplies> m_spent = MakeRef<SpentReplies>();
    // The worker's own.
    CURLSH* m_share { nullptr };
    // In start order; the first kActiveTransfers that can run are admitted.
    std::vector<std::unique_ptr<HttpDownloader>> m_transfers;
    std::thread m_thread;
};

void HTTPConnectionImp::Worker::Run()
{
    // libcurl is loaded here, beside the frame thread, when the first
    // command comes and no hold keeps it: commands sent meanwhile wait in
    // the list, and the first wakeup follows the multi handle.
    bool stopped = false;
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return m_stop || (!m_held && !m_commands.empty()); });
        stopped = m_stop;
    }
    if (stopped) {
        m_spent->Close();
        return;
    }
    CURLM* multi = Curl().multiInit();
    if (multi)
        Curl().multiSetopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    // TLS sessions shared by every transfer, so that a new connection to a
    // host resumes instead of a full handshake.
    m_share = Curl().shareInit();
    if (m_share)
        Curl().shareSetopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_multi = multi;
    }

    std::vector<Command> commands;
    std::vector<Event> events;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop)
                break;
            commands.swap(m_commands);
            m_wakePending = false;
        }
        m_spent->Free();
        for (Command& command : commands)
            Apply(command, events);
        commands.clear();
        Admit(events);

        int running = 0;
        if (multi)
            Curl().multiPerform(multi, &running);
        // Progress before completions, so a transfer's last report comes
        // before its end.
        for (const auto& transfer : m_transfers) {
            if (!transfer->IsAdmitted())
                continue;
            HttpProgress progress;
            while (transfer->TakeProgress(progress)) {
                Event event;
                event.id = transfer->Id();
                event.download = progress.download;
                event.bytes = progress.bytes;
                event.total = progress.total;
                events.push_back(std::move(event));
            }
        }
        int left = 0;
        bool freed = false;
        while (CURLMsg* message = multi ? Curl().multiInfoRead(multi, &left) : nullptr) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                                      [&](const std::unique_ptr<HttpDownloader>& t) { return t->Handle() == easy; });
            Curl().multiRemoveHandle(multi, easy);
            if (found == m_transfers.end())
                continue;
            std::unique_ptr<HttpDownloader> done = std::move(*found);
            m_transfers.erase(found);
            HttpOutcome outcome = done->Complete(result);
            if (outcome.reply.bytes.capacity() != 0)
                outcome.reply.returnTo = m_spent;
            events.push_back(Finished(done->Id(), std::move(outcome), done->TakeCall()));
            freed = true;
        }
        if (freed)
            Admit(events);

        if (!events.empty()) {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                if (m_events.empty()) {
                    m_events.swap(events);
                } else {
                    std::move(events.begin(), events.end(), std::back_inserter(m_events));
                }
            }
            events.clear();
            m_changed.notify_all();
        }
        // Newly admitted transfers start at once; otherwise sleep until a
        // socket, a curl timer or the frame thread wants us. Without a multi
        // handle every request is refused as it comes.
        if (multi) {
            Curl().multiPoll(multi, nullptr, 0, freed ? 0 : kIdlePollMs, nullptr);
        } else {
            std::unique_lock<std::mutex> guard(m_lock);
            m_changed.wait(guard, [this] { return m_stop || !m_commands.empty(); });
        }
    }

    for (size_t i = m_transfers.size(); i-- > 0;)
        Drop(i);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_multi = nullptr;
    }
    if (multi)
        Curl().multiCleanup(multi);
    if (m_share)
        Curl().shareCleanup(m_share);
    // Requests may outlive the connection: what they give back from now on
    // is freed where they give it.
    m_spent->Close();
}

void HTTPConnectionImp::Worker::Apply(Command& command, std::vector<Event>& events)
{
    switch (command.kind) {
    case Command::Add: {
        auto transfer = std::make_unique<HttpDownloader>(command.id, std::move(command.request), command.rawReply,
                                                         command.reportUpload);
        if (!m_multi || !transfer->Prepare(m_share, m_options)) {
            std::fprintf(stderr, "HtppDownloader:start failed.\n");
            events.push_back(Finished(command.id, HttpOutcome::Refused(), transfer->TakeCall()));
            return;
        }
        m_transfers.push_back(std::move(transfer));
        return;
    }
    case Command::Remove:
        for (size_t i = 0; i < m_transfers.size(); ++i) {
            if (m_transfers[i]->Id() == command.id) {
                Drop(i);
                return;
            }
        }
        return;
    case Command::RemoveAll:
        for (size_t i = m_transfers.size(); i-- > 0;)
            Drop(i);
        return;
    }
}

void HTTPConnectionImp::Worker::Drop(size_t index)
{
    if (m_transfers[index]->IsAdmitted())
        Curl().multiRemoveHandle(m_multi, m_transfers[index]->Handle());
    m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(index));
}

void HTTPConnectionImp::Worker::Admit(std::vector<Event>& events)
{
    size_t admitted = 0;
    for (size_t i = 0; i < m_transfers.size() && admitted < kActiveTransfers;) {
        if (m_transfers[i]->IsAdmitted() || m_transfers[i]->Admit(m_multi)) {
            ++admitted;
            ++i;
            continue;
        }
        events.push_back(Finished(m_transfers[i]->Id(), HttpOutcome::Refused(), m_transfers[i]->TakeCall()));
        m_transfers.erase(m_transfers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

HTTPConnectionImp::HTTPConnectionImp(HttpTransferOptions options)
    : m_options(std::move(options))
{
    m_worker = std::make_unique<Worker>(m_options);
}

HTTPConnectionImp::~HTTPConnectionImp()
{
    HTTPConnectionImp::ReleaseAll();
    m_worker.reset();
}

bool HTTPConnectionImp::Start(HTTPRequest* request)
{
    if (!HTTPConnection::Start(request))
        return false;
    // A request finished by hand and started again leaves no older transfer
    // behind to report into it.
    Stop(request);
    Worker::Command command(Worker::Command::Add, ++m_nextId);
    command.request = HttpUrlRequest::From(*request);
    command.rawReply = request->IsRawReply();
    command.reportUpload = request->IsForceMultipart();
    m_running.emplace(command.id, RefPtr<HTTPRequest>(request));
    m_worker->Send(std::move(command));
    return true;
}

bool HTTPConnectionImp::Cancel(HTTPRequest* request)
{
    if (IndexOf(request) >= 0 && request->status == HTTPRequest::Running)
        Stop(request);
    return HTTPConnection::Cancel(request);
}

void HTTPConnectionImp::ReleaseAll()
{
    if (!m_running.empty()) {
        m_worker->Send(Worker::Command(Worker::Command::RemoveAll));
        // Released outside the list: a request's destructor may reach back.
        std::unordered_map<uint64_t, RefPtr<HTTPRequest>> released;
        released.swap(m_running);
    }
    HTTPConnection::ReleaseAll();
}

void HTTPConnectionImp::Stop(HTTPRequest* request)
{
    for (auto it = m_running.begin(); it != m_running.end(); ++it) {
        if (it->second.Get() == request) {
            const uint64_t id = it->first;
            RefPtr<HTTPRequest> keep = std::move(it->second);
            m_running.erase(it);
            m_worker->Send(Worker::Command(Worker::Command::Remove, id));
            return;
        }
    }
}

void HTTPConnectionImp::HoldTransfers()
{
    m_worker->Hold(true);
}

void HTTPConnectionImp::ReleaseTransfers()
{
    m_worker->Hold(false);
}

int HTTPConnectionImp::Pump()
{
    return Deliver(false);
}

int HTTPConnectionImp::Deliver(bool mayWait)
{
    std::vector<Worker::Event> events = m_worker->Take(mayWait);
    // Only the latest progress of a transfer in this batch is worth a report.
    std::unordered_map<uint64_t, size_t> latestDownload, latestUpload;
    for (size_t i = 0; i < events.size(); ++i) {
        if (!events[i].done)
            (events[i].download ? latestDownload : latestUpload)[events[i].id] = i;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        Worker::Event& event = events[i];
        // Anything may have changed since: every completion or report may
        // start, cancel or release requests.
        auto found = m_running.find(event.id);
        if (found == m_running.end())
            continue;
        RefPtr<HTTPRequest> request = found->second;
        if (!event.done) {
            auto& latest = event.download ? latestDownload : latestUpload;
            if (latest[event.id] != i || IndexOf(request.Get()) < 0)
                continue;
            ++m_delivered;
            if (event.download)
                DownloadProgress(request.Get(), event.bytes, event.total);
            else
                UploadProgress(request.Get(), event.bytes, event.total);
            continue;
        }
        m_running.erase(found);
        if (IndexOf(request.Get()) < 0)
            continue;
        ++m_delivered;
        if (event.outcome.status == HTTPRequest::Done)
            StoreReply(request.Get(), std::move(event.outcome.reply));
        request->refusal = event.outcome.refusal;
        Finish(request.Get(), event.outcome.status, event.outcome.code);
    }
    m_worker->Recycle(std::move(events));
    return static_cast<int>(m_running.size());
}

int HTTPConnectionImp::Wait(int timeoutMs)
{
    if (!m_running.empty())
        m_worker->WaitForEvents(timeoutMs);
    return Deliver(true);
}

size_t HTTPConnectionImp::RepliesToFree() const
{
    return m_worker->Spent().Waiting();
}
