#pragma once
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/PhysicsClasses.h"

namespace Demo
{
// Logs the physics messages its object receives, the first of each kind only: a contact
// ("ContactReporter: '<object>' hit '<other>'"), a contact lasting a further step ("... rests on
// '<other>'"), a trigger entry and exit ("... entered '<trigger>'", "... left '<trigger>'") and a
// collision of its particles ("... particles hit '<other>'"). The physics scene's falling boxes
// and the particle scene's fountain carry it.
struct ContactReporter : QuorlEngine::MonoBehaviour
{
    bool reportedContact;
    bool reportedStay;
    bool reportedTrigger;
    bool reportedTriggerExit;
    bool reportedParticles;

    void OnCollisionEnter(QuorlEngine::Collision* collision);
    void OnCollisionStay(QuorlEngine::Collision* collision);
    void OnTriggerEnter(QuorlEngine::Collider* other);
    void OnTriggerExit(QuorlEngine::Collider* other);
    void OnParticleCollision(QuorlEngine::GameObject* other);
};

void RegisterContactReporter(const char* image);
}
