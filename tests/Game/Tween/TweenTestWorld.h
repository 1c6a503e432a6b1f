#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Tween/TweenRunner.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/LogLineCapture.h"

// The tween test world: one engine per process (every test runs in a process of its own),
// started headless on a bundle the data builder writes (the demo's managers listing the engine,
// game and test images, and a level0 of one stage object), under an injected clock. Tests make
// their game objects from script code, step frames at a fixed 1/60 s, and read what the
// recorder script was told.
namespace tweentests
{
using Game::TweenArgs;
using Game::TweenRunner;
using QuorlEngine::Color;
using QuorlEngine::GameObject;
using QuorlEngine::Vector3;

constexpr const char* kTestImage = "TweenTests.dll";
constexpr double kFrameSeconds = 1.0 / 60.0;

// One callback the recorder received: the message, its argument (when a float, a Vector3 or a
// string) and where its object stood.
struct Received
{
    std::string message;
    VObject* argument;
    QuorlEngine::Vector3 position;
};

// A script component that records every callback its game object receives: the engine calls a
// method of one parameter only with an argument, so OnTweenValue takes the callbacks that have one.
struct TweenRecorder : QuorlEngine::MonoBehaviour
{
    void OnTweenStart();
    void OnTweenStep();
    void OnTweenDone();
    void OnTweenValue(VObject* argument);
};

std::vector<Received>& Receipts();
std::vector<Received> ReceiptsOf(const std::string& message);

void StepFrame(double seconds = kFrameSeconds);
void StepFrames(int count, double seconds = kFrameSeconds);

// A new active game object with a recorder, at the position.
QuorlEngine::GameObject* NewRecordedObject(const char* name, QuorlEngine::Vector3 position = { 0.0f, 0.0f, 0.0f });

VString* Text(const char* text);
// A table from (key, value) pairs, cleaned as the starters clean it; values given as C++ floats,
// ints, vectors and strings are boxed.
Game::TweenArgs* Table(std::initializer_list<VObject*> pairs);
VObject* Boxed(float value);
VObject* Boxed(int32_t value);
VObject* Boxed(double value);
VObject* Boxed(bool value);
VObject* Boxed(QuorlEngine::Vector3 value);
VObject* Boxed(QuorlEngine::Color value);

// Launches a tween of the kind on the object the way the starters do.
Game::TweenRunner* Launch(QuorlEngine::GameObject* target, const char* family, const char* operation, std::initializer_list<VObject*> pairs);

using TweenLogCapture = LogLineCapture;
}
