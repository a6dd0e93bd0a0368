#pragma once

#include <string>

#include <curl/curl.h>

namespace engine {

// The functions of libcurl the HTTP client calls, looked up when the first client is made
// rather than linked: the online parts load libcurl (and its TLS, Kerberos and LDAP
// libraries) on the thread that starts them, not before `main`.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // The process's libcurl, loaded and initialised on the first call (from any thread); null
    // when it cannot be loaded, with the reason in `error`.
    static const CurlLibrary* Load(std::string& error);
};

}  // namespace engine
