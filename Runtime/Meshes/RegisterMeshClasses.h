#pragma once

// Queues the mesh classes for registration, and apart from them the renderer components scenes
// hold (test scenes put stand-ins of their own in their place).
void RegisterMeshClasses();
void RegisterMeshComponentClasses();
