#pragma once
#include <cstddef>

// The math values of the animation runtime. Each fills a whole 16-byte, 16-aligned slot of four
// float lanes (a float3 too, its fourth lane padding), so vector code always moves whole lanes;
// in the stream they carry only their meaningful floats.
namespace kinemo::math
{
struct alignas(16) float3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float pad = 0.0f;

    constexpr float3() = default;
    constexpr float3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    bool operator==(const float3& o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr size_t kStoredSize = 12;
    static const char* GetTypeString() { return "float3"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// A vector, or a rotation quaternion with w its scalar part.
struct alignas(16) float4
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    bool operator==(const float4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr size_t kStoredSize = 16;
    static const char* GetTypeString() { return "float4"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// Translation, rotation and scale; constructed as the identity.
struct alignas(16) xform
{
    float3 t;
    float4 q = float4(0.0f, 0.0f, 0.0f, 1.0f);
    float3 s = float3(1.0f, 1.0f, 1.0f);

    bool operator==(const xform& o) const { return t == o.t && q == o.q && s == o.s; }

    static constexpr size_t kStoredSize = 40;
    static const char* GetTypeString() { return "xform"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};

static_assert(sizeof(float3) == 16 && sizeof(float4) == 16 && sizeof(xform) == 48);
}
