/*
 * Answers the script calls of the legacy networking classes by converting managed values and
 * forwarding to the NetworkManager singleton. The session calls look the manager up at each use
 * and, without one, return a fallback or do nothing. RPC arguments are packed by type into a bit
 * stream before the manager sends them, whereas the Serialize calls work on a packer whose pointer
 * is kept inside the managed stream object. GetInternalCalls ties the native bodies to their
 * managed names.
 */
#include "Runtime/Network/Legacy/NetworkBindings.h"

#include <algorithm>
#include <string>

#include "Platform/NetKit/StringCompressor.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/ConnectionTester.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
// Passes the length along, so the text is not measured by looking for a terminator, and an empty
// text becomes an empty managed string, not null.
ManagedStringPtr ManagedText(const std::string& text) { return NewManagedStringUtf8Len(text.data(), int32_t(text.size())); }

// The manager's answer, or the fallback while no manager is loaded.
template<class T, class Query>
T AskManager(T fallback, Query query)
{
    // The query runs only with a manager present, so its lambda may use the reference freely. The
    // result takes the fallback's type: a 16-bit port with a fallback of 0 comes back as an int.
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? query(*manager) : fallback;
}

// Serves the getters that need no argument: the member function is passed as a pointer, and
// without a manager the script gets an empty string.
ManagedStringPtr ManagerText(std::string (NetworkManager::*query)() const)
{
    return ManagedText(AskManager(std::string(), [query](const NetworkManager& m) { return (m.*query)(); }));
}

// Strings an RPC carries hold at most this many characters, the terminator included.
constexpr int kMaxRPCStringCharacters = 4096;

template<class T>
void PackUnboxed(BitStreamPacker& packer, ManagedObjectPtr boxed)
{
    // Unboxing gives a pointer into the managed object. The copy matters because Serialize takes
    // its value by reference and should work on a local, not on the script's boxed value.
    T value = *static_cast<T*>(UnboxManagedValue(boxed));
    packer.Serialize(value);
}

template<class T>
void PackUnboxedExact(BitStreamPacker& packer, ManagedObjectPtr boxed)
{
    // Used for floats, vectors and quaternions, whose Serialize takes a delta. It is fixed at 0
    // here, while the stream calls further down let the script choose it.
    T value = *static_cast<T*>(UnboxManagedValue(boxed));
    packer.Serialize(value, 0.0f);
}

// One argument in the form the receiving peer unpacks for the parameter's type; false for a type
// that RPCs do not carry.
bool PackRPCArgument(NetKit::BitStream& stream, BitStreamPacker& packer, ManagedObjectPtr argument)
{
    // A null carries no class to choose a form by, so it is refused like an unsupported type; this
    // includes a null string.
    if (argument == nullptr)
        return false;
    const ManagedClassPtr klass = GetManagedObjectClass(argument);
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    switch (GetManagedTypeKind(GetManagedClassType(klass)))
    {
        case kVTypeBoolean: PackUnboxed<bool>(packer, argument); return true;
        case kVTypeI4: PackUnboxed<int32_t>(packer, argument); return true;
        case kVTypeR4: PackUnboxedExact<float>(packer, argument); return true;
        case kVTypeString:
            // The limit counts the terminator, so at most 4095 characters of a longer string are
            // carried.
            NetKit::StringCompressor::Instance()->EncodeString(ManagedStringToUtf8(reinterpret_cast<ManagedStringPtr>(argument)).c_str(), kMaxRPCStringCharacters, &stream);
            return true;
        case kVTypeValueType:
            // All structs share one type kind, so they are told apart by class identity. A player
            // is packed as a bare int, which relies on the managed struct holding just its index;
            // a struct outside these four is refused.
            if (klass == table.networkPlayer)
                PackUnboxed<int32_t>(packer, argument);
            else if (klass == table.networkViewID)
                PackUnboxed<NetworkViewID>(packer, argument);
            else if (klass == table.vector3)
                PackUnboxedExact<Vector3f>(packer, argument);
            else if (klass == table.quaternion)
                PackUnboxedExact<Quaternionf>(packer, argument);
            else
                return false;
            return true;
        default:
            return false;
    }
}

// Gives the stream calls their packer, or raises a managed null reference when the object is null
// or has no packer attached. The final dereference relies on that throw not returning.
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
// The packer pointer lies directly behind the object header, so it must stay the first field of
// the managed class. Returning a reference to the slot lets native code set or clear it as well as
// read it. The stream must not be null; RequirePacker checks this first.
BitStreamPacker*& PackerOf(ManagedObjectPtr stream)
{
    return *reinterpret_cast<BitStreamPacker**>(reinterpret_cast<uint8_t*>(stream) + sizeof(VObject));
}

ManagedStringPtr GetIPAddress(int32_t player)
{
    // The player number is passed on unchecked by this function; what an unknown player yields is
    // the manager's decision.
    return ManagedText(AskManager(std::string(), [player](const NetworkManager& m) { return m.GetIPAddress(player); }));
}

// The port getters fall back to 0, so scripts cannot tell a missing manager from a port of 0.
int32_t GetPort(int32_t player) { return AskManager(0, [player](const NetworkManager& m) { return m.GetPort(player); }); }
ManagedStringPtr GetExternalIP() { return ManagerText(&NetworkManager::GetExternalIP); }
int32_t GetExternalPort() { return AskManager(0, [](const NetworkManager& m) { return m.GetExternalPort(); }); }
ManagedStringPtr GetLocalIP() { return ManagerText(&NetworkManager::GetLocalIPText); }
int32_t GetLocalPort() { return AskManager(0, [](const NetworkManager& m) { return m.GetLocalPort(); }); }
int32_t GetPlayerIndex() { return AskManager(kNoNetworkPlayer, [](const NetworkManager& m) { return m.GetOwnPlayer(); }); }

ManagedStringPtr GetGUID(int32_t player)
{
    return ManagedText(AskManager(std::string(), [player](const NetworkManager& m) { return m.GetPlayerGUID(player); }));
}

ManagedStringPtr GetLocalGUID() { return ManagerText(&NetworkManager::GetLocalGUID); }

// Structs are handed back through a pointer to the caller's variable. This one needs no manager,
// as the unassigned value is a constant of the type.
void GetUnassignedViewID(NetworkViewID* out) { *out = NetworkViewID::GetUnassigned(); }

// Without a manager no view belongs to the caller, so the answer is false.
bool IsViewIDMine(const NetworkViewID* viewID)
{
    return AskManager(false, [viewID](const NetworkManager& m) { return m.IsViewIDMine(*viewID); });
}

void GetViewIDOwner(const NetworkViewID* viewID, NetworkPlayer* out)
{
    *out = AskManager(kNoNetworkPlayer, [viewID](const NetworkManager& m) { return m.GetViewIDOwner(*viewID); });
}

ManagedStringPtr GetViewIDString(const NetworkViewID* viewID) { return ManagedText(viewID->ToString()); }

// Compares the values themselves and works with no manager loaded.
bool CompareViewIDs(const NetworkViewID* a, const NetworkViewID* b) { return *a == *b; }

// Null has two causes: no manager, which is reported here, or no matching NetworkView, which this
// function passes over in silence.
ManagedObjectPtr FindNetworkView(const NetworkViewID* viewID)
{
    const NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
    {
        NetworkReportError("View ID %s not found during lookup. Strange behaviour may occur", viewID->ToString().c_str());
        return nullptr;
    }
    // The cast turns the manager's result into the concrete view type and gives null for anything
    // else, so a wrapper is requested only for a real view.
    NetworkView* view = dynamic_cast<NetworkView*>(manager->FindView(*viewID));
    return view != nullptr ? GetOrCreateManagedWrapper(view) : nullptr;
}

ManagedObjectPtr NullNetworkView() { return nullptr; }

// Reports 0 for a started server and -1 for every failure, including a missing manager.
int32_t InitializeServer(int32_t connections, int32_t listenPort, bool useNat)
{
    NetworkManager* manager = NetworkManager::Get();
    // The range is tested before the port is narrowed to 16 bits; 65536 would otherwise turn into
    // 0 and ask for a different port.
    const bool started = manager != nullptr && listenPort >= 0 && listenPort <= 0xFFFF &&
                         manager->InitializeServer(connections, uint16_t(listenPort), useNat);
    return started ? 0 : -1;
}

// The manager's own result goes back to the script. A missing manager or a port out of range gives
// -3 before anything is tried; port 70000 would otherwise be narrowed to 4464.
int32_t Connect(ManagedStringArg host, int32_t port, ManagedStringArg password)
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr || port < 0 || port > 0xFFFF)
        return -3;
    // Null texts become empty ones, and the strings are named locals so that the pointers handed
    // to Connect stay valid during the call.
    const std::string hostText = host.IsNull() ? std::string() : host.ToUtf8();
    const std::string passwordText = password.IsNull() ? std::string() : password.ToUtf8();
    return manager->Connect(hostText.c_str(), uint16_t(port), passwordText.c_str());
}

void Disconnect(int32_t timeoutMilliseconds)
{
    // A negative timeout counts as 0. Converted directly, -1 would become 4294967295 milliseconds.
    if (NetworkManager* manager = NetworkManager::Get())
        manager->Disconnect(unsigned(std::max(timeoutMilliseconds, 0)), false);
}

int32_t GetConnectionCount()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? manager->GetPlayerCount() : 0;
}

// Maps a position in the connection list to the player number stored there. The two need not be
// equal, so scripts must not use the index as a player. A position outside the list gives the
// no-player value.
int32_t GetConnection(int32_t index)
{
    const NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr || index < 0 || index >= manager->GetPlayerCount())
        return kNoNetworkPlayer;
    return manager->GetPlayerRecords()[size_t(index)].playerIndex;
}

// Without a manager the role reads as disconnected, the same as a manager that has no session.
int32_t GetPeerType()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? manager->GetRole() : NetworkManager::kDisconnected;
}

// Gives the same answer as GetPlayerIndex; the two differ only in the managed class they are
// registered under.
int32_t GetPlayer()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? manager->GetOwnPlayer() : kNoNetworkPlayer;
}

// Also the last step of DestroyGameObject, so both script calls end in the manager's
// DestroyNetworkView.
void DestroyViewID(const NetworkViewID* viewID)
{
    if (NetworkManager* manager = NetworkManager::Get())
        manager->DestroyNetworkView(*viewID);
}

// The caller's variable is written in either case, so a script sees the unassigned ID and not
// stale data when no manager exists.
void AllocateViewID(NetworkViewID* viewID)
{
    NetworkManager* manager = NetworkManager::Get();
    *viewID = manager != nullptr ? manager->AllocateViewID() : NetworkViewID::GetUnassigned();
}

ManagedObjectPtr Instantiate(ManagedObjectPtr prefab, const Vector3f* position, const Quaternionf* rotation, int32_t group)
{
    // The prefab is resolved before the manager is looked up, so a bad prefab raises an exception
    // even when there is no manager.
    Object& source = *GetNativeObjectOrThrow<Object>(prefab);
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
    {
        ErrorString("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    return GetOrCreateManagedWrapper(manager->Instantiate(source, *position, *rotation, group));
}

// Destroys by view ID, not by object: the ID of the object's network view is handed to
// DestroyViewID. An object without such a view is refused with an error and left alone.
void DestroyGameObject(ManagedObjectPtr gameObject)
{
    GameObject& target = *GetNativeObjectOrThrow<GameObject>(gameObject);
    const auto* view = static_cast<const NetworkView*>(target.FindComponentDerivedFrom(NetworkView::kClassID));
    if (view == nullptr)
    {
        ErrorString("Network.Destroy needs a game object with a network view; '" + std::string(target.GetName()) + "' has none.");
        return;
    }
    // Copied into a local because DestroyViewID takes a pointer to the ID.
    const NetworkViewID viewID = view->GetViewID();
    DestroyViewID(&viewID);
}

// Meant to be called repeatedly: the first call starts a test and later calls with false just read
// its status. Passing true starts a new test each time, so polling that way would keep restarting
// it. Without a manager the result is -1.
int32_t TestConnection(bool forceTest)
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
        return -1;
    // A tester made in the finished state never reads its peer, so the verdict would stay
    // undetermined: a script's test asks whether the public address accepts connections.
    if (forceTest || !manager->HasConnectionTest())
        manager->StartConnectionTest(ConnectionTester::kPublicAddressTest);
    return manager->GetTesterStatus();
}

namespace
{
// Packs a script's RPC arguments; false, with the error, when one is of a type RPCs do not carry.
bool PackRPCArguments(const std::string& function, ManagedArrayPtr arguments, NetKit::BitStream& packed)
{
    // One packer serves all arguments, so they form a single unbroken stream in array order. An
    // empty array packs nothing and still succeeds.
    BitStreamPacker packer(packed, false);
    for (int32_t i = 0; i < GetManagedArrayLength(arguments); ++i)
    {
        if (!PackRPCArgument(packed, packer, GetManagedArrayElementRef(arguments, i)))
        {
            ErrorString(FormatString("Failed to send RPC '%s': argument %d is of a type RPCs do not carry.", function.c_str(), i));
            // The stream may already hold the earlier arguments here; callers must discard it when
            // the result is false.
            return false;
        }
    }
    // A failed write also prevents sending, though no message is logged for it at this point.
    return !packer.HasWriteErrors();
}
} // namespace

bool GetListenOnAllInterfaces()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr && manager->GetListenOnAllInterfaces();
}

void SetListenOnAllInterfaces(bool all)
{
    if (NetworkManager* manager = NetworkManager::Get())
        manager->SetListenOnAllInterfaces(all);
}

ManagedStringPtr GetConnectionTesterIP()
{
    const NetworkManager* manager = NetworkManager::Get();
    // The text leaves out the port, which has its own getter.
    return ManagedText(manager != nullptr ? manager->GetTesterAddress().ToString(false) : std::string());
}

// A text that is no address leaves the tester's address as it was.
void SetConnectionTesterIP(ManagedStringPtr address)
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr || address == nullptr)
        return;
    // The text is parsed into a copy and just the IP part is taken over, so the port set through
    // SetConnectionTesterPort survives whatever the parse does to the copy's port.
    NetKit::SystemAddress tester = manager->GetTesterAddress(), parsed = tester;
    if (parsed.FromString(ManagedStringToUtf8(address).c_str()))
        tester.binaryAddress = parsed.binaryAddress;
    manager->SetTesterAddress(tester);
}

int32_t GetConnectionTesterPort()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? manager->GetTesterAddress().port : 0;
}

void SetConnectionTesterPort(int32_t port)
{
    NetworkManager* manager = NetworkManager::Get();
    // A port outside 0 to 65535 is ignored, and the former one stays; the narrowing below is exact
    // for what remains.
    if (manager == nullptr || port < 0 || port > 65535)
        return;
    // The address is fetched, changed and stored whole, so the IP part is kept.
    NetKit::SystemAddress tester = manager->GetTesterAddress();
    tester.port = uint16_t(port);
    manager->SetTesterAddress(tester);
}

void SetReceivingEnabled(int32_t player, int32_t group, bool enabled)
{
    if (NetworkManager* manager = NetworkManager::Get())
        manager->SetReceivingEnabled(player, uint32_t(group), enabled);
}

// The view is resolved first and the arguments are packed before the manager is tested. A bad view
// or argument is therefore noticed even without a manager; with good ones the call then ends
// quietly. The mode is passed through unchanged.
void SendRPC(ManagedObjectPtr self, ManagedStringArg name, int32_t mode, ManagedArrayPtr arguments)
{
    NetworkView& view = *GetNativeObjectOrThrow<NetworkView>(self);
    NetworkManager* manager = NetworkManager::Get();
    const std::string function = name.ToUtf8();
    NetKit::BitStream packed;
    if (PackRPCArguments(function, arguments, packed) && manager != nullptr)
        manager->PerformRPC(view, function.c_str(), mode, packed);
}

// Packs exactly as SendRPC does and differs in handing the manager one player where that call
// hands it a mode.
void SendRPCToPlayer(ManagedObjectPtr self, ManagedStringArg name, int32_t player, ManagedArrayPtr arguments)
{
    NetworkView& view = *GetNativeObjectOrThrow<NetworkView>(self);
    NetworkManager* manager = NetworkManager::Get();
    const std::string function = name.ToUtf8();
    NetKit::BitStream packed;
    if (PackRPCArguments(function, arguments, packed) && manager != nullptr)
        manager->PerformRPCToPlayer(view, function.c_str(), player, packed);
}

// The managed side passes its bool as a 32-bit int. Any value other than 0 counts as true, and the
// variable is written back as 0 or 1 in both directions, so a 5 becomes 1 even when writing.
void SerializeBool(ManagedObjectPtr self, int32_t* value)
{
    bool flag = *value != 0;
    RequirePacker(self).Serialize(flag);
    *value = flag ? 1 : 0;
}

void SerializeChar(ManagedObjectPtr self, char16_t* value)
{
    // Only the low byte of the 16-bit character travels: 0x20AC is sent as 0xAC, so characters
    // above 0xFF do not survive the trip.
    char byte = char(*value & 0xFF);
    BitStreamPacker& packer = RequirePacker(self);
    packer.Serialize(byte);
    // The variable is left alone when writing, or the script's own character would lose its high
    // byte. The step through uint8_t stops sign extension where char is signed: 0xE9 must become
    // 0x00E9, not 0xFFE9.
    if (packer.IsReading())
        *value = char16_t(uint8_t(byte));
}

// These calls hand the packer a reference to the script's variable, so one call serves both
// directions: the value is sent when writing and overwritten when reading.
void SerializeShort(ManagedObjectPtr self, int16_t* value) { RequirePacker(self).Serialize(*value); }
void SerializeInt(ManagedObjectPtr self, int32_t* value) { RequirePacker(self).Serialize(*value); }
// The delta comes from the script and is passed on as it is, here and in the quaternion and vector
// calls.
void SerializeFloat(ManagedObjectPtr self, float* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeQuaternion(ManagedObjectPtr self, Quaternionf* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeVector3(ManagedObjectPtr self, Vector3f* value, float maxDelta) { RequirePacker(self).Serialize(*value, maxDelta); }
void SerializeViewID(ManagedObjectPtr self, NetworkViewID* value) { RequirePacker(self).Serialize(*value); }

// A managed string cannot be filled in place, so the text goes through a native one and reading
// stores a new managed string in the variable.
void SerializeString(ManagedObjectPtr self, ManagedStringPtr* value)
{
    BitStreamPacker& packer = RequirePacker(self);
    std::string text;
    // A null is written as an empty text, and the receiver gets an empty string, not null. The
    // writer's own variable stays null.
    if (packer.IsWriting() && *value != nullptr)
        text = ManagedStringToUtf8(*value);
    packer.Serialize(text);
    if (packer.IsReading())
        *value = ManagedText(text);
}

// Raises the same managed null reference as the Serialize calls when the stream has no packer.
bool GetIsReading(ManagedObjectPtr self) { return RequirePacker(self).IsReading(); }
bool GetIsWriting(ManagedObjectPtr self) { return RequirePacker(self).IsWriting(); }

// Each overload of Serialize has its own entry, told apart by a suffix, because registration goes
// by name. Every name must match the managed declaration and every body must have the parameters
// that declaration passes, as the table does not check either.
InternalCallModule GetInternalCalls()
{
    // Static because the returned module points at this array; a local one would be gone after the
    // return.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.BitStream::INTERNAL_CALL_Serializen", Vaxo::BodyOf(&SerializeViewID) },
        { "QuorlEngine.BitStream::INTERNAL_CALL_Serializeq", Vaxo::BodyOf(&SerializeQuaternion) },
        { "QuorlEngine.BitStream::INTERNAL_CALL_Serializev", Vaxo::BodyOf(&SerializeVector3) },
        { "QuorlEngine.BitStream::Serialize", Vaxo::BodyOf(&SerializeString) },
        { "QuorlEngine.BitStream::Serializeb", Vaxo::BodyOf(&SerializeBool) },
        { "QuorlEngine.BitStream::Serializec", Vaxo::BodyOf(&SerializeChar) },
        { "QuorlEngine.BitStream::Serializef", Vaxo::BodyOf(&SerializeFloat) },
        { "QuorlEngine.BitStream::Serializei", Vaxo::BodyOf(&SerializeInt) },
        { "QuorlEngine.BitStream::Serializes", Vaxo::BodyOf(&SerializeShort) },
        { "QuorlEngine.BitStream::get_isReading", Vaxo::BodyOf(&GetIsReading) },
        { "QuorlEngine.BitStream::get_isWriting", Vaxo::BodyOf(&GetIsWriting) },
        { "QuorlEngine.Network::Connect", Vaxo::BodyOf(&Connect) },
        { "QuorlEngine.Network::Disconnect", Vaxo::BodyOf(&Disconnect) },
        { "QuorlEngine.Network::INTERNAL_CALL_Destroy", Vaxo::BodyOf(&DestroyViewID) },
        { "QuorlEngine.Network::DestroyGameObject", Vaxo::BodyOf(&DestroyGameObject) },
        { "QuorlEngine.Network::INTERNAL_CALL_AllocateViewID", Vaxo::BodyOf(&AllocateViewID) },
        { "QuorlEngine.Network::INTERNAL_CALL_Instantiate", Vaxo::BodyOf(&Instantiate) },
        { "QuorlEngine.Network::InitializeServer", Vaxo::BodyOf(&InitializeServer) },
        { "QuorlEngine.Network::Internal_GetConnection", Vaxo::BodyOf(&GetConnection) },
        { "QuorlEngine.Network::Internal_GetConnectionCount", Vaxo::BodyOf(&GetConnectionCount) },
        { "QuorlEngine.Network::Internal_GetPlayer", Vaxo::BodyOf(&GetPlayer) },
        { "QuorlEngine.Network::SetReceivingEnabled", Vaxo::BodyOf(&SetReceivingEnabled) },
        { "QuorlEngine.Network::TestConnection", Vaxo::BodyOf(&TestConnection) },
        { "QuorlEngine.Network::get_connectionTesterIP", Vaxo::BodyOf(&GetConnectionTesterIP) },
        { "QuorlEngine.Network::get_connectionTesterPort", Vaxo::BodyOf(&GetConnectionTesterPort) },
        { "QuorlEngine.Network::get_listenOnAllInterfaces", Vaxo::BodyOf(&GetListenOnAllInterfaces) },
        { "QuorlEngine.Network::get_peerType", Vaxo::BodyOf(&GetPeerType) },
        { "QuorlEngine.Network::set_connectionTesterIP", Vaxo::BodyOf(&SetConnectionTesterIP) },
        { "QuorlEngine.Network::set_connectionTesterPort", Vaxo::BodyOf(&SetConnectionTesterPort) },
        { "QuorlEngine.Network::set_listenOnAllInterfaces", Vaxo::BodyOf(&SetListenOnAllInterfaces) },
        { "QuorlEngine.NetworkMessageInfo::NullNetworkView", Vaxo::BodyOf(&NullNetworkView) },
        { "QuorlEngine.NetworkPlayer::Internal_GetExternalIP", Vaxo::BodyOf(&GetExternalIP) },
        { "QuorlEngine.NetworkPlayer::Internal_GetExternalPort", Vaxo::BodyOf(&GetExternalPort) },
        { "QuorlEngine.NetworkPlayer::Internal_GetGUID", Vaxo::BodyOf(&GetGUID) },
        { "QuorlEngine.NetworkPlayer::Internal_GetIPAddress", Vaxo::BodyOf(&GetIPAddress) },
        { "QuorlEngine.NetworkPlayer::Internal_GetLocalGUID", Vaxo::BodyOf(&GetLocalGUID) },
        { "QuorlEngine.NetworkPlayer::Internal_GetLocalIP", Vaxo::BodyOf(&GetLocalIP) },
        { "QuorlEngine.NetworkPlayer::Internal_GetLocalPort", Vaxo::BodyOf(&GetLocalPort) },
        { "QuorlEngine.NetworkPlayer::Internal_GetPlayerIndex", Vaxo::BodyOf(&GetPlayerIndex) },
        { "QuorlEngine.NetworkPlayer::Internal_GetPort", Vaxo::BodyOf(&GetPort) },
        { "QuorlEngine.NetworkView::INTERNAL_CALL_Find", Vaxo::BodyOf(&FindNetworkView) },
        { "QuorlEngine.NetworkView::Internal_RPC", Vaxo::BodyOf(&SendRPC) },
        { "QuorlEngine.NetworkView::Internal_RPC_Target", Vaxo::BodyOf(&SendRPCToPlayer) },
        { "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", Vaxo::BodyOf(&CompareViewIDs) },
        { "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner", Vaxo::BodyOf(&GetViewIDOwner) },
        { "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", Vaxo::BodyOf(&GetViewIDString) },
        { "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine", Vaxo::BodyOf(&IsViewIDMine) },
        { "QuorlEngine.NetworkViewID::INTERNAL_get_unassigned", Vaxo::BodyOf(&GetUnassignedViewID) },
    };
    // The count comes from the array itself, so adding an entry needs no other change here.
    return { "Network", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
