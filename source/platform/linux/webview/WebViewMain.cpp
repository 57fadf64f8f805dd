// vc-webview: shows one web page for the client and reports back over its
// standard output; see platform/linux/WebViewProtocol.h. Started by the
// client with a clean environment:
//
//   vc-webview [--sign-in] [--window] [--parent XID] [--bounds X,Y,W,H]
//              [--allow ORIGIN]...
#include "platform/linux/webview/FBWebViewController.h"
#include "platform/linux/webview/HelperChannel.h"
#include "platform/linux/webview/WkWebViewController.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

// A sanitized build checks the helper's leaks too. The client starts it with
// a clean environment (no suppressions file), and GTK, WebKit and the
// libraries below them keep allocations for the life of the process; only
// those are left out, each by its library, so a leak of our own still shows.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libwebkit2gtk-4.1.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:swrast_dri.so\n";
}

// Quiet about what it left out: the helper's standard error goes to the
// client's log.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

bool ParseOptions(int argc, char** argv, ViewOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--sign-in") {
            options.signIn = true;
        } else if (arg == "--window") {
            options.ownWindow = true;
        } else if (arg == "--parent" && hasValue) {
            options.parent = std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--bounds" && hasValue) {
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &options.x, &options.y, &options.width, &options.height) != 4)
                return false;
        } else if (arg == "--allow" && hasValue) {
            options.allowedOrigins.push_back(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    helper::TakeOutput();
    ViewOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vc-webview [--sign-in] [--window] [--parent XID] [--bounds X,Y,W,H] "
                             "[--allow ORIGIN]...\n");
        return 2;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "vc-webview: no display\n");
        return 1;
    }

    std::unique_ptr<WkWebViewController> dialog;
    std::unique_ptr<FBWebViewController> signIn;
    if (options.signIn) {
        signIn = std::make_unique<FBWebViewController>(options);
        signIn->Show();
    } else {
        dialog = std::make_unique<WkWebViewController>(options);
        dialog->Show();
    }
    helper::WatchInput([&](const std::string& verb, const std::string& argument) {
        if (verb == "ping") {
            helper::Send("pong");
        } else if (verb == "quit") {
            gtk_main_quit();
        } else if (verb == "url") {
            if (signIn)
                signIn->LoadURL(argument);
            else
                dialog->LoadURL(argument);
        } else if (verb == "html") {
            if (signIn)
                signIn->LoadHTMLString(argument);
            else
                dialog->LoadHTMLString(argument);
        } else if (verb == "bounds" && dialog) {
            int x, y, w, h;
            if (std::sscanf(argument.c_str(), "%d %d %d %d", &x, &y, &w, &h) == 4)
                dialog->SetBounds(x, y, w, h);
        } else if ((verb == "allow" || verb == "deny") && dialog) {
            dialog->Decide(argument, verb == "allow");
        }
    });
    helper::Send("ready");
    gtk_main();
    return 0;
}
