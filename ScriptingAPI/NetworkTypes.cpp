/*
 * Connects the script-facing networking types to the engine: players, view ids, message infos,
 * views, bit streams and the static Network functions. The small value types are plain data that
 * cross by value or by address, so their layouts are pinned by assertions. A NetworkPlayer is just
 * an index, and most questions about it become engine calls with that number. View ids are
 * compared, printed and resolved by the engine. BitStream passes values by reference, so one
 * Serialize call can serve both directions. The registration function at the end publishes
 * everything under its managed names.
 */
#include "ScriptingAPI/NetworkTypes.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
// One 32-bit index and nothing else. Several internal calls below depend on this by passing the
// index where the managed signature has a NetworkPlayer.
static_assert(sizeof(NetworkPlayer) == 4);
static_assert(sizeof(NetworkViewID) == 12);
// The time stamp takes bytes 0 to 7, the sender 8 to 11 and the view id 12 to 23, which makes 24
// with no padding. A field added or moved here would break the layout shared with the runtime.
static_assert(sizeof(NetworkMessageInfo) == 24 && offsetof(NetworkMessageInfo, m_Sender) == 8 &&
              offsetof(NetworkMessageInfo, m_ViewID) == 12);

namespace
{
using Stream = BitStream*;
Vaxo::InternalCall<bool (*)(Stream)> s_GetIsReading("QuorlEngine.BitStream::get_isReading()");
Vaxo::InternalCall<bool (*)(Stream)> s_GetIsWriting("QuorlEngine.BitStream::get_isWriting()");
// The boolean travels as a 32-bit integer, which is why BitStream::Serialize(bool&) converts on
// both sides of the call.
Vaxo::InternalCall<void (*)(Stream, int32_t&)> s_Serializeb("QuorlEngine.BitStream::Serializeb(System.Int32&)");
Vaxo::InternalCall<void (*)(Stream, char16_t&)> s_Serializec("QuorlEngine.BitStream::Serializec(System.Char&)");
Vaxo::InternalCall<void (*)(Stream, int16_t&)> s_Serializes("QuorlEngine.BitStream::Serializes(System.Int16&)");
Vaxo::InternalCall<void (*)(Stream, int32_t&)> s_Serializei("QuorlEngine.BitStream::Serializei(System.Int32&)");
Vaxo::InternalCall<void (*)(Stream, float&, float)> s_Serializef("QuorlEngine.BitStream::Serializef(System.Single&,System.Single)");
// The INTERNAL_CALL forms list the stream as an explicit first parameter and take structs by
// reference. In the plain instance forms above, the stream is passed too but does not appear in
// the string.
Vaxo::InternalCall<void (*)(Stream, Quaternion&, float)> s_Serializeq(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializeq(QuorlEngine.BitStream,QuorlEngine.Quaternion&,System.Single)");
Vaxo::InternalCall<void (*)(Stream, Vector3&, float)> s_Serializev(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializev(QuorlEngine.BitStream,QuorlEngine.Vector3&,System.Single)");
Vaxo::InternalCall<void (*)(Stream, NetworkViewID&)> s_Serializen(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializen(QuorlEngine.BitStream,QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<void (*)(Stream, VString*&)> s_SerializeString("QuorlEngine.BitStream::Serialize(System.String&)");

Vaxo::InternalCall<VString* (*)(int32_t)> s_PlayerGetIPAddress("QuorlEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_PlayerGetPort("QuorlEngine.NetworkPlayer::Internal_GetPort(System.Int32)");
Vaxo::InternalCall<VString* (*)()> s_PlayerGetExternalIP("QuorlEngine.NetworkPlayer::Internal_GetExternalIP()");
Vaxo::InternalCall<int32_t (*)()> s_PlayerGetExternalPort("QuorlEngine.NetworkPlayer::Internal_GetExternalPort()");
Vaxo::InternalCall<VString* (*)()> s_PlayerGetLocalIP("QuorlEngine.NetworkPlayer::Internal_GetLocalIP()");
Vaxo::InternalCall<int32_t (*)()> s_PlayerGetLocalPort("QuorlEngine.NetworkPlayer::Internal_GetLocalPort()");
// Takes no argument: it answers for the local player, and IsOwnNetworkPlayer compares other
// indices with it.
Vaxo::InternalCall<int32_t (*)()> s_PlayerGetOwnIndex("QuorlEngine.NetworkPlayer::Internal_GetPlayerIndex()");
Vaxo::InternalCall<VString* (*)(int32_t)> s_PlayerGetGUID("QuorlEngine.NetworkPlayer::Internal_GetGUID(System.Int32)");
Vaxo::InternalCall<VString* (*)()> s_PlayerGetLocalGUID("QuorlEngine.NetworkPlayer::Internal_GetLocalGUID()");

// The result comes back through the pointer, so the caller supplies the storage.
Vaxo::InternalCall<void (*)(NetworkViewID*)> s_ViewIDGetUnassigned("QuorlEngine.NetworkViewID::INTERNAL_get_unassigned(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<bool (*)(NetworkViewID*)> s_ViewIDIsMine("QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<void (*)(NetworkViewID*, NetworkPlayer*)> s_ViewIDGetOwner(
    "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner(QuorlEngine.NetworkViewID&,QuorlEngine.NetworkPlayer&)");
Vaxo::InternalCall<VString* (*)(NetworkViewID*)> s_ViewIDGetString("QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<bool (*)(NetworkViewID*, NetworkViewID*)> s_ViewIDCompare(
    "QuorlEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare(QuorlEngine.NetworkViewID&,QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<NetworkView* (*)(NetworkViewID*)> s_NetworkViewFind("QuorlEngine.NetworkView::INTERNAL_CALL_Find(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<NetworkView* (*)()> s_MessageInfoNullView("QuorlEngine.NetworkMessageInfo::NullNetworkView()");
Vaxo::InternalCall<void (*)(NetworkView*, VString*, RPCMode, VArrayOf<VObject*>*)> s_NetworkViewRPC(
    "QuorlEngine.NetworkView::Internal_RPC(QuorlEngine.NetworkView,System.String,QuorlEngine.RPCMode,System.Object[])");
// The signature names a NetworkPlayer by value while the C++ type has an int32_t. The two agree
// because the struct is exactly one 32-bit integer. SetReceivingEnabled below relies on the same
// match.
Vaxo::InternalCall<void (*)(NetworkView*, VString*, int32_t, VArrayOf<VObject*>*)> s_NetworkViewRPCTarget(
    "QuorlEngine.NetworkView::Internal_RPC_Target(QuorlEngine.NetworkView,System.String,QuorlEngine.NetworkPlayer,System.Object[])");
Vaxo::InternalCall<int32_t (*)(int32_t, int32_t, bool)> s_NetworkInitializeServer(
    "QuorlEngine.Network::InitializeServer(System.Int32,System.Int32,System.Boolean)");
Vaxo::InternalCall<VString* (*)()> s_NetworkGetTesterIP("QuorlEngine.Network::get_connectionTesterIP()");
Vaxo::InternalCall<void (*)(VString*)> s_NetworkSetTesterIP("QuorlEngine.Network::set_connectionTesterIP(System.String)");
Vaxo::InternalCall<int32_t (*)()> s_NetworkGetTesterPort("QuorlEngine.Network::get_connectionTesterPort()");
Vaxo::InternalCall<void (*)(int32_t)> s_NetworkSetTesterPort("QuorlEngine.Network::set_connectionTesterPort(System.Int32)");
Vaxo::InternalCall<bool (*)()> s_NetworkGetListenOnAllInterfaces("QuorlEngine.Network::get_listenOnAllInterfaces()");
Vaxo::InternalCall<void (*)(bool)> s_NetworkSetListenOnAllInterfaces("QuorlEngine.Network::set_listenOnAllInterfaces(System.Boolean)");
Vaxo::InternalCall<int32_t (*)(VString*, int32_t, VString*)> s_NetworkConnect("QuorlEngine.Network::Connect(System.String,System.Int32,System.String)");
Vaxo::InternalCall<void (*)(int32_t)> s_NetworkDisconnect("QuorlEngine.Network::Disconnect(System.Int32)");
Vaxo::InternalCall<void (*)(const NetworkViewID*)> s_NetworkDestroyViewID("QuorlEngine.Network::INTERNAL_CALL_Destroy(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<void (*)(NetworkViewID*)> s_NetworkAllocateViewID("QuorlEngine.Network::INTERNAL_CALL_AllocateViewID(QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<Object* (*)(Object*, const Vector3*, const Quaternion*, int32_t)> s_NetworkInstantiate(
    "QuorlEngine.Network::INTERNAL_CALL_Instantiate(QuorlEngine.Object,QuorlEngine.Vector3&,QuorlEngine.Quaternion&,System.Int32)");
Vaxo::InternalCall<void (*)(GameObject*)> s_NetworkDestroyGameObject("QuorlEngine.Network::DestroyGameObject(QuorlEngine.GameObject)");
Vaxo::InternalCall<int32_t (*)()> s_NetworkConnectionCount("QuorlEngine.Network::Internal_GetConnectionCount()");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_NetworkConnection("QuorlEngine.Network::Internal_GetConnection(System.Int32)");
Vaxo::InternalCall<int32_t (*)()> s_NetworkPeerType("QuorlEngine.Network::get_peerType()");
Vaxo::InternalCall<int32_t (*)()> s_NetworkPlayer("QuorlEngine.Network::Internal_GetPlayer()");
Vaxo::InternalCall<int32_t (*)(bool)> s_NetworkTestConnection("QuorlEngine.Network::TestConnection(System.Boolean)");
Vaxo::InternalCall<void (*)(int32_t, int32_t, bool)> s_NetworkSetReceivingEnabled(
    "QuorlEngine.Network::SetReceivingEnabled(QuorlEngine.NetworkPlayer,System.Int32,System.Boolean)");

// Asks the engine for the local index each time instead of remembering it, so the answer follows
// any change of that index.
bool IsOwnNetworkPlayer(const NetworkPlayer& player) { return player.index == s_PlayerGetOwnIndex.Get()(); }
}

// Both arguments are ignored. The value gets index 0 and an error is logged, but nothing is
// raised, so the calling script carries on.
NetworkPlayer::NetworkPlayer(VString* /*ip*/, int32_t /*port*/) : index(0)
{
    Debug::LogError(Vaxo::NewStringUtf8("A NetworkPlayer cannot be made from an address and port; use the players the network hands out."));
}

// The local player and remote players have separate engine calls. If the own index is 2, a player
// with index 2 gets the local address, while index 5 is looked up with Internal_GetIPAddress(5).
// The port and GUID getters choose in the same way.
VString* NetworkPlayer::get_ipAddress() const { return IsOwnNetworkPlayer(*this) ? s_PlayerGetLocalIP.Get()() : s_PlayerGetIPAddress.Get()(index); }
int32_t NetworkPlayer::get_port() const { return IsOwnNetworkPlayer(*this) ? s_PlayerGetLocalPort.Get()() : s_PlayerGetPort.Get()(index); }
VString* NetworkPlayer::get_guid() const { return IsOwnNetworkPlayer(*this) ? s_PlayerGetLocalGUID.Get()() : s_PlayerGetGUID.Get()(index); }
// The index plays no part in this call or in the external port.
VString* NetworkPlayer::get_externalIP() const { return s_PlayerGetExternalIP.Get()(); }
int32_t NetworkPlayer::get_externalPort() const { return s_PlayerGetExternalPort.Get()(); }

// The unassigned id is whatever the engine writes, so compare against this result rather than
// against an id built by hand.
NetworkViewID NetworkViewID::get_unassigned()
{
    // Zeroed first so that the id has a defined value before the engine fills it.
    NetworkViewID id {};
    s_ViewIDGetUnassigned.Get()(&id);
    return id;
}

bool NetworkViewID::get_isMine() const
{
    // The internal call wants a pointer to a non-const id. Working on a copy satisfies it without
    // casting away const and keeps this object unchanged. The owner and string members do the
    // same.
    NetworkViewID copy = *this;
    return s_ViewIDIsMine.Get()(&copy);
}

NetworkPlayer NetworkViewID::get_owner() const
{
    NetworkViewID copy = *this;
    // Starts at -1, so if the engine writes nothing the caller receives index -1 rather than an
    // arbitrary number.
    NetworkPlayer owner { -1 };
    s_ViewIDGetOwner.Get()(&copy, &owner);
    return owner;
}

VString* NetworkViewID::ToString() const
{
    NetworkViewID copy = *this;
    return s_ViewIDGetString.Get()(&copy);
}

// The engine decides whether two ids are equal; the fields are not compared here. That makes each
// comparison an engine call, worth knowing inside loops. The parameters are copies, so taking
// their addresses does not expose the caller's ids.
bool operator==(NetworkViewID a, NetworkViewID b) { return s_ViewIDCompare.Get()(&a, &b); }
// Negates the same engine call, so the two operators cannot drift apart.
bool operator!=(NetworkViewID a, NetworkViewID b) { return !s_ViewIDCompare.Get()(&a, &b); }

// Resolves the stored id to a view on each call and keeps no result. Even the ordinary path makes
// three engine calls: fetch the unassigned id, compare, then find.
NetworkView* NetworkMessageInfo::get_networkView() const
{
    // An info made by a script rather than received with a message may hold the unassigned id, and
    // that case is sorted out before any lookup.
    if (m_ViewID == NetworkViewID::get_unassigned())
    {
        Debug::LogError(Vaxo::NewStringUtf8("This message info names no network view: the engine did not fill it."));
        // After logging, the result still comes from the engine's own call for this case, not from
        // a literal null written here.
        return s_MessageInfoNullView.Get()();
    }
    return NetworkView::Find(m_ViewID);
}

// The id is a by-value parameter, so the address handed to the engine refers to this function's
// own copy.
NetworkView* NetworkView::Find(NetworkViewID viewID) { return s_NetworkViewFind.Get()(&viewID); }
void NetworkView::RPC(VString* name, RPCMode mode, VArrayOf<VObject*>* args) { s_NetworkViewRPC.Get()(this, name, mode, args); }
// Sends to one player instead of a group chosen by mode. Only the player's index is passed on.
void NetworkView::RPC(VString* name, NetworkPlayer target, VArrayOf<VObject*>* args) { s_NetworkViewRPCTarget.Get()(this, name, target.index, args); }

int32_t Network::InitializeServer(int32_t connections, int32_t listenPort, bool useNat)
{
    return s_NetworkInitializeServer.Get()(connections, listenPort, useNat);
}

// The integer is the engine's own result, returned without interpretation.
int32_t Network::Connect(VString* IP, int32_t remotePort, VString* password) { return s_NetworkConnect.Get()(IP, remotePort, password); }
int32_t Network::Connect(VString* IP, int32_t remotePort) { return Connect(IP, remotePort, Vaxo::NewStringUtf8("")); }
void Network::Disconnect(int32_t timeout) { s_NetworkDisconnect.Get()(timeout); }
// Scripts that give no timeout get 200, through the same path as an explicit value.
void Network::Disconnect() { Disconnect(200); }

NetworkViewID Network::AllocateViewID()
{
    NetworkViewID viewID {};
    s_NetworkAllocateViewID.Get()(&viewID);
    return viewID;
}
// Position and rotation are local copies whose addresses last for this call, which is what the
// by-reference parameters of the signature need. The group goes by value.
Object* Network::Instantiate(Object* prefab, Vector3 position, Quaternion rotation, int32_t group)
{
    return s_NetworkInstantiate.Get()(prefab, &position, &rotation, group);
}
// The two overloads reach different engine calls: this one takes only a view id, the next one
// takes the game object itself.
void Network::Destroy(NetworkViewID viewID) { s_NetworkDestroyViewID.Get()(&viewID); }
void Network::Destroy(GameObject* gameObject) { s_NetworkDestroyGameObject.Get()(gameObject); }

// Builds a new array on each call, so a script that needs the list repeatedly should hold on to
// the result. With no connections the array has length zero.
VArrayOf<NetworkPlayer>* Network::get_connections()
{
    // Read once and used for both the array size and the loop bound, so the loop cannot write past
    // the end even if the engine's count changes meanwhile.
    const int32_t count = s_NetworkConnectionCount.Get()();
    VArrayOf<NetworkPlayer>* players = Vaxo::NewArrayOf<NetworkPlayer>(count);
    // The loop position is only the slot in the connection list. The player's index is the number
    // the engine returns for that slot, and the two can differ.
    for (int32_t i = 0; i < count; ++i)
        VArrayElements<NetworkPlayer>(players)[i] = NetworkPlayer { s_NetworkConnection.Get()(i) };
    return players;
}

// The engine's integer is cast without a range check, so the enum values must stay equal to the
// engine's numbers.
NetworkPeerType Network::get_peerType() { return NetworkPeerType(s_NetworkPeerType.Get()()); }
// Asks the engine afresh. While the peer is Disconnected or Connecting, this and get_isClient are
// both false, so one cannot be taken as the opposite of the other.
bool Network::get_isServer() { return get_peerType() == NetworkPeerType::Server; }
bool Network::get_isClient() { return get_peerType() == NetworkPeerType::Client; }
// Wraps the engine's integer as the index of a player value.
NetworkPlayer Network::get_player() { return NetworkPlayer { s_NetworkPlayer.Get()() }; }
int32_t Network::TestConnection(bool forceTest) { return s_NetworkTestConnection.Get()(forceTest); }

VString* Network::get_connectionTesterIP() { return s_NetworkGetTesterIP.Get()(); }
void Network::set_connectionTesterIP(VString* address) { s_NetworkSetTesterIP.Get()(address); }
int32_t Network::get_connectionTesterPort() { return s_NetworkGetTesterPort.Get()(); }
void Network::set_connectionTesterPort(int32_t port) { s_NetworkSetTesterPort.Get()(port); }

bool Network::get_listenOnAllInterfaces() { return s_NetworkGetListenOnAllInterfaces.Get()(); }
void Network::set_listenOnAllInterfaces(bool all) { s_NetworkSetListenOnAllInterfaces.Get()(all); }

// The managed signature takes a NetworkPlayer, and its bare index stands in for it here.
void Network::SetReceivingEnabled(NetworkPlayer player, int32_t group, bool enabled)
{
    s_NetworkSetReceivingEnabled.Get()(player.index, group, enabled);
}

bool BitStream::get_isReading() { return s_GetIsReading.Get()(this); }
bool BitStream::get_isWriting() { return s_GetIsWriting.Get()(this); }

// Carries the boolean through the engine's 32-bit call. True goes in as 1; if the engine leaves
// it, the value stays true, and if it stores 0, the value becomes false.
void BitStream::Serialize(bool& value)
{
    int32_t carried = value ? 1 : 0;
    s_Serializeb.Get()(this, carried);
    // Any non-zero number counts as true. Writing back is needed in both directions, because this
    // function does not ask whether the stream is reading or writing.
    value = carried != 0;
}

// These types already match their internal calls, so the caller's variable is passed by reference
// and the engine can change it in place.
void BitStream::Serialize(char16_t& value) { s_Serializec.Get()(this, value); }
void BitStream::Serialize(int16_t& value) { s_Serializes.Get()(this, value); }
void BitStream::Serialize(int32_t& value) { s_Serializei.Get()(this, value); }
// The tolerance is handed to the engine as given. The quaternion and vector versions treat it the
// same way.
void BitStream::Serialize(float& value, float maxDelta) { s_Serializef.Get()(this, value, maxDelta); }
void BitStream::Serialize(Quaternion& value, float maxDelta) { s_Serializeq.Get()(this, value, maxDelta); }
void BitStream::Serialize(Vector3& value, float maxDelta) { s_Serializev.Get()(this, value, maxDelta); }
void BitStream::Serialize(NetworkViewID& value) { s_Serializen.Get()(this, value); }
// A reference to the string pointer, so the engine can put a different string object in the
// caller's variable instead of editing the old one.
void BitStream::Serialize(VString*& value) { s_SerializeString.Get()(this, value); }

// Prints the index alone, so index 7 gives the text 7.
VString* NetworkPlayer::ToString() const { return FormatValues("{0}", index); }

// The type test must come first. The && stops there for any other type, so the object is unboxed
// only once it is known to hold a NetworkPlayer.
bool NetworkPlayer::Equals(VObject* other) const { return IsBoxedExactly<NetworkPlayer>(other) && *this == UnboxedAs<NetworkPlayer>(other); }

// Players are equal when their indices are, with no engine call, unlike view ids.
bool operator==(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
bool operator!=(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }

// Guarded like the player version, but the comparison after unboxing goes through the engine.
bool NetworkViewID::Equals(VObject* other) const { return IsBoxedExactly<NetworkViewID>(other) && *this == UnboxedAs<NetworkViewID>(other); }

// Publishes the types under their managed names. The strings here are what scripts and the runtime
// look up, so changing one breaks its callers even though the C++ still compiles.
void RegisterNetworkTypes(const char* image)
{
    // The builder is kept in a variable because DeclareValueIdentity needs it after the chain
    // ends.
    Vaxo::ClassBuilder<NetworkPlayer> player = Vaxo::ValueType<NetworkPlayer>(image, "QuorlEngine", "NetworkPlayer");
    // The casts choose the player operators from the pair that also exists for view ids. Members
    // that work on a value are wrapped in kBoxed, while static ones such as get_unassigned are
    // registered directly.
    player.Field<&NetworkPlayer::index>("index", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<static_cast<bool (*)(NetworkPlayer, NetworkPlayer)>(&operator==)>("op_Equality")
        .Method<static_cast<bool (*)(NetworkPlayer, NetworkPlayer)>(&operator!=)>("op_Inequality")
        .Method<&NetworkPlayer::get_unassigned>("get_unassigned")
        .Method<kBoxed<&NetworkPlayer::get_ipAddress>>("get_ipAddress").Method<kBoxed<&NetworkPlayer::get_port>>("get_port")
        .Method<kBoxed<&NetworkPlayer::get_guid>>("get_guid").Method<kBoxed<&NetworkPlayer::get_externalIP>>("get_externalIP")
        .Method<kBoxed<&NetworkPlayer::get_externalPort>>("get_externalPort");
    // The player gets its value identity through this shared helper, whereas NetworkViewID below
    // lists its Equals, GetHashCode and ToString overrides itself.
    DeclareValueIdentity(player);

    // The three private fields account for the 12 bytes asserted at the top. As plain data they
    // give the garbage collector nothing to follow, which HoldsNoReferences declares.
    Vaxo::ValueType<NetworkViewID>(image, "QuorlEngine", "NetworkViewID")
        .Field<&NetworkViewID::a>("a", kVFieldAttrPrivate).Field<&NetworkViewID::b>("b", kVFieldAttrPrivate)
        .Field<&NetworkViewID::c>("c", kVFieldAttrPrivate).HoldsNoReferences()
        .Override<kBoxed<&NetworkViewID::Equals>>("Equals").Override<kBoxed<&NetworkViewID::GetHashCode>>("GetHashCode")
        .Override<kBoxed<&NetworkViewID::ToString>>("ToString")
        .Method<&NetworkViewID::get_unassigned>("get_unassigned").Method<kBoxed<&NetworkViewID::get_isMine>>("get_isMine")
        .Method<kBoxed<&NetworkViewID::get_owner>>("get_owner")
        .Method<static_cast<bool (*)(NetworkViewID, NetworkViewID)>(&operator==)>("op_Equality")
        .Method<static_cast<bool (*)(NetworkViewID, NetworkViewID)>(&operator!=)>("op_Inequality");

    // The fields are listed in the order of the asserted offsets: time stamp, sender, view id.
    Vaxo::ValueType<NetworkMessageInfo>(image, "QuorlEngine", "NetworkMessageInfo")
        .Field<&NetworkMessageInfo::m_TimeStamp>("m_TimeStamp", kVFieldAttrPrivate)
        .Field<&NetworkMessageInfo::m_Sender>("m_Sender", kVFieldAttrPrivate)
        .Field<&NetworkMessageInfo::m_ViewID>("m_ViewID", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<kBoxed<&NetworkMessageInfo::get_timestamp>>("get_timestamp")
        .Method<kBoxed<&NetworkMessageInfo::get_sender>>("get_sender")
        .Method<kBoxed<&NetworkMessageInfo::get_networkView>>("get_networkView");

    Vaxo::Enum<RPCMode>(image, "QuorlEngine", "RPCMode")
        .Value("Server", RPCMode::Server).Value("Others", RPCMode::Others).Value("All", RPCMode::All)
        .Value("OthersBuffered", RPCMode::OthersBuffered).Value("AllBuffered", RPCMode::AllBuffered);
    // Find is static and takes no view. The RPC overloads share one managed name and differ in
    // their second parameter, a mode or a player, which is also what the casts select on.
    Vaxo::Class<NetworkView, Behaviour>(image, "QuorlEngine", "NetworkView").Method<&NetworkView::Find>("Find")
        .Method<static_cast<void (NetworkView::*)(VString*, RPCMode, VArrayOf<VObject*>*)>(&NetworkView::RPC)>("RPC")
        .Method<static_cast<void (NetworkView::*)(VString*, NetworkPlayer, VArrayOf<VObject*>*)>(&NetworkView::RPC)>("RPC");
    Vaxo::Enum<NetworkPeerType>(image, "QuorlEngine", "NetworkPeerType")
        .Value("Disconnected", NetworkPeerType::Disconnected).Value("Server", NetworkPeerType::Server)
        .Value("Client", NetworkPeerType::Client).Value("Connecting", NetworkPeerType::Connecting);
    // The casts here use ordinary function pointers rather than member pointers, because the
    // functions of Network are static and need no instance. Connect, Disconnect and Destroy each
    // have overloads and so need a cast.
    Vaxo::Class<Network>(image, "QuorlEngine", "Network").Method<&Network::InitializeServer>("InitializeServer")
        .Method<static_cast<int32_t (*)(VString*, int32_t, VString*)>(&Network::Connect)>("Connect")
        .Method<static_cast<int32_t (*)(VString*, int32_t)>(&Network::Connect)>("Connect")
        .Method<static_cast<void (*)(int32_t)>(&Network::Disconnect)>("Disconnect")
        .Method<static_cast<void (*)()>(&Network::Disconnect)>("Disconnect")
        .Method<&Network::AllocateViewID>("AllocateViewID")
        .Method<&Network::Instantiate>("Instantiate")
        .Method<static_cast<void (*)(NetworkViewID)>(&Network::Destroy)>("Destroy")
        .Method<static_cast<void (*)(GameObject*)>(&Network::Destroy)>("Destroy")
        .Method<&Network::get_connections>("get_connections").Method<&Network::get_peerType>("get_peerType")
        .Method<&Network::get_isServer>("get_isServer").Method<&Network::get_isClient>("get_isClient")
        .Method<&Network::get_player>("get_player").Method<&Network::TestConnection>("TestConnection")
        .Method<&Network::get_connectionTesterIP>("get_connectionTesterIP")
        .Method<&Network::set_connectionTesterIP>("set_connectionTesterIP")
        .Method<&Network::get_connectionTesterPort>("get_connectionTesterPort")
        .Method<&Network::set_connectionTesterPort>("set_connectionTesterPort")
        .Method<&Network::get_listenOnAllInterfaces>("get_listenOnAllInterfaces")
        .Method<&Network::set_listenOnAllInterfaces>("set_listenOnAllInterfaces")
        .Method<&Network::SetReceivingEnabled>("SetReceivingEnabled");

    using B = BitStream;
    // All the Serialize overloads share one managed name and are told apart by the type of the
    // reference parameter. Float, quaternion and vector each appear twice, with and without the
    // tolerance. A new overload needs its own cast line here before scripts can call it.
    Vaxo::Class<BitStream>(image, "QuorlEngine", "BitStream").Field<&B::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&B::get_isReading>("get_isReading").Method<&B::get_isWriting>("get_isWriting")
        .Method<static_cast<void (B::*)(bool&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(char16_t&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(int16_t&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(int32_t&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(float&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(float&, float)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(Quaternion&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(Quaternion&, float)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(Vector3&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(Vector3&, float)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(NetworkPlayer&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(NetworkViewID&)>(&B::Serialize)>("Serialize")
        .Method<static_cast<void (B::*)(VString*&)>(&B::Serialize)>("Serialize");

    // Registered with private fields and no methods, so this entry describes only the data of a
    // host record.
    Vaxo::Class<HostData>(image, "QuorlEngine", "HostData")
        .Field<&HostData::m_Nat>("m_Nat", kVFieldAttrPrivate)
        .Field<&HostData::m_GameType>("m_GameType", kVFieldAttrPrivate)
        .Field<&HostData::m_GameName>("m_GameName", kVFieldAttrPrivate)
        .Field<&HostData::m_ConnectedPlayers>("m_ConnectedPlayers", kVFieldAttrPrivate)
        .Field<&HostData::m_PlayerLimit>("m_PlayerLimit", kVFieldAttrPrivate)
        .Field<&HostData::m_IP>("m_IP", kVFieldAttrPrivate)
        .Field<&HostData::m_Port>("m_Port", kVFieldAttrPrivate)
        .Field<&HostData::m_PasswordProtected>("m_PasswordProtected", kVFieldAttrPrivate)
        .Field<&HostData::m_Comment>("m_Comment", kVFieldAttrPrivate)
        .Field<&HostData::m_GUID>("m_GUID", kVFieldAttrPrivate);
}
}
