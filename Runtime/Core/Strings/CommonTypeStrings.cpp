#include "Runtime/Core/Strings/CommonTypeStrings.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Startup/StaticLazyObject.h"

// The order is fixed: stored type trees refer to these names by offset.
const char CommonTypeStrings[kCommonTypeStringsSize] =
    "AABB\0"
    "AnimationClip\0"
    "AnimationCurve\0"
    "AnimationState\0"
    "Array\0"
    "Base\0"
    "BitField\0"
    "bitset\0"
    "bool\0"
    "char\0"
    "ColorRGBA\0"
    "Component\0"
    "data\0"
    "deque\0"
    "double\0"
    "dynamic_array\0"
    "FastPropertyName\0"
    "first\0"
    "float\0"
    "Font\0"
    "GameObject\0"
    "Generic Mono\0"
    "GradientNEW\0"
    "GUID\0"
    "GUIStyle\0"
    "int\0"
    "list\0"
    "long long\0"
    "map\0"
    "Matrix4x4f\0"
    "MdFour\0"
    "MonoBehaviour\0"
    "MonoScript\0"
    "m_ByteSize\0"
    "m_Curve\0"
    "m_EditorClassIdentifier\0"
    "m_EditorHideFlags\0"
    "m_Enabled\0"
    "m_ExtensionPtr\0"
    "m_GameObject\0"
    "m_Index\0"
    "m_IsArray\0"
    "m_IsStatic\0"
    "m_MetaFlag\0"
    "m_Name\0"
    "m_ObjectHideFlags\0"
    "m_PrefabInternal\0"
    "m_PrefabParentObject\0"
    "m_Script\0"
    "m_StaticEditorFlags\0"
    "m_Type\0"
    "m_Version\0"
    "Object\0"
    "pair\0"
    "PPtr<Component>\0"
    "PPtr<GameObject>\0"
    "PPtr<Material>\0"
    "PPtr<MonoBehaviour>\0"
    "PPtr<MonoScript>\0"
    "PPtr<Object>\0"
    "PPtr<Prefab>\0"
    "PPtr<Sprite>\0"
    "PPtr<TextAsset>\0"
    "PPtr<Texture>\0"
    "PPtr<Texture2D>\0"
    "PPtr<Transform>\0"
    "Prefab\0"
    "Quaternionf\0"
    "Rectf\0"
    "RectInt\0"
    "RectOffset\0"
    "second\0"
    "set\0"
    "short\0"
    "size\0"
    "SInt16\0"
    "SInt32\0"
    "SInt64\0"
    "SInt8\0"
    "staticvector\0"
    "string\0"
    "TextAsset\0"
    "TextMesh\0"
    "Texture\0"
    "Texture2D\0"
    "Transform\0"
    "TypelessData\0"
    "UInt16\0"
    "UInt32\0"
    "UInt64\0"
    "UInt8\0"
    "unsigned int\0"
    "unsigned long long\0"
    "unsigned short\0"
    "vector\0"
    "Vector2f\0"
    "Vector3f\0"
    "Vector4f\0"
    "m_ScriptingClassIdentifier\0";

namespace
{
// The ELF symbol-table hash over the bytes as unsigned values.
uint32_t HashCommonString(const char* text)
{
    uint32_t hash = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        uint32_t t = hash * 16 + *c;
        hash = t ^ ((t >> 28) * 0x10000010u);
    }
    return hash;
}

const char* NextCommonString(const char* name) { return name + std::strlen(name) + 1; }

struct CommonStringEntry
{
    uint32_t hash;
    const char* text;
};

class CommonStringTable
{
public:
    CommonStringTable()
    {
        for (dynamic_array<CommonStringEntry>& bucket : m_buckets)
            bucket.set_memory_label(kMemString);
        for (const char* text = CommonTypeStrings; IsCommonTypeString(text); text = NextCommonString(text))
        {
            uint32_t hash = HashCommonString(text);
            m_buckets[hash % kBucketCount].push_back(CommonStringEntry{hash, text});
        }
    }

    const char* Find(const char* text) const
    {
        uint32_t hash = HashCommonString(text);
        for (const CommonStringEntry& entry : m_buckets[hash % kBucketCount])
            if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
                return entry.text;
        return nullptr;
    }

private:
    static constexpr uint32_t kBucketCount = 19;
    dynamic_array<CommonStringEntry> m_buckets[kBucketCount];
};

StaticLazyObject<CommonStringTable> g_CommonStringTable("CommonStringTable", "", kMemString,
                                                        StaticLazyObjectBase::kCreateAtInit);

// Without the table (static initialisation, after shutdown) the block is searched name by name.
const char* ScanCommonStrings(const char* text)
{
    for (const char* name = CommonTypeStrings; IsCommonTypeString(name); name = NextCommonString(name))
        if (std::strcmp(name, text) == 0)
            return name;
    return nullptr;
}
}

void CreateCommonStringTable() { g_CommonStringTable.GetOrCreate(); }

void DestroyCommonStringTable() { g_CommonStringTable.Destroy(); }

const char* FindCommonString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    if (IsCommonTypeString(text))
        return text;
    if (const CommonStringTable* table = g_CommonStringTable.Get())
        return table->Find(text);
    return ScanCommonStrings(text);
}
