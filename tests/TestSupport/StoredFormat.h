#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// A stored format's fingerprint: FNV-1a (64 bits) over "name<TAB>type<LF>" of its fields in their
// stored order, so a change to a field's name, type or place changes it. And a stored class's check:
// its stored fields (its own instance fields that are not private) are its field list, in order,
// and keep the fingerprint they have today.
namespace storedformat
{
inline std::string TypeNameOf(const VField* field)
{
    char* name = Vaxo::GetTypeName(field->GetType());
    std::string text = name;
    Vaxo::FreeMemoryBlock(name);
    return text;
}

inline uint64_t Fingerprint(const std::vector<const VField*>& fields)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const VField* field : fields)
        for (unsigned char byte : std::string(field->name) + "\t" + TypeNameOf(field) + "\n")
            hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

struct StoredClass
{
    const char* name;
    VClass* (*klass)();
    std::vector<std::string> fields;
    // A change that is meant changes the stored format and this value with it.
    uint64_t fingerprint;
};

// {CLASS_STORED_FIELDS(STORED_CLASS), fingerprint} is the class's StoredClass.
#define STORED_FIELD_NAME(T, member) #member,
#define STORED_CLASS(T, ...) #T, [] { return VClassOf<T>::Get(); }, {VAXO_FOR_EACH_MEMBER(STORED_FIELD_NAME, T, __VA_ARGS__)}

inline void ExpectStoredFields(const StoredClass& stored)
{
    SCOPED_TRACE(stored.name);
    VClass* klass = stored.klass();
    ASSERT_NE(klass, nullptr);
    std::vector<const VField*> fields;
    std::vector<std::string> names;
    for (const VField* field : klass->fields)
        if (!field->IsStatic() && (field->flags & kVFieldAttrPrivate) == 0)
        {
            fields.push_back(field);
            names.push_back(field->name);
        }
    EXPECT_EQ(names, stored.fields);
    EXPECT_EQ(Fingerprint(fields), stored.fingerprint) << std::hex << "today 0x" << Fingerprint(fields);
}
}
