#pragma once
#include <cstdint>

// The engine-provided shader parameters: each has a fixed index in one of four groups, and shader
// parameter names resolve against the groups when programs load and property names are interned.

constexpr int kBuiltinPerDrawMatrixCount = 6;
constexpr int kBuiltinVectorCount = 122;
constexpr int kBuiltinMatrixCount = 18;
constexpr int kBuiltinTextureCount = 27;

// Indices the device itself reads or writes.
enum BuiltinPerDrawMatrixParam : int32_t
{
    kShaderMatMVP = 0,
    kShaderMatModelView = 1,
    kShaderMatObjectToWorld = 2,
    kShaderMatWorldToObject = 3,
    kShaderMatTransModelView = 4,
    kShaderMatInvTransModelView = 5,
};

enum BuiltinVectorParam : int32_t
{
    kShaderVecLightPosition0 = 8,
    kShaderVecProjectionParams = 38,
};

enum BuiltinMatrixParam : int32_t
{
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    kShaderMatGUIClipTexture = 13,
};

// Tags that turn a built-in index into a shader property id.
constexpr uint32_t kBuiltinVectorPropertyTag = 0x40000000u;
constexpr uint32_t kBuiltinMatrixPropertyTag = 0x80000000u;
constexpr uint32_t kBuiltinTexturePropertyTag = 0xC0000000u;

// Lookups by name: names, aliases and array names of the group; true and the index when found.
// They read the tables that CreateBuiltinShaderParamNames builds.
bool FindPerDrawMatrixParam(const char* name, int32_t& index);
bool FindVectorParam(const char* name, int32_t& index);
bool FindMatrixParam(const char* name, int32_t& index);
bool FindTextureParam(const char* name, int32_t& index);

// The name at an index of the group (callers pass valid indices).
const char* GetPerDrawMatrixParamName(int32_t index);
const char* GetVectorParamName(int32_t index);
const char* GetMatrixParamName(int32_t index);
const char* GetTextureParamName(int32_t index);

// Array size recorded for an index: 1, or the size of the array that starts there.
uint16_t GetVectorParamArraySize(int32_t index);
uint16_t GetMatrixParamArraySize(int32_t index);

// Built once when the property-name system starts and freed at its shutdown; lookups before
// that find nothing.
void CreateBuiltinShaderParamNames();
void DestroyBuiltinShaderParamNames();

// Where a GPU program reads one per-draw matrix.
struct BuiltinMatrixBinding
{
    int32_t location = -1;
    uint16_t value16a = 0;
    uint16_t value16b = 0;
    int32_t value32 = 0;
};

// A program's binding of the six per-draw matrices, indexed by BuiltinPerDrawMatrixParam.
struct PerDrawMatrixBindings
{
    BuiltinMatrixBinding entries[kBuiltinPerDrawMatrixCount];
};

// Stores the values into the entry of the per-draw matrix the name (or its alias) gives; false
// when the name is none.
bool BindPerDrawMatrixParam(PerDrawMatrixBindings& table, const char* name, int32_t location, uint16_t value16a,
                            uint16_t value16b, int32_t value32);
