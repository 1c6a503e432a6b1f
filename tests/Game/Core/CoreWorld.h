#pragma once
#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"

// The game core's world: the player in this process at fixed frames of 1/60 s, on a landscape
// screen the tests may resize, with a main camera and the two glyph files the game state's fonts
// read (a small fixture font under both names). Objects made with NewObject are destroyed after
// each test.
namespace coretests
{
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

void StepFrames(int count);
// Reports a screen of that size, as the device's view does when it is laid out.
void SetScreenSize(int width, int height);
QuorlEngine::GameObject* NewObject(const char* name);
// Takes down what a game state's constructor made (fonts, sprite layers, the relay's listening),
// so that the next build finds one screen camera and one relay on the bus.
void TakeDownGameStateScene();
inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
inline std::string Utf8(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }
}
