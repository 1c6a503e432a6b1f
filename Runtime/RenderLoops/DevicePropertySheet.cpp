#include "Runtime/RenderLoops/DevicePropertySheet.h"

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

DevicePropertySheet::DevicePropertySheet(GfxDevice& target)
    : builtins(&target.GetBuiltinState()), device(&target), sheet(kMemTempAlloc)
{
}

void DevicePropertySheet::AddVector(int32_t name, const Vector4f& value)
{
    sheet.QueueProperty(ShaderPropertySheet::kRangeVector, name, &value, sizeof(value));
}

void DevicePropertySheet::SetBuiltinVector(int32_t name, const Vector4f& value)
{
    const uint32_t index = FastPropertyName::BuiltinIndex(name);
    if (FastPropertyName::IsBuiltinId(name) && index < uint32_t(kBuiltinVectorCount))
        builtins->vectors[index] = value;
    // A tracker resets its built-ins when a loop begins and writes the first node's values before
    // anything is drawn: the draw must see the node's.
    sheet.QueueOrReplaceProperty(ShaderPropertySheet::kRangeVector, name, &value, sizeof(value));
}

bool DevicePropertySheet::HasPendingValues() const
{
    return sheet.GetPropertyCount() != 0 || sheet.HasDynamicEntries();
}

void DevicePropertySheet::Apply()
{
    if (!HasPendingValues())
        return;
    sheet.MergePendingProperties();
    device->SetShaderPropertiesCopied(sheet);
    sheet.Clear(true);
}
