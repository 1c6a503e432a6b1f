/*
 * Lets a transfer visitor walk a vector or a quaternion component by component, in a fixed order
 * and under the names x, y, z and w. The type string is that of the wrapped value, not of the
 * wrapper.
 */
#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Stored forms of the math types, for classes that transfer them as fields.
struct StoredVector3
{
    Vector3f value;

    static const char* GetTypeString() { return "Vector3f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
    }
};

struct StoredQuaternion
{
    Quaternionf value;

    static const char* GetTypeString() { return "Quaternionf"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
    }
};
