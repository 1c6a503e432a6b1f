#include "Platform/Net/CurlLibrary.h"

#include "Platform/OptionalSharedObject.h"

namespace
{
struct LoadedCurl
{
    CurlLibrary library;
    bool loaded = false;
};

LoadedCurl LoadCurl()
{
    LoadedCurl result;
    // libcurl's library version: its interface has kept this one since 2006. Transfers may run
    // until exit, so it stays loaded.
    const OptionalSharedObject curl("libcurl.so.4", "URLs and web requests fail");
#define QUORL_CURL_FIND(function) &&curl.Find(#function, result.library.function)
    result.loaded = curl.IsOpen() QUORL_CURL_FUNCTIONS(QUORL_CURL_FIND);
#undef QUORL_CURL_FIND
    // Once, before any other call and before a second thread can use libcurl.
    if (result.loaded)
        result.library.curl_global_init(CURL_GLOBAL_DEFAULT);
    return result;
}
}

const CurlLibrary* GetCurlLibrary()
{
    static const LoadedCurl loaded = LoadCurl();
    return loaded.loaded ? &loaded.library : nullptr;
}
