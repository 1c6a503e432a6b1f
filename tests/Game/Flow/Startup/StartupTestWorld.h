#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ScriptingAPI/GameObject.h"

// The start-up test world: one player per process, started headless in it on a 320 x 240 screen,
// on a bundle the data builder writes: the demo's managers listing the engine and game images and
// two scenes, a boot scene (a camera and an object with the scene loader) and a game scene (one
// marker object), under an injected clock stepped 1/60 s a frame. The world starts in the boot
// scene and lets it hand over before the first test. Tests make their game objects from script
// code; the world destroys those a test made after it, persistent ones included.
namespace startuptests
{
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kBootLoaderName = "Scene Loader";
constexpr const char* kBootCameraName = "Boot Camera";
constexpr const char* kMarkerName = "Marker";
// Resource paths of the bundle: a material, the shader it draws with, and another shader.
constexpr const char* kMaterialPath = "materials/font";
constexpr const char* kOwnShaderPath = "shaders/font";
constexpr const char* kOtherShaderPath = "shaders/halo";

void StepFrame();
float Time();

VString* Text(const char* text);

// A new active game object that the world destroys after the test.
QuorlEngine::GameObject* NewObject(const char* name);
// Whether a live object of that name is in the loaded scenes.
bool ObjectExists(const char* name);

int ActiveBuildIndex();
// Loads the boot scene again (single mode) and steps the frame that completes the load.
void ReloadBootScene();
// Steps frames until the active scene's build index changes, at most the given count; answers
// the time of the first frame with the new index, or a negative time when it never changed.
float StepUntilSceneChanges(int maxFrames);
}
