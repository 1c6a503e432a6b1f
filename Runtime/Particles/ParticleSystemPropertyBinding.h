#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class ParticleSystem;
struct ParticlePropertyRow;

// The numbers of a particle system that animation curves may drive (module curve scalars,
// colour channels, ranges, plain floats and flags), found by the CRC-32 of their property path.
// Every write first completes the running particle jobs.
class ParticleSystemPropertyBinding final : public IAnimationBinding
{
public:
    // Registers every module's paths in the modules' order, then sorts them by hash.
    ParticleSystemPropertyBinding();

    // Made and registered with the animation module for ParticleSystem when there is one.
    static void Install();
    static void Uninstall();

    // The value of the path's property on the system, 0 for a path that is not animatable.
    float GetValue(ParticleSystem& system, const char* path) const;
    int32_t GetPathCount() const { return static_cast<int32_t>(m_Entries.size()); }

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;

private:
    struct Entry
    {
        uint32_t hash;
        const ParticlePropertyRow* row;
    };

    // The entry of the hash (the first not below it, when equal), or -1.
    int32_t Find(uint32_t hash) const;

    dynamic_array<Entry> m_Entries;
};

// The process's binding while installed, else null.
ParticleSystemPropertyBinding* GetParticleSystemPropertyBinding();
