#pragma once

// Destroys the game objects of the current world (every game object neither from a file nor
// flagged to survive scene loads), roots first, before a single-mode scene load.
void UnloadCurrentSceneObjects();
