#pragma once

// Queues the physics module's classes: the physics manager, whose class start-up brings up the
// physics kit and whose clean-up shuts it down.
void RegisterPhysicsClasses();
