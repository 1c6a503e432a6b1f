/*
 * Queues four scripting classes with the class registry, three through the common template and one
 * with its callbacks spelled out.
 */
#include "Runtime/Mono/RegisterMonoClasses.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

void RegisterMonoClasses()
{
    QueueClassRegistrationOf<MonoManager>();
    QueueClassRegistrationOf<TextAsset>();
    QueueClassRegistrationOf<MonoScript>();
    // Spelled out because this class brings its own pair of hooks, which add and remove its
    // scene-load listeners.
    ClassRegistry::QueueClassRegistration(RuntimeInitializeOnLoadManager::kClassID, &RuntimeInitializeOnLoadManager::InitClassRecord,
                                          &RuntimeInitializeOnLoadManager::RegisterSceneLoadListeners, nullptr,
                                          &RuntimeInitializeOnLoadManager::UnregisterSceneLoadListeners);
}
