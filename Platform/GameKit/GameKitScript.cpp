#include "Platform/GameKit/GameKitScript.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace
{
using JsonValue = rapidjson::Value;

std::string ScriptText(const JsonValue& object, const char* name, const std::string& fallback = "")
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : fallback;
}

double ScriptNumber(const JsonValue& object, const char* name, double fallback = 0.0)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : fallback;
}

int64_t ScriptInteger(const JsonValue& object, const char* name)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64() : 0;
}

bool ScriptFlag(const JsonValue& object, const char* name, bool fallback)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsBool() ? member->value.GetBool() : fallback;
}

// Each object element of the named array, in order.
template<class Read>
void ForEachScriptObject(const JsonValue& root, const char* name, Read read)
{
    auto member = root.FindMember(name);
    if (member == root.MemberEnd() || !member->value.IsArray())
        return;
    for (const JsonValue& element : member->value.GetArray())
        if (element.IsObject())
            read(element);
}

std::map<std::string, int> ScriptCounts(const JsonValue& root, const char* name)
{
    std::map<std::string, int> counts;
    auto member = root.FindMember(name);
    if (member == root.MemberEnd() || !member->value.IsObject())
        return counts;
    for (const auto& entry : member->value.GetObject())
        if (entry.value.IsInt())
            counts[entry.name.GetString()] = entry.value.GetInt();
    return counts;
}

GameKitScriptPlayer ReadScriptPlayer(const JsonValue& value)
{
    GameKitScriptPlayer player;
    player.id = ScriptText(value, "id");
    auto alias = value.FindMember("alias");
    if (alias != value.MemberEnd() && alias->value.IsString())
        player.alias = alias->value.GetString();
    player.underage = ScriptFlag(value, "underage", false);
    player.photoFile = ScriptText(value, "photo");
    player.photoPoints = ScriptNumber(value, "photoPoints");
    return player;
}

GameKitScriptDescription ReadScriptDescription(const JsonValue& value)
{
    GameKitScriptDescription description;
    description.id = ScriptText(value, "id");
    description.title = ScriptText(value, "title");
    description.achieved = ScriptText(value, "achieved");
    description.unachieved = ScriptText(value, "unachieved");
    description.hidden = ScriptFlag(value, "hidden", false);
    description.points = static_cast<int32_t>(ScriptInteger(value, "points"));
    description.imageFile = ScriptText(value, "image");
    description.imagePoints = ScriptNumber(value, "imagePoints");
    return description;
}
}

bool ParseGameKitScript(const std::string& json, GameKitScript& script, std::string& error)
{
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject())
    {
        error = document.HasParseError() ? rapidjson::GetParseError_En(document.GetParseError()) : "the script is not a JSON object";
        return false;
    }
    script = GameKitScript {};
    script.available = ScriptFlag(document, "available", true);
    script.api = ScriptText(document, "api") == "older" ? GameKitApi::kOlder : GameKitApi::kNewer;
    script.store = ScriptText(document, "store");
    script.localPlayer = ScriptText(document, "localPlayer", script.localPlayer);
    auto steps = document.FindMember("authentication");
    if (steps != document.MemberEnd() && steps->value.IsArray())
    {
        script.authentication.clear();
        for (const JsonValue& step : steps->value.GetArray())
            if (step.IsString())
                script.authentication.emplace_back(step.GetString());
    }
    ForEachScriptObject(document, "players", [&](const JsonValue& v) { script.players.push_back(ReadScriptPlayer(v)); });
    ForEachScriptObject(document, "friends",
                        [&](const JsonValue& v) { script.friends.emplace_back(ScriptText(v, "player"), ScriptText(v, "friend")); });
    ForEachScriptObject(document, "descriptions", [&](const JsonValue& v) { script.descriptions.push_back(ReadScriptDescription(v)); });
    ForEachScriptObject(document, "achievements", [&](const JsonValue& v) {
        script.achievements.push_back({ ScriptText(v, "player"), ScriptText(v, "id"), ScriptNumber(v, "percent"), ScriptInteger(v, "date") });
    });
    ForEachScriptObject(document, "leaderboards",
                        [&](const JsonValue& v) { script.leaderboards.push_back({ ScriptText(v, "id"), ScriptText(v, "title") }); });
    ForEachScriptObject(document, "scores", [&](const JsonValue& v) {
        script.scores.push_back({ ScriptText(v, "leaderboard"), ScriptText(v, "player"), ScriptInteger(v, "value"), ScriptInteger(v, "date") });
    });
    script.errors = ScriptCounts(document, "errors");
    script.exceptions = ScriptCounts(document, "exceptions");
    return true;
}
