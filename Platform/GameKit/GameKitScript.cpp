/*
 * Reads a JSON script into a GameKitScript. ParseGameKitScript checks the document, resets the
 * script and fills it section by section through small typed readers. These are lenient: a missing
 * member or one of the wrong type gives a fallback, and unsuitable array elements are skipped. The
 * parse fails only when the text is rejected by ParseDepthLimitedJson or its root is not an
 * object.
 */
#include "Platform/GameKit/GameKitScript.h"

#include <rapidjson/document.h>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/DepthLimitedJson.h"

namespace
{
using GameKitJsonValue = rapidjson::Value;

// The value passed must be a JSON object, since FindMember requires one. The root is checked in
// ParseGameKitScript and array elements in ForEachGameKitScriptObject.
std::string GameKitScriptText(const GameKitJsonValue& object, const char* name, const std::string& fallback = "")
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : fallback;
}

double GameKitScriptNumber(const GameKitJsonValue& object, const char* name, double fallback = 0.0)
{
    auto member = object.FindMember(name);
    // Integers count as numbers here: 50 reads as 50.0, while "50" in quotes gives the fallback.
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : fallback;
}

int64_t GameKitScriptInteger(const GameKitJsonValue& object, const char* name)
{
    auto member = object.FindMember(name);
    // Accepts only integers that fit 64 bits: 100 gives 100, but 100.0 and "100" both give 0.
    return member != object.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64() : 0;
}

bool GameKitScriptFlag(const GameKitJsonValue& object, const char* name, bool fallback)
{
    auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsBool() ? member->value.GetBool() : fallback;
}

// Each object element of the named array, in order.
template<class Read>
void ForEachGameKitScriptObject(const GameKitJsonValue& root, const char* name, Read read)
{
    auto member = root.FindMember(name);
    if (member == root.MemberEnd() || !member->value.IsArray())
        return;
    // Elements of another type are passed over without a message, which keeps the object
    // requirement of the readers that read calls.
    for (const GameKitJsonValue& element : member->value.GetArray())
        if (element.IsObject())
            read(element);
}

std::map<std::string, int> GameKitScriptCounts(const GameKitJsonValue& root, const char* name)
{
    std::map<std::string, int> counts;
    auto member = root.FindMember(name);
    if (member == root.MemberEnd() || !member->value.IsObject())
        return counts;
    // Keeps only entries with a 32-bit integer, so {"loadScores": 2, "loadPhoto": "1"} gives one
    // entry, loadScores with 2. When a name is repeated, the last count wins.
    for (const auto& entry : member->value.GetObject())
        if (entry.value.IsInt())
            counts[entry.name.GetString()] = entry.value.GetInt();
    return counts;
}

// The bytes of the PNG file the member names.
std::string GameKitScriptImage(const GameKitJsonValue& object, const char* name)
{
    const std::string path = GameKitScriptText(object, name);
    std::string bytes;
    // No path means no image and no message. A file that cannot be read is logged, but the parse
    // goes on.
    if (!path.empty() && !ReadTextFile(bytes, path))
        ErrorString("GameKit: the image file '" + path + "' cannot be read");
    return bytes;
}

GameKitPlayerRow ReadScriptPlayer(const GameKitJsonValue& value)
{
    GameKitPlayerRow player;
    player.id = GameKitScriptText(value, "id");
    // Not read with GameKitScriptText, which would turn a missing alias into an empty one; here
    // the optional stays unset.
    auto alias = value.FindMember("alias");
    if (alias != value.MemberEnd() && alias->value.IsString())
        player.alias = alias->value.GetString();
    player.underage = GameKitScriptFlag(value, "underage", false);
    player.photo = GameKitScriptImage(value, "photo");
    player.photoPoints = GameKitScriptNumber(value, "photoPoints");
    return player;
}

GameKitDescriptionRow ReadScriptDescription(const GameKitJsonValue& value)
{
    GameKitDescriptionRow description;
    description.id = GameKitScriptText(value, "id");
    description.title = GameKitScriptText(value, "title");
    description.achieved = GameKitScriptText(value, "achieved");
    description.unachieved = GameKitScriptText(value, "unachieved");
    description.hidden = GameKitScriptFlag(value, "hidden", false);
    description.points = static_cast<int32_t>(GameKitScriptInteger(value, "points"));
    description.image = GameKitScriptImage(value, "image");
    description.imagePoints = GameKitScriptNumber(value, "imagePoints");
    return description;
}
}

bool ParseGameKitScript(const std::string& json, GameKitScript& script, std::string& error)
{
    rapidjson::Document document;
    if (!ParseDepthLimitedJson(document, json, error))
        return false;
    if (!document.IsObject())
    {
        error = "the script is not a JSON object";
        return false;
    }
    // Done only once the root is accepted, so a failed parse leaves the caller's script as it was.
    // Without the reset, the rows pushed below would be added to those of an earlier parse.
    script = GameKitScript {};
    script.available = GameKitScriptFlag(document, "available", true);
    // Only the exact text "older" selects the older generation; a missing member or another
    // spelling such as "Older" gives the newer one.
    script.api = GameKitScriptText(document, "api") == "older" ? GameKitApi::kOlder : GameKitApi::kNewer;
    script.store = GameKitScriptText(document, "store");
    // The fallback is the default that the reset has just put there, so a script without this
    // member keeps it.
    script.localPlayer = GameKitScriptText(document, "localPlayer", script.localPlayer);
    auto steps = document.FindMember("authentication");
    if (steps != document.MemberEnd() && steps->value.IsArray())
    {
        // Any array replaces the default steps, even an empty one, which leaves sign-in with no
        // steps; without an array the defaults stay. The array ["signInScreen", 3, "signedIn"]
        // gives two steps.
        script.authentication.clear();
        for (const GameKitJsonValue& step : steps->value.GetArray())
            if (step.IsString())
                script.authentication.emplace_back(step.GetString());
    }
    ForEachGameKitScriptObject(document, "players", [&](const GameKitJsonValue& v) { script.players.push_back(ReadScriptPlayer(v)); });
    ForEachGameKitScriptObject(document, "friends",
                        [&](const GameKitJsonValue& v) { script.friends.emplace_back(GameKitScriptText(v, "player"), GameKitScriptText(v, "friend")); });
    ForEachGameKitScriptObject(document, "descriptions", [&](const GameKitJsonValue& v) { script.descriptions.push_back(ReadScriptDescription(v)); });
    ForEachGameKitScriptObject(document, "achievements", [&](const GameKitJsonValue& v) {
        // The values are matched by position, so their order here must follow the row type's own
        // order.
        script.achievements.push_back({ GameKitScriptText(v, "player"), GameKitScriptText(v, "id"), GameKitScriptNumber(v, "percent"), GameKitScriptInteger(v, "date") });
    });
    ForEachGameKitScriptObject(document, "leaderboards",
                        [&](const GameKitJsonValue& v) { script.leaderboards.push_back({ GameKitScriptText(v, "id"), GameKitScriptText(v, "title") }); });
    ForEachGameKitScriptObject(document, "scores", [&](const GameKitJsonValue& v) {
        script.scores.push_back({ GameKitScriptText(v, "leaderboard"), GameKitScriptText(v, "player"), GameKitScriptInteger(v, "value"), GameKitScriptInteger(v, "date") });
    });
    script.errors = GameKitScriptCounts(document, "errors");
    script.exceptions = GameKitScriptCounts(document, "exceptions");
    return true;
}
