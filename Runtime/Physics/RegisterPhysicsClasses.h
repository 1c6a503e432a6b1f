#pragma once

// Queues the physics module's classes: the physics manager, whose class start-up brings up the
// physics kit and whose clean-up shuts it down.
void RegisterPhysicsClasses();

// Queues the physics components: colliders and rigid bodies, whose class start-up registers their
// message handlers. Part of the build's whole class list, apart from the player's managers.
void RegisterPhysicsComponentClasses();
