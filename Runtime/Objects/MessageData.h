/*
 * Packs one message argument as a type tag plus a payload that is either an object pointer or a
 * 64-bit scalar, with factories that set tag and payload together.
 */
#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Objects/ComponentMessage.h"

class Object;

// The argument of a message, owned by the sender. The default is the empty argument.
struct MessageData
{
    int32_t type = kMessageParameterNone;
    union
    {
        Object* object;
        int64_t scalar = 0;
    };
    void* scriptObject = nullptr;

    static MessageData ForObject(Object* object, int32_t type)
    {
        MessageData data;
        data.type = type;
        data.object = object;
        return data;
    }
    static MessageData ForInt(int32_t value)
    {
        MessageData data;
        data.type = kMessageParameterInt;
        data.scalar = value;
        return data;
    }
    static MessageData ForBool(bool value)
    {
        MessageData data;
        data.type = kMessageParameterBool;
        data.scalar = value ? 1 : 0;
        return data;
    }
    static MessageData ForFloat(float value)
    {
        MessageData data;
        data.type = kMessageParameterFloat;
        // Copies the float's four bytes into the zeroed scalar, so the bits arrive unconverted and
        // the remaining four bytes stay zero.
        std::memcpy(&data.scalar, &value, sizeof(value));
        return data;
    }
};
