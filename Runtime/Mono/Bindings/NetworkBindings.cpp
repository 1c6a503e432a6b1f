/*
 * Serves script queries about the network session and view IDs, and moves values through a bit
 * stream. Session queries go through one helper that supplies a fallback while there is no
 * manager. Stream calls find a native packer through a pointer kept in the managed stream, and the
 * same Serialize call serves both directions: a writing packer takes the value and a reading one
 * fills it in. The methods therefore take pointers to the script's variables.
 */
#include "Runtime/Mono/Bindings/NetworkBindings.h"

#include <string>

#include "Platform/Vaxo/VaxoObject.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"

namespace
{
ManagedStringPtr ManagedText(const std::string& text) { return NewManagedStringUtf8Len(text.data(), int32_t(text.size())); }

// The manager's answer, or the fallback while no manager is loaded.
template<class T, class Query>
T AskManager(T fallback, Query query)
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? query(*manager) : fallback;
}

// Takes a member function pointer so that the text queries without parameters share one body;
// empty text is the fallback.
ManagedStringPtr ManagerText(std::string (NetworkManager::*query)() const)
{
    return ManagedText(AskManager(std::string(), [query](const NetworkManager& m) { return (m.*query)(); }));
}

// A null stream and a stream without a packer raise the same exception, so callers can use the
// returned reference without a test of their own.
BitStreamPacker& RequirePacker(ManagedObjectPtr self)
{
    BitStreamPacker* packer = self != nullptr ? NetworkBindings::PackerOf(self) : nullptr;
    if (packer == nullptr)
        ThrowManagedNullReference("CHECK_PTR");
    return *packer;
}
}

namespace NetworkBindings
{
// Returns the slot right after the object header by reference, so a caller can set or clear the
// packer as well as read it. There is no null test here: the stream must exist, which
// RequirePacker checks beforehand.
BitStreamPacker*& PackerOf(ManagedObjectPtr stream)
{
    return *reinterpret_cast<BitStreamPacker**>(reinterpret_cast<uint8_t*>(stream) + sizeof(VObject));
}

ManagedStringPtr GetIPAddress(int32_t player)
{
    return ManagedText(AskManager(std::string(), [player](const NetworkManager& m) { return m.GetIPAddress(player); }));
}

int32_t GetPort(int32_t player) { return AskManager(0, [player](const NetworkManager& m) { return m.GetPort(player); }); }
ManagedStringPtr GetExternalIP() { return ManagerText(&NetworkManager::GetExternalIP); }
int32_t GetExternalPort() { return AskManager(0, [](const NetworkManager& m) { return m.GetExternalPort(); }); }
ManagedStringPtr GetLocalIP() { return ManagerText(&NetworkManager::GetLocalIPText); }
int32_t GetLocalPort() { return AskManager(0, [](const NetworkManager& m) { return m.GetLocalPort(); }); }
// Falls back to kNoNetworkPlayer rather than 0, the same marker that GetViewIDOwner gives without
// a manager.
int32_t GetPlayerIndex() { return AskManager(kNoNetworkPlayer, [](const NetworkManager& m) { return m.GetOwnPlayer(); }); }

ManagedStringPtr GetGUID(int32_t player)
{
    return ManagedText(AskManager(std::string(), [player](const NetworkManager& m) { return m.GetPlayerGUID(player); }));
}

ManagedStringPtr GetLocalGUID() { return ManagerText(&NetworkManager::GetLocalGUID); }

void GetUnassignedViewID(NetworkViewID* out) { *out = NetworkViewID::GetUnassigned(); }

bool IsViewIDMine(const NetworkViewID* viewID)
{
    return AskManager(false, [viewID](const NetworkManager& m) { return m.IsViewIDMine(*viewID); });
}

void GetViewIDOwner(const NetworkViewID* viewID, NetworkPlayer* out)
{
    *out = AskManager(kNoNetworkPlayer, [viewID](const NetworkManager& m) { return m.GetViewIDOwner(*viewID); });
}

ManagedStringPtr GetViewIDString(const NetworkViewID* viewID) { return ManagedText(viewID->ToString()); }

bool CompareViewIDs(const NetworkViewID* a, const NetworkViewID* b) { return *a == *b; }

ManagedObjectPtr FindNetworkView(const NetworkViewID* viewID)
{
    const NetworkManager* manager = NetworkManager::Get();
    // The cast gives null for an unknown ID as well as for an object that is no NetworkView, so
    // both end in the same report, as does a missing manager.
    NetworkView* view = manager != nullptr ? dynamic_cast<NetworkView*>(manager->FindView(*viewID)) : nullptr;
    if (view == nullptr)
    {
        NetworkReportError("View ID %s not found during lookup. Strange behaviour may occur", viewID->ToString().c_str());
        return nullptr;
    }
    return GetOrCreateManagedWrapper(view);
}

ManagedObjectPtr NullNetworkView() { return nullptr; }

void SerializeBool(ManagedObjectPtr self, int32_t* value)
{
    // The script's flag is a 32-bit integer while the packer takes a bool. Writing it back leaves
    // exactly 0 or 1 even when sending: a 5 becomes 1.
    bool flag = *value != 0;
    RequirePacker(self).Serialize(flag);
    *value = flag ? 1 : 0;
}

void SerializeChar(ManagedObjectPtr self, char16_t* value)
{
    // Only the low byte travels: 0x00E9 goes out as E9, and 0x20AC as AC.
    char byte = char(*value & 0xFF);
    BitStreamPacker& packer = RequirePacker(self);
    packer.Serialize(byte);
    // A write leaves the script's character untouched, high byte included. On reading, the step
    // through uint8_t prevents sign extension where char is signed: E9 becomes 0x00E9, not 0xFFE9.
    if (packer.IsReading())
        *value = char16_t(uint8_t(byte));
}

void SerializeShort(ManagedObjectPtr self, int16_t* value) { RequirePacker(self).Serialize(*value); }
void SerializeInt(ManagedObjectPtr self, int32_t* value) { RequirePacker(self).Serialize(*value); }
void SerializeFloat(ManagedObjectPtr self, float* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeQuaternion(ManagedObjectPtr self, Quaternionf* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeVector3(ManagedObjectPtr self, Vector3f* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeViewID(ManagedObjectPtr self, NetworkViewID* value) { RequirePacker(self).Serialize(*value); }

void SerializeString(ManagedObjectPtr self, ManagedStringPtr* value)
{
    BitStreamPacker& packer = RequirePacker(self);
    std::string text;
    // A null string is written as empty text, so the stream does not tell the two apart.
    if (packer.IsWriting() && *value != nullptr)
        text = ManagedStringToUtf8(*value);
    packer.Serialize(text);
    // Only reading replaces the script's string; after a write it still refers to the same object.
    if (packer.IsReading())
        *value = ManagedText(text);
}

bool GetIsReading(ManagedObjectPtr self) { return RequirePacker(self).IsReading(); }
bool GetIsWriting(ManagedObjectPtr self) { return RequirePacker(self).IsWriting(); }
}
