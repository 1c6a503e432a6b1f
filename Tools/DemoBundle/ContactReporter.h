#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/PhysicsClasses.h"

namespace Demo
{
// Logs the physics messages its object receives, the first of each kind only: a contact
// ("ContactReporter: '<object>' hit '<other>'"), a trigger entry ("... entered '<trigger>'") and a
// collision of its particles ("... particles hit '<other>'"). The physics scene's falling boxes
// and the particle scene's fountain carry it.
struct ContactReporter : QuorlEngine::MonoBehaviour
{
    bool reportedContact;
    bool reportedTrigger;
    bool reportedParticles;

    void OnCollisionEnter(QuorlEngine::Collision* collision);
    void OnTriggerEnter(QuorlEngine::Collider* other);
    void OnParticleCollision(QuorlEngine::GameObject* other);
};

void RegisterContactReporter(const char* image);
}
