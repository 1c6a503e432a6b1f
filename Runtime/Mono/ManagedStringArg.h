#pragma once
#include <string>

#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Objects/ScriptingTypes.h"

// How an internal call receives a System.String argument: the string itself, which may be null.
struct ManagedStringArg
{
    ManagedStringPtr string = nullptr;

    bool IsNull() const { return string == nullptr; }
    std::string ToUtf8() const;
    std::string ToUtf8Copy() const { return ToUtf8(); }
};

// It travels as the string reference it wraps.
template<>
struct Vaxo::InternalCallPassing<ManagedStringArg>
{
    using As = ManagedStringPtr;
};
