#include "platform/linux/webview/HelperChannel.h"

#include "platform/linux/WebViewProtocol.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <unistd.h>

namespace helper {

namespace {

CommandHandler g_handler;
webview::LineBuffer g_input;
int g_output = STDOUT_FILENO;

gboolean OnInput(GIOChannel*, GIOCondition, gpointer)
{
    char buffer[65536];
    std::string line;
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            // A client line past the cap: the helper ends rather than hold it,
            // and the client reports the page failed.
            if (!g_input.Append(buffer, static_cast<size_t>(n))) {
                // Ended at once: a client breaking the protocol gets no
                // orderly tear-down of the page it was showing.
                std::fprintf(stderr, "vc-webview: the client sent an overlong line; ending\n");
                std::fflush(stderr);
                _exit(webview::kOverlongLineExit);
            }
            while (g_input.Next(line)) {
                std::string verb, argument;
                webview::Split(line, verb, argument);
                g_handler(verb, argument);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The client went away: nothing is left to show for.
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

void TakeOutput()
{
    // Whatever a library prints to standard output would break the lines:
    // the channel keeps its own descriptor and fd 1 becomes standard error.
    int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (channel >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0)
        g_output = channel;
}

void WatchInput(CommandHandler handler)
{
    g_handler = std::move(handler);
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    GIOChannel* channel = g_io_channel_unix_new(STDIN_FILENO);
    g_io_add_watch(channel, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, nullptr);
    g_io_channel_unref(channel);
}

void Send(const std::string& verb, const std::string& argument)
{
    std::string line = webview::Line(verb, argument);
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = write(g_output, line.data() + done, line.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return; // the client is gone; standard input tells the loop
    }
}

} // namespace helper
