#pragma once
#include <type_traits>

#include "Runtime/Core/Transfer/TransferVisitorKinds.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

class MonoScriptCache;

// The backends that transfer a script instance's fields, and the key of their lists.
template<class Backend>
inline constexpr ScriptTransferBackendKey kScriptBackendKey = 0;
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<StreamReadTransfer> = kScriptBackendRead;
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<SwappedStreamReadTransfer> = kScriptBackendSwappedRead;
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<StreamWriteTransfer> = kScriptBackendWrite;
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<TypeTreeBuilder> = kScriptBackendTypeTree;
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<ReferenceRemapTransfer> = MakeScriptTransferBackendKey(kScriptBackendRemap, true);
template<>
inline constexpr ScriptTransferBackendKey kScriptBackendKey<TypeTreeCheckedReader> = kScriptBackendCheckedRead;

template<class Backend>
inline constexpr bool kTransfersScriptInstances = kScriptBackendKey<Backend> != 0;

// Transfers the serialized fields of a script instance through the backend, by the class's command
// list: the script cache's when there is one (built once, shared), else one built for this call.
template<class Backend>
void TransferScriptInstance(Backend& transfer, ManagedObjectPtr instance, ManagedClassPtr klass, MonoScriptCache* scriptCache);
