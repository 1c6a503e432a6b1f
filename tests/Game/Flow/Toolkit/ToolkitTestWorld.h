#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptingAPI/GameObject.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"

// The game-toolkit test world: one player per process, started headless in it on a 320 x 240
// screen, on a bundle the data builder writes (the demo's managers listing the engine and game
// images, and a level0 of one camera), under an injected clock stepped 1/60 s a frame. Tests make
// their game objects from script code; the world destroys those a test made after it.
namespace toolkittests
{
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr double kFrameSeconds = 1.0 / 60.0;

void StepFrame(double seconds = kFrameSeconds);
void StepFrames(int count, double seconds = kFrameSeconds);

VString* Text(const char* text);
std::string Utf8(VString* text);

// How many of the capture's prints contain the text.
int PrintsContaining(const ConsoleCapture& capture, const std::string& text);

// A new active game object that the world destroys after the test.
QuorlEngine::GameObject* NewObject(const char* name);


// The preferences of a home of their own for the length of a test: the store is closed (and so
// written) and opened again in a new home, as a player started there would open it.
class FreshPreferences : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes the store and opens it again in the same home, as a player run after this one would.
    static void RestartPreferences();

private:
    std::unique_ptr<TemporaryHome> m_Home;
};
}
