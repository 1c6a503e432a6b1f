#pragma once
// Stored objects described for the data builder: managers, empty objects and game-object nodes
// of scene files that the loading tests write.
#include <string>
#include <vector>

namespace sceneloadingtest
{
inline std::string Manager(int pathID, const char* className, const std::string& fields = "{}")
{
    return "{\"pathID\":" + std::to_string(pathID) + ",\"class\":\"" + className + "\",\"fields\":" + fields + "}";
}

// An object of a class that stores no fields.
inline std::string Empty(int pathID, const char* className)
{
    return "{\"pathID\":" + std::to_string(pathID) + ",\"class\":\"" + className + "\",\"bytes\":\"\"}";
}

// sceneList is the build settings' scene list as JSON.
inline std::string GlobalManagers(const std::string& buildSettingsClass = "BuildSettings", bool withInput = true,
                                  const std::string& sceneList = "[\"Assets/Start.scene\",\"Assets/Level1.scene\"]")
{
    const std::string buildFields = buildSettingsClass == "BuildSettings" ? "{\"scenes\":" + sceneList + "}" : "{}";
    return "{\"objects\":[" + Manager(1, "PlayerSettings") + (withInput ? "," + Manager(2, "InputManager") : "") + "," +
           Manager(7, "GraphicsSettings") + "," + (buildSettingsClass == "BuildSettings" ? Manager(11, "BuildSettings", buildFields) : Empty(11, buildSettingsClass.c_str())) + "," +
           Manager(12, "QualitySettings") + "," + Manager(20, "RuntimeInitializeOnLoadManager") + "]}";
}

inline std::string Ref(int pathID)
{
    return "{\"m_FileID\":0,\"m_PathID\":" + std::to_string(pathID) + "}";
}

// A game object at path id first with its transform at first + 1 (under the transform at parent,
// 0 for a root) and, when named, a script component at first + 2.
inline std::string Node(int first, const char* name, int parent = 0, std::vector<int> children = {}, const std::string& script = "", bool active = true)
{
    std::string components = "[{\"first\":4,\"second\":" + Ref(first + 1) + "}";
    if (!script.empty())
        components += ",{\"first\":114,\"second\":" + Ref(first + 2) + "}";
    components += "]";
    std::string childRefs = "[";
    for (size_t i = 0; i < children.size(); ++i)
        childRefs += (i == 0 ? "" : ",") + Ref(children[i]);
    childRefs += "]";
    std::string text = Manager(first, "GameObject", std::string("{\"m_Name\":\"") + name + "\",\"m_IsActive\":" + (active ? "true" : "false") + ",\"m_Component\":" + components + "}") +
                       "," + Manager(first + 1, "Transform", "{\"m_GameObject\":" + Ref(first) + ",\"m_Children\":" + childRefs + ",\"m_Father\":" +
                                                                 (parent != 0 ? Ref(parent) : Ref(0)) + "}");
    if (!script.empty())
        text += "," + Manager(first + 2, script.c_str(), "{\"m_GameObject\":" + Ref(first) + "}");
    return text;
}
}
