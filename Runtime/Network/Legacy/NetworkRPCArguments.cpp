#include <array>
#include <cstring>

#include "Platform/NetKit/StringCompressor.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"

namespace
{
// Strings arrive with at most this many characters, the terminator included.
constexpr int kMaxRPCStringLength = 4096;
// Every compressed string starts with its 32-bit bit count.
constexpr uint32_t kMinimumStringBits = 32;

// Storage for the value arguments of one call, each slot large and aligned enough for the
// largest value a parameter takes (a NetworkMessageInfo).
using RPCArgumentSlots = std::array<std::array<uint64_t, 3>, InvocationArguments::kMaxArguments>;

struct RPCArgumentReader
{
    NetKit::BitStream& stream;
    BitStreamPacker packer;
    const RPCCallOrigin& origin;
    RPCArgumentSlots slots {};
    InvocationArguments& arguments;

    template<class T>
    bool AddUnpackedStruct(T value)
    {
        static_assert(sizeof(T) <= sizeof(RPCArgumentSlots::value_type));
        void* slot = slots[size_t(arguments.GetCount())].data();
        std::memcpy(slot, &value, sizeof(T));
        return arguments.AddStruct(slot);
    }

    bool AddMessageInfo()
    {
        NetworkMessageInfo info;
        info.timestamp = double(origin.timestamp) / 1000.0;
        const NetworkManager* manager = NetworkManager::Get();
        info.sender = kNoNetworkPlayer;
        // A call this peer made of itself comes from its own player.
        if (manager != nullptr)
            info.sender = origin.sender == manager->GetOwnAddress() ? manager->GetOwnPlayer() : manager->GetPlayerIndex(origin.sender);
        info.viewID = origin.viewID;
        return AddUnpackedStruct(info);
    }

    ManagedStringPtr ReadString()
    {
        std::array<char, kMaxRPCStringLength> text {};
        if (!NetKit::StringCompressor::Instance()->DecodeString(text.data(), kMaxRPCStringLength, &stream))
            return nullptr;
        return NewManagedStringUtf8(text.data());
    }

    // The element count, or -1 when it is negative or more elements than the bits left can hold.
    int32_t ReadElementCount(uint64_t bitsPerElement)
    {
        int32_t count = 0;
        packer.Serialize(count);
        if (!packer.HasNoErrors() || count < 0 || uint64_t(count) * bitsPerElement > stream.GetNumberOfUnreadBits())
            return -1;
        return count;
    }

    bool AddStringArray(ManagedClassPtr stringClass)
    {
        const int32_t count = ReadElementCount(kMinimumStringBits);
        if (count < 0)
            return false;
        ManagedArrayPtr array = NewManagedArray(stringClass, count);
        for (int32_t i = 0; i < count; ++i)
            SetManagedArrayElementRef(array, i, ReadString());
        return arguments.AddArray(array);
    }

    bool AddArray(ManagedClassPtr elementClass)
    {
        if (!IsCarriedArrayElement(elementClass))
            return false;
        if (GetManagedTypeKind(GetManagedClassType(elementClass)) == kVTypeString)
            return AddStringArray(elementClass);
        const int32_t elementSize = GetManagedArrayElementSize(elementClass);
        const int32_t count = ReadElementCount(uint64_t(elementSize) * 8);
        if (count < 0)
            return false;
        ManagedArrayPtr array = NewManagedArray(elementClass, count);
        if (count > 0)
            packer.Serialize(static_cast<uint8_t*>(ManagedArrayElementAddress(array, 0, elementSize)), count * elementSize);
        return arguments.AddArray(array);
    }

    static bool IsCarriedArrayElement(ManagedClassPtr elementClass)
    {
        const ScriptingClassTable& table = ScriptingClassTable::Get();
        switch (GetManagedTypeKind(GetManagedClassType(elementClass)))
        {
        case kVTypeBoolean:
        case kVTypeU1:
        case kVTypeI4:
        case kVTypeR4:
        case kVTypeString:
            return true;
        case kVTypeValueType:
            return elementClass == table.networkPlayer || elementClass == table.networkViewID || elementClass == table.vector3 ||
                   elementClass == table.quaternion;
        default:
            return false;
        }
    }

    bool AddStructValue(ManagedClassPtr klass)
    {
        const ScriptingClassTable& table = ScriptingClassTable::Get();
        if (klass == nullptr)
            return false;
        if (klass == table.networkMessageInfo)
            return AddMessageInfo();
        if (klass == table.networkPlayer)
            return AddUnpackedStruct(Unpacked<int32_t>());
        if (klass == table.networkViewID)
            return AddUnpackedStruct(Unpacked<NetworkViewID>());
        if (klass == table.vector3)
            return AddUnpackedStruct(UnpackedWithTolerance<Vector3f>());
        if (klass == table.quaternion)
            return AddUnpackedStruct(UnpackedWithTolerance<Quaternionf>());
        return false;
    }

    template<class T>
    T Unpacked()
    {
        T value {};
        packer.Serialize(value);
        return value;
    }

    template<class T>
    T UnpackedWithTolerance()
    {
        T value {};
        packer.Serialize(value, 0.0f);
        return value;
    }

    // Adds the parameter's value read from the stream; false when the type is not carried.
    bool AddArgument(ManagedTypePtr type)
    {
        switch (GetManagedTypeKind(type))
        {
        case kVTypeBoolean:
            return arguments.AddBool(Unpacked<bool>());
        case kVTypeI4:
            return arguments.AddInt(Unpacked<int32_t>());
        case kVTypeR4:
            return arguments.AddFloat(UnpackedWithTolerance<float>());
        case kVTypeString:
            return arguments.AddObject(ReadString());
        case kVTypeValueType:
            return AddStructValue(GetManagedClassFromType(type));
        case kVTypeSZArray:
            return AddArray(GetManagedElementClassOfType(type));
        default:
            return false;
        }
    }
};

bool InvokeUnpacked(MonoBehaviour& script, ScriptingInvocation& invocation)
{
    invocation.logContext = script.GetInstanceID();
    invocation.reportUnhandled = false;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&exception);
    if (exception != nullptr)
        return false;
    script.StartCoroutineFromMethodResult(invocation.method, result);
    return true;
}
} // namespace

bool UnpackAndInvoke(MonoBehaviour& script, ScriptMethodRef method, NetKit::BitStream& stream, const RPCCallOrigin& origin)
{
    ScriptingInvocation invocation(script.GetInstance(), method);
    RPCArgumentReader reader { stream, BitStreamPacker(stream, true), origin, {}, invocation.arguments };
    const int32_t parameterCount = GetManagedMethodParamCount(method.method);
    bool matches = parameterCount <= InvocationArguments::kMaxArguments;
    for (int32_t i = 0; matches && i < parameterCount; ++i)
        matches = reader.AddArgument(GetManagedMethodParamType(method.method, i));
    if (matches && reader.packer.HasNoErrors())
        return InvokeUnpacked(script, invocation);
    ErrorString(FormatString("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.",
                             GetManagedMethodName(method.method), script.GetScriptClassName().c_str()));
    return false;
}
