#pragma once

#include <curl/curl.h>

// The libcurl functions the URL connections and the URL parser call.
#define QUORL_CURL_FUNCTIONS(X)                                                                    \
    X(curl_global_init)                                                                            \
    X(curl_free)                                                                                   \
    X(curl_slist_append)                                                                           \
    X(curl_slist_free_all)                                                                         \
    X(curl_easy_init)                                                                              \
    X(curl_easy_setopt)                                                                            \
    X(curl_easy_getinfo)                                                                           \
    X(curl_easy_cleanup)                                                                           \
    X(curl_multi_init)                                                                             \
    X(curl_multi_add_handle)                                                                       \
    X(curl_multi_remove_handle)                                                                    \
    X(curl_multi_perform)                                                                          \
    X(curl_multi_poll)                                                                             \
    X(curl_multi_wakeup)                                                                           \
    X(curl_multi_info_read)                                                                        \
    X(curl_url)                                                                                    \
    X(curl_url_set)                                                                                \
    X(curl_url_get)                                                                                \
    X(curl_url_cleanup)

// libcurl, opened on first use rather than linked: it and the libraries only it needs (TLS, SSH,
// LDAP, HTTP/2, IDN, Kerberos) are about two dozen shared libraries, whose mapping and relocation
// every process paid at start, test programs included, though only URLs and web requests use them.
struct CurlLibrary
{
#define QUORL_CURL_POINTER(function) decltype(&::function) function = nullptr;
    QUORL_CURL_FUNCTIONS(QUORL_CURL_POINTER)
#undef QUORL_CURL_POINTER
};

// The loaded functions (the first call loads them and initialises libcurl), or null when libcurl
// could not be loaded; the first call logs why.
const CurlLibrary* GetCurlLibrary();
