/*
 * Follows a behaviour's m_Script reference through the description's own JSON to a MonoScript
 * object, reads three names there and looks the class up in that script image. A link that is
 * absent, malformed or leads outside the description gives null and leaves fault untouched; a
 * named class that an opened image lacks gives null and sets fault. Callers therefore have to look
 * at fault as well as at the returned pointer.
 */
#include "Tools/DataBuilder/DescribedScriptClass.h"

#include <cstring>

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
// A missing member and one that is no string both read as empty; otherwise the pointer is into
// json's own storage.
const char* StringMember(const rapidjson::Value& json, const char* name)
{
    const auto found = json.FindMember(name);
    return found != json.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

bool IsMonoScript(const rapidjson::Value& object)
{
    const auto found = object.FindMember("class");
    if (found == object.MemberEnd())
        return false;
    if (found->value.IsString())
        return std::strcmp(found->value.GetString(), "MonoScript") == 0;
    return found->value.IsInt() && found->value.GetInt() == MonoScript::kClassID;
}

// Linear search where the first object with the path ID wins. The elements must be JSON objects,
// since FindMember asserts on anything else.
const rapidjson::Value* FindObject(const rapidjson::Value& objects, int64_t pathID)
{
    for (const rapidjson::Value& object : objects.GetArray())
    {
        const auto found = object.FindMember("pathID");
        if (found != object.MemberEnd() && found->value.IsInt64() && found->value.GetInt64() == pathID)
            return &object;
    }
    return nullptr;
}
}

ManagedClassPtr FindDescribedScriptClass(const rapidjson::Value& behaviour, const rapidjson::Value& objects, std::string& fault)
{
    const auto fields = behaviour.FindMember("fields");
    if (fields == behaviour.MemberEnd() || !fields->value.IsObject())
        return nullptr;
    const auto script = fields->value.FindMember("m_Script");
    if (script == fields->value.MemberEnd() || !script->value.IsObject())
        return nullptr;
    const auto fileID = script->value.FindMember("m_FileID");
    const auto pathID = script->value.FindMember("m_PathID");
    // File ID 0 means this description; another value, or none, ends the search, as objects holds
    // no other file's entries.
    if (fileID == script->value.MemberEnd() || !fileID->value.IsInt() || fileID->value.GetInt() != 0 || pathID == script->value.MemberEnd() ||
        !pathID->value.IsInt64())
        return nullptr;
    const rapidjson::Value* found = FindObject(objects, pathID->value.GetInt64());
    if (found == nullptr || !IsMonoScript(*found) || !found->HasMember("fields") || !(*found)["fields"].IsObject())
        return nullptr;
    const rapidjson::Value& scriptFields = (*found)["fields"];
    const std::string imageName = StringMember(scriptFields, "m_AssemblyName");
    const std::string nameSpace = StringMember(scriptFields, "m_Namespace");
    const std::string className = StringMember(scriptFields, "m_ClassName");
    // A script image this builder does not hold (a test's own, say) may still be the player's: its
    // classes cannot be checked here, so the behaviour's fields are written as described. Inside an
    // image the builder holds, a class it lacks is a misspelling.
    ManagedImagePtr image = OpenManagedAssembly(imageName.c_str());
    if (image == nullptr)
        return nullptr;
    ManagedClassPtr klass = GetManagedClassFromImage(image, nameSpace.c_str(), className.c_str());
    // An empty class name is not reported as a fault.
    if (klass == nullptr && !className.empty())
        fault = "no class " + (nameSpace.empty() ? "" : nameSpace + ".") + className + " in " + imageName;
    return klass;
}
