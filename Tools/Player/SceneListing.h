#pragma once

// --print-scenes: after each scene load the player prints the scene's game objects, one
// "scene object: <hierarchy path>" line each, roots first and depth first, so a run on a bundle
// shows what its scenes hold.
void PrintLoadedScenes();
