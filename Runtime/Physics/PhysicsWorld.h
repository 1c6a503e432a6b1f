#pragma once

namespace PhysicsKit
{
class Cooking;
class Physics;
class Scene;
class SimulationEventCallback;
}

// The process-wide physics kit objects: foundation, SDK, cooking and the one scene, from the
// physics start-up to its shutdown. Null while physics is unavailable.
PhysicsKit::Physics* GetPhysicsSDK();
PhysicsKit::Scene* GetPhysicsScene();
PhysicsKit::Cooking* GetPhysicsCooking();

// Creates the kit objects and the first scene and installs the player-loop hooks; logs
// "Couldn't load physics" and leaves physics unavailable when the foundation or SDK fails.
void StartupPhysics();
void ShutdownPhysics();

// A new scene (adaptive force as asked), with a fresh controller manager, a debugger attempt,
// gravity (0, -9.81, 0) and the SDK's first material at friction 1 and restitution 0.01.
void CreatePhysicsScene(bool adaptiveForce);
void DestroyPhysicsScene();
