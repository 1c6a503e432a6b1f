#pragma once
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/AnimationBinding.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class MonoScript;
class Transform;

// The identity of one clip curve as the legacy Animation component sees it: texts are the clip's
// own strings (not owned).
struct AnimationCurveID
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    const MonoScript* script = nullptr;
    uint32_t hash = 0;

    AnimationCurveID() = default;
    // hash 0 computes it from the texts.
    AnimationCurveID(const char* pathText, int32_t classIDValue, const char* attributeText, const MonoScript* scriptValue,
                     uint32_t cachedHash = 0);

    bool operator==(const AnimationCurveID& other) const;
};

// The hash of a curve identity: the ELF hashes of path and attribute, floored at 2 because 0 and 1
// mark the set's empty and deleted buckets.
uint32_t ElfHash(const char* text);
uint32_t HashCurveIdentity(const char* path, const char* attribute);

// A bound property of the legacy Animation component with the target's InstanceID at binding.
struct BoundCurve
{
    BoundProperty property;
    InstanceID targetInstanceID = 0;
    uint32_t userData = 0; // the component's own
};

// Every distinct curve identity of the clips of one rebind, each with an index in insertion order.
class AnimationCurveIDSet
{
public:
    AnimationCurveIDSet();

    // The identity's index; a new identity gets the next one.
    int Add(const AnimationCurveID& id);
    // -1 when the identity is not in the set.
    int Find(const AnimationCurveID& id) const;
    size_t Size() const { return m_Indices.size(); }

    struct IDHash
    {
        size_t operator()(const AnimationCurveID& id) const { return id.hash; }
    };
    using Map = google::dense_hash_map<AnimationCurveID, int, IDHash>;
    const Map& GetMap() const { return m_Indices; }

private:
    Map m_Indices;
};

// Transform change bits the bound curves animate.
enum AnimatedTransformBits : uint32_t
{
    kAnimatesPosition = 1,
    kAnimatesRotation = 2,
    kAnimatesScale = 8,
};

// Binds every identity of the set below root: boundCurves[i] belongs to identity i (all zero when
// it does not bind). affectedTransforms gets the topmost animated transforms; changeMask the
// AnimatedTransformBits of the transform curves.
void BindLegacyCurves(const AnimationCurveIDSet& set, Transform& root, dynamic_array<BoundCurve>& boundCurves,
                      dynamic_array<Transform*>& affectedTransforms, uint32_t& changeMask);

// Writes a float curve's value through a bound curve of any kind but the transform kinds; answers
// whether it was written.
bool WriteLegacyCurveValue(const BoundCurve& curve, float value);

// Parses a renderer material attribute ("[n]" prefix, property, optional component suffix) into
// the material index and the packed material bind type; false when it is not one.
bool ParseMaterialAttribute(const char* attribute, uint64_t& materialIndex, int32_t& bindType);
