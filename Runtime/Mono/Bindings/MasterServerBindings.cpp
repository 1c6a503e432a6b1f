/*
 * Answers script calls about the master server by looking up its interface on every call; without
 * one, setters and requests do nothing and getters give empty text, 0 or the fields of a default
 * host record. IP and port are edited through one read-change-write helper, so each can be set
 * alone. The host getters share a bounds-checked lookup into the current list, so an index means
 * something only until that list changes.
 */
#include "Runtime/Mono/Bindings/MasterServerBindings.h"

#include <string>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"

namespace
{
std::string TextOrEmpty(ManagedStringArg text) { return text.IsNull() ? std::string() : text.ToUtf8(); }

ManagedStringPtr ManagedText(const std::string& text) { return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size())); }

// Returns a reference, either into the live list or to a static default record that outlives the
// call. With 3 hosts, 0 to 2 reach the list, while -1 and 3 give the default record.
const HostData& HostAt(int32_t index)
{
    static const HostData kNoHost;
    const MasterServerInterface* master = MasterServerInterface::Get();
    if (master == nullptr || index < 0 || size_t(index) >= master->GetHostList().size())
        return kNoHost;
    return master->GetHostList()[size_t(index)];
}

// Edits a copy of the address and hands it back whole, so the part that the change leaves alone
// keeps its value.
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
    return ManagedText(master != nullptr ? master->GetMasterServerAddress().ToString(false) : std::string());
}

void SetIPAddress(ManagedStringArg address)
{
    const std::string text = TextOrEmpty(address);
    ChangeAddress([&text](NetKit::SystemAddress& current) {
        // Only the binary address is taken from the parsed copy: text that does not parse leaves
        // the address as it was, and parsing cannot alter the port.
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
    // The range test comes first because the cast to 16 bits would wrap: 65536 would become port
    // 0.
    if (port >= 0 && port <= 0xFFFF)
        ChangeAddress([port](NetKit::SystemAddress& current) { current.port = uint16_t(port); });
}

void RegisterHost(ManagedStringArg gameType, ManagedStringArg gameName, ManagedStringArg comment)
{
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

int32_t GetHostCount()
{
    const MasterServerInterface* master = MasterServerInterface::Get();
    return master != nullptr ? static_cast<int32_t>(master->GetHostList().size()) : 0;
}

ManagedStringPtr GetHostGameName(int32_t index) { return ManagedText(HostAt(index).gameName); }
ManagedStringPtr GetHostComment(int32_t index) { return ManagedText(HostAt(index).comment); }
// A host can list several addresses; the first one is reported.
ManagedStringPtr GetHostIP(int32_t index) { return ManagedText(HostAt(index).IP.empty() ? std::string() : HostAt(index).IP.front()); }
int32_t GetHostPort(int32_t index) { return HostAt(index).port; }
int32_t GetHostConnectedPlayers(int32_t index) { return HostAt(index).connectedPlayers; }
int32_t GetHostPlayerLimit(int32_t index) { return HostAt(index).playerLimit; }
bool GetHostPasswordProtected(int32_t index) { return HostAt(index).passwordProtected; }
}
