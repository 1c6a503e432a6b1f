#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QuorlEngine::CloudWebService
{
// How stored analytics blocks are posted; the connect client fills it from the downloaded
// configuration.
struct EventDispatchConfig
{
    bool headerForm = true;          // the array body form; false: one JSON text per line
    uint32_t eventsPerRequest = 1;   // 0: no limit
    uint32_t archiveExpiry = 2592000; // seconds (30 days); 0: stored blocks never expire
    uint32_t continuousRequestLimit = 20; // 0: no limit
    uint32_t continuousRequestPause = 60; // seconds
    std::string headerKey = "header";
    std::string eventsKey = "events";
    std::string url;
    std::vector<int32_t> retryIntervals; // seconds
};
} // namespace QuorlEngine::CloudWebService
