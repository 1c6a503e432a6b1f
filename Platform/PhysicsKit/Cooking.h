#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Foundation;

enum CookingPlatform : int32_t { kPlatformPC = 0, kPlatformXenon = 1, kPlatformPlaystation3 = 2, kPlatformArm = 3 };

struct CookingParams
{
    explicit CookingParams(const TolerancesScale& tolerances)
        : skinWidth(0.025f * tolerances.length)
        , areaTestEpsilon(0.06f * tolerances.length * tolerances.length)
        , scale(tolerances)
    {
    }

    CookingPlatform targetPlatform = kPlatformPC;
    float skinWidth;
    float areaTestEpsilon;
    TolerancesScale scale;
    float meshSizePerformanceTradeOff = 0.55f;
    uint32_t meshPreprocessParams = 0;
    float meshWeldTolerance = 0.0f;
};

// Turns meshes into the kit's collision form; holds the parameters it cooks with.
class Cooking
{
public:
    explicit Cooking(const CookingParams& params) : m_Params(params) {}
    const CookingParams& getParams() const { return m_Params; }
    void setParams(const CookingParams& params) { m_Params = params; }
    // False, with nothing useful written, when the mesh cannot be cooked.
    bool cookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream) const { return WriteConvexMesh(desc, stream); }
    bool cookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream) const { return WriteTriangleMesh(desc, stream); }
    void release();

private:
    CookingParams m_Params;
};

// Null when the version is wrong or no foundation is given.
Cooking* CreateCooking(uint32_t version, Foundation& foundation, const CookingParams& params);
}
