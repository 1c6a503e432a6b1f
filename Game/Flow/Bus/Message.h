#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

struct VString;

namespace Game
{
// One message slot of the bus: the channel, the text naming the message within it, its three
// arguments and, for a delayed message, the engine time after which it is delivered.
struct Message
{
    int32_t id;
    int32_t intArg;
    float floatArg;
    QuorlEngine::Vector3 vectorArg;
    VString* text;
    float dueTime;

    // The empty message every slot starts as: id 0, int and float -1, the zero vector, the empty
    // text, not due.
    void Reset();
};
}
