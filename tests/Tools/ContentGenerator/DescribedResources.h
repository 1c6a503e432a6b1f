/*
 * Describes the game's resources once per process and answers questions about the resulting JSON
 * objects. Objects refer to each other by path ID, so the helpers follow m_PathID from one to the
 * next through Object(). Container paths lead to the first object; m_Component and the transform's
 * m_Children lead on from there. The references and pointers handed out point into the one shared
 * description.
 */
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tools/ContentGenerator/GameContent.h"
#include "Tools/ContentGenerator/ResourceFile.h"

// The game's resources as the generator describes them, read back by path, class and hierarchy.
namespace described
{
using Json = rapidjson::Value;

// The game's resources, described once for all the cases.
inline ResourceFile& Resources()
{
    // Built on the first call and never deleted, so references into it outlive every test.
    static ResourceFile* resources = [] {
        auto* made = new ResourceFile();
        DescribeGameResources(*made);
        return made;
    }();
    return *resources;
}

// Searches all objects from the start on each call. An ID that no object has throws, so a broken
// reference shows up as a failed test that names the ID.
inline const Json& Object(int64_t pathID)
{
    for (const Json& object : Resources().File().Json()["objects"].GetArray())
        if (object["pathID"].GetInt64() == pathID)
            return object;
    throw std::runtime_error("no object " + std::to_string(pathID));
}

// Gives "missing" for an unknown path instead of throwing, so a comparison can report it.
inline std::string ClassAt(const std::string& path)
{
    const auto found = Resources().Container().find(path);
    return found == Resources().Container().end() ? "missing" : Object(found->second)["class"].GetString();
}

// The components of a game object by class, and its children by name.
inline std::vector<std::string> ComponentClasses(const Json& gameObject)
{
    std::vector<std::string> classes;
    for (const Json& entry : gameObject["fields"]["m_Component"].GetArray())
        classes.push_back(Object(entry["second"]["m_PathID"].GetInt64())["class"].GetString());
    return classes;
}

// The first component of that class in the game object's order; throws when there is none.
inline const Json& ComponentOf(const Json& gameObject, const std::string& className)
{
    for (const Json& entry : gameObject["fields"]["m_Component"].GetArray())
    {
        const Json& component = Object(entry["second"]["m_PathID"].GetInt64());
        if (className == component["class"].GetString())
            return component;
    }
    throw std::runtime_error("no " + className);
}

// The class a script component runs, and the classes of every script of a game object in order.
inline std::string ScriptClassOf(const Json& component)
{
    return Object(component["fields"]["m_Script"]["m_PathID"].GetInt64())["fields"]["m_ClassName"].GetString();
}

// Components of other classes are skipped, and a class that is attached twice is listed twice.
inline std::vector<std::string> ScriptClasses(const Json& gameObject)
{
    std::vector<std::string> classes;
    for (const Json& entry : gameObject["fields"]["m_Component"].GetArray())
        if (const Json& component = Object(entry["second"]["m_PathID"].GetInt64()); std::string("MonoBehaviour") == component["class"].GetString())
            classes.push_back(ScriptClassOf(component));
    return classes;
}

// The listed children are transforms, so each takes two steps: to the transform, then to the game
// object that owns it. Of children with the same name, only the last is kept.
inline std::map<std::string, const Json*> ChildrenByName(const Json& gameObject)
{
    std::map<std::string, const Json*> children;
    for (const Json& child : ComponentOf(gameObject, "Transform")["fields"]["m_Children"].GetArray())
    {
        const Json& childObject = Object(Object(child["m_PathID"].GetInt64())["fields"]["m_GameObject"]["m_PathID"].GetInt64());
        children[childObject["fields"]["m_Name"].GetString()] = &childObject;
    }
    return children;
}

// Throws when the prefab has no Animation component of its own; its children are not searched.
inline std::vector<std::string> ClipNames(const Json& prefab)
{
    std::vector<std::string> names;
    for (const Json& clip : ComponentOf(prefab, "Animation")["fields"]["m_Animations"].GetArray())
        names.push_back(Object(clip["m_PathID"].GetInt64())["fields"]["m_Name"].GetString());
    return names;
}

// Unlike ClassAt, this throws for a path that is not in the container.
inline const Json& Prefab(const char* path)
{
    return Object(Resources().Container().at(path));
}
}
