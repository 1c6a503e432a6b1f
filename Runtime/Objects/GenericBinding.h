#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/PPtr.h"

// The name of one animated target of a muscle clip: the CRC-32 of its transform path, the
// attribute (a code, or the CRC-32 of a property name), the script of script properties, the
// class of the bound component, a custom binding kind and whether it is an object-reference curve.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static constexpr size_t kStoredSize = 24;
    static const char* GetTypeString() { return "GenericBinding"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

// The bindings of a muscle clip's curves and the objects its object-reference curves use.
struct AnimationClipBindingConstant
{
    dynamic_array<GenericBinding> genericBindings = dynamic_array<GenericBinding>(kMemDynamicArray);
    dynamic_array<PPtr<Object>> pptrCurveMapping = dynamic_array<PPtr<Object>>(kMemDynamicArray);

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};
