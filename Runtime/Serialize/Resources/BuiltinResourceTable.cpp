/*
 * Maps a name and ClassID to an InstanceID in the default resource file and loads the object when
 * it is asked for. Registration appends records, then Sort puts them in key order, which the
 * binary search in FindIdentifier depends on. GetResource first checks whether the name may be
 * served yet, then dereferences the id found. One table exists between the init and clean-up
 * callbacks, and the two free accessors hand it out.
 */
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
BuiltinResourceTable* s_Table = nullptr;

// Deleting the table frees its records but destroys no loaded object; that is left to
// DestroyLoadedResources, which needs the table alive. Resetting the pointer lets
// GetBuiltinResourceTableIfExists report null afterwards.
const InitCleanupRegistration s_Registration(
    [](void*) { s_Table = new BuiltinResourceTable(); },
    [](void*) {
        delete s_Table;
        s_Table = nullptr;
    });

// Being listed gets a name past the check in GetResource while m_ServeEverything is false; a
// record must still have been registered for it to be found.
const char* const kAllowedBeforeRegistration[] = {
    "Internal-Halo.shader", "Internal-GUITexture.shader", "Soft.psd", "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",
    "Normal-Diffuse.shader",
};

struct DefaultResource
{
    int64_t id;
    const char* name;
    ClassID classID;
};

// Names may repeat as long as the class differs: Arial.ttf stands here as material 10100, font
// 10102 and texture 10103. Row order is free, since Sort runs after registration.
const DefaultResource kDefaultResources[] = {
    { 17, "Internal-ErrorShader.shader", kClassIDShader }, { 65, "Internal-CombineDepthNormals.shader", kClassIDShader },
    { 66, "Internal-BlitCopy.shader", kClassIDShader }, { 68, "Internal-Clear.shader", kClassIDShader },
    { 69, "Internal-Colored.shader", kClassIDShader }, { 10001, "Soft.psd", kClassIDTexture2D },
    { 9000, "Internal-GUITextureClip.shader", kClassIDShader }, { 9001, "Internal-GUITextureClipText.shader", kClassIDShader },
    { 9002, "Internal-GUITexture.shader", kClassIDShader }, { 9003, "Internal-GUITextureBlit.shader", kClassIDShader },
    { 10100, "Arial.ttf", kClassIDMaterial }, { 10101, "Font.shader", kClassIDShader }, { 10102, "Arial.ttf", kClassIDFont },
    { 10103, "Arial.ttf", kClassIDTexture2D }, { 10202, "Cube.fbx", kClassIDMesh }, { 10206, "New-Cylinder.fbx", kClassIDMesh },
    { 10207, "New-Sphere.fbx", kClassIDMesh }, { 10208, "New-Capsule.fbx", kClassIDMesh }, { 10209, "New-Plane.fbx", kClassIDMesh },
    { 10210, "Quad.fbx", kClassIDMesh }, { 10211, "icosphere.fbx", kClassIDMesh }, { 10212, "icosahedron.fbx", kClassIDMesh },
    { 10213, "pyramid.fbx", kClassIDMesh }, { 10200, "Sphere.fbx", kClassIDMesh }, { 10203, "Cylinder.fbx", kClassIDMesh },
    { 10204, "Plane.fbx", kClassIDMesh }, { 10205, "Capsule.fbx", kClassIDMesh }, { 10401, "EscToExit_back.png", kClassIDTexture2D },
    { 10402, "EscToExit_text.png", kClassIDTexture2D }, { 10411, "WarningSign.psd", kClassIDTexture2D },
    { 10753, "Sprites-Default.shader", kClassIDShader }, { 10754, "Sprites-Default.mat", kClassIDMaterial },
    { 11000, "GameSkin/GameSkin.guiskin", kClassIDMonoBehaviour }, { 11998, "DeveloperConsole", kClassIDMonoScript },
    { 11999, "UserAuthorizationDialog", kClassIDMonoScript }, { 12001, "GUISkin", kClassIDMonoScript },
};

// Ids 11001 to 11026, in this order.
const char* const kGameSkinTextures[] = {
    "GameSkin/box.png", "GameSkin/button active.png", "GameSkin/button hover.png", "GameSkin/button on hover.png",
    "GameSkin/button on.png", "GameSkin/button.png", "GameSkin/horizontal scrollbar thumb.png",
    "GameSkin/horizontal scrollbar.png", "GameSkin/horizontalslider.png", "GameSkin/slider thumb active.png",
    "GameSkin/slider thumb.png", "GameSkin/slidert humb hover.png", "GameSkin/toggle active.png", "GameSkin/toggle hover.png",
    "GameSkin/toggle on hover.png", "GameSkin/toggle on.png", "GameSkin/toggle on active.png", "GameSkin/toggle.png",
    "GameSkin/vertical scrollbar thumb.png", "GameSkin/vertical scrollbar.png", "GameSkin/verticalslider.png",
    "GameSkin/window on.png", "GameSkin/window.png", "GameSkin/textfield.png", "GameSkin/textfield on.png",
    "GameSkin/textfield hover.png",
};
// Position decides the id: GameSkin/button.png at index 5 becomes 11001 + 5 = 11006. Inserting a
// name in the middle would shift the ids of those after it.
constexpr int64_t kFirstGameSkinTexture = 11001;

struct Key
{
    const char* name;
    ClassID classID;
};

// Byte-wise by name, then by ClassID.
bool KeyLess(const Key& a, const Key& b)
{
    const int order = std::strcmp(a.name, b.name);
    return order != 0 ? order < 0 : a.classID < b.classID;
}

Key KeyOf(const BuiltinResourceTable::Record& record)
{
    return { record.name, record.classID };
}
}

// Dereferences the pointer unchecked, so the table must exist when this is called.
BuiltinResourceTable& GetBuiltinResourceTable()
{
    return *s_Table;
}

BuiltinResourceTable* GetBuiltinResourceTableIfExists()
{
    return s_Table;
}

// Keeps the name pointer, not a copy, so the text must outlive the record. The record goes at the
// end, and lookups need key order restored by Sort.
InstanceID BuiltinResourceTable::Register(int64_t localIdentifier, const char* name, ClassID classID)
{
    const InstanceID id = GetPersistentManager().GetInstanceIDForFileObject(kResourceFilePath, localIdentifier);
    m_Records.push_back({ name, classID, localIdentifier, id });
    return id;
}

void BuiltinResourceTable::RegisterDefaultResources()
{
    m_ServeEverything = true;
    for (const DefaultResource& resource : kDefaultResources)
        Register(resource.id, resource.name, resource.classID);
    for (size_t i = 0; i < std::size(kGameSkinTextures); ++i)
        Register(kFirstGameSkinTexture + static_cast<int64_t>(i), kGameSkinTextures[i], kClassIDTexture2D);
    Sort();
}

void BuiltinResourceTable::Sort()
{
    std::sort(m_Records.begin(), m_Records.end(),
              [](const Record& a, const Record& b) { return KeyLess(KeyOf(a), KeyOf(b)); });
}

InstanceID BuiltinResourceTable::FindIdentifier(ClassID classID, const char* name) const
{
    const Key key { name, classID };
    auto found = std::lower_bound(m_Records.begin(), m_Records.end(), key,
                                  [](const Record& record, const Key& wanted) { return KeyLess(KeyOf(record), wanted); });
    // lower_bound gives the first record not less than the key, which may be a neighbour or the
    // end. Asking for Arial.ttf as a mesh therefore fails the class test and returns
    // kInstanceIDNone.
    if (found == m_Records.end() || found->classID != classID || std::strcmp(found->name, name) != 0)
        return kInstanceIDNone;
    return found->instanceID;
}

bool BuiltinResourceTable::IsAllowedBeforeRegistration(const char* name)
{
    for (const char* allowed : kAllowedBeforeRegistration)
        if (std::strcmp(allowed, name) == 0)
            return true;
    return false;
}

Object* BuiltinResourceTable::GetResource(ClassID classID, const char* name) const
{
    // A name refused here returns null without logging, unlike a failed load below.
    if (!m_ServeEverything && !IsAllowedBeforeRegistration(name))
        return nullptr;
    Object* object = PPtrBase::Dereference(FindIdentifier(classID, name));
    // The record matched the class asked for, but the loaded object is tested as well, so one of
    // an unrelated class is reported as an error instead of returned.
    if (object != nullptr && object->IsDerivedFromClass(classID))
        return object;
    ErrorString(std::string("The resource ") + name + " could not be loaded from the resource file!");
    return nullptr;
}

void BuiltinResourceTable::DestroyLoadedResources()
{
    // Looks in the InstanceIDMap alone, so a resource that was never loaded is not loaded just to
    // be destroyed. Once the records are cleared, FindIdentifier finds nothing until names are
    // registered again.
    for (const Record& record : m_Records)
        if (Object* loaded = GetInstanceIDMap().Find(record.instanceID))
            Object::DestroyAndFree(loaded);
    m_Records.clear();
}
