#pragma once

// Adds the scene manager's and the resources' internal calls to the scripting registration.
void RegisterSceneManagerModule();
