#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// One material's range of the index buffer. A default sub-mesh is all zeros.
struct SubMesh
{
    // Where the device's triangle list made from a strip or quads begins, and its index count.
    uint32_t convertedFirstByte = 0;
    uint32_t convertedIndexCount = 0;
    AABB localAABB;
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;
    // Smallest index used, and largest - smallest + 1 (0 when empty).
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;

    bool operator==(const SubMesh&) const = default;

    static const char* GetTypeString() { return "SubMesh"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
        if (transfer.IsOldVersion(1))
        {
            // Version 1 stored strips as a flag; without it the range is a triangle list.
            uint32_t isTriStrip = 0;
            transfer.Transfer(isTriStrip, "isTriStrip");
            topology = isTriStrip != 0 ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
        }
    }
};
