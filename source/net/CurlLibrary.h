#pragma once

#include <curl/curl.h>

// libcurl, and the TLS, Kerberos, LDAP and SSH libraries under it, are loaded
// when a URL or a transfer first needs them, not with the program: loading
// them with it delayed the first frame. The HTTP connection's worker asks
// for them with its first transfer, and the start loads them on a thread
// once its first frame is shown; a plain URL's host and scheme are read
// without them (UrlHost).
//
// Every call into libcurl goes through this table. When the library cannot
// be loaded each function fails as libcurl reports a failure (no handle, an
// error code), and the reason is printed once.
struct CurlLibrary {
    decltype(&curl_url) url { nullptr };
    decltype(&curl_url_set) urlSet { nullptr };
    decltype(&curl_url_get) urlGet { nullptr };
    decltype(&curl_url_cleanup) urlCleanup { nullptr };
    decltype(&curl_free) free { nullptr };

    decltype(&curl_easy_init) easyInit { nullptr };
    decltype(&curl_easy_setopt) easySetopt { nullptr };
    decltype(&curl_easy_getinfo) easyGetinfo { nullptr };
    decltype(&curl_easy_cleanup) easyCleanup { nullptr };
    decltype(&curl_slist_append) slistAppend { nullptr };
    decltype(&curl_slist_free_all) slistFreeAll { nullptr };

    decltype(&curl_multi_init) multiInit { nullptr };
    decltype(&curl_multi_setopt) multiSetopt { nullptr };
    decltype(&curl_multi_add_handle) multiAddHandle { nullptr };
    decltype(&curl_multi_remove_handle) multiRemoveHandle { nullptr };
    decltype(&curl_multi_perform) multiPerform { nullptr };
    decltype(&curl_multi_info_read) multiInfoRead { nullptr };
    decltype(&curl_multi_poll) multiPoll { nullptr };
    decltype(&curl_multi_wakeup) multiWakeup { nullptr };
    decltype(&curl_multi_cleanup) multiCleanup { nullptr };

    decltype(&curl_share_init) shareInit { nullptr };
    decltype(&curl_share_setopt) shareSetopt { nullptr };
    decltype(&curl_share_cleanup) shareCleanup { nullptr };

    // Whether libcurl itself is behind the table.
    bool loaded { false };
};

// The table, loaded (and libcurl's global set-up done) on the first call.
// Any thread; a caller that comes while another loads waits for it.
const CurlLibrary& Curl();
