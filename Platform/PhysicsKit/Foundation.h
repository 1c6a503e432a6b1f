#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/KitCallbacks.h"

// The root of every kit object: it holds the allocator and the error callback. One may exist at a
// time; it must outlive every other kit object.
namespace PhysicsKit
{
class Foundation
{
public:
    // Codes outside the mask are never reported.
    void setErrorLevel(int32_t mask) { m_ErrorMask = mask; }
    int32_t getErrorLevel() const { return m_ErrorMask; }
    AllocatorCallback& getAllocator() const { return m_Allocator; }
    ErrorCallback& getErrorCallback() const { return m_ErrorCallback; }
    void release();

private:
    friend Foundation* CreateFoundation(uint32_t, AllocatorCallback&, ErrorCallback&);
    friend void ReportError(int32_t, const char*, const char*, int);
    Foundation(AllocatorCallback& allocator, ErrorCallback& errorCallback);

    AllocatorCallback& m_Allocator;
    ErrorCallback& m_ErrorCallback;
    int32_t m_ErrorMask = -1; // every code
};

// Null when the version is not the kit's (reported through the callback) or a foundation exists.
Foundation* CreateFoundation(uint32_t version, AllocatorCallback& allocator, ErrorCallback& errorCallback);
// The one foundation, or null.
Foundation* GetFoundation();

// Sends a diagnostic to the foundation's error callback when its code is within the error level.
void ReportError(int32_t code, const char* message, const char* file, int line);

// Tests make the next creation of the foundation or of the SDK object fail.
void FailNextFoundationCreation();
void FailNextPhysicsCreation();
bool TakePhysicsCreationFailure();
}

#define PHYSICSKIT_REPORT(code, message) ::PhysicsKit::ReportError((code), (message), __FILE__, __LINE__)
