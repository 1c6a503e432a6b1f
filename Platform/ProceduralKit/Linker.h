#pragma once
// The kit's linker: joins pushed assemblies into one block of linked data, renumbering UIDs that
// collide, deriving reformatted outputs through channel maps and fixing inputs to constants.
#include <cstddef>
#include <cstdint>

#include "Platform/ProceduralKit/ProceduralKitTypes.h"

namespace ProceduralKit
{
struct LinkerContext;
struct LinkerHandle;

// Called for each renumbered UID of a pushed assembly: kind 0 outputs, 1 inputs.
using UidRenumberedCallback = void (*)(uint32_t kind, uint32_t oldUid, uint32_t newUid);

int substanceLinkerContextInit(LinkerContext** context, uint32_t apiVersion, uint32_t targetCode);
int substanceLinkerContextSetCallback(LinkerContext* context, int slot, UidRenumberedCallback callback);
int substanceLinkerContextRelease(LinkerContext* context);

int substanceLinkerHandleInit(LinkerHandle** handle, LinkerContext* context);
int substanceLinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t byteCount);
int substanceLinkerHandleCreateReformattedOutput(LinkerHandle* handle, uint32_t* newUid, uint32_t pixelFormat,
                                                 uint32_t mipmaps, uint32_t version, const ChannelMap* channelMap);
int substanceLinkerHandleFixInput(LinkerHandle* handle, uint32_t inputUid, const int32_t value[4]);
int substanceLinkerHandleSelectOutputs(LinkerHandle* handle, int mode, uint32_t uid);
// The bytes stay valid until the handle is released.
int substanceLinkerHandleLink(LinkerHandle* handle, const uint8_t** data, size_t* byteCount);
int substanceLinkerHandleRelease(LinkerHandle* handle);
}
