#pragma once

namespace PhysicsKit { class ControllerManager; }

// The kit's character-controller manager of the physics scene: made with the scene, remade with
// it, released before it. No component makes controllers, so it stays empty.
void CreateControllerManager();
// Remakes the manager for the current scene; does nothing while none exists.
void RecreateControllerManager();
void ReleaseControllerManager();
PhysicsKit::ControllerManager* GetControllerManager();
