#pragma once
// Stored clips made for tests, fuzz seeds and benchmarks: written by the clip's own writer, with
// the default muscle clip swapped for a hand-made one where a filled muscle clip is wanted.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/MuscleClipFixture.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"

namespace storedclip
{
inline AnimationClip* ProduceClip()
{
    return static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

inline std::vector<uint8_t> WriteClip(AnimationClip& clip)
{
    dynamic_array<uint8_t> written(kMemTempAlloc);
    WriteObjectToBytes(clip, written, kTransferNoOptions);
    return std::vector<uint8_t>(written.begin(), written.end());
}

// The bytes with the default muscle clip (and the stored size before it) replaced.
inline std::vector<uint8_t> WithMuscleClip(std::vector<uint8_t> bytes, const muscleclipfixture::Options& muscle, uint32_t storedSize)
{
    muscleclipfixture::Options defaults;
    defaults.defaults = true;
    const std::vector<uint8_t> plain = muscleclipfixture::ClipMuscleConstant(defaults).Bytes();
    const std::vector<uint8_t> filled = muscleclipfixture::ClipMuscleConstant(muscle).Bytes();
    const auto at = std::search(bytes.begin(), bytes.end(), plain.begin(), plain.end());
    if (at == bytes.end() || at - bytes.begin() < 4)
        return bytes;
    const size_t offset = size_t(at - bytes.begin());
    std::memcpy(bytes.data() + offset - 4, &storedSize, 4);
    bytes.erase(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + plain.size()));
    bytes.insert(bytes.begin() + std::ptrdiff_t(offset), filled.begin(), filled.end());
    return bytes;
}

// A clip with curves of every kind and events, its muscle clip the hand-made one with every array
// filled (put in place of the default muscle clip the writer gives a clip without one).
inline std::vector<uint8_t> SeedClipBytes(bool compressed)
{
    AnimationClip* clip = ProduceClip();
    clip->SetCompressed(compressed);
    QuaternionCurve rotation;
    rotation.path = "Arm";
    for (float time : {0.0f, 0.5f, 1.25f})
        rotation.curve.GetKeys().push_back(KeyframeTpl<Quaternionf>(time, Quaternionf(0, 0.6f, 0, 0.8f)));
    clip->GetRotationCurves().push_back(rotation);
    Vector3Curve position;
    position.curve.GetKeys().push_back(KeyframeTpl<Vector3f>(0.0f, Vector3f(1, 2, 3)));
    clip->GetPositionCurves().push_back(position);
    FloatCurve muscle;
    muscle.attribute = "Spine Front-Back";
    muscle.classID = 95;
    muscle.curve.GetKeys().push_back(Keyframe(1.0f, 0.5f));
    clip->GetFloatCurves().push_back(muscle);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "Step";
    clip->GetEvents().push_back(event);
    const std::vector<uint8_t> bytes = WriteClip(*clip);
    Object::DestroyAndFree(clip);
    return WithMuscleClip(bytes, muscleclipfixture::Options(), 4096);
}

// A clip of curveCount rotation curves of keyCount keys each, stored plain or compressed.
inline std::vector<uint8_t> RotationClipBytes(int curveCount, int keyCount, bool compressed)
{
    AnimationClip* clip = ProduceClip();
    clip->SetCompressed(compressed);
    for (int c = 0; c < curveCount; ++c)
    {
        QuaternionCurve curve;
        for (int k = 0; k < keyCount; ++k)
        {
            const float angle = 0.01f * float(k + c);
            const Quaternionf value(0.0f, std::sin(angle), 0.0f, std::cos(angle));
            curve.curve.GetKeys().push_back(KeyframeTpl<Quaternionf>(float(k) / 30.0f, value, Quaternionf(0, 0.5f, 0, 0), Quaternionf(0, 0.5f, 0, 0)));
        }
        clip->GetRotationCurves().push_back(curve);
    }
    const std::vector<uint8_t> bytes = WriteClip(*clip);
    Object::DestroyAndFree(clip);
    return bytes;
}
}
