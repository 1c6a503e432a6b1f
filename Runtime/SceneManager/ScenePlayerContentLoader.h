#pragma once

// Gives the player's start-up and shutdown the real loading: the global managers, the scene
// manager with its first scene, the start-up scene and the loading queue.
void InstallScenePlayerContentLoader();
