/*
 * Connects the scripts' MasterServer class to the engine's host list. Settings, registration and
 * requests are forwarded straight to internal calls, and no list is kept on this side. Polling
 * reads the row count, then builds one HostData per index from calls that each return one column.
 */
#include "ScriptingAPI/MasterServer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine
{
namespace
{
// The text names the engine function with its managed parameter types. The pointer type beside it
// has to agree, since the C++ compiler cannot check one against the other.
Vaxo::InternalCall<VString* (*)()> s_MasterGetIPAddress("QuorlEngine.MasterServer::get_ipAddress()");
Vaxo::InternalCall<void (*)(VString*)> s_MasterSetIPAddress("QuorlEngine.MasterServer::set_ipAddress(System.String)");
Vaxo::InternalCall<int32_t (*)()> s_MasterGetPort("QuorlEngine.MasterServer::get_port()");
Vaxo::InternalCall<void (*)(int32_t)> s_MasterSetPort("QuorlEngine.MasterServer::set_port(System.Int32)");
Vaxo::InternalCall<void (*)(VString*, VString*, VString*)> s_MasterRegisterHost(
    "QuorlEngine.MasterServer::RegisterHost(System.String,System.String,System.String)");
Vaxo::InternalCall<void (*)()> s_MasterUnregisterHost("QuorlEngine.MasterServer::UnregisterHost()");
Vaxo::InternalCall<void (*)(VString*)> s_MasterRequestHostList("QuorlEngine.MasterServer::RequestHostList(System.String)");
Vaxo::InternalCall<void (*)()> s_MasterClearHostList("QuorlEngine.MasterServer::ClearHostList()");
// The calls below that take an Int32 expect a row index, from 0 up to this count minus one.
Vaxo::InternalCall<int32_t (*)()> s_MasterHostCount("QuorlEngine.MasterServer::Internal_GetHostCount()");
Vaxo::InternalCall<VString* (*)(int32_t)> s_MasterHostGameName("QuorlEngine.MasterServer::Internal_GetHostGameName(System.Int32)");
Vaxo::InternalCall<VString* (*)(int32_t)> s_MasterHostComment("QuorlEngine.MasterServer::Internal_GetHostComment(System.Int32)");
Vaxo::InternalCall<VString* (*)(int32_t)> s_MasterHostIP("QuorlEngine.MasterServer::Internal_GetHostIP(System.Int32)");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_MasterHostPort("QuorlEngine.MasterServer::Internal_GetHostPort(System.Int32)");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_MasterHostConnectedPlayers("QuorlEngine.MasterServer::Internal_GetHostConnectedPlayers(System.Int32)");
Vaxo::InternalCall<int32_t (*)(int32_t)> s_MasterHostPlayerLimit("QuorlEngine.MasterServer::Internal_GetHostPlayerLimit(System.Int32)");
Vaxo::InternalCall<bool (*)(int32_t)> s_MasterHostPasswordProtected("QuorlEngine.MasterServer::Internal_GetHostPasswordProtected(System.Int32)");

// Builds a new record for one row, with a separate engine call for each column. The index is not
// checked here; PollHostList keeps it below the count.
HostData* HostRecord(int32_t index)
{
    auto* host = static_cast<HostData*>(Vaxo::NewObject(VClassOf<HostData>::Get()));
    host->m_GameName = s_MasterHostGameName.Get()(index);
    host->m_Comment = s_MasterHostComment.Get()(index);
    // HostData holds its address as a string array while the engine call gives a single string, so
    // the array has exactly one element.
    host->m_IP = Vaxo::NewArrayOf<VString*>(1);
    VArrayElements<VString*>(host->m_IP)[0] = s_MasterHostIP.Get()(index);
    host->m_Port = s_MasterHostPort.Get()(index);
    host->m_ConnectedPlayers = s_MasterHostConnectedPlayers.Get()(index);
    host->m_PlayerLimit = s_MasterHostPlayerLimit.Get()(index);
    host->m_PasswordProtected = s_MasterHostPasswordProtected.Get()(index);
    return host;
}
}

VString* MasterServer::get_ipAddress() { return s_MasterGetIPAddress.Get()(); }
void MasterServer::set_ipAddress(VString* value) { s_MasterSetIPAddress.Get()(value); }
int32_t MasterServer::get_port() { return s_MasterGetPort.Get()(); }
void MasterServer::set_port(int32_t value) { s_MasterSetPort.Get()(value); }
void MasterServer::RegisterHost(VString* gameTypeName, VString* gameName, VString* comment) { s_MasterRegisterHost.Get()(gameTypeName, gameName, comment); }
// Forwards to the three-argument overload, so both forms reach the engine through the same
// internal call.
void MasterServer::RegisterHost(VString* gameTypeName, VString* gameName) { RegisterHost(gameTypeName, gameName, Vaxo::NewStringUtf8("")); }
void MasterServer::UnregisterHost() { s_MasterUnregisterHost.Get()(); }
void MasterServer::RequestHostList(VString* gameTypeName) { s_MasterRequestHostList.Get()(gameTypeName); }
void MasterServer::ClearHostList() { s_MasterClearHostList.Get()(); }

VArrayOf<HostData*>* MasterServer::PollHostList()
{
    // Read once, so that the array length and the loop bound agree. A count of 3 fills elements 0,
    // 1 and 2; a count of 0 skips the loop and returns an array of length zero.
    const int32_t count = s_MasterHostCount.Get()();
    VArrayOf<HostData*>* hosts = Vaxo::NewArrayOf<HostData*>(count);
    for (int32_t i = 0; i < count; ++i)
        VArrayElements<HostData*>(hosts)[i] = HostRecord(i);
    // Polling does not call ClearHostList, and each poll allocates new records, so a script should
    // not compare records from two polls by reference.
    return hosts;
}

void RegisterMasterServerClass(const char* image)
{
    using M = MasterServer;
    // Sealed and abstract together are how .NET metadata marks a static class. Each cast picks one
    // RegisterHost overload, because the bare name would be ambiguous as a template argument.
    Vaxo::Class<MasterServer>(image, "QuorlEngine", "MasterServer")
        .Flags(kVTypeAttrPublic | kVTypeAttrSealed | kVTypeAttrAbstract)
        .Method<&M::get_ipAddress>("get_ipAddress").Method<&M::set_ipAddress>("set_ipAddress")
        .Method<&M::get_port>("get_port").Method<&M::set_port>("set_port")
        .Method<static_cast<void (*)(VString*, VString*, VString*)>(&M::RegisterHost)>("RegisterHost")
        .Method<static_cast<void (*)(VString*, VString*)>(&M::RegisterHost)>("RegisterHost")
        .Method<&M::UnregisterHost>("UnregisterHost").Method<&M::RequestHostList>("RequestHostList")
        .Method<&M::PollHostList>("PollHostList").Method<&M::ClearHostList>("ClearHostList");
}
}
