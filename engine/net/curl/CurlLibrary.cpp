/*
 * Fills a table of libcurl function pointers at run time and initialises the library, once per
 * process. Load triggers LoadOnce on its first call and answers later calls from the stored
 * result. That result is kept after a failure too, so a failed load is not tried again.
 */
#include "engine/net/curl/CurlLibrary.h"

#include "engine/dynlib/SharedLibrary.h"

namespace engine {
namespace {

using Loaded = LoadedFunctions<CurlLibrary>;

Loaded LoadOnce() {
    Loaded loaded;
    SharedLibrary library({"libcurl.so.4"});
    CurlLibrary& f = loaded.functions;
    // The chain stops at the first function that does not resolve, leaving the later pointers
    // null; a partly filled table is therefore reported as an error.
    const bool resolved = library.Resolve("curl_global_init", f.global_init) &&
                          library.Resolve("curl_easy_init", f.easy_init) &&
                          library.Resolve("curl_easy_setopt", f.easy_setopt) &&
                          library.Resolve("curl_easy_getinfo", f.easy_getinfo) &&
                          library.Resolve("curl_easy_cleanup", f.easy_cleanup) &&
                          library.Resolve("curl_easy_strerror", f.easy_strerror) &&
                          library.Resolve("curl_slist_append", f.slist_append) &&
                          library.Resolve("curl_slist_free_all", f.slist_free_all) &&
                          library.Resolve("curl_multi_init", f.multi_init) &&
                          library.Resolve("curl_multi_add_handle", f.multi_add_handle) &&
                          library.Resolve("curl_multi_remove_handle", f.multi_remove_handle) &&
                          library.Resolve("curl_multi_perform", f.multi_perform) &&
                          library.Resolve("curl_multi_info_read", f.multi_info_read) &&
                          library.Resolve("curl_multi_cleanup", f.multi_cleanup);
    if (!resolved) {
        loaded.error = "the HTTP library is missing: " + library.error();
        return loaded;
    }
    // Global initialisation has to precede the handles clients create, and doing it here ties it
    // to the single load. The error text can come from easy_strerror because every function has
    // been resolved by this point.
    if (const CURLcode code = f.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = "the HTTP library did not start: " + std::string(f.easy_strerror(code));
    }
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    // Initialised once, by whichever thread asks first; C++ makes the others wait for it.
    static const Loaded loaded = LoadOnce();
    return loaded.Get(error);
}

}  // namespace engine
