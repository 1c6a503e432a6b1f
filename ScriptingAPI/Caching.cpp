/*
 * Gives scripts the asset bundle cache by passing calls on to engine functions bound by name. The
 * space, expiry, readiness and compression members keep no copy here: a value is read from or
 * written to the engine at the moment of the call. Version lookups go in steps: the integer
 * overload builds a hash, the hash overload takes its address, and the INTERNAL_CALL member makes
 * the engine call. RegisterCachingClass enters the members in the class table under the names
 * scripts use.
 */
#include "ScriptingAPI/Caching.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
namespace
{
// The string is the managed signature an entry is bound by, the pointer type its native shape. The
// two are written separately and have to agree: System.Int64 pairs with int64_t, System.Int32 with
// int32_t.
Vaxo::InternalCall<int64_t (*)()> s_GetSpaceFree("QuorlEngine.Caching::get_spaceFree()");
Vaxo::InternalCall<int64_t (*)()> s_GetSpaceOccupied("QuorlEngine.Caching::get_spaceOccupied()");
Vaxo::InternalCall<int64_t (*)()> s_GetMaximumSpace("QuorlEngine.Caching::get_maximumAvailableDiskSpace()");
Vaxo::InternalCall<void (*)(int64_t)> s_SetMaximumSpace("QuorlEngine.Caching::set_maximumAvailableDiskSpace(System.Int64)");
Vaxo::InternalCall<int32_t (*)()> s_GetExpirationDelay("QuorlEngine.Caching::get_expirationDelay()");
Vaxo::InternalCall<void (*)(int32_t)> s_SetExpirationDelay("QuorlEngine.Caching::set_expirationDelay(System.Int32)");
Vaxo::InternalCall<bool (*)()> s_GetCacheReady("QuorlEngine.Caching::get_ready()");
Vaxo::InternalCall<bool (*)()> s_GetCompressionEnabled("QuorlEngine.Caching::get_compressionEnabled()");
Vaxo::InternalCall<void (*)(bool)> s_SetCompressionEnabled("QuorlEngine.Caching::set_compressionEnabled(System.Boolean)");
Vaxo::InternalCall<bool (*)()> s_CleanCache("QuorlEngine.Caching::CleanCache()");
// Hash128& in the signature is a Hash128* here, so the hash crosses by address, not by value.
Vaxo::InternalCall<bool (*)(VString*, Hash128*)> s_IsVersionCached("QuorlEngine.Caching::INTERNAL_CALL_IsVersionCached(System.String,QuorlEngine.Hash128&)");
Vaxo::InternalCall<bool (*)(VString*, Hash128*)> s_MarkAsUsed("QuorlEngine.Caching::INTERNAL_CALL_MarkAsUsed(System.String,QuorlEngine.Hash128&)");

// The cast keeps the bit pattern: version 7 gives (0, 0, 0, 7) and -1 gives (0, 0, 0, 4294967295),
// so two different versions never share a hash.
Hash128 HashOfVersion(int32_t version) { return Hash128 { 0, 0, 0, static_cast<uint32_t>(version) }; }
}

int64_t Caching::get_spaceFree() { return s_GetSpaceFree.Get()(); }
int64_t Caching::get_spaceOccupied() { return s_GetSpaceOccupied.Get()(); }
int64_t Caching::get_maximumAvailableDiskSpace() { return s_GetMaximumSpace.Get()(); }
void Caching::set_maximumAvailableDiskSpace(int64_t bytes) { s_SetMaximumSpace.Get()(bytes); }
int32_t Caching::get_expirationDelay() { return s_GetExpirationDelay.Get()(); }
void Caching::set_expirationDelay(int32_t seconds) { s_SetExpirationDelay.Get()(seconds); }
bool Caching::get_ready() { return s_GetCacheReady.Get()(); }
bool Caching::get_compressionEnabled() { return s_GetCompressionEnabled.Get()(); }
void Caching::set_compressionEnabled(bool enabled) { s_SetCompressionEnabled.Get()(enabled); }
bool Caching::CleanCache() { return s_CleanCache.Get()(); }

// Asking for version 7 and asking for the hash (0, 0, 0, 7) therefore end in the same engine
// query.
bool Caching::IsVersionCached(VString* url, int32_t version) { return IsVersionCached(url, HashOfVersion(version)); }
// The address is that of this call's own copy of the hash, valid only until the call returns.
bool Caching::IsVersionCached(VString* url, Hash128 hash) { return INTERNAL_CALL_IsVersionCached(url, &hash); }
bool Caching::MarkAsUsed(VString* url, int32_t version) { return MarkAsUsed(url, HashOfVersion(version)); }
bool Caching::MarkAsUsed(VString* url, Hash128 hash) { return INTERNAL_CALL_MarkAsUsed(url, &hash); }
bool Caching::INTERNAL_CALL_IsVersionCached(VString* url, Hash128* hash) { return s_IsVersionCached.Get()(url, hash); }
bool Caching::INTERNAL_CALL_MarkAsUsed(VString* url, Hash128* hash) { return s_MarkAsUsed.Get()(url, hash); }

void RegisterCachingClass(const char* image)
{
    using IsCachedVersioned = bool (*)(VString*, int32_t);
    using IsCachedHashed = bool (*)(VString*, Hash128);
    using MarkVersioned = bool (*)(VString*, int32_t);
    using MarkHashed = bool (*)(VString*, Hash128);
    // The overloaded members need the static_cast, since a bare &Caching::MarkAsUsed does not say
    // which overload is meant. Both overloads go in under one name and differ by parameter types
    // alone.
    Vaxo::Class<Caching>(image, "QuorlEngine", "Caching")
        .Method<&Caching::get_spaceFree>("get_spaceFree")
        .Method<&Caching::get_spaceOccupied>("get_spaceOccupied")
        .Method<&Caching::get_maximumAvailableDiskSpace>("get_maximumAvailableDiskSpace")
        .Method<&Caching::set_maximumAvailableDiskSpace>("set_maximumAvailableDiskSpace")
        .Method<&Caching::get_expirationDelay>("get_expirationDelay")
        .Method<&Caching::set_expirationDelay>("set_expirationDelay")
        .Method<&Caching::get_ready>("get_ready")
        .Method<&Caching::get_compressionEnabled>("get_compressionEnabled")
        .Method<&Caching::set_compressionEnabled>("set_compressionEnabled")
        .Method<&Caching::CleanCache>("CleanCache")
        .Method<static_cast<IsCachedVersioned>(&Caching::IsVersionCached)>("IsVersionCached")
        .Method<static_cast<IsCachedHashed>(&Caching::IsVersionCached)>("IsVersionCached")
        .Method<static_cast<MarkVersioned>(&Caching::MarkAsUsed)>("MarkAsUsed")
        .Method<static_cast<MarkHashed>(&Caching::MarkAsUsed)>("MarkAsUsed")
        .Method<&Caching::INTERNAL_CALL_IsVersionCached>("INTERNAL_CALL_IsVersionCached")
        .Method<&Caching::INTERNAL_CALL_MarkAsUsed>("INTERNAL_CALL_MarkAsUsed");
}
}
