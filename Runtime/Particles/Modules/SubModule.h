#pragma once
#include <cstdint>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/SubEmitterRequest.h"

class ParticleSystem;
class ParticleSystemParticles;

// The particle systems this system's particles start particles in: two each while they live
// (birth), when they collide and when they die.
class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kSlotCount = kSubEmitterKindCount * kSubEmittersPerKind;

    SubModule() : ParticleSystemModule(false) {}

    // The resolved systems of the kind, slot 0 first (an empty slot lets the next move up);
    // answers their number (0 for a kind outside the three).
    int GetSubEmitters(SubEmitterKind kind, ParticleSystem** out) const;
    int CountSubEmitters(SubEmitterKind kind) const;
    // Every resolved slot, birth, collision and death in order.
    int GetAllSubEmitters(ParticleSystem** out) const;

    // Birth emission of the particles [first, end), each at its age, through the birth snapshots.
    static void EmitBirth(ParticleSystem& parent, ParticleSystemParticles& particles, size_t first, size_t end, float dt);

    // Indexed kind x 2 + slot.
    PPtr<ParticleSystem> subEmitters[kSlotCount];

    static const char* GetTypeString() { return "SubModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);
};

template<class TransferVisitor>
void SubModule::TransferFields(TransferVisitor& transfer)
{
    static const char* const kNames[kSlotCount] = {"subEmitterBirth", "subEmitterBirth1", "subEmitterCollision",
                                                   "subEmitterCollision1", "subEmitterDeath", "subEmitterDeath1"};
    TransferBase(transfer);
    for (int i = 0; i < kSlotCount; ++i)
        transfer.Transfer(subEmitters[i], kNames[i]);
}
