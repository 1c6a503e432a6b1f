#include "ScriptingAPI/NetworkTypes.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
static_assert(sizeof(NetworkPlayer) == 4);
static_assert(sizeof(NetworkViewID) == 12);
static_assert(sizeof(NetworkMessageInfo) == 24 && offsetof(NetworkMessageInfo, m_Sender) == 8 &&
              offsetof(NetworkMessageInfo, m_ViewID) == 12);

namespace
{
using Stream = BitStream*;
Vaxo::InternalCall<bool (*)(Stream)> s_GetIsReading("QuorlEngine.BitStream::get_isReading()");
Vaxo::InternalCall<bool (*)(Stream)> s_GetIsWriting("QuorlEngine.BitStream::get_isWriting()");
Vaxo::InternalCall<void (*)(Stream, int32_t&)> s_Serializeb("QuorlEngine.BitStream::Serializeb(System.Int32&)");
Vaxo::InternalCall<void (*)(Stream, char16_t&)> s_Serializec("QuorlEngine.BitStream::Serializec(System.Char&)");
Vaxo::InternalCall<void (*)(Stream, int16_t&)> s_Serializes("QuorlEngine.BitStream::Serializes(System.Int16&)");
Vaxo::InternalCall<void (*)(Stream, int32_t&)> s_Serializei("QuorlEngine.BitStream::Serializei(System.Int32&)");
Vaxo::InternalCall<void (*)(Stream, float&, float)> s_Serializef("QuorlEngine.BitStream::Serializef(System.Single&,System.Single)");
Vaxo::InternalCall<void (*)(Stream, Quaternion&, float)> s_Serializeq(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializeq(QuorlEngine.BitStream,QuorlEngine.Quaternion&,System.Single)");
Vaxo::InternalCall<void (*)(Stream, Vector3&, float)> s_Serializev(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializev(QuorlEngine.BitStream,QuorlEngine.Vector3&,System.Single)");
Vaxo::InternalCall<void (*)(Stream, NetworkViewID&)> s_Serializen(
    "QuorlEngine.BitStream::INTERNAL_CALL_Serializen(QuorlEngine.BitStream,QuorlEngine.NetworkViewID&)");
Vaxo::InternalCall<void (*)(Stream, VString*&)> s_SerializeString("QuorlEngine.BitStream::Serialize(System.String&)");
}

bool BitStream::get_isReading() { return s_GetIsReading.Get()(this); }
bool BitStream::get_isWriting() { return s_GetIsWriting.Get()(this); }

void BitStream::Serialize(bool& value)
{
    int32_t carried = value ? 1 : 0;
    s_Serializeb.Get()(this, carried);
    value = carried != 0;
}

void BitStream::Serialize(char16_t& value) { s_Serializec.Get()(this, value); }
void BitStream::Serialize(int16_t& value) { s_Serializes.Get()(this, value); }
void BitStream::Serialize(int32_t& value) { s_Serializei.Get()(this, value); }
void BitStream::Serialize(float& value, float maxDelta) { s_Serializef.Get()(this, value, maxDelta); }
void BitStream::Serialize(Quaternion& value, float maxDelta) { s_Serializeq.Get()(this, value, maxDelta); }
void BitStream::Serialize(Vector3& value, float maxDelta) { s_Serializev.Get()(this, value, maxDelta); }
void BitStream::Serialize(NetworkViewID& value) { s_Serializen.Get()(this, value); }
void BitStream::Serialize(VString*& value) { s_SerializeString.Get()(this, value); }

VString* NetworkPlayer::ToString() const { return FormatValues("{0}", index); }

bool NetworkPlayer::Equals(VObject* other) const { return IsBoxedExactly<NetworkPlayer>(other) && *this == UnboxedAs<NetworkPlayer>(other); }

bool operator==(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
bool operator!=(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }

bool NetworkViewID::Equals(VObject* other) const
{
    if (!IsBoxedExactly<NetworkViewID>(other))
        return false;
    const NetworkViewID& id = UnboxedAs<NetworkViewID>(other);
    return a == id.a && b == id.b && c == id.c;
}

void RegisterNetworkTypes(const char* image)
{
    Vaxo::ClassBuilder<NetworkPlayer> player = Vaxo::ValueType<NetworkPlayer>(image, "QuorlEngine", "NetworkPlayer");
    player.Field<&NetworkPlayer::index>("index", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<static_cast<bool (*)(NetworkPlayer, NetworkPlayer)>(&operator==)>("op_Equality")
        .Method<static_cast<bool (*)(NetworkPlayer, NetworkPlayer)>(&operator!=)>("op_Inequality");
    DeclareValueIdentity(player);

    Vaxo::ValueType<NetworkViewID>(image, "QuorlEngine", "NetworkViewID")
        .Field<&NetworkViewID::a>("a", kVFieldAttrPrivate).Field<&NetworkViewID::b>("b", kVFieldAttrPrivate)
        .Field<&NetworkViewID::c>("c", kVFieldAttrPrivate).HoldsNoReferences()
        .Override<kBoxed<&NetworkViewID::Equals>>("Equals").Override<kBoxed<&NetworkViewID::GetHashCode>>("GetHashCode");

    Vaxo::ValueType<NetworkMessageInfo>(image, "QuorlEngine", "NetworkMessageInfo")
        .Field<&NetworkMessageInfo::m_TimeStamp>("m_TimeStamp", kVFieldAttrPrivate)
        .Field<&NetworkMessageInfo::m_Sender>("m_Sender", kVFieldAttrPrivate)
        .Field<&NetworkMessageInfo::m_ViewID>("m_ViewID", kVFieldAttrPrivate).HoldsNoReferences()
        .Method<kBoxed<&NetworkMessageInfo::get_timestamp>>("get_timestamp")
        .Method<kBoxed<&NetworkMessageInfo::get_sender>>("get_sender");

    using B = BitStream;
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
