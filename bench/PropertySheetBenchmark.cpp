// Property lookup by name: the sheet's linear scan of its vector range against
// std::unordered_map::find on the same ids, for 8, 32 and 128 properties; a built-in vector
// read through the value lookup against indexing the device's block directly; and a draw's 64
// properties queued and merged in one pass against adding them one by one.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/Properties/DynamicPropertySheet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertyLookup.h"
#include "bench/BaselineRatio.h"

namespace
{
// Ids as interned names have them: small sequential numbers.
std::vector<int32_t> PropertyIds(int count)
{
    std::vector<int32_t> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ids[size_t(i)] = 100 + 3 * i;
    return ids;
}

// Answers the offsets one more pass finds, in id order, as one number: both sides must find the
// same (a vector's offset is 16 bytes a vector before it).
template<class Find>
uint64_t FindAll(benchmark::State& state, const std::vector<int32_t>& ids, Find find)
{
    for (auto _ : state)
        for (int32_t id : ids)
            benchmark::DoNotOptimize(find(id));
    state.SetItemsProcessed(state.iterations() * int64_t(ids.size()));
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (int32_t id : ids)
    {
        const int32_t offset = find(id);
        digest = BaselineRatio::DigestOf(&offset, sizeof(offset), digest);
    }
    return digest;
}

std::string CountArgument(const benchmark::State& state) { return "/" + std::to_string(state.range(0)); }

void BM_SheetFindVectorValueOffset(benchmark::State& state)
{
    std::vector<int32_t> ids = PropertyIds(int(state.range(0)));
    ShaderPropertySheet sheet;
    for (int32_t id : ids)
        sheet.SetVector(id, Vector4f(1, 2, 3, 4), ShaderPropertySheet::kFlagNoLookup);
    QUORL_CHECK_RESULT_AT(state, CountArgument(state), FindAll(state, ids, [&](int32_t id) { return sheet.FindVectorValueOffset(id); }));
}

void BM_UnorderedMapFind(benchmark::State& state)
{
    std::vector<int32_t> ids = PropertyIds(int(state.range(0)));
    std::unordered_map<int32_t, int32_t> offsets;
    for (size_t i = 0; i < ids.size(); ++i)
        offsets.emplace(ids[i], int32_t(16 * i));
    QUORL_CHECK_RESULT_AT(state, CountArgument(state), FindAll(state, ids, [&](int32_t id) {
                              auto found = offsets.find(id);
                              return found == offsets.end() ? -1 : found->second;
                          }));
}

constexpr int32_t kBuiltinVectorIndex = 40;

// A built-in vector's answer as one number: its place in the device's block, its element count
// and its value.
uint64_t BuiltinVectorResult(const BuiltinShaderState& builtins, const float* data, int32_t count)
{
    const int64_t place = data - &builtins.vectors[0].x;
    uint64_t digest = BaselineRatio::DigestOf(&place, sizeof(place));
    digest = BaselineRatio::DigestOf(&count, sizeof(count), digest);
    return BaselineRatio::DigestOf(data, sizeof(Vector4f), digest);
}

void BM_BuiltinVectorLookup(benchmark::State& state)
{
    // The element counts of built-ins come from the device's name tables.
    CreateBuiltinShaderParamNames();
    BuiltinShaderState builtins;
    builtins.Reset();
    ShaderPropertySheet local;
    int32_t name = int32_t(kBuiltinVectorPropertyTag | kBuiltinVectorIndex);
    for (auto _ : state)
    {
        ShaderValueLocation location;
        benchmark::DoNotOptimize(GetShaderVector(builtins, &local, nullptr, name, location).data);
        benchmark::DoNotOptimize(location);
    }
    state.SetItemsProcessed(state.iterations());
    ShaderValueLocation location;
    const ShaderValueRef found = GetShaderVector(builtins, &local, nullptr, name, location);
    QUORL_CHECK_RESULT(state, BuiltinVectorResult(builtins, found.data, found.count));
    DestroyBuiltinShaderParamNames();
}

// The same answer (the value and its element count) read by index from the device's block.
void BM_BuiltinVectorDirect(benchmark::State& state)
{
    CreateBuiltinShaderParamNames();
    BuiltinShaderState builtins;
    builtins.Reset();
    int32_t index = kBuiltinVectorIndex;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(index);
        benchmark::DoNotOptimize(&builtins.vectors[index].x);
        benchmark::DoNotOptimize(GetVectorParamArraySize(index));
    }
    state.SetItemsProcessed(state.iterations());
    QUORL_CHECK_RESULT(state, BuiltinVectorResult(builtins, &builtins.vectors[index].x, GetVectorParamArraySize(index)));
    DestroyBuiltinShaderParamNames();
}

// One draw's properties, floats, vectors and matrices in turn, so every addition shifts ranges.
constexpr int kDrawProperties = 64;

// Answers the sheet one more fill leaves (its names, descriptors and values) as one number: both
// sides must build the same sheet.
template<class AddAll>
uint64_t FillSheetPerDraw(benchmark::State& state, ShaderPropertySheet& sheet, AddAll addAll)
{
    std::vector<int32_t> ids = PropertyIds(kDrawProperties);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    for (auto _ : state)
    {
        addAll(ids, matrix);
        benchmark::DoNotOptimize(sheet.GetPropertyCount());
        sheet.Clear(true);
    }
    state.SetItemsProcessed(state.iterations() * kDrawProperties);
    addAll(ids, matrix);
    uint64_t digest = BaselineRatio::DigestOf(sheet.GetValueData(), sheet.GetValueSize());
    for (int32_t i = 0; i < sheet.GetPropertyCount(); ++i)
    {
        const uint64_t entry[] = { uint64_t(uint32_t(sheet.GetNameAt(i))), sheet.GetDescriptorAt(i) };
        digest = BaselineRatio::DigestOf(entry, sizeof(entry), digest);
    }
    sheet.Clear(true);
    return digest;
}

void BM_MergePendingProperties(benchmark::State& state)
{
    DynamicPropertySheet sheet(kMemShader);
    const uint64_t filled = FillSheetPerDraw(state, sheet, [&](const std::vector<int32_t>& ids, const Matrix4x4f& matrix) {
        Vector4f vector(1, 2, 3, 4);
        float value = 0.5f;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            int kind = int(i % 3);
            const void* bytes = kind == 0 ? static_cast<const void*>(&value) : kind == 1 ? static_cast<const void*>(&vector) : &matrix;
            uint32_t size = kind == 0 ? 4 : kind == 1 ? 16 : 64;
            sheet.QueueProperty(kind, ids[i], bytes, size);
        }
        sheet.MergePendingProperties();
    });
    QUORL_CHECK_RESULT(state, filled);
}

void BM_AddPropertiesOneByOne(benchmark::State& state)
{
    ShaderPropertySheet sheet(kMemShader);
    const uint64_t filled = FillSheetPerDraw(state, sheet, [&](const std::vector<int32_t>& ids, const Matrix4x4f& matrix) {
        for (size_t i = 0; i < ids.size(); ++i)
        {
            switch (i % 3)
            {
                case 0: sheet.SetFloat(ids[i], 0.5f, ShaderPropertySheet::kFlagNoLookup); break;
                case 1: sheet.SetVector(ids[i], Vector4f(1, 2, 3, 4), ShaderPropertySheet::kFlagNoLookup); break;
                default: sheet.SetMatrix(ids[i], matrix, ShaderPropertySheet::kFlagNoLookup); break;
            }
        }
    });
    QUORL_CHECK_RESULT(state, filled);
}
}

// Argument: number of properties.
BENCHMARK(BM_SheetFindVectorValueOffset)->Arg(8)->Arg(32)->Arg(128);
BENCHMARK(BM_UnorderedMapFind)->Arg(8)->Arg(32)->Arg(128);
BENCHMARK(BM_BuiltinVectorLookup);
BENCHMARK(BM_BuiltinVectorDirect);
QUORL_BASELINE_RATIO(BM_SheetFindVectorValueOffset, BM_UnorderedMapFind);
BENCHMARK(BM_MergePendingProperties);
BENCHMARK(BM_AddPropertiesOneByOne);
QUORL_BASELINE_RATIO(BM_BuiltinVectorLookup, BM_BuiltinVectorDirect);
QUORL_BASELINE_RATIO(BM_MergePendingProperties, BM_AddPropertiesOneByOne);
