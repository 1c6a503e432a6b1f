#pragma once

// Adds the shader system's start-up and shutdown (the property-name table, then the keyword
// registry) to the engine's init/cleanup table, once.
void RegisterShaderSystemStartup();
