#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Serialize/Transfer/TransferOptions.h"

namespace NetKit
{
class BitStream;
}

// Names a synchronised object: a scene view ID (stored in a scene, type 1, with the level prefix
// of its load) or an allocated one (handed out from a view-ID batch at run time, type 0).
struct NetworkViewID
{
    enum Type : uint32_t
    {
        kAllocatedID = 0,
        kSceneID = 1,
    };

    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = kAllocatedID;

    static NetworkViewID GetUnassigned() { return NetworkViewID(); }
    static NetworkViewID SceneID(uint32_t id) { return NetworkViewID { 0, id, kSceneID }; }

    bool operator==(const NetworkViewID& other) const
    {
        return m_LevelPrefix == other.m_LevelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }

    // "SceneID: <id> Level Prefix: <prefix>" or "AllocatedID: <id>".
    std::string ToString() const;

    // The compact 16- or 32-bit form. A view ID that no form holds writes nothing and answers
    // false: the message carrying it must not be sent, or every later field would be misread.
    bool Write(NetKit::BitStream& stream) const;
    // Clears to the unassigned view ID first; false when the bits run short.
    bool Read(NetKit::BitStream& stream);

    // Stored in scenes without the level prefix, which each load sets.
    static const char* GetTypeString() { return "NetworkViewID"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_ID, "m_ID", kTransferAlignAfter);
        transfer.Transfer(m_Type, "m_Type", kTransferAlignAfter);
    }
};
static_assert(sizeof(NetworkViewID) == 12, "the managed mirror copies the three fields as they are");
