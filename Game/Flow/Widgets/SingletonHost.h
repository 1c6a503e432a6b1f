#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
struct ServiceStub;

// Makes the game object that hosts the analytics service and answers its component.
struct SingletonHost : VObject
{
    static ServiceStub* Create();
};

void RegisterSingletonHostClass(const char* image);
}
