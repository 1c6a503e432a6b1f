/*
 * Resolves shader parameter names to fixed indices within four separate groups: per-draw matrices,
 * vectors, matrices and textures. The static lists give each parameter its index by position, and
 * the alias and array lists add further names for the same indices. Creating the names merges each
 * group into one sorted table, which the Find functions reach through a shared pointer and search
 * by bisection. Index-to-name lookups read the static lists directly and work without the tables,
 * while array sizes come from the tables and need them built first.
 */
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
// One searchable name. Several entries may carry the same index, and only the pointer is stored,
// so the text must outlive the table, as the string literals here do.
struct NameIndex
{
    const char* name;
    int32_t index;
};

// A name for a run of consecutive parameters: index is the first element and size the number of
// elements, so _ShadowOffsets with 45 and 4 covers 45 to 48.
struct ArrayName
{
    const char* name;
    int32_t index;
    uint16_t size;
};

// The position in the list is the index, here and in the three lists below, so the order has to
// match the enums in the header: quorl_ObjectToWorld sits at 2, the value of
// kShaderMatObjectToWorld.
const char* const kPerDrawMatrixNames[] = {
    "glstate_matrix_mvp",
    "glstate_matrix_modelview0",
    "quorl_ObjectToWorld",
    "quorl_WorldToObject",
    "glstate_matrix_transpose_modelview0",
    "glstate_matrix_invtrans_modelview0",
};

// Inserting or moving an entry shifts the indices after it, and the numbers written out in
// kVectorAliases and kVectorArrays would then point at other parameters. _ProjectionParams has to
// stay at 38 for kShaderVecProjectionParams, for example.
const char* const kVectorNames[] = {
    "quorl_LightColor0",
    "quorl_LightColor1",
    "quorl_LightColor2",
    "quorl_LightColor3",
    "quorl_LightColor4",
    "quorl_LightColor5",
    "quorl_LightColor6",
    "quorl_LightColor7",
    "quorl_LightPosition0",
    "quorl_LightPosition1",
    "quorl_LightPosition2",
    "quorl_LightPosition3",
    "quorl_LightPosition4",
    "quorl_LightPosition5",
    "quorl_LightPosition6",
    "quorl_LightPosition7",
    "quorl_SpotDirection0",
    "quorl_SpotDirection1",
    "quorl_SpotDirection2",
    "quorl_SpotDirection3",
    "quorl_SpotDirection4",
    "quorl_SpotDirection5",
    "quorl_SpotDirection6",
    "quorl_SpotDirection7",
    "quorl_LightAtten0",
    "quorl_LightAtten1",
    "quorl_LightAtten2",
    "quorl_LightAtten3",
    "quorl_LightAtten4",
    "quorl_LightAtten5",
    "quorl_LightAtten6",
    "quorl_LightAtten7",
    "quorl_VertexLightParams",
    "glstate_lightmodel_ambient",
    "_WorldSpaceLightPos0",
    "_LightColor0",
    "_WorldSpaceCameraPos",
    "quorl_WorldTransformParams",
    "_ProjectionParams",
    "_ScreenParams",
    "_ZBufferParams",
    "quorl_OrthoParams",
    "_LightPositionRange",
    "quorl_Ambient",
    "quorl_LightmapFade",
    "_ShadowOffsets0",
    "_ShadowOffsets1",
    "_ShadowOffsets2",
    "_ShadowOffsets3",
    "_LightShadowData",
    "quorl_LightShadowBias",
    "_LightSplitsNear",
    "_LightSplitsFar",
    "quorl_ShadowSplitSpheres0",
    "quorl_ShadowSplitSpheres1",
    "quorl_ShadowSplitSpheres2",
    "quorl_ShadowSplitSpheres3",
    "quorl_ShadowSplitSqRadii",
    "quorl_ShadowCascadeScales",
    "quorl_ShadowFadeCenterAndType",
    "quorl_LODFade",
    "quorl_LightmapST",
    "quorl_DynamicLightmapST",
    "quorl_SHAr",
    "quorl_SHAg",
    "quorl_SHAb",
    "quorl_SHBr",
    "quorl_SHBg",
    "quorl_SHBb",
    "quorl_SHC",
    "_Time",
    "_SinTime",
    "_CosTime",
    "_PiTime",
    "quorl_DeltaTime",
    "quorl_4LightPosX0",
    "quorl_4LightPosY0",
    "quorl_4LightPosZ0",
    "quorl_4LightAtten0",
    "quorl_FogStart",
    "quorl_FogEnd",
    "quorl_FogDensity",
    "quorl_FogColor",
    "quorl_FogParams",
    "quorl_ColorSpaceGrey",
    "quorl_ColorSpaceDouble",
    "quorl_ColorSpaceLuminance",
    "quorl_NPOTScale",
    "quorl_CameraWorldClipPlanes0",
    "quorl_CameraWorldClipPlanes1",
    "quorl_CameraWorldClipPlanes2",
    "quorl_CameraWorldClipPlanes3",
    "quorl_CameraWorldClipPlanes4",
    "quorl_CameraWorldClipPlanes5",
    "quorl_AmbientSky",
    "quorl_AmbientEquator",
    "quorl_AmbientGround",
    "quorl_ColorSpaceDielectricSpec",
    "_PlanarReflection0",
    "_PlanarReflection1",
    "_PlanarReflection2",
    "_PlanarReflectionTangent0",
    "_PlanarReflectionTangent1",
    "_PlanarReflectionTangent2",
    "_PlanarReflectionBiTangent0",
    "_PlanarReflectionBiTangent1",
    "_PlanarReflectionBiTangent2",
    "quorl_IndirectSpecColor",
    "quorl_SpecCube0_HDR",
    "quorl_SpecCube0_BoxMax",
    "quorl_SpecCube0_BoxMin",
    "quorl_SpecCube0_ProbePosition",
    "quorl_SpecCube1_HDR",
    "quorl_SpecCube1_BoxMax",
    "quorl_SpecCube1_BoxMin",
    "quorl_SpecCube1_ProbePosition",
    "quorl_BillboardNormal",
    "quorl_BillboardTangent",
    "quorl_BillboardCameraParams",
    "quorl_ProbeVolumeMin",
    "quorl_ProbeVolumeSizeInv",
    "quorl_ProbeVolumeParams",
};

// The first three entries are the slots that BuiltinShaderState returns by reference as view,
// device projection and view-projection.
const char* const kMatrixNames[] = {
    "quorl_MatrixV",
    "glstate_matrix_projection",
    "quorl_MatrixVP",
    "quorl_WorldToCamera",
    "quorl_CameraToWorld",
    "quorl_WorldToShadow0",
    "quorl_WorldToShadow1",
    "quorl_WorldToShadow2",
    "quorl_WorldToShadow3",
    "quorl_LightmapMatrix",
    "quorl_Projector",
    "quorl_ProjectorDistance",
    "quorl_ProjectorClip",
    "quorl_GUIClipTextureMatrix",
    "quorl_WorldToLight",
    "quorl_CameraProjection",
    "quorl_CameraInvProjection",
    "quorl_ProbeVolumeWorldToObject",
};

// This group has no aliases: the spellings gray and grey are entries of their own, with indices 3
// and 4.
const char* const kTextureNames[] = {
    "white",
    "black",
    "red",
    "gray",
    "grey",
    "grayscaleRamp",
    "greyscaleRamp",
    "bump",
    "blackCube",
    "lightmap",
    "quorl_Lightmap",
    "quorl_LightmapInd",
    "quorl_DynamicLightmap",
    "quorl_DynamicDirectionality",
    "quorl_DynamicNormal",
    "_DitherMaskLOD",
    "_DitherMaskLOD2D",
    "quorl_RandomRotation16",
    "quorl_NHxRoughness",
    "quorl_SpecCube0",
    "quorl_SpecCube1",
    "_PlanarReflectionTex0",
    "_PlanarReflectionTex1",
    "_PlanarReflectionTex2",
    "quorl_ProbeVolumeSHr",
    "quorl_ProbeVolumeSHg",
    "quorl_ProbeVolumeSHb",
};

// Second names for indices already taken above. _Object2World resolves to 2 just as
// quorl_ObjectToWorld does, but the name returned for index 2 is the one in the main list.
const NameIndex kPerDrawMatrixAliases[] = {
    { "_Object2World", 2 },
    { "_World2Object", 3 },
};

// The indices follow kVectorNames, where spot directions (16) come before attenuations (24). Only
// the first four of the eight lights have such names.
const NameIndex kVectorAliases[] = {
    { "glstate_light0_diffuse", 0 },
    { "glstate_light1_diffuse", 1 },
    { "glstate_light2_diffuse", 2 },
    { "glstate_light3_diffuse", 3 },
    { "glstate_light0_position", 8 },
    { "glstate_light1_position", 9 },
    { "glstate_light2_position", 10 },
    { "glstate_light3_position", 11 },
    { "glstate_light0_attenuation", 24 },
    { "glstate_light1_attenuation", 25 },
    { "glstate_light2_attenuation", 26 },
    { "glstate_light3_attenuation", 27 },
    { "glstate_light0_spotDirection", 16 },
    { "glstate_light1_spotDirection", 17 },
    { "glstate_light2_spotDirection", 18 },
    { "glstate_light3_spotDirection", 19 },
};

// The shadow names without a digit and those ending in 0 both give 5, the first shadow matrix.
const NameIndex kMatrixAliases[] = {
    { "_World2Shadow", 5 },
    { "_World2Shadow0", 5 },
    { "_World2Shadow1", 6 },
    { "_World2Shadow2", 7 },
    { "_World2Shadow3", 8 },
    { "quorl_World2Shadow", 5 },
    { "quorl_World2Shadow0", 5 },
    { "quorl_World2Shadow1", 6 },
    { "quorl_World2Shadow2", 7 },
    { "quorl_World2Shadow3", 8 },
    { "_WorldToCamera", 3 },
    { "_CameraToWorld", 4 },
    { "_GUIClipTextureMatrix", 13 },
    { "_LightMatrix0", 14 },
    { "_Projector", 10 },
    { "_ProjectorDistance", 11 },
    { "_ProjectorClip", 12 },
};

// An array name shares the index of its element 0, and its elements must be adjacent in
// kVectorNames: quorl_SpotDirection at 16 with size 8 spans 16 to 23, and quorl_LightAtten follows
// at 24.
const ArrayName kVectorArrays[] = {
    { "quorl_LightColor", 0, 8 },
    { "quorl_LightPosition", 8, 8 },
    { "quorl_SpotDirection", 16, 8 },
    { "quorl_LightAtten", 24, 8 },
    { "_ShadowOffsets", 45, 4 },
    { "quorl_ShadowSplitSpheres", 53, 4 },
    { "quorl_CameraWorldClipPlanes", 88, 6 },
};

const ArrayName kMatrixArrays[] = {
    { "quorl_WorldToShadow", 5, 4 },
};

// These stop the build when a list and its header count differ in length. They don't check order,
// so two swapped names still compile and change what their indices mean.
static_assert(std::size(kPerDrawMatrixNames) == kBuiltinPerDrawMatrixCount);
static_assert(std::size(kVectorNames) == kBuiltinVectorCount);
static_assert(std::size(kMatrixNames) == kBuiltinMatrixCount);
static_assert(std::size(kTextureNames) == kBuiltinTextureCount);

// One group's names, aliases and array names sorted by strcmp, and the array size per index.
class ParamGroupTable
{
public:
    template<size_t N>
    void AddNames(const char* const (&names)[N])
    {
        for (size_t i = 0; i < N; ++i)
            m_Sorted.push_back(NameIndex { names[i], static_cast<int32_t>(i) });
    }

    // Has to run before AddArrays, which writes into the sizes by index. The size of 1 stands for
    // a parameter that starts no array.
    void InitArraySizes(int count) { m_ArraySizes.resize_initialized(count, 1); }

    template<size_t N>
    void AddAliases(const NameIndex (&aliases)[N])
    {
        m_Sorted.insert(m_Sorted.end(), aliases, aliases + N);
    }

    template<size_t N>
    void AddArrays(const ArrayName (&arrays)[N])
    {
        for (const ArrayName& array : arrays)
        {
            m_Sorted.push_back(NameIndex { array.name, array.index });
            // The size belongs to the index, not the name, so index 0 reports 8 whether it was
            // found as quorl_LightColor or quorl_LightColor0, while index 1 stays at 1.
            m_ArraySizes[array.index] = array.size;
        }
    }

    // Has to follow the last added name, since Find relies on strcmp order. The names within a
    // group are distinct, so the order is fully determined.
    void Sort()
    {
        std::sort(m_Sorted.begin(), m_Sorted.end(),
                  [](const NameIndex& a, const NameIndex& b) { return std::strcmp(a.name, b.name) < 0; });
    }

    bool Find(const char* name, int32_t& index) const
    {
        const NameIndex* found = std::lower_bound(m_Sorted.begin(), m_Sorted.end(), name, [](const NameIndex& entry, const char* key) {
            return std::strcmp(entry.name, key) < 0;
        });
        // The search stops at the first entry not less than the name, which may be the end or just
        // a neighbour: _Projecto would land on _Projector. Without the comparison that would count
        // as a match. On failure index keeps its old value.
        if (found == m_Sorted.end() || std::strcmp(found->name, name) != 0)
            return false;
        index = found->index;
        return true;
    }

    uint16_t GetArraySize(int32_t index) const { return m_ArraySizes[index]; }

private:
    dynamic_array<NameIndex> m_Sorted = dynamic_array<NameIndex>(kMemShader);
    dynamic_array<uint16_t> m_ArraySizes = dynamic_array<uint16_t>(kMemShader);
};

struct BuiltinShaderParamNames
{
    // Per-draw matrices and textures get no array sizes, so GetArraySize must not be called on
    // those two groups.
    BuiltinShaderParamNames()
    {
        perDrawMatrices.AddNames(kPerDrawMatrixNames);
        perDrawMatrices.AddAliases(kPerDrawMatrixAliases);
        perDrawMatrices.Sort();

        vectors.AddNames(kVectorNames);
        vectors.InitArraySizes(kBuiltinVectorCount);
        vectors.AddAliases(kVectorAliases);
        vectors.AddArrays(kVectorArrays);
        vectors.Sort();

        matrices.AddNames(kMatrixNames);
        matrices.InitArraySizes(kBuiltinMatrixCount);
        matrices.AddAliases(kMatrixAliases);
        matrices.AddArrays(kMatrixArrays);
        matrices.Sort();

        textures.AddNames(kTextureNames);
        textures.Sort();
    }

    ParamGroupTable perDrawMatrices;
    ParamGroupTable vectors;
    ParamGroupTable matrices;
    ParamGroupTable textures;
};

BuiltinShaderParamNames* s_Names = nullptr;

// The member pointer selects the group, so the four Find functions share one null check. Callers
// can't tell missing tables from an unknown name, as both give false.
bool FindIn(ParamGroupTable BuiltinShaderParamNames::*group, const char* name, int32_t& index)
{
    return s_Names != nullptr && (s_Names->*group).Find(name, index);
}
}

void CreateBuiltinShaderParamNames()
{
    // A repeated call keeps the existing tables, so a single destroy call frees them however often
    // this ran.
    if (s_Names == nullptr)
        s_Names = QUORL_NEW(BuiltinShaderParamNames, kMemShader);
}

void DestroyBuiltinShaderParamNames()
{
    QUORL_DELETE(s_Names, kMemShader);
    // With the pointer cleared, later lookups return false instead of reading freed memory, and
    // the tables can be built again.
    s_Names = nullptr;
}

bool FindPerDrawMatrixParam(const char* name, int32_t& index)
{
    return FindIn(&BuiltinShaderParamNames::perDrawMatrices, name, index);
}

bool FindVectorParam(const char* name, int32_t& index)
{
    return FindIn(&BuiltinShaderParamNames::vectors, name, index);
}

bool FindMatrixParam(const char* name, int32_t& index)
{
    return FindIn(&BuiltinShaderParamNames::matrices, name, index);
}

bool FindTextureParam(const char* name, int32_t& index)
{
    return FindIn(&BuiltinShaderParamNames::textures, name, index);
}

const char* GetPerDrawMatrixParamName(int32_t index)
{
    return kPerDrawMatrixNames[index];
}

const char* GetVectorParamName(int32_t index)
{
    return kVectorNames[index];
}

const char* GetMatrixParamName(int32_t index)
{
    return kMatrixNames[index];
}

const char* GetTextureParamName(int32_t index)
{
    return kTextureNames[index];
}

// Reads s_Names directly, so it may be called only while the tables exist, with an index from the
// vector group.
uint16_t GetVectorParamArraySize(int32_t index)
{
    return s_Names->vectors.GetArraySize(index);
}

uint16_t GetMatrixParamArraySize(int32_t index)
{
    return s_Names->matrices.GetArraySize(index);
}

bool BindPerDrawMatrixParam(PerDrawMatrixBindings& table, const char* name, int32_t location, uint16_t value16a,
                            uint16_t value16b, int32_t value32)
{
    int32_t index = 0;
    // An unknown name returns before the table is touched. Binding a matrix again under either of
    // its names overwrites the same entry: _Object2World and quorl_ObjectToWorld both write entry
    // 2.
    if (!FindPerDrawMatrixParam(name, index))
        return false;
    table.entries[index] = BuiltinMatrixBinding { location, value16a, value16b, value32 };
    return true;
}
