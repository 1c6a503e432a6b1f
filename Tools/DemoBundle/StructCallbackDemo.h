#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A serializable struct that hears its serialization callbacks: each logs a line, and a read
// sets `restored` (never stored) to ten times the stored `value`.
struct CallbackStamp
{
    int32_t value;
    int32_t restored;

    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

// Holds a CallbackStamp read from the scene. When it starts it logs what the read left in the
// struct, then, once, clones its own object, which writes the struct and reads it into the clone.
struct StructCallbackDemo : QuorlEngine::MonoBehaviour
{
    CallbackStamp stamp;
    bool cloneOnStart;

    void Start();
};

void RegisterStructCallbackDemo(const char* image);
}
