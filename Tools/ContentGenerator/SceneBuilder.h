#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/FileDescription.h"

// Where a new game object stands under its parent.
struct ObjectPlacement
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    // Euler angles in degrees, applied Z, X, then Y.
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
};

// Game objects with their transforms and components in one file (a scene or an asset file of
// prefabs): path IDs are handed out in order, so the same calls give the same file.
class SceneBuilder
{
public:
    using Value = FileDescription::Value;

    // Path IDs come from the counter, which the file's other objects may share.
    SceneBuilder(FileDescription& file, int64_t& nextPathID) : m_File(file), m_NextPathID(nextPathID) {}

    // A new game object with its transform, under the parent game object (0: at the root).
    int64_t AddGameObject(const std::string& name, int32_t layer = 0, int64_t parent = 0, const ObjectPlacement& placement = ObjectPlacement());
    void SetTag(int64_t gameObject, int32_t tag);
    // Adds a native component and returns its fields to fill (m_GameObject is set).
    Value& AddComponent(int64_t gameObject, const char* className, int32_t classID);
    // The same for a behaviour, which starts enabled.
    Value& AddBehaviour(int64_t gameObject, const char* className, int32_t classID);
    // Adds a script component naming its MonoScript by class; a class this process does not
    // know keeps its native fields only, so fill its script fields only when ScriptClassKnown.
    Value& AddScript(int64_t gameObject, const char* className, const char* assembly = Content::Scripts::kGameAssembly);
    static bool ScriptClassKnown(const char* className, const char* assembly = Content::Scripts::kGameAssembly);
    // Sets a script field when the class has landed with a field of that name; until then the
    // component keeps its native fields only.
    void SetScriptField(Value& fields, const char* className, const char* field, Value value,
                        const char* assembly = Content::Scripts::kGameAssembly);
    // A camera that fills the screen and clears it to the colour; perspective unless an
    // orthographic size is given.
    Value& AddCamera(int64_t gameObject, const float (&clearColor)[4], float orthographicSize = 0.0f);

    int64_t LastComponentID() const { return m_LastComponent; }
    int64_t TransformOf(int64_t gameObject) const { return gameObject + 1; }
    int64_t NextPathID() { return m_NextPathID++; }
    FileDescription& File() { return m_File; }

private:
    int64_t ScriptAsset(const char* className, const char* assembly);

    FileDescription& m_File;
    int64_t& m_NextPathID;
    int64_t m_LastComponent = 0;
    std::map<std::string, int64_t> m_Scripts;
};
