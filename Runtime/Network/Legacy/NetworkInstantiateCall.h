#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Network/Legacy/NetworkPrefabGUID.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"

namespace NetKit
{
class BitStream;
}

// The parameters of a remote instantiation: the prefab by asset GUID (or one of its components),
// where to place the clone and the view IDs its network views take, in hierarchy order.
struct NetworkInstantiateCall
{
    static constexpr uint8_t kWholePrefab = 255;

    int32_t group = 0;
    NetworkPrefabGUID guid;
    uint8_t componentIndex = kWholePrefab;
    Vector3f position;
    Quaternionf rotation;
    std::vector<NetworkViewID> viewIDs;

    // False when a view ID fits no form.
    bool Write(NetKit::BitStream& stream) const;
    // False when the parameters are cut short or announce more view IDs than the bits left hold
    // (nothing is then sized by the count).
    bool Read(NetKit::BitStream& stream);
};
