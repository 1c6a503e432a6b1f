/*
 * Queues class registrations one by one. The order of the calls does not matter, since a later
 * step registers the classes by ClassID.
 */
#include "Runtime/Objects/RegisterAllClasses.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/LevelGameManager.h"

void RegisterAllClasses()
{
    QueueClassRegistrationOf<LevelGameManager>();
    QueueClassRegistrationOf<GlobalGameManager>();
    QueueClassRegistrationOf<GameManager>();
    QueueClassRegistrationOf<EditorExtension>();
    QueueClassRegistrationOf<MonoManager>();
    // Queued in the long form because this class brings its own pair of functions, which add and
    // remove its scene load listeners.
    ClassRegistry::QueueClassRegistration(RuntimeInitializeOnLoadManager::kClassID, &RuntimeInitializeOnLoadManager::InitClassRecord,
                                          &RuntimeInitializeOnLoadManager::RegisterSceneLoadListeners, nullptr,
                                          &RuntimeInitializeOnLoadManager::UnregisterSceneLoadListeners);
}
