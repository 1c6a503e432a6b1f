/*
 * Exposes the master server interface to scripts as static calls. Each call fetches the current
 * interface and, if there is none, does nothing or returns an empty value, so scripts need not
 * check for it first. Hosts are read one field at a time by index through HostAt, and address
 * changes go through ChangeAddress. GetInternalCalls ties the functions to their script names.
 */
#include "Runtime/Network/Legacy/MasterServerBindings.h"

#include <string>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"

namespace
{
// A null script string becomes empty text, so the interface receives ordinary strings.
std::string TextOrEmpty(ManagedStringArg text) { return text.IsNull() ? std::string() : text.ToUtf8(); }

ManagedStringPtr ManagedUtf8Text(const std::string& text) { return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size())); }

// An index outside the list, or a missing interface, yields a default host with empty texts and
// zero numbers. Otherwise the reference points into the live list, so use it at once and do not
// keep it across a call that may change the list.
const HostData& HostAt(int32_t index)
{
    static const HostData kNoHost;
    const MasterServerInterface* master = MasterServerInterface::Get();
    if (master == nullptr || index < 0 || size_t(index) >= master->GetHostList().size())
        return kNoHost;
    return master->GetHostList()[size_t(index)];
}

// Edits a copy of the address and then stores it through the setter, so the half that is not being
// changed, IP or port, is carried over. The setter runs even if the change left the copy as it
// was.
template<class Change>
void ChangeAddress(Change change)
{
    if (MasterServerInterface* master = MasterServerInterface::Get())
    {
        NetKit::SystemAddress address = master->GetMasterServerAddress();
        change(address);
        master->SetMasterServerAddress(address);
    }
}
}

namespace MasterServerBindings
{
ManagedStringPtr GetIPAddress()
{
    const MasterServerInterface* master = MasterServerInterface::Get();
    return ManagedUtf8Text(master != nullptr ? master->GetMasterServerAddress().ToString(false) : std::string());
}

void SetIPAddress(ManagedStringArg address)
{
    const std::string text = TextOrEmpty(address);
    ChangeAddress([&text](NetKit::SystemAddress& current) {
        // Parsing goes into a second copy and only the binary address is taken from it, so the
        // text cannot alter the port. Text that does not parse leaves the address unchanged.
        NetKit::SystemAddress parsed = current;
        if (parsed.FromString(text.c_str()))
            current.binaryAddress = parsed.binaryAddress;
    });
}

int32_t GetPort()
{
    const MasterServerInterface* master = MasterServerInterface::Get();
    return master != nullptr ? master->GetMasterServerAddress().port : 0;
}

void SetPort(int32_t port)
{
    // Other values are ignored instead of being cut to 16 bits, where 70000 would turn into port
    // 4464.
    if (port >= 0 && port <= 0xFFFF)
        ChangeAddress([port](NetKit::SystemAddress& current) { current.port = uint16_t(port); });
}

void RegisterHost(ManagedStringArg gameType, ManagedStringArg gameName, ManagedStringArg comment)
{
    // Without an interface the registration is dropped; it is not kept for later.
    if (MasterServerInterface* master = MasterServerInterface::Get())
        master->RegisterHost(TextOrEmpty(gameType), TextOrEmpty(gameName), TextOrEmpty(comment));
}

void UnregisterHost()
{
    if (MasterServerInterface* master = MasterServerInterface::Get())
        master->UnregisterHost();
}

void RequestHostList(ManagedStringArg gameType)
{
    if (MasterServerInterface* master = MasterServerInterface::Get())
        master->QueryHostList(TextOrEmpty(gameType));
}

void ClearHostList()
{
    if (MasterServerInterface* master = MasterServerInterface::Get())
        master->ClearHostList();
}

// Valid indices run from 0 to this count minus one. If the list shrinks between this call and a
// field read, HostAt supplies default values.
int32_t GetHostCount()
{
    const MasterServerInterface* master = MasterServerInterface::Get();
    return master != nullptr ? static_cast<int32_t>(master->GetHostList().size()) : 0;
}

ManagedStringPtr GetHostGameName(int32_t index) { return ManagedUtf8Text(HostAt(index).gameName); }
ManagedStringPtr GetHostComment(int32_t index) { return ManagedUtf8Text(HostAt(index).comment); }
// Only the first of a host's addresses reaches scripts, and a host without any gives an empty
// string.
ManagedStringPtr GetHostIP(int32_t index) { return ManagedUtf8Text(HostAt(index).IP.empty() ? std::string() : HostAt(index).IP.front()); }
int32_t GetHostPort(int32_t index) { return HostAt(index).port; }
int32_t GetHostConnectedPlayers(int32_t index) { return HostAt(index).connectedPlayers; }
int32_t GetHostPlayerLimit(int32_t index) { return HostAt(index).playerLimit; }
bool GetHostPasswordProtected(int32_t index) { return HostAt(index).passwordProtected; }

InternalCallModule GetInternalCalls()
{
    // The table is static because the returned module refers to it after this function ends. The
    // entry count is computed from its size, so adding a row is enough. Rows starting with get_
    // and set_ serve script properties, and each name must match the script-side method exactly.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.MasterServer::ClearHostList", Vaxo::BodyOf(&ClearHostList) },
        { "QuorlEngine.MasterServer::Internal_GetHostComment", Vaxo::BodyOf(&GetHostComment) },
        { "QuorlEngine.MasterServer::Internal_GetHostConnectedPlayers", Vaxo::BodyOf(&GetHostConnectedPlayers) },
        { "QuorlEngine.MasterServer::Internal_GetHostCount", Vaxo::BodyOf(&GetHostCount) },
        { "QuorlEngine.MasterServer::Internal_GetHostGameName", Vaxo::BodyOf(&GetHostGameName) },
        { "QuorlEngine.MasterServer::Internal_GetHostIP", Vaxo::BodyOf(&GetHostIP) },
        { "QuorlEngine.MasterServer::Internal_GetHostPasswordProtected", Vaxo::BodyOf(&GetHostPasswordProtected) },
        { "QuorlEngine.MasterServer::Internal_GetHostPlayerLimit", Vaxo::BodyOf(&GetHostPlayerLimit) },
        { "QuorlEngine.MasterServer::Internal_GetHostPort", Vaxo::BodyOf(&GetHostPort) },
        { "QuorlEngine.MasterServer::RegisterHost", Vaxo::BodyOf(&RegisterHost) },
        { "QuorlEngine.MasterServer::RequestHostList", Vaxo::BodyOf(&RequestHostList) },
        { "QuorlEngine.MasterServer::UnregisterHost", Vaxo::BodyOf(&UnregisterHost) },
        { "QuorlEngine.MasterServer::get_ipAddress", Vaxo::BodyOf(&GetIPAddress) },
        { "QuorlEngine.MasterServer::get_port", Vaxo::BodyOf(&GetPort) },
        { "QuorlEngine.MasterServer::set_ipAddress", Vaxo::BodyOf(&SetIPAddress) },
        { "QuorlEngine.MasterServer::set_port", Vaxo::BodyOf(&SetPort) },
    };
    return { "MasterServer", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
