#include "Runtime/Player/RegisterAllClasses.h"

#include "Runtime/Audio/RegisterAudioClasses.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Player/RegisterPlayerClasses.h"

void RegisterAllClasses()
{
    RegisterObjectClasses();
    RegisterBehaviourClasses();
    RegisterPlayerClasses();
    RegisterAudioClasses();
    RegisterPhysicsComponentClasses();
}
