#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"

// The physics kit's diagnostics in the engine log: warnings dropped, debug information as a plain
// message, everything else an error at the kit's file and line.
class ErrorStream : public PhysicsKit::ErrorCallback
{
public:
    void reportError(int32_t code, const char* message, const char* file, int line) override;
};
