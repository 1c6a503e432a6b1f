#pragma once

// Adds the culling groups' internal calls to the scripting registration.
void RegisterRenderLoopsModule();
