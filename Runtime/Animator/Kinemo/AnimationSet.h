#pragma once
#include <cstdint>

#include "Runtime/Animator/Kinemo/ValueArray.h"
#include "Runtime/Animator/Kinemo/ValueArrayConstant.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

class AnimationClip;
class Object;
template<class T>
class PPtr;

// The evaluation's view of the clips a controller (or an animator without one) plays: one value
// array layout for all of them, and per clip where each value's curve sits in that clip's samples.
namespace kinemo
{
// The seven index maps of a clip, in this order; sized by the slot count of their kind.
enum ClipIndexMap : uint32_t
{
    kClipPositionMap,
    kClipQuaternionMap,
    kClipEulerMap,
    kClipRotationOrderMap,
    kClipScaleMap,
    kClipFloatMap,
    kClipIntMap,
    kClipIndexMapCount,
};

struct AnimationSetClip
{
    AnimationClip* m_Clip = nullptr;
    // Curves past this count need not be sampled.
    uint32_t m_CurveCount = 0;
    // Per value slot of the kind, the clip's curve index (-1: not driven); rotation orders 0..5.
    int16_t* m_IndexMaps[kClipIndexMapCount] = {};
    uint32_t m_IndexMapSizes[kClipIndexMapCount] = {};
    // The clip's object table for its object-reference curves (not owned).
    const PPtr<Object>* m_ObjectTable = nullptr;
    uint32_t m_ObjectCount = 0;
};

struct alignas(8) AnimationSet
{
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipEntries = nullptr;
    uint32_t m_ParameterCount = 0;
    // Per controller parameter, the float value a curve drives it from; -1 for none.
    int32_t* m_ParameterTable = nullptr;
    ValueArrayConstant* m_ValueConstant = nullptr;
    // One value mask per layer.
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_IntegrationMode = -1;
    // The OR of the clips' motion flags.
    uint32_t m_MotionFlags = 0;
};

// Null when no memory is left (with nothing left allocated). The caller fills the rest.
AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount, memory::Allocator& allocator);
// Destroys the layer masks, the clips' index maps, the tables and the value constant; accepts null.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
}
