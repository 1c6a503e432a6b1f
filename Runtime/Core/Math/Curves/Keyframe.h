#pragma once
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

    // Float keys are stored as "Keyframe": time, value, inSlope, outSlope.
    static const char* GetTypeString() requires std::is_same_v<T, float> { return "Keyframe"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

typedef KeyframeTpl<float> Keyframe;
