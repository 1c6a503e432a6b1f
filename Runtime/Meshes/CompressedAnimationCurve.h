#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Meshes/PackedBitVector.h"

// A rotation curve packed into bit vectors: key times in hundredths as successive differences,
// values as packed unit quaternions, slopes as 6-bit floats. Animation clips store their rotation
// curves this way.
struct CompressedAnimationCurve
{
    EngineString m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    void CompressQuaternionCurve(const AnimationCurveTpl<Quaternionf>& curve, const char* path);
    // Keys come from the times; values and slopes fill the keys they have data for, so streams
    // of disagreeing lengths neither overrun the keys nor their own bytes: the other keys keep zeros.
    void DecompressQuaternionCurve(AnimationCurveTpl<Quaternionf>& curve, EngineString& path) const;
    // Whether one value and four or eight slope floats are stored per key, with the bytes they need.
    bool HasConsistentCounts() const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
