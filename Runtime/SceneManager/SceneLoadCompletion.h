#pragma once

// The engine's housekeeping once a scene has loaded and been activated (the player's post-load
// pass, its cache and garbage collections). The player installs it at start-up: the scene
// manager sits below the player and calls it through here. Without one installed, only the
// scene-load listeners (GlobalCallbacks::sceneLoadCompleted) run.
using SceneLoadCompletion = void (*)();
void SetSceneLoadCompletion(SceneLoadCompletion completion);
void CompleteLoadedScene();
