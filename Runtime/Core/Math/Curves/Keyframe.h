#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// One key of a curve. An infinite slope marks a stepped segment (the value holds until the next key).
template<class T>
struct KeyframeTpl
{
    float time = 0.0f;
    T value{};
    T inSlope{};
    T outSlope{};

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue) {}
    KeyframeTpl(float inTime, const T& inValue, const T& in, const T& out)
        : time(inTime), value(inValue), inSlope(in), outSlope(out)
    {
    }

    // Stored as "Keyframe": time, value, inSlope, outSlope, with no padding; vector and rotation
    // values carry node flag 0x200000.
    static constexpr size_t kStoredSize = sizeof(float) + 3 * sizeof(T);
    static const char* GetTypeString() { return "Keyframe"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        constexpr uint32_t kValueFlags = std::is_same_v<T, float> ? 0 : 0x200000;
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", kValueFlags);
        transfer.Transfer(inSlope, "inSlope", kValueFlags);
        transfer.Transfer(outSlope, "outSlope", kValueFlags);
    }
};

typedef KeyframeTpl<float> Keyframe;
