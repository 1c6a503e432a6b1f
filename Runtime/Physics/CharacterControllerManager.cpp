/*
 * Holds one controller manager in a global pointer, which release sets back to null.
 */
#include "Runtime/Physics/CharacterControllerManager.h"

#include "Platform/PhysicsKit/ControllerManager.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
PhysicsKit::ControllerManager* g_ControllerManager = nullptr;
}

void CreateControllerManager()
{
    // Without a scene the pointer stays as it was, so a recreate then ends with none.
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
        g_ControllerManager = PhysicsKit::CreateControllerManager(*scene);
}

void RecreateControllerManager()
{
    if (g_ControllerManager == nullptr)
        return;
    ReleaseControllerManager();
    CreateControllerManager();
}

void ReleaseControllerManager()
{
    if (g_ControllerManager != nullptr)
        g_ControllerManager->release();
    // Cleared so that a second release or a later recreate does nothing.
    g_ControllerManager = nullptr;
}

PhysicsKit::ControllerManager* GetControllerManager() { return g_ControllerManager; }
