#pragma once
// The stand-in classes' records and registration; compile once per test program.
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "TestClassTree.h"

namespace testtree
{
QUORL_IMPLEMENT_OBJECT_CLASS(RectTransform)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Behaviour)
QUORL_IMPLEMENT_OBJECT_CLASS(Camera)
QUORL_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GUIElement)
QUORL_IMPLEMENT_OBJECT_CLASS(GUITexture)
QUORL_IMPLEMENT_OBJECT_CLASS(GUIText)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(AudioBehaviour)
QUORL_IMPLEMENT_OBJECT_CLASS(AudioListener)
QUORL_IMPLEMENT_OBJECT_CLASS(AudioSource)
QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(DirectorPlayer)
QUORL_IMPLEMENT_OBJECT_CLASS(Animator)
QUORL_IMPLEMENT_OBJECT_CLASS(Rigidbody)
QUORL_IMPLEMENT_OBJECT_CLASS(MeshFilter)
QUORL_IMPLEMENT_OBJECT_CLASS(Material)
QUORL_IMPLEMENT_OBJECT_CLASS(RenderSettings)

// Registered before the engine's classes, so ClassID 224 produces the stand-in.
void RegisterRectTransformStandIn()
{
    ::Transform::InitClassRecord();
    ClassRegistry::AddClassRecord(RectTransform::kClassID, &RectTransform::GetClassRecordStatic(), &::Transform::GetClassRecordStatic(),
                                  RectTransform::GetClassNameStatic(), static_cast<int32_t>(sizeof(RectTransform)),
                                  &ProduceObjectOfClass<RectTransform>, false);
}

// Initialising again numbers the whole tree.
void RegisterTestClassTree()
{
    RegisterRectTransformStandIn();
    RegisterObjectClasses();
    RegisterMonoClasses();
    ClassRegistry::InitializeAllClasses();
    for (auto init : {&Behaviour::InitClassRecord,
                      &Camera::InitClassRecord, &MonoBehaviour::InitClassRecord, &GUIElement::InitClassRecord, &GUITexture::InitClassRecord,
                      &GUIText::InitClassRecord, &AudioBehaviour::InitClassRecord, &AudioListener::InitClassRecord,
                      &AudioSource::InitClassRecord, &DirectorPlayer::InitClassRecord, &Animator::InitClassRecord,
                      &Rigidbody::InitClassRecord, &MeshFilter::InitClassRecord, &Material::InitClassRecord,
                      &RenderSettings::InitClassRecord})
        init();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
}
}
