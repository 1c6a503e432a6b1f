#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Network/Legacy/NetworkPlayer.h"

class BitStreamPacker;

// Native bodies of the legacy networking's script classes: player and view-ID queries answered
// by the network manager, and QuorlEngine.BitStream, whose first field points at the packer of
// the serialization under way. A stream without a packer (or a null stream) raises
// NullReferenceException "CHECK_PTR".
namespace NetworkBindings
{
// The managed stream's packer field.
BitStreamPacker*& PackerOf(ManagedObjectPtr stream);

ManagedStringPtr GetIPAddress(int32_t player);
int32_t GetPort(int32_t player);
ManagedStringPtr GetExternalIP();
int32_t GetExternalPort();
ManagedStringPtr GetLocalIP();
int32_t GetLocalPort();
int32_t GetPlayerIndex();
ManagedStringPtr GetGUID(int32_t player);
ManagedStringPtr GetLocalGUID();

void GetUnassignedViewID(NetworkViewID* out);
bool IsViewIDMine(const NetworkViewID* viewID);
void GetViewIDOwner(const NetworkViewID* viewID, NetworkPlayer* out);
ManagedStringPtr GetViewIDString(const NetworkViewID* viewID);
bool CompareViewIDs(const NetworkViewID* a, const NetworkViewID* b);
// The network view with the ID (logged error and null when there is none).
ManagedObjectPtr FindNetworkView(const NetworkViewID* viewID);
ManagedObjectPtr NullNetworkView();

// QuorlEngine.Network.InitializeServer: 0 started, -1 the socket could not be opened.
int32_t InitializeServer(int32_t connections, int32_t listenPort, bool useNat);
// QuorlEngine.Network.Connect: 0 when the connection attempt started, else the engine's error code
// (-3 the peer could not start); the outcome arrives as OnConnectedToServer or OnFailedToConnect.
int32_t Connect(ManagedStringArg host, int32_t port, ManagedStringArg password);
// Closes the session, telling the peers; the blocking time is in milliseconds.
void Disconnect(int32_t timeoutMilliseconds);
// The connected players (a client sees its server), in the order they joined.
int32_t GetConnectionCount();
// -1 for an index outside the list.
int32_t GetConnection(int32_t index);
// 0 disconnected, 1 server, 2 client.
int32_t GetPeerType();
// This peer's own player.
int32_t GetPlayer();
// QuorlEngine.Network.Destroy: by view ID, or the network view of a game object (one without a
// network view is reported and stays).
void DestroyViewID(const NetworkViewID* viewID);
// Network.AllocateViewID: unassigned without a network manager.
void AllocateViewID(NetworkViewID* viewID);
// Network.Instantiate: the clone's managed wrapper, or null.
ManagedObjectPtr Instantiate(ManagedObjectPtr prefab, const Vector3f* position, const Quaternionf* rotation, int32_t group);
void DestroyGameObject(ManagedObjectPtr gameObject);
// The connection tester's verdict so far (Network.TestConnection); a forced test starts over.
int32_t TestConnection(bool forceTest);
// QuorlEngine.Network.listenOnAllInterfaces: whether the next server listens on every network
// interface rather than the loopback one only; false without a network manager.
bool GetListenOnAllInterfaces();
void SetListenOnAllInterfaces(bool all);
// QuorlEngine.Network.SetReceivingEnabled: whether the group's calls and states go to the player.
void SetReceivingEnabled(int32_t player, int32_t group, bool enabled);
// QuorlEngine.NetworkView.RPC: packs the arguments (bool, int, float, string, NetworkPlayer,
// NetworkViewID, Vector3, Quaternion) and performs the call; another type is reported and
// nothing is sent.
void SendRPC(ManagedObjectPtr self, ManagedStringArg name, int32_t mode, ManagedArrayPtr arguments);
// The same for one player (QuorlEngine.NetworkView.RPC with a NetworkPlayer).
void SendRPCToPlayer(ManagedObjectPtr self, ManagedStringArg name, int32_t player, ManagedArrayPtr arguments);

void SerializeBool(ManagedObjectPtr self, int32_t* value);
void SerializeChar(ManagedObjectPtr self, char16_t* value);
void SerializeShort(ManagedObjectPtr self, int16_t* value);
void SerializeInt(ManagedObjectPtr self, int32_t* value);
void SerializeFloat(ManagedObjectPtr self, float* value, float maxDelta);
void SerializeQuaternion(ManagedObjectPtr self, Quaternionf* value, float maxDelta);
void SerializeVector3(ManagedObjectPtr self, Vector3f* value, float maxDelta);
void SerializeViewID(ManagedObjectPtr self, NetworkViewID* value);
void SerializeString(ManagedObjectPtr self, ManagedStringPtr* value);
bool GetIsReading(ManagedObjectPtr self);
bool GetIsWriting(ManagedObjectPtr self);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
