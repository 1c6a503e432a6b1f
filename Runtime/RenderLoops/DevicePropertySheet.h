#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/Properties/DynamicPropertySheet.h"

class GfxDevice;
struct BuiltinShaderState;

// The per-draw properties of a render loop on one device: a dynamic sheet that is filled for a
// draw, handed to the device just before it and emptied again, keeping its memory so steady
// drawing allocates nothing. Vectors are queued without looking for an earlier entry of their
// name and join the sheet's ranges in one merge before the device reads it. The draw-batching
// context begins with it.
class DevicePropertySheet
{
public:
    explicit DevicePropertySheet(GfxDevice& device);
    DevicePropertySheet(const DevicePropertySheet&) = delete;
    DevicePropertySheet& operator=(const DevicePropertySheet&) = delete;

    // Queues a vector for the next draw without looking for an earlier value of the name.
    void AddVector(int32_t name, const Vector4f& value);
    // A built-in vector (its id carries the built-in tag): stored in the device's built-in block,
    // which code reading the block sees at once, and queued for the next draw (a second write before
    // it takes the first one's place).
    void SetBuiltinVector(int32_t name, const Vector4f& value);
    // When the sheet holds anything: merges the queue, hands the sheet to the device and empties it.
    void Apply();

    // Whether anything waits for the next draw.
    bool HasPendingValues() const;
    ShaderPropertySheet& GetSheet() { return sheet; }
    const DynamicPropertySheet& GetSheet() const { return sheet; }
    GfxDevice& GetDevice() const { return *device; }

private:
    BuiltinShaderState* builtins;
    GfxDevice* device;
    DynamicPropertySheet sheet;
};
