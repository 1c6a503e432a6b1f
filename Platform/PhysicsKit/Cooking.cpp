/*
 * Creates and destroys the cooking object, refusing a wrong version or foundation.
 */
#include "Platform/PhysicsKit/Cooking.h"

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"

namespace PhysicsKit
{
Cooking* CreateCooking(uint32_t version, Foundation& foundation, const CookingParams& params)
{
    // Without a current foundation this fails as well, but ReportError then drops the message.
    if (version != kVersion || GetFoundation() != &foundation)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "CreateCooking: wrong version or foreign foundation");
        return nullptr;
    }
    return KitNew<Cooking>(params);
}

void Cooking::release() { KitDelete(this); }
}
