#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/PhysicsClasses.h"

namespace Demo
{
// Logs the physics messages its object receives, the first contact and the first trigger entry
// only: "ContactReporter: '<object>' hit '<other>'", "... entered '<trigger>'". The physics
// scene's falling boxes carry it.
struct ContactReporter : QuorlEngine::MonoBehaviour
{
    bool reportedContact;
    bool reportedTrigger;

    void OnCollisionEnter(QuorlEngine::Collision* collision);
    void OnTriggerEnter(QuorlEngine::Collider* other);
};

void RegisterContactReporter(const char* image);
}
