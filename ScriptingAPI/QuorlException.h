#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

namespace QuorlEngine
{
// QuorlEngine.QuorlException: what native code raises for engine errors. It adds no fields to the
// class library's exception; its constructors mark it with the invalid-pointer error code.
struct QuorlException : VException
{
    static constexpr int32_t kHResult = static_cast<int32_t>(0x80004003u);   // E_POINTER
    static constexpr const char* kDefaultMessage = "An engine error occurred.";

    // The parameterless constructor: the default message.
    void Construct();
    // The message and message-with-inner constructors; a null message keeps the default one.
    static QuorlException* New(VString* message, VException* innerException);
};

void RegisterQuorlExceptionClass(const char* image);
}
