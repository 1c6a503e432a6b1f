#pragma once
#include <string>

#include "Runtime/Mono/ScriptingTypes.h"

// How an internal call receives a System.String argument: the string itself, which may be null.
struct ManagedStringArg
{
    ManagedStringPtr string = nullptr;

    bool IsNull() const { return string == nullptr; }
    std::string ToUtf8() const;
    std::string ToUtf8Copy() const { return ToUtf8(); }
};
