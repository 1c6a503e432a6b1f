#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

struct VString;

// The legacy networking's managed records, with the native layouts they mirror field for field.
namespace QuorlEngine
{
// A connected peer's player index; -1 is no player.
struct NetworkPlayer
{
    int32_t index;

    NetworkPlayer() = default;
    constexpr NetworkPlayer(int32_t playerIndex) : index(playerIndex) {}
    // A player cannot be made from an address: logs the error and is player 0.
    NetworkPlayer(VString* ip, int32_t port);
    static NetworkPlayer get_unassigned() { return NetworkPlayer { -1 }; }

    // This peer's own player answers with the local address, port and GUID.
    VString* get_ipAddress() const;
    int32_t get_port() const;
    VString* get_guid() const;
    VString* get_externalIP() const;
    int32_t get_externalPort() const;

    // The index in decimal.
    VString* ToString() const;
    int32_t GetHashCode() const { return index; }
    bool Equals(VObject* other) const;
};

bool operator==(NetworkPlayer a, NetworkPlayer b);
bool operator!=(NetworkPlayer a, NetworkPlayer b);

// Level prefix, ID and type (1 a scene view ID, else an allocated one).
struct NetworkViewID
{
    int32_t a, b, c;

    static NetworkViewID get_unassigned();
    bool get_isMine() const;
    NetworkPlayer get_owner() const;
    VString* ToString() const;
    int32_t GetHashCode() const { return a ^ b ^ c; }
    bool Equals(VObject* other) const;
};

bool operator==(NetworkViewID a, NetworkViewID b);
bool operator!=(NetworkViewID a, NetworkViewID b);

struct NetworkView;
struct GameObject;

// The origin of a state update or RPC: the sender's time stamp in seconds, the sender, the view.
struct NetworkMessageInfo
{
    double m_TimeStamp;
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;

    double get_timestamp() const { return m_TimeStamp; }
    NetworkPlayer get_sender() const { return m_Sender; }
    // Null, with an error, for a message info the engine did not fill.
    NetworkView* get_networkView() const;
};

// Who runs an RPC: the server only, every other peer, or every peer (this one too); the
// buffered modes are also kept by the server for players that join later.
enum class RPCMode : int32_t
{
    Server = 0,
    Others = 1,
    All = 2,
    OthersBuffered = 5,
    AllBuffered = 6,
};

// The component that keeps a game object in step across peers.
struct NetworkView : Behaviour
{
    // The view with the ID, or null (with an error).
    static NetworkView* Find(NetworkViewID viewID);
    // Calls the RPC method of this view's scripts on the peers the mode names.
    void RPC(VString* name, RPCMode mode, VArrayOf<VObject*>* args);
    // Calls it on one player's peer (this peer's own player runs it here).
    void RPC(VString* name, NetworkPlayer target, VArrayOf<VObject*>* args);
};

// What this peer is in its session.
enum class NetworkPeerType : int32_t
{
    Disconnected = 0,
    Server = 1,
    Client = 2,
    Connecting = 3,
};

// This peer's session: starting a server or joining one, the players connected, leaving.
struct Network : VObject
{
    // 0 when the attempt started (OnConnectedToServer or OnFailedToConnect tells how it ended),
    // else the error code.
    static int32_t Connect(VString* IP, int32_t remotePort, VString* password);
    static int32_t Connect(VString* IP, int32_t remotePort);
    // Closes the connections, telling the peers (blocking at most the milliseconds given).
    static void Disconnect(int32_t timeout);
    static void Disconnect();
    // The next free view ID of this peer; unassigned (logged) when none is left.
    static NetworkViewID AllocateViewID();
    // Clones the prefab (one of the network manager's prefabs, or a component of one) here and on
    // every peer of the group, later players included; its network views take this peer's view
    // IDs. Null (logged) when not connected or for a prefab the manager does not know.
    static Object* Instantiate(Object* prefab, Vector3 position, Quaternion rotation, int32_t group);
    // Removes the view's game object here and on every peer; a game object by its network view.
    static void Destroy(NetworkViewID viewID);
    static void Destroy(GameObject* gameObject);
    // The players connected here (a client sees its server).
    static VArrayOf<NetworkPlayer>* get_connections();
    static NetworkPeerType get_peerType();
    static bool get_isServer();
    static bool get_isClient();
    static NetworkPlayer get_player();
    // The connection tester's verdict so far (-1 undetermined while it runs, -2 an error);
    // forceTest starts a new test.
    static int32_t TestConnection(bool forceTest);
    // Where the connection tester runs; a text that is no IPv4 address leaves it as it was.
    static VString* get_connectionTesterIP();
    static void set_connectionTesterIP(VString* address);
    static int32_t get_connectionTesterPort();
    static void set_connectionTesterPort(int32_t port);

    // 0 when the server runs, -1 when its socket could not be opened. The server listens on the
    // loopback interface only, unless listenOnAllInterfaces is set or it uses NAT punch-through.
    static int32_t InitializeServer(int32_t connections, int32_t listenPort, bool useNat);
    static bool get_listenOnAllInterfaces();
    static void set_listenOnAllInterfaces(bool all);
    // Whether the group's calls and states go to the player.
    static void SetReceivingEnabled(NetworkPlayer player, int32_t group, bool enabled);
};

// The stream a network view serializes its state into; the engine sets the native packer. Each
// Serialize writes the variable while the stream is writing and reads into it while reading.
struct BitStream : VObject
{
    void* m_Ptr;

    // The tolerance of the overloads without one: the float nearest 1e-5.
    static constexpr float kDefaultMaxDelta = 0.00001f;

    bool get_isReading();
    bool get_isWriting();
    void Serialize(bool& value);
    void Serialize(char16_t& value);
    void Serialize(int16_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(float& value) { Serialize(value, kDefaultMaxDelta); }
    void Serialize(Quaternion& value, float maxDelta);
    void Serialize(Quaternion& value) { Serialize(value, kDefaultMaxDelta); }
    void Serialize(Vector3& value, float maxDelta);
    void Serialize(Vector3& value) { Serialize(value, kDefaultMaxDelta); }
    void Serialize(NetworkPlayer& value) { Serialize(value.index); }
    void Serialize(NetworkViewID& value);
    void Serialize(VString*& value);
};

// One host of a master server's list.
struct HostData : VObject
{
    bool m_Nat;
    VString* m_GameType;
    VString* m_GameName;
    int32_t m_ConnectedPlayers;
    int32_t m_PlayerLimit;
    VArrayOf<VString*>* m_IP;
    int32_t m_Port;
    bool m_PasswordProtected;
    VString* m_Comment;
    VString* m_GUID;
};

void RegisterNetworkTypes(const char* image);
}
