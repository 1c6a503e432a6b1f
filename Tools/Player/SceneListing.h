#pragma once

// --print-scenes: before the first scene loads the player prints the build settings' scenes, one
// "build scene N: <name>" line each, and after each scene load the scene's game objects, one
// "scene object: <hierarchy path>" line each, roots first and depth first, so a run on a bundle
// shows what its scenes hold.
void PrintLoadedScenes();

// Every run: once the first scene has loaded, one line "Running scene NAME of BUNDLE", so a run
// says what it shows (after a failed build, the files that were there before).
void ReportRunningScene();
