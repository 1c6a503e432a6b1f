/*
 * Lets the animation system read and write particle system settings as plain floats. A constant
 * table pairs each property path with its storage kind and a function that finds the field. The
 * constructor hashes the paths and sorts the entries by hash, and Find searches them.
 * MatchAttribute turns a name into a hash, BindTarget turns that hash into an entry index kept in
 * the BoundProperty, and ReadFloat and WriteFloat use the index without another search. One global
 * instance is created by Install, which needs the animation module, and destroyed by Uninstall.
 */
#include "Runtime/Particles/ParticleSystemPropertyBinding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

// One animatable number: where it lives in a system and how it is stored.
struct ParticlePropertyRow
{
    // Tells the read and write functions which type the untyped field pointer is cast to:
    // MinMaxCurve, float, bool or uint8_t. The compiler can't check the pairing, so a row with the
    // wrong storage would access the field as the wrong type.
    enum Storage
    {
        kCurveScalar,
        kPlainFloat,
        kFlag,
        kColorChannel,
    };

    // Hashed byte for byte, so spelling and case count. Renaming a path changes its hash, and
    // bindings that carry the old hash no longer resolve.
    const char* path;
    // Chosen per row, not derived from the path: ClampVelocityModule.magnitude is a curve although
    // its path has no .scalar ending.
    Storage storage;
    // What BindTarget reports to its caller. It is independent of the storage: collidesWithDynamic
    // is stored as a flag but reported as a float, while looping is reported as a bool.
    int32_t valueType;
    // Returns the address of the field inside the given system. It is called again for each
    // access, so no field address is kept between calls.
    void* (*field)(ParticleSystem& system);
};

namespace
{
using Row = ParticlePropertyRow;

// Null while nothing is installed. The animation module is handed this same pointer, but creation
// and deletion happen here.
ParticleSystemPropertyBinding* g_ParticlePropertyBinding = nullptr;

// The length excludes the terminating zero, so a C string measured with strlen and a std::string
// measured with size() give the same hash for the same text.
uint32_t ParticlePropertyPathHash(const char* path, size_t length)
{
    return CrcFinalize(CrcUpdate(CrcInit(), path, length));
}

// A float stored in a byte: truncated toward zero to a 32-bit integer, its low eight bits kept.
// Values beyond the integers saturate and NaN counts as 0, where a plain conversion is undefined.
uint8_t ColorChannelFromFloat(float value)
{
    // Stays 0 for NaN, which fails all three comparisons below. For that reason the last branch
    // spells out its condition instead of being a plain else.
    int32_t whole = 0;
    // 2147483648 is 2^31, one more than the largest int32_t. That largest value has no exact float
    // form, so the test uses the power of two.
    if (value >= 2147483648.0f)
        whole = std::numeric_limits<int32_t>::max();
    else if (value >= -2147483648.0f)
        whole = static_cast<int32_t>(value);
    else if (value < -2147483648.0f)
        whole = std::numeric_limits<int32_t>::min();
    // Out-of-range values wrap instead of clamping: 300.7 becomes 300 and is stored as 44, and -1
    // is stored as 255. A saturated positive value gives 255, a saturated negative one 0.
    return static_cast<uint8_t>(static_cast<uint32_t>(whole) & 0xFFu);
}

// A lambda without captures converts to the function pointer a row needs. Taking the address
// requires the module getter to return a reference, and the conversion to void* requires a field
// that isn't const.
#define QUORL_PARTICLE_FIELD(expression) [](ParticleSystem& s) -> void* { return &(expression); }

// The module tables, each in its own index order, the modules in registration order.
const Row kParticlePropertyRows[] = {
    {"ClampVelocityModule.x.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetClampVelocityModule().x)},
    {"ClampVelocityModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetClampVelocityModule().y)},
    {"ClampVelocityModule.z.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetClampVelocityModule().z)},
    {"ClampVelocityModule.magnitude", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetClampVelocityModule().magnitude)},
    {"ClampVelocityModule.dampen", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetClampVelocityModule().dampen)},

    {"CollisionModule.m_Dampen.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().m_Dampen)},
    {"CollisionModule.m_Bounce.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().m_Bounce)},
    {"CollisionModule.m_EnergyLossOnCollision.scalar", Row::kCurveScalar, kFloatValueType,
     QUORL_PARTICLE_FIELD(s.GetCollisionModule().m_EnergyLossOnCollision)},
    {"CollisionModule.minKillSpeed", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().minKillSpeed)},
    {"CollisionModule.collidesWithDynamic", Row::kFlag, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().collidesWithDynamic)},
    {"CollisionModule.interiorCollisions", Row::kFlag, kBoolValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().interiorCollisions)},
    {"CollisionModule.radiusScale", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetCollisionModule().radiusScale)},

    {"ColorBySpeedModule.gradient.minColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.minColor.r)},
    {"ColorBySpeedModule.gradient.minColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.minColor.g)},
    {"ColorBySpeedModule.gradient.minColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.minColor.b)},
    {"ColorBySpeedModule.gradient.minColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.minColor.a)},
    {"ColorBySpeedModule.gradient.maxColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.maxColor.r)},
    {"ColorBySpeedModule.gradient.maxColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.maxColor.g)},
    {"ColorBySpeedModule.gradient.maxColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.maxColor.b)},
    {"ColorBySpeedModule.gradient.maxColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().gradient.maxColor.a)},
    {"ColorBySpeedModule.range.x", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().range.x)},
    {"ColorBySpeedModule.range.y", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorBySpeedModule().range.y)},

    {"ColorModule.gradient.minColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.minColor.r)},
    {"ColorModule.gradient.minColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.minColor.g)},
    {"ColorModule.gradient.minColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.minColor.b)},
    {"ColorModule.gradient.minColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.minColor.a)},
    {"ColorModule.gradient.maxColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.maxColor.r)},
    {"ColorModule.gradient.maxColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.maxColor.g)},
    {"ColorModule.gradient.maxColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.maxColor.b)},
    {"ColorModule.gradient.maxColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetColorModule().gradient.maxColor.a)},

    {"ExternalForcesModule.multiplier", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetExternalForcesModule().multiplier)},

    {"ForceModule.x.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetForceModule().x)},
    {"ForceModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetForceModule().y)},
    {"ForceModule.z.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetForceModule().z)},
    {"ForceModule.randomizePerFrame", Row::kFlag, kBoolValueType, QUORL_PARTICLE_FIELD(s.GetForceModule().randomizePerFrame)},

    {"InheritVelocityModule.m_Curve.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInheritVelocityModule().m_Curve)},

    {"looping", Row::kFlag, kBoolValueType, QUORL_PARTICLE_FIELD(s.GetSettings().looping)},
    {"startDelay", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSettings().startDelay)},
    {"InitialModule.startLifetime.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startLifetime)},
    {"InitialModule.startSpeed.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startSpeed)},
    {"InitialModule.startSize.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startSize)},
    {"InitialModule.startSizeY.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startSizeY)},
    {"InitialModule.startSizeZ.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startSizeZ)},
    {"InitialModule.startRotationX.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startRotationX)},
    {"InitialModule.startRotationY.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startRotationY)},
    {"InitialModule.startRotation.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startRotation)},
    {"InitialModule.startColor.minColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.minColor.r)},
    {"InitialModule.startColor.minColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.minColor.g)},
    {"InitialModule.startColor.minColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.minColor.b)},
    {"InitialModule.startColor.minColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.minColor.a)},
    {"InitialModule.startColor.maxColor.r", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.maxColor.r)},
    {"InitialModule.startColor.maxColor.g", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.maxColor.g)},
    {"InitialModule.startColor.maxColor.b", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.maxColor.b)},
    {"InitialModule.startColor.maxColor.a", Row::kColorChannel, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().startColor.maxColor.a)},
    {"InitialModule.randomizeRotationDirection", Row::kPlainFloat, kFloatValueType,
     QUORL_PARTICLE_FIELD(s.GetInitialModule().randomizeRotationDirection)},
    {"InitialModule.gravityModifier", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetInitialModule().gravityModifier)},

    {"RotationBySpeedModule.x.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationBySpeedModule().x)},
    {"RotationBySpeedModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationBySpeedModule().y)},
    {"RotationBySpeedModule.curve.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationBySpeedModule().curve)},
    {"RotationBySpeedModule.range.x", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationBySpeedModule().range.x)},
    {"RotationBySpeedModule.range.y", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationBySpeedModule().range.y)},

    {"RotationModule.x.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationModule().x)},
    {"RotationModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationModule().y)},
    {"RotationModule.curve.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetRotationModule().curve)},

    {"SizeBySpeedModule.curve.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeBySpeedModule().curve)},
    {"SizeBySpeedModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeBySpeedModule().y)},
    {"SizeBySpeedModule.z.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeBySpeedModule().z)},
    {"SizeBySpeedModule.range.x", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeBySpeedModule().range.x)},
    {"SizeBySpeedModule.range.y", Row::kPlainFloat, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeBySpeedModule().range.y)},

    {"SizeModule.curve.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeModule().curve)},
    {"SizeModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeModule().y)},
    {"SizeModule.z.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetSizeModule().z)},

    {"VelocityModule.x.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetVelocityModule().x)},
    {"VelocityModule.y.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetVelocityModule().y)},
    {"VelocityModule.z.scalar", Row::kCurveScalar, kFloatValueType, QUORL_PARTICLE_FIELD(s.GetVelocityModule().z)},
};

#undef QUORL_PARTICLE_FIELD

// Turns the stored field into a float according to the row's storage. Unlike the write below, it
// doesn't wait for the particle jobs.
float ReadParticleProperty(const Row& row, ParticleSystem& system)
{
    void* field = row.field(system);
    switch (row.storage)
    {
    case Row::kCurveScalar:
        return static_cast<MinMaxCurve*>(field)->GetScalar();
    case Row::kFlag:
        return *static_cast<bool*>(field) ? 1.0f : 0.0f;
    // Channels come back on the 0 to 255 scale, the same one that writing expects.
    case Row::kColorChannel:
        return static_cast<float>(*static_cast<uint8_t*>(field));
    // Handles kPlainFloat. A new storage kind without its own case would end up here and be read
    // as a float.
    default:
        return *static_cast<float*>(field);
    }
}

// The running jobs may read the value: they complete first.
void WriteParticleProperty(const Row& row, ParticleSystem& system, float value)
{
    SyncParticleJobs(true);
    // Looked up after the jobs have completed, just before the store.
    void* field = row.field(system);
    switch (row.storage)
    {
    case Row::kCurveScalar:
        static_cast<MinMaxCurve*>(field)->SetScalar(value);
        break;
    // Anything other than zero switches the flag on, so 0.5 counts as true, and a later read
    // returns 1.
    case Row::kFlag:
        *static_cast<bool*>(field) = value != 0.0f;
        break;
    case Row::kColorChannel:
        *static_cast<uint8_t*>(field) = ColorChannelFromFloat(value);
        break;
    default:
        *static_cast<float*>(field) = value;
        break;
    }
}
}

// Builds the lookup once. Bound properties store positions in m_Entries, so the order must not
// change while any of them is in use.
ParticleSystemPropertyBinding::ParticleSystemPropertyBinding() : m_Entries(kMemParticles)
{
    // Entries point at rows of the constant table, which outlives the binding, so the rows aren't
    // copied.
    for (const Row& row : kParticlePropertyRows)
        m_Entries.push_back(Entry {ParticlePropertyPathHash(row.path, std::strlen(row.path)), &row});
    // Find's binary search depends on this order. Being stable, the sort keeps rows with equal
    // hashes in table order, and the earlier row is the one found.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

void ParticleSystemPropertyBinding::Install()
{
    IAnimation* animation = GetKinemoAnimationModule();
    // Without an animation module there is nothing to register with, and the global stays null. A
    // second call keeps the existing instance.
    if (animation == nullptr || g_ParticlePropertyBinding != nullptr)
        return;
    g_ParticlePropertyBinding = QUORL_NEW(ParticleSystemPropertyBinding, kMemParticles);
    // Registered under the particle system's class ID; the casts to ParticleSystem in ReadFloat
    // and WriteFloat rely on bound objects being of that class.
    animation->RegisterPropertyBinding(ParticleSystem::kClassID, kParticleSystemPropertyBinding, g_ParticlePropertyBinding);
}

void ParticleSystemPropertyBinding::Uninstall()
{
    if (g_ParticlePropertyBinding == nullptr)
        return;
    QUORL_DELETE(g_ParticlePropertyBinding, kMemParticles);
    // Makes a repeated Uninstall do nothing and lets Install create a new instance.
    g_ParticlePropertyBinding = nullptr;
}

// Returns null before Install, after Uninstall, and when Install found no animation module.
ParticleSystemPropertyBinding* GetParticleSystemPropertyBinding()
{
    return g_ParticlePropertyBinding;
}

// Returns a position in the sorted entries, not in the table, or -1 for an unknown hash.
int32_t ParticleSystemPropertyBinding::Find(uint32_t hash) const
{
    const auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), hash, [](const Entry& e, uint32_t key) { return e.hash < key; });
    // lower_bound yields the first entry not below the key. With hashes 10, 20 and 30, a search
    // for 25 stops at 30 and fails the comparison, while 40 reaches the end, which must be tested
    // before the entry is read.
    return found != m_Entries.end() && found->hash == hash ? static_cast<int32_t>(found - m_Entries.begin()) : -1;
}

// Reads by path without a binding, hashing and searching on every call. An unknown path gives 0,
// which the caller can't tell from a property whose value is 0.
float ParticleSystemPropertyBinding::GetValue(ParticleSystem& system, const char* path) const
{
    const int32_t index = Find(ParticlePropertyPathHash(path, std::strlen(path)));
    return index < 0 ? 0.0f : ReadParticleProperty(*m_Entries[index].row, system);
}

// Expects a bound property that BindTarget filled in successfully; neither the index nor the
// object is checked.
float ParticleSystemPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    return ReadParticleProperty(*m_Entries[bound.target].row, *static_cast<ParticleSystem*>(bound.targetObject));
}

// Has the same precondition as ReadFloat. Each call waits for the particle jobs through
// WriteParticleProperty, even if the value doesn't change.
void ParticleSystemPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    WriteParticleProperty(*m_Entries[bound.target].row, *static_cast<ParticleSystem*>(bound.targetObject), value);
}

// The table holds numbers, not object references, so a reference write is ignored and the read
// below returns no object.
void ParticleSystemPropertyBinding::WriteReference(const BoundProperty&, InstanceID) const {}

InstanceID ParticleSystemPropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

// Accepts a name if its hash is in the table and the curve isn't one of object references.
bool ParticleSystemPropertyBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    const uint32_t hash = ParticlePropertyPathHash(attributeName.data(), attributeName.size());
    // Stored before the outcome is known, so the binding carries the hash even when the result is
    // false. BindTarget later searches by this value.
    binding.attribute = hash;
    return !isPPtrCurve && Find(hash) >= 0;
}

// Resolves the hash once, so that the per-value calls can index directly. The component is kept as
// a pointer and must outlive the use of the bound property.
int32_t ParticleSystemPropertyBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    const int32_t index = Find(binding.attribute);
    // On failure bound is left untouched, so the caller has to test the return value before using
    // it.
    if (index < 0)
        return kUnboundValueType;
    bound.target = static_cast<uint64_t>(index);
    bound.targetObject = &component;
    return m_Entries[index].row->valueType;
}

// Attribute name and property path are the same text here, so a known path is returned unchanged
// and an unknown one gives an empty string.
std::string ParticleSystemPropertyBinding::AttributeFromPropertyPath(Object&, const char* propertyPath) const
{
    return Find(ParticlePropertyPathHash(propertyPath, std::strlen(propertyPath))) >= 0 ? std::string(propertyPath) : std::string();
}

// Goes back from the bound index to the path in the table, which recovers the name that the hash
// alone can't give. It needs a successfully bound property.
std::string ParticleSystemPropertyBinding::PropertyPathFromBound(const BoundProperty& bound) const
{
    return m_Entries[bound.target].row->path;
}
