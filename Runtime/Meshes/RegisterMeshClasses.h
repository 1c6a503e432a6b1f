#pragma once

// Queues the mesh classes for registration.
void RegisterMeshClasses();
