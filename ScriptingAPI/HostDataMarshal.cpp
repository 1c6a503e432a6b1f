/*
 * Copies a host record between its managed form and a flat native one, in both directions.
 * MarshalToNative allocates text copies on the C heap, MarshalFromNative builds new managed
 * strings from native texts and leaves those texts alone, and CleanupNative releases the native
 * ones. Each filled native record therefore needs one cleanup.
 */
#include "ScriptingAPI/HostDataMarshal.h"

#include <cstddef>
#include <cstdlib>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
// These offsets assume 8-byte pointers: useNat takes 4 bytes and 4 of padding follow, which puts
// gameType at 8; connectedPlayers and playerLimit share 24 to 31, and ip follows at 32.
static_assert(offsetof(HostDataNative, gameType) == 8 && offsetof(HostDataNative, connectedPlayers) == 24 && offsetof(HostDataNative, ip) == 32 &&
              offsetof(HostDataNative, port) == 40 && offsetof(HostDataNative, passwordProtected) == 44 && offsetof(HostDataNative, comment) == 48 &&
              offsetof(HostDataNative, guid) == 56 && sizeof(HostDataNative) == 64);

namespace
{
char* HostTextToNative(const VString* text)
{
    return text != nullptr ? Vaxo::StringToUtf8Heap(text) : nullptr;
}

VString* HostTextFromNative(const char* text)
{
    return text != nullptr ? Vaxo::NewStringUtf8(text) : nullptr;
}

// Takes the pointer by reference to clear the caller's copy, so a repeated cleanup frees null,
// which does nothing.
void FreeHostText(char*& text)
{
    std::free(text);
    text = nullptr;
}

// One slot more than the list has texts: the last is null and ends the list.
char** HostTextListToNative(VArrayOf<VString*>* list)
{
    // No list and an empty list stay distinct: null gives null, while an empty list gives an array
    // holding just the end mark.
    if (list == nullptr)
        return nullptr;
    const int32_t count = Vaxo::ArrayLengthOrZero(list);
    // calloc zeroes the slots, so the end mark is already in place: two texts take three slots and
    // the third stays null. If the allocation fails, the loop is skipped and null is returned, as
    // for no list.
    auto** texts = static_cast<char**>(std::calloc(size_t(count) + 1, sizeof(char*)));
    for (int32_t i = 0; texts != nullptr && i < count; ++i)
        texts[i] = HostTextToNative(VArrayElements<VString*>(list)[i]);
    return texts;
}

VArrayOf<VString*>* HostTextListFromNative(char** texts)
{
    if (texts == nullptr)
        return nullptr;
    int32_t count = 0;
    // The native list carries no length, so it is counted up to its null end mark first, because
    // the managed array needs its size when created.
    while (texts[count] != nullptr)
        ++count;
    VArrayOf<VString*>* list = Vaxo::NewArrayOf<VString*>(count);
    for (int32_t i = 0; i < count; ++i)
        VArrayElements<VString*>(list)[i] = HostTextFromNative(texts[i]);
    return list;
}

void FreeHostTextList(char**& texts)
{
    // The texts go before the array that holds their pointers. A null list skips the loop.
    for (char** text = texts; text != nullptr && *text != nullptr; ++text)
        std::free(*text);
    std::free(texts);
    texts = nullptr;
}
}

// Overwrites the native pointers without freeing what they held, so a record in use must go
// through CleanupNative first.
void MarshalToNative(const HostData& host, HostDataNative& native)
{
    native.useNat = host.m_Nat ? 1 : 0;
    native.gameType = HostTextToNative(host.m_GameType);
    native.gameName = HostTextToNative(host.m_GameName);
    native.connectedPlayers = host.m_ConnectedPlayers;
    native.playerLimit = host.m_PlayerLimit;
    native.ip = HostTextListToNative(host.m_IP);
    native.port = host.m_Port;
    native.passwordProtected = host.m_PasswordProtected ? 1 : 0;
    native.comment = HostTextToNative(host.m_Comment);
    native.guid = HostTextToNative(host.m_GUID);
}

void MarshalFromNative(const HostDataNative& native, HostData& host)
{
    host.m_Nat = native.useNat != 0;
    host.m_GameType = HostTextFromNative(native.gameType);
    host.m_GameName = HostTextFromNative(native.gameName);
    host.m_ConnectedPlayers = native.connectedPlayers;
    host.m_PlayerLimit = native.playerLimit;
    host.m_IP = HostTextListFromNative(native.ip);
    host.m_Port = native.port;
    host.m_PasswordProtected = native.passwordProtected != 0;
    host.m_Comment = HostTextFromNative(native.comment);
    host.m_GUID = HostTextFromNative(native.guid);
}

void CleanupNative(HostDataNative& native)
{
    FreeHostText(native.gameType);
    FreeHostText(native.gameName);
    FreeHostTextList(native.ip);
    FreeHostText(native.comment);
    FreeHostText(native.guid);
}
}
