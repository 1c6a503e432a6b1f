#include "Platform/Net/CurlLibrary.h"

#include <dlfcn.h>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// libcurl's library version: its interface has kept this one since 2006.
constexpr const char* kCurlSharedObject = "libcurl.so.4";

void LogCurlUnavailable(const char* reason, const char* detail)
{
    std::string message = kCurlSharedObject;
    message += ' ';
    message += reason;
    message += detail;
    message += "; URLs and web requests fail";
    ErrorString(message);
}

template<typename Function>
bool FindCurlFunction(void* object, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(object, name));
    if (function == nullptr)
        LogCurlUnavailable("lacks the function ", name);
    return function != nullptr;
}

struct LoadedCurl
{
    CurlLibrary library;
    bool loaded = false;
};

LoadedCurl LoadCurl()
{
    LoadedCurl result;
    // Stays loaded for the rest of the process: transfers may run until exit.
    void* object = dlopen(kCurlSharedObject, RTLD_NOW | RTLD_LOCAL);
    if (object == nullptr)
    {
        LogCurlUnavailable("could not be loaded: ", dlerror());
        return result;
    }
#define QUORL_CURL_FIND(function) &&FindCurlFunction(object, #function, result.library.function)
    result.loaded = true QUORL_CURL_FUNCTIONS(QUORL_CURL_FIND);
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
