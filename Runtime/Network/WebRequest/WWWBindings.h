#pragma once
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the managed QuorlEngine.WWW: its first field owns one reference to a native
// WWW, which starts its transfer when it is made.
namespace WWWBindings
{
// Starts a GET (a POST with a body) of the URL; headers come as name, value, name, value ...
void InitWWW(ManagedObjectPtr self, ManagedStringArg url, ManagedArrayPtr body, ManagedArrayPtr headers);
// Starts a GET of an asset bundle kept in the bundle cache under the URL and version hash: a bundle
// cached there loads without a transfer; a non-zero CRC must match a downloaded one.
void InitCachedWWW(ManagedObjectPtr self, ManagedStringArg url, const void* hash, uint32_t crc);
// Takes the reference out of the field (a second call finds none); with cancel, the transfer is
// cancelled before the reference is dropped.
void DestroyWWW(ManagedObjectPtr self, bool cancel);

bool GetIsDone(ManagedObjectPtr self);
float GetProgress(ManagedObjectPtr self);
// Null while there is no error.
ManagedStringPtr GetError(ManagedObjectPtr self);
ManagedStringPtr GetUrl(ManagedObjectPtr self);
// A copy of the body once the transfer is done; null before.
ManagedArrayPtr GetBytes(ManagedObjectPtr self);
// A new texture decoded from the body (PNG, JPEG, else the 8x8 placeholder) and uploaded, once the
// transfer is done; null before. A non-readable one keeps no pixels.
ManagedObjectPtr GetTexture(ManagedObjectPtr self, bool readable);
// The WWW's audio clip: the one made before, else a new one over the download (streamed or not,
// kept compressed or not, of the audio type, 0 for the URL's extension); null without an audio
// module or when the format cannot be played. The 3D flag no longer changes a clip.
ManagedObjectPtr GetAudioClip(ManagedObjectPtr self, bool threeD, bool stream, bool compressed, int32_t audioType);
// The bundle the body loaded as, once the download has finished (waiting for its load); null
// before, and when the body is no bundle or did not load.
ManagedObjectPtr GetAssetBundle(ManagedObjectPtr self);
}
