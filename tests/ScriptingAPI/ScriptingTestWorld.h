#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogType.h"
#include "Runtime/Mono/MonoManager.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/NetworkTypes.h"

// The scripting world every test of this program sees: the class tree of the object tests, the
// runtime started on a "Managed" folder with the engine image, a test extension of it and a
// "Game.dll", and a script domain manager loaded with ["QuorlEngine.dll", "", "Game.dll"].
// Unhandled exceptions on the main thread are counted instead of stopping the process.
namespace scriptingtests
{
constexpr const char* kGameImage = "Game.dll";

int StopCount();
void ResetStopCount();

// Classes of the engine image the test scripts use.
using QuorlEngine::Behaviour;
using QuorlEngine::BitStream;
using QuorlEngine::Component;
using QuorlEngine::MonoBehaviour;
using QuorlEngine::NetworkMessageInfo;
using QuorlEngine::Transform;

// The log lines written while the capture lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogType type) const;
    bool Contains(const std::string& text) const;
    const std::vector<std::pair<LogType, std::string>>& Lines() const;
};

ManagedClassPtr GameClass(const char* nameSpace, const char* name);
ManagedClassPtr EngineClass(const char* name);
}
