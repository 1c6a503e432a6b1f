#pragma once
// The stand-ins' records, callbacks and set-up; compile once per test program.
#include <algorithm>

#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "SceneTestClasses.h"

namespace scenetest
{
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)
QUORL_IMPLEMENT_OBJECT_CLASS(Camera)
QUORL_IMPLEMENT_OBJECT_CLASS(GUILayer)
QUORL_IMPLEMENT_OBJECT_CLASS(Light)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Renderer)
QUORL_IMPLEMENT_OBJECT_CLASS(MeshRenderer)
QUORL_IMPLEMENT_OBJECT_CLASS(MeshFilter)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider)
QUORL_IMPLEMENT_OBJECT_CLASS(MeshCollider)
QUORL_IMPLEMENT_OBJECT_CLASS(BoxCollider)
QUORL_IMPLEMENT_OBJECT_CLASS(Rigidbody)
QUORL_IMPLEMENT_OBJECT_CLASS(Rigidbody2D)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)
QUORL_IMPLEMENT_OBJECT_CLASS(AudioListener)
QUORL_IMPLEMENT_OBJECT_CLASS(AudioSource)
QUORL_IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter)
QUORL_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
QUORL_IMPLEMENT_OBJECT_CLASS(Texture2D)

void Behaviour::Deactivate(int mode)
{
    Record(*this, "Deactivate " + std::to_string(mode));
    // The event is in the journal before the action runs, so whatever the action causes is
    // recorded after it. An empty std::function tests false and is skipped.
    if (DeactivateAction())
        DeactivateAction()(*this, mode);
}

void Behaviour::WillDestroyComponent()
{
    Record(*this, "WillDestroy");
}

void RecordMessage(Object* receiver, int messageIndex, MessageData* data)
{
    std::string event = std::string("Message ") + GetMessageDispatchTable()->GetMessageName(messageIndex);
    // The cast of data->object holds only for this type. The receiver's cast is unchecked and
    // relies on the handler being registered for component classes alone.
    if (data != nullptr && data->type == kClassIDComponent)
    {
        const GameObject* owner = static_cast<Component*>(receiver)->GetGameObjectPtr();
        // A receiver without a game object counts as unlisted, as does a negative index.
        const bool listed = owner != nullptr && owner->GetComponentIndex(static_cast<Component*>(data->object)) >= 0;
        event += listed ? " (listed)" : " (unlisted)";
    }
    Record(*receiver, event);
}

void InstallStandardMessageTable()
{
    CreateMessageDispatchTable();
    MessageDispatchTable& table = *GetMessageDispatchTable();
    // MeshRenderer has no entry of its own and depends on inheriting this one.
    table.RegisterHandler(Renderer::kClassID, kOnLayersChanged, &RecordMessage, 0);
    table.RegisterHandler(MeshFilter::kClassID, kOnDidAddComponent, &RecordMessage, 0);
    table.RegisterHandler(MeshFilter::kClassID, kOnDidRemoveComponent, &RecordMessage, 0);
    BuildMessageDispatchTable();
}

void SetUpSceneTestClasses()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    ClassRegistry::InitializeAllClasses();
    // Bases stand before the classes derived from them. These records are made after the first
    // InitializeAllClasses, so it runs again to take them in before the static initializers.
    for (auto init : {&Behaviour::InitClassRecord,
                      &Camera::InitClassRecord, &GUILayer::InitClassRecord, &Light::InitClassRecord,
                      &Renderer::InitClassRecord, &MeshRenderer::InitClassRecord, &MeshFilter::InitClassRecord,
                      &Collider::InitClassRecord, &MeshCollider::InitClassRecord, &BoxCollider::InitClassRecord,
                      &Rigidbody::InitClassRecord, &Rigidbody2D::InitClassRecord, &AudioBehaviour::InitClassRecord,
                      &AudioListener::InitClassRecord, &AudioSource::InitClassRecord, &AudioLowPassFilter::InitClassRecord,
                      &MonoBehaviour::InitClassRecord, &Texture2D::InitClassRecord})
        init();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();

    InstallStandardMessageTable();
}
}
