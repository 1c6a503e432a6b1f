#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

// A device that keeps every property sheet handed to it: per applied sheet, its vectors (name id
// and value) in the sheet's order.
class RecordingSheetDevice : public GfxDeviceNull
{
public:
    using VectorWrite = std::pair<int32_t, Vector4f>;
    using AppliedSheet = std::vector<VectorWrite>;

    void SetShaderPropertiesCopied(const ShaderPropertySheet& sheet) override
    {
        AppliedSheet vectors;
        for (int32_t i = sheet.GetRangeBegin(ShaderPropertySheet::kRangeVector); i < sheet.GetRangeEnd(ShaderPropertySheet::kRangeVector); ++i)
            vectors.emplace_back(sheet.GetNameAt(i), sheet.ValueAt<Vector4f>(sheet.GetValueOffsetAt(i)));
        applied.push_back(std::move(vectors));
    }

    // The vectors written under the name across every applied sheet, in order.
    std::vector<Vector4f> WritesOf(int32_t name) const
    {
        std::vector<Vector4f> values;
        for (const AppliedSheet& sheet : applied)
            for (const VectorWrite& write : sheet)
                if (write.first == name)
                    values.push_back(write.second);
        return values;
    }

    std::vector<AppliedSheet> applied;
};
