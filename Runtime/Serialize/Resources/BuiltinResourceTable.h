#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"

class Object;

// The engine's own default assets (internal shaders, the default font, primitive meshes, GUI skin
// textures), found by name and ClassID in the default resource file and loaded on first use.
class BuiltinResourceTable
{
public:
    static constexpr const char* kResourceFilePath = "Library/quorl default resources";

    struct Record
    {
        const char* name; // static text
        ClassID classID;
        int64_t localIdentifier;
        InstanceID instanceID;
    };

    // Gives the object its InstanceID in the resource file without loading it.
    InstanceID Register(int64_t localIdentifier, const char* name, ClassID classID);
    // The engine's table; from then on every registered name is served.
    void RegisterDefaultResources();
    // 0 when no record has exactly that name and class.
    InstanceID FindIdentifier(ClassID classID, const char* name) const;
    // The resource, loaded when needed; null (with an error) when it cannot be had.
    Object* GetResource(ClassID classID, const char* name) const;
    void DestroyLoadedResources();

    const std::vector<Record>& GetRecords() const { return m_Records; }
    bool ServesEverything() const { return m_ServeEverything; }

private:
    static bool IsAllowedBeforeRegistration(const char* name);
    void Sort();

    std::vector<Record> m_Records;
    bool m_ServeEverything = false;
};

BuiltinResourceTable& GetBuiltinResourceTable();
// Null before the runtime's modules are initialised and after their clean-up.
BuiltinResourceTable* GetBuiltinResourceTableIfExists();
