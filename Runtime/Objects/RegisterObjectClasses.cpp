/*
 * Queues the object core's classes, taking the scene graph's share from RegisterSceneClasses. A
 * base such as GameManager may be queued after classes derived from it, as queueing order does not
 * decide registration order.
 */
#include "Runtime/Objects/RegisterObjectClasses.h"

#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/RegisterSceneClasses.h"
#include "Runtime/Objects/Time/TimeManager.h"

void RegisterObjectClasses()
{
    QueueClassRegistrationOf<LevelGameManager>();
    QueueClassRegistrationOf<GlobalGameManager>();
    QueueClassRegistrationOf<GameManager>();
    QueueClassRegistrationOf<EditorExtension>();
    RegisterSceneClasses();
    QueueClassRegistrationOf<TimeManager>();
    // The long form hands over InputManager's own static set-up and clean-up functions, which the
    // short form gives no place to name.
    ClassRegistry::QueueClassRegistration(InputManager::kClassID, &InputManager::InitClassRecord,
                                          &InputManager::StaticInitialize, nullptr, &InputManager::StaticCleanup);
    QueueClassRegistrationOf<DelayedCallManager>();
    QueueClassRegistrationOf<BuildSettings>();
}
