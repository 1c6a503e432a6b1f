/*
 * Creates and destroys a scene's controller manager through the KitNew and KitDelete pair.
 */
#include "Platform/PhysicsKit/ControllerManager.h"

#include "Platform/PhysicsKit/KitMemory.h"

namespace PhysicsKit
{
ControllerManager* CreateControllerManager(Scene& scene) { return KitNew<ControllerManager>(scene); }

void ControllerManager::release() { KitDelete(this); }
}
