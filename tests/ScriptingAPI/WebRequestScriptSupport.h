/*
 * Gives the web request tests their fixture, a bounded wait and the conversions between
 * std::string and managed strings or byte arrays. A test derives from the fixture, sends a request
 * and then calls the wait, which pumps the request system on the calling thread.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Network/WebRequest/WebRequestBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/WWWEscaper.h"

// What the script-side web request tests share: the web module's bindings, the request system
// with its workers, and conversions between test text and managed values.
namespace scriptingtests
{
using QuorlEngine::Networking::DownloadHandlerBuffer;
using QuorlEngine::Networking::QuorlWebRequest;
using QuorlEngine::Networking::UploadHandlerRaw;

inline VString* ManagedText(const std::string& text) { return Vaxo::NewStringUtf8(text.data(), text.size()); }
inline std::string TextOf(VString* text) { return Vaxo::StringToUtf8(text); }

inline VArrayOf<uint8_t>* ManagedBytes(const std::string& bytes) { return QuorlEngine::NewByteArray(bytes.data(), bytes.size()); }

// Null gives an empty string, so the result cannot tell a null array from an empty one.
inline std::string BytesOf(VArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(bytes)), static_cast<size_t>(bytes->length));
}

// Runs the main thread's part of the frame until the request is done (bounded).
inline bool RunWebRequestUntilDone(QuorlWebRequest* request)
{
    // A steady clock keeps the 20 second bound unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->get_isDone() && std::chrono::steady_clock::now() < deadline)
    {
        WebRequestSystem::Update();
        std::this_thread::yield();
    }
    // Runs even if the request was done on entry, so at least one update follows the moment it was
    // seen as done.
    WebRequestSystem::Update();
    return request->get_isDone();
}

class ScriptWebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs for each test, but the static initialiser adds the module only once per
        // process.
        static const bool registered = [] {
            AddInternalCallModule(WebRequestBindings::GetInternalCalls());
            return true;
        }();
        (void)registered;
        // Paired with the Shutdown in TearDown, so each test starts the system afresh.
        WebRequestSystem::Initialize();
        WebRequestSystem::CreateJobQueue();
    }
    void TearDown() override { WebRequestSystem::Shutdown(); }
};
}
