#pragma once

// Queues the shader and material classes for registration.
void RegisterShaderClasses();
