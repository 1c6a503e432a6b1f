/*
 * Queues the classes a scene is built from, bases and derived classes alike. Those with static
 * state of their own are queued in the long form, together with the functions that set it up and
 * tear it down.
 */
#include "Runtime/Objects/RegisterSceneClasses.h"

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/TagManager.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/Transform.h"

void RegisterSceneClasses()
{
    QueueClassRegistrationOf<NamedObject>();
    QueueClassRegistrationOf<TagManager>();
    QueueClassRegistrationOf<Component>();
    ClassRegistry::QueueClassRegistration(GameObject::kClassID, &GameObject::InitClassRecord, &GameObject::StaticInitialize,
                                          nullptr, &GameObject::StaticCleanup);
    ClassRegistry::QueueClassRegistration(Transform::kClassID, &Transform::InitClassRecord, &Transform::StaticInitialize,
                                          nullptr, &Transform::StaticCleanup);
    // RectTransform passes its own static functions besides those of Transform, so each class must
    // manage only its own static state in them.
    ClassRegistry::QueueClassRegistration(UI::RectTransform::kClassID, &UI::RectTransform::InitClassRecord,
                                          &UI::RectTransform::StaticInitialize, nullptr, &UI::RectTransform::StaticCleanup);
}
