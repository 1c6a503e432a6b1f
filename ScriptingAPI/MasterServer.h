#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/NetworkTypes.h"

namespace QuorlEngine
{
// QuorlEngine.MasterServer (a static class): the list of running games a master server keeps. A
// running server registers its row under a game type; clients ask for the rows of a type and
// poll the list as it arrives. Outcomes arrive as OnMasterServerEvent.
struct MasterServer : VObject
{
    static VString* get_ipAddress();
    static void set_ipAddress(VString* value);
    static int32_t get_port();
    static void set_port(int32_t value);
    static void RegisterHost(VString* gameTypeName, VString* gameName, VString* comment);
    static void RegisterHost(VString* gameTypeName, VString* gameName);
    static void UnregisterHost();
    static void RequestHostList(VString* gameTypeName);
    // The hosts received so far, as new HostData records.
    static VArrayOf<HostData*>* PollHostList();
    static void ClearHostList();
};

void RegisterMasterServerClass(const char* image);
}
