#pragma once
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

// Brings up the engine core before any file is loaded and before graphics exist: the class
// registry, asynchronous reads and the modules. Always true.
bool InitializeEngine();
// Makes sure the modules have started once per process (also run by engine cleanup).
void StartModulesOnce();

// The InstanceIDs of every live game object that was not loaded from a file and is not hidden
// from the scene (hide flag value 4).
void CollectSceneGameObjectIDs(std::vector<InstanceID>& out);
