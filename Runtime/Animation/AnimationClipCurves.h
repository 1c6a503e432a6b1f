#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/PPtr.h"

// The curves of a clip for the legacy animation. Each names its target by transform path (and
// attribute, class and script for properties). bindingHash is not stored: the legacy binder
// computes it on first use and keeps it here.

// A curve of a transform's rotation, Euler angles, position or scale.
template<class T>
struct TransformCurve
{
    AnimationCurveTpl<T> curve;
    EngineString path;
    uint32_t bindingHash = 0;

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

struct QuaternionCurve : TransformCurve<Quaternionf>
{
    // A new rotation curve clamps outside its keys and has rotation order 4.
    static constexpr int kNewRotationCurveOrder = 4;
    QuaternionCurve()
    {
        curve.SetPreInfinity(kCurveWrapClamp);
        curve.SetPostInfinity(kCurveWrapClamp);
        curve.SetRotationOrder(kNewRotationCurveOrder);
    }
    static const char* GetTypeString() { return "QuaternionCurve"; }
};

struct Vector3Curve : TransformCurve<Vector3f>
{
    static const char* GetTypeString() { return "Vector3Curve"; }
};

// What a property curve animates: the property named attribute of the component of class classID
// (and script) on the object at path. Stored after the curve itself.
struct PropertyCurveTarget
{
    EngineString attribute;
    EngineString path;
    int32_t classID = 0;
    PPtr<MonoScript> script;

    template<class TransferVisitor>
    void TransferTarget(TransferVisitor& transfer)
    {
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

struct FloatCurve : PropertyCurveTarget
{
    AnimationCurve curve;
    uint32_t bindingHash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferTarget(transfer);
    }
};

// One key of an object-reference curve: from time on the property holds value.
struct PPtrKeyframe
{
    float time = 0.0f;
    PPtr<Object> value;

    static constexpr size_t kStoredSize = 16;
    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

struct PPtrCurve : PropertyCurveTarget
{
    dynamic_array<PPtrKeyframe> curve = dynamic_array<PPtrKeyframe>(kMemAnimation);

    static const char* GetTypeString() { return "PPtrCurve"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(curve, "curve");
        TransferTarget(transfer);
    }
};
