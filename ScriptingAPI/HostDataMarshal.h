#pragma once
#include <cstdint>

#include "ScriptingAPI/NetworkTypes.h"

// The native form a master server's host record crosses into native code in: flags as 32-bit
// integers, texts as NUL-terminated UTF-8 copies on the C heap (null stays null) and the address
// list as a null-terminated array of such texts (null for no list).
namespace QuorlEngine
{
struct HostDataNative
{
    int32_t useNat;
    char* gameType;
    char* gameName;
    int32_t connectedPlayers;
    int32_t playerLimit;
    char** ip;
    int32_t port;
    int32_t passwordProtected;
    char* comment;
    char* guid;
};

void MarshalToNative(const HostData& host, HostDataNative& native);
void MarshalFromNative(const HostDataNative& native, HostData& host);
// Frees what MarshalToNative allocated and clears the pointers.
void CleanupNative(HostDataNative& native);
}
