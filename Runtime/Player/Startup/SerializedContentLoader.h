#pragma once

// The player's content from the serialized files of its data folder: the global managers, the
// scene manager's first scene and the start-up scene, loaded through the background loading
// queue. The shell's engine start-up installs it; shutdown removes it.
// Installing creates the scene manager; removing puts the empty default loader back and destroys
// the scene manager, so call it after the player has shut down.
void InstallSerializedContentLoader();
void RemoveSerializedContentLoader();
