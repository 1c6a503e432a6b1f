#pragma once

// Adds the meshes', mesh filters' and renderers' internal calls to the scripting registration.
void RegisterMeshesModule();
