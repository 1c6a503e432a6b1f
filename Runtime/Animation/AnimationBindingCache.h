#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ScriptingTypes.h"

class Transform;
class TypeTree;

// The animatable fields of one class (native fields) or one script class (script fields): rows
// sorted by the CRC-32 of each field's dotted property path.
struct AttributeRow
{
    uint32_t attributeHash;
    int32_t offset;       // inside the native object, or inside the script instance
    int32_t bindType;     // kBindFloat, kBindBool or kBindObjectReference
    int32_t referencedClassID; // for kBindObjectReference, -1 otherwise
};

struct AttributeTable
{
    ManagedClassPtr scriptClass = nullptr; // null for a native class table
    int32_t classID = 0;
    dynamic_array<AttributeRow> rows;
};

// Turns curve bindings into bound properties on a concrete hierarchy and reads and writes values
// through them. Owns the registry of custom binding kinds and the attribute tables, built lazily
// from type trees of live objects. One process-wide instance; not thread-safe.
class AnimationBindingCache
{
public:
    static constexpr int kDirectClassTableCount = 327;

    static AnimationBindingCache* Get();
    static void Create();
    static void Destroy();

    AnimationBindingCache();
    ~AnimationBindingCache();

    void RegisterCustomBinding(int classID, int customKind, IAnimationBinding* binding);
    IAnimationBinding* GetCustomBinding(int customKind) const;

    GenericBinding CreateGenericBinding(const std::string& path, int classID, InstanceID script, const std::string& attribute,
                                        bool isPPtrCurve) const;

    // Resolves the binding on the game object of transform (the transform the binding's path
    // names). out must come zero-filled; answers the value-type code or -1.
    int32_t BindCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindReferenceCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out);

    static float GetBoundFloat(const BoundProperty& bound);
    // Answers whether the stored value changed (false for the active state and custom kinds).
    static bool SetBoundFloat(const BoundProperty& bound, float value);
    static InstanceID GetBoundReference(const BoundProperty& bound);
    static bool SetBoundReference(const BoundProperty& bound, InstanceID reference);

    // Frees every script table: the script classes they describe may be going away.
    void ClearScriptTables();
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }

private:
    struct Registration
    {
        int32_t classID;
        int32_t customKind;
    };

    int32_t BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindScriptField(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindNativeField(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    const AttributeTable& ClassTableFor(Object& component);
    const AttributeTable& ScriptTableFor(Object& behaviour, ManagedClassPtr scriptClass);

    dynamic_array<Registration> m_Registrations;
    IAnimationBinding* m_CustomKinds[kCustomBindingKindCount] = {};
    // Keyed by the ClassID of the object the table was built from, so a derived class never
    // borrows its base's layout.
    AttributeTable* m_ClassTables[kDirectClassTableCount] = {};
    std::map<int32_t, AttributeTable*> m_HighClassTables;
    dynamic_array<AttributeTable*> m_ScriptTables;
    uint32_t m_ActiveHash;
};

// kBindFloat for a float field, kBindBool for a bool or an integer marked as one, kUnbound for
// anything else and for fields marked not animatable.
int32_t AnimatableBindTypeOfNode(const TypeTree& tree, size_t index);
// Builds the attribute table of a type tree built from a live object: native fields only, or
// (with the script class of a script table) the script fields, whose offsets carry bit 31, and
// the top-level fields referring to engine objects.
void CollectAttributeRows(const TypeTree& tree, ManagedClassPtr scriptClass, dynamic_array<AttributeRow>& rows);
