#include "ScriptingAPI/NetworkTypes.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/BoxedValueMethod.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace QuorlEngine
{
static_assert(sizeof(NetworkPlayer) == 4);
static_assert(sizeof(NetworkViewID) == 12);
static_assert(sizeof(NetworkMessageInfo) == 24 && offsetof(NetworkMessageInfo, m_Sender) == 8 &&
              offsetof(NetworkMessageInfo, m_ViewID) == 12);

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

    Vaxo::Class<BitStream>(image, "QuorlEngine", "BitStream").Field<&BitStream::m_Ptr>("m_Ptr", kVFieldAttrPrivate);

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
