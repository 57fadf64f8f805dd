#include "net/CurlLibrary.h"

#include <cstdio>
#include <dlfcn.h>
#include <type_traits>

namespace {

// The soname of the libcurl ABI the headers describe.
constexpr const char* kCurlSoname = "libcurl.so.4";

// What a function of libcurl answers when it fails before doing anything.
template <typename R>
R Failure()
{
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else if constexpr (std::is_same_v<R, CURLcode>)
        return CURLE_FAILED_INIT;
    else if constexpr (std::is_same_v<R, CURLMcode>)
        return CURLM_BAD_HANDLE;
    else if constexpr (std::is_same_v<R, CURLUcode>)
        return CURLUE_BAD_HANDLE;
    else if constexpr (std::is_same_v<R, CURLSHcode>)
        return CURLSHE_INVALID;
    else
        static_assert(std::is_void_v<R>, "no failure value for this result");
}

// Stands in for a function of a library that is not there.
template <typename F>
struct Unloaded;
template <typename R, typename... A>
struct Unloaded<R (*)(A...)> {
    static R Call(A...) { return Failure<R>(); }
};
// Functions with C variable arguments, such as curl_easy_setopt, have a different pointer type and
// need their own match.
template <typename R, typename... A>
struct Unloaded<R (*)(A..., ...)> {
    static R Call(A..., ...) { return Failure<R>(); }
};

// Applies `visit(member, name)` to every function of the table.
template <typename Visit>
void EachFunction(CurlLibrary& curl, Visit visit)
{
    // A member added to the table but not listed here stays null in both cases, loaded or not.
    visit(curl.url, "curl_url");
    visit(curl.urlSet, "curl_url_set");
    visit(curl.urlGet, "curl_url_get");
    visit(curl.urlCleanup, "curl_url_cleanup");
    visit(curl.free, "curl_free");
    visit(curl.easyInit, "curl_easy_init");
    visit(curl.easySetopt, "curl_easy_setopt");
    visit(curl.easyGetinfo, "curl_easy_getinfo");
    visit(curl.easyCleanup, "curl_easy_cleanup");
    visit(curl.slistAppend, "curl_slist_append");
    visit(curl.slistFreeAll, "curl_slist_free_all");
    visit(curl.multiInit, "curl_multi_init");
    visit(curl.multiSetopt, "curl_multi_setopt");
    visit(curl.multiAddHandle, "curl_multi_add_handle");
    visit(curl.multiRemoveHandle, "curl_multi_remove_handle");
    visit(curl.multiPerform, "curl_multi_perform");
    visit(curl.multiInfoRead, "curl_multi_info_read");
    visit(curl.multiPoll, "curl_multi_poll");
    visit(curl.multiWakeup, "curl_multi_wakeup");
    visit(curl.multiCleanup, "curl_multi_cleanup");
    visit(curl.shareInit, "curl_share_init");
    visit(curl.shareSetopt, "curl_share_setopt");
    visit(curl.shareCleanup, "curl_share_cleanup");
}

CurlLibrary Load()
{
    CurlLibrary curl;
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    const char* missing = nullptr;
    // Kept out of the table because it is called once, here.
    decltype(&curl_global_init) globalInit = nullptr;
    if (handle) {
        EachFunction(curl, [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            // Only the first missing name is kept, for the message below.
            if (!function && !missing)
                missing = name;
        });
        globalInit = reinterpret_cast<decltype(globalInit)>(dlsym(handle, "curl_global_init"));
        if (!globalInit && !missing)
            missing = "curl_global_init";
    }
    // The set-up runs only once every symbol was found.
    if (handle && !missing && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
        curl.loaded = true;
        return curl;
    }
    if (!handle)
        std::fprintf(stderr, "HTTP: %s could not be loaded (%s): no request can be made\n", kCurlSoname, dlerror());
    else if (missing)
        std::fprintf(stderr, "HTTP: %s has no %s: no request can be made\n", kCurlSoname, missing);
    else
        std::fprintf(stderr, "HTTP: %s could not set itself up: no request can be made\n", kCurlSoname);
    // The library stays loaded: a half-set-up libcurl is never unloaded.
    EachFunction(curl, [](auto& function, const char*) {
        // Functions that were found are replaced too: if only curl_multi_poll is missing,
        // curl_easy_init also answers null, so no caller gets halfway with a real handle.
        function = &Unloaded<std::remove_reference_t<decltype(function)>>::Call;
    });
    return curl;
}

} // namespace

const CurlLibrary& Curl()
{
    static const CurlLibrary library = Load();
    return library;
}
