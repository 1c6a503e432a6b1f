#pragma once

// Adds the materials' internal calls to the scripting registration.
void RegisterShadersModule();
