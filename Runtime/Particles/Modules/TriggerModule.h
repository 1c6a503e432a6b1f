#pragma once
#include <cstdint>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystem;
class ParticleSystemParticles;

// Tests the particles against up to six trigger colliders: particles inside, outside, entering or
// leaving are ignored, marked for killing or listed for the "OnParticleTrigger" callback. Kills
// are deferred to the post-update, after the script has seen the lists.
class TriggerModule : public ParticleSystemModule
{
public:
    enum Action : int32_t
    {
        kIgnore = 0,
        kKill = 1,
        kCallback = 2,
    };
    // Indices of the particle container's trigger lists.
    enum List : int
    {
        kInsideList = 0,
        kOutsideList = 1,
        kEnterList = 2,
        kExitList = 3,
    };
    static constexpr int kMaxColliders = 6;

    TriggerModule() : ParticleSystemModule(false) {}

    void Validate();
    void Update(ParticleSystem& system, ParticleSystemParticles& particles, size_t first, float dt) const;
    // Main thread, after the update: the callback, then the kills it left (or asked for).
    static void DeliverAndKill(ParticleSystem& system, ParticleSystemParticles& particles);

    PPtr<Component> collisionShapes[kMaxColliders];
    int32_t inside = kKill;
    int32_t outside = kIgnore;
    int32_t enter = kIgnore;
    int32_t exit = kIgnore;
    float radiusScale = 1.0f;

    static const char* GetTypeString() { return "TriggerModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    bool TracksTransitions() const { return enter == kCallback || exit == kCallback; }
};

template<class TransferVisitor>
void TriggerModule::TransferFields(TransferVisitor& transfer)
{
    static const char* const kShapeNames[kMaxColliders] = {"collisionShape0", "collisionShape1", "collisionShape2",
                                                           "collisionShape3", "collisionShape4", "collisionShape5"};
    TransferBase(transfer);
    for (int i = 0; i < kMaxColliders; ++i)
        transfer.Transfer(collisionShapes[i], kShapeNames[i]);
    transfer.Transfer(inside, "inside");
    transfer.Transfer(outside, "outside");
    transfer.Transfer(enter, "enter");
    transfer.Transfer(exit, "exit");
    transfer.Transfer(radiusScale, "radiusScale");
}
