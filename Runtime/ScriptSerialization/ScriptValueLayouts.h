#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"
#include "Runtime/Serialize/TypeTree/StoredLayoutMatch.h"

// The stored forms of the engine value types that script fields hold. Each has the managed type's
// memory layout, so a field is transferred in place through its address.

constexpr uint32_t kScriptMemberHidden = 0x1;

struct ScriptVector2f
{
    float x, y;
    static const char* GetTypeString() { return "Vector2f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct ScriptVector3f
{
    float x, y, z;
    static const char* GetTypeString() { return "Vector3f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

struct ScriptVector4f
{
    float x, y, z, w;
    static const char* GetTypeString() { return "Vector4f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct ScriptQuaternionf : ScriptVector4f
{
    static const char* GetTypeString() { return "Quaternionf"; }
};

// Memory holds the matrix column by column; the stream row by row ("e<row><column>").
struct ScriptMatrix4x4f
{
    float m[16];
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static const char* const kNames[16] = { "e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                                "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33" };
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m[column * 4 + row], kNames[row * 4 + column]);
    }
};

struct ScriptAABB
{
    ScriptVector3f center, extent;
    static const char* GetTypeString() { return "AABB"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(center, "m_Center", kScriptVectorMetaFlag);
        transfer.Transfer(extent, "m_Extent", kScriptVectorMetaFlag);
    }
};

struct ScriptColorRGBAf
{
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(r, "r", kScriptMemberHidden);
        transfer.Transfer(g, "g", kScriptMemberHidden);
        transfer.Transfer(b, "b", kScriptMemberHidden);
        transfer.Transfer(a, "a", kScriptMemberHidden);
    }
};

// A script's Color32 field: the packed colour with its member hidden from the editor.
struct ScriptColorRGBA32 : ColorRGBA32
{
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferPacked(transfer, kScriptMemberHidden);
    }
};

struct ScriptBitField
{
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits", 0x400000 | kScriptMemberHidden);
    }
};

// The flags a value's own node carries besides the field's.
template<class Native>
constexpr uint32_t kScriptValueNodeFlags = 0;
template<>
inline constexpr uint32_t kScriptValueNodeFlags<ScriptVector2f> = kScriptVectorMetaFlag;
template<>
inline constexpr uint32_t kScriptValueNodeFlags<ScriptVector3f> = kScriptVectorMetaFlag;
template<>
inline constexpr uint32_t kScriptValueNodeFlags<ScriptVector4f> = kScriptVectorMetaFlag;
template<>
inline constexpr uint32_t kScriptValueNodeFlags<ScriptQuaternionf> = kScriptVectorMetaFlag;
template<>
inline constexpr uint32_t kScriptValueNodeFlags<ScriptColorRGBAf> = kScriptVectorMetaFlag;

// The values a checked read may copy whole when their stored node matches their memory. Not the
// matrix (stored row by row, held column by column) nor Color32 (transferred through a copy), and
// not Rectf, whose mark would have to be seen wherever the engine's own arrays of it are read.
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptVector2f> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptVector3f> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptVector4f> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptQuaternionf> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptAABB> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptColorRGBAf> = true;
template<>
inline constexpr bool kTransfersOwnMembersOnly<ScriptBitField> = true;

static_assert(sizeof(ScriptMatrix4x4f) == 64 && sizeof(ScriptAABB) == 24 && sizeof(ScriptColorRGBA32) == 4);
