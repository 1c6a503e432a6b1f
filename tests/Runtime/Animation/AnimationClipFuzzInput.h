#pragma once
// The body of the animation clip fuzz target, shared by the libFuzzer program and the mutation
// test. An input's first byte picks the reader (stream, byte-swapping stream, stored layout in
// either byte order); the rest is one clip's stored data. After reading, the clip is post-loaded
// and every query and every array of its muscle clip is walked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animation/StoredClipBytes.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/FuzzReaders.h"

namespace clipfuzz
{
inline void RegisterClipFuzzClasses()
{
    RegisterObjectClasses();
    RegisterMonoClasses();
    RegisterAnimationClasses();
    ClassRegistry::InitializeAllClasses();
    ClassRegistry::CallStaticInitializers();
}

inline const TypeTree& CurrentClipTree()
{
    static const TypeTree tree = [] {
        TypeTree built;
        AnimationClip* clip = storedclip::ProduceClip();
        TypeTreeBuilder builder(built, kTransferNoOptions);
        clip->VirtualTransfer(builder);
        Object::DestroyAndFree(clip);
        return built;
    }();
    return tree;
}

template<class T>
float SumBlobArray(uint32_t count, const OffsetPtr<T>& elements)
{
    float sum = 0.0f;
    for (uint32_t i = 0; !elements.IsNull() && i < count; ++i)
        sum += float(reinterpret_cast<const uint8_t*>(&elements[i])[sizeof(T) - 1]);
    return sum;
}

inline void TouchClip(AnimationClip& clip)
{
    clip.OnPostLoad(0);
    volatile float sink = clip.GetRange().second + clip.GetLength() + clip.GetEffectiveSpeed();
    sink = sink + float(clip.HasHumanCurves());
    for (const QuaternionCurve& curve : clip.GetRotationCurves())
        if (curve.curve.GetKeyCount() > 0)
            sink = sink + curve.curve.GetKey(curve.curve.GetKeyCount() - 1).value.w;
    const kinemo::ClipMuscleConstant* muscle = clip.GetMuscleClipRecord();
    if (muscle == nullptr)
        return;
    sink = sink + SumBlobArray(muscle->m_ValueArrayDeltaCount, muscle->m_ValueArrayDelta) +
           SumBlobArray(muscle->m_ValueArrayReferencePoseCount, muscle->m_ValueArrayReferencePose);
    if (const kinemo::Clip* curves = muscle->m_Clip.Get())
    {
        sink = sink + SumBlobArray(curves->m_StreamedClip.dataSize, curves->m_StreamedClip.data) +
               SumBlobArray(curves->m_DenseClip.m_SampleArraySize, curves->m_DenseClip.m_SampleArray) +
               SumBlobArray(curves->m_ConstantClip.dataSize, curves->m_ConstantClip.data);
        if (const kinemo::ValueArrayConstant* bindings = curves->m_Binding.Get())
            sink = sink + SumBlobArray(bindings->m_Count, bindings->m_ValueArray);
    }
}

inline void RunClipFuzzInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    AnimationClip* clip = storedclip::ProduceClip();
    ReadWithFuzzReader(*clip, CurrentClipTree(), data, size);
    TouchClip(*clip);
    Object::DestroyAndFree(clip);
}

// Seeds: the plain and the compressed clip, for the stream and stored-layout readers.
inline std::vector<std::vector<uint8_t>> MakeClipFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (bool compressed : {false, true})
    {
        const std::vector<uint8_t> bytes = storedclip::SeedClipBytes(compressed);
        for (uint8_t reader : {kFuzzStreamReader, kFuzzCheckedReader})
        {
            std::vector<uint8_t> seed(1, reader);
            seed.insert(seed.end(), bytes.begin(), bytes.end());
            seeds.push_back(seed);
        }
    }
    return seeds;
}
}
