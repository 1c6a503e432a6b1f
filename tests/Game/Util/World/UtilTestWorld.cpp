/*
 * Builds the test image and the resource file that the generic helpers' tests load from, and
 * registers a global test environment that installs both. The resource file is JSON text put
 * together here. The managers' text from the base environment is then edited to list that file and
 * to map names under "helpers/" to its objects. The path IDs and the external's position tie these
 * pieces together, so a change to one has to be carried through the others.
 */
#include "UtilTestWorld.h"

#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Resources.h"
#include "TestSupport/GameScriptWorld.h"

namespace utiltests
{
namespace
{
constexpr const char* kTestImage = "GameUtilTests.dll";
constexpr const char* kResourceFile = "helperresources.assets";
// The marker's script record, loaded before the prefabs: a behaviour cannot load its script while
// it is itself being read.
constexpr const char* kMarkerScriptPath = "scripts/helpermarker";

// One prefab: a game object with its transform and, when `marked`, a HelperMarker.
std::string Prefab(int pathID, const char* name, bool marked)
{
    // A prefab takes up to three consecutive path IDs: the object itself, its transform at +1 and
    // its marker at +2. Prefab(11, "alpha", true) therefore uses 11, 12 and 13, and callers must
    // space their IDs so that none overlap. The text ends without a comma, which the caller adds
    // between prefabs.
    const std::string id = std::to_string(pathID);
    // File ID 0 refers to the file holding the reference, so these links stay inside the resource
    // file.
    auto ref = [](int target) { return R"({"m_FileID": 0, "m_PathID": )" + std::to_string(target) + "}"; };
    std::string components = R"([{"first": 4, "second": )" + ref(pathID + 1) + "}";
    if (marked)
        components += R"(, {"first": 114, "second": )" + ref(pathID + 2) + "}";
    std::string text = R"({"pathID": )" + id + R"(, "class": "GameObject", "fields": {"m_Name": ")" + name + R"(", "m_IsActive": true, "m_Component": )" +
                       components + "]}},\n";
    text += R"({"pathID": )" + std::to_string(pathID + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + ref(pathID) +
            R"(, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}})";
    if (marked)
        text += R"(,
{"pathID": )" + std::to_string(pathID + 2) + R"(, "class": "MonoBehaviour", "fields": {"m_GameObject": )" + ref(pathID) +
                R"(, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 1}}})";
    return text;
}

std::string ResourceFile()
{
    // Path ID 1 is the script that each marked prefab names in m_Script, so it has to stay in step
    // with Prefab.
    return R"({"objects": [
{"pathID": 1, "class": "MonoScript", "fields": {"m_Name": "HelperMarker", "m_ClassName": "HelperMarker", "m_Namespace": "", "m_AssemblyName": "GameUtilTests.dll"}},
)" + Prefab(11, "alpha", true) + ",\n" + Prefab(21, "beta", false) + ",\n" + Prefab(31, "gamma", true) + "\n]}\n";
}

// The demo's managers with the resource file as their third external and its prefabs in the
// resource folder.
void AddHelperResources(std::string& managers)
{
    // The new external goes right after this one, and its place in the list is the file ID 3 used
    // in the entries below. The search needs this exact spelling in the managers' text.
    const std::string lastExternal = R"({"path": "globalgamemanagers.assets"})";
    managers.replace(managers.find(lastExternal), lastExternal.size(), lastExternal + R"(, {"path": ")" + kResourceFile + R"("})");
    const std::string container = R"("m_Container": [)";
    // Each entry ends with a comma because the block is inserted at the front of the container,
    // ahead of whatever it already holds.
    std::string entries;
    for (const auto& [name, pathID] : {std::pair {"alpha", 11}, std::pair {"beta", 21}, std::pair {"gamma", 31}})
        entries += std::string(R"({"first": "helpers/)") + name + R"(", "second": {"m_FileID": 3, "m_PathID": )" + std::to_string(pathID) + "}}, ";
    entries += std::string(R"({"first": ")") + kMarkerScriptPath + R"(", "second": {"m_FileID": 3, "m_PathID": 1}}, )";
    managers.insert(managers.find(container) + container.size(), entries);
}

void RegisterUtilTestImage()
{
    Vaxo::Class<HelperMarker, QuorlEngine::MonoBehaviour>(kTestImage, "", "HelperMarker");
    Vaxo::Class<HelperSingleton, QuorlEngine::MonoBehaviour>(kTestImage, "", "HelperSingleton").Field<&HelperSingleton::uses>("uses");
    Vaxo::Class<KeyedRecord>(kTestImage, "", "KeyedRecord").Field<&KeyedRecord::key>("key");
    using S = SavedScore;
    // NonSerialized follows `unsaved` and applies to that field alone. The type's flags mark it
    // serializable, which LooseScore goes without.
    Vaxo::Class<S, Game::SavableRecord>(kTestImage, "Tests", "SavedScore")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Field<&S::points>("points")
        .Field<&S::ratio>("ratio")
        .Field<&S::won>("won")
        .Field<&S::ticks>("ticks")
        .Field<&S::speed>("speed")
        .Field<&S::level>("level")
        .Field<&S::initial>("initial")
        .Field<&S::offset>("offset")
        .Field<&S::flags>("flags")
        .Field<&S::history>("history")
        .Field<&S::names>("names")
        .Field<&S::extras>("extras")
        .Field<&S::next>("next")
        .Field<&S::anything>("anything")
        .Field<&S::comment>("comment")
        .Field<&S::unsaved>("unsaved")
        .NonSerialized();
    Vaxo::Class<LooseScore>(kTestImage, "Tests", "LooseScore").Field<&LooseScore::points>("points");
    // Finishing the image comes after its last class is declared.
    Vaxo::FinishImage(kTestImage);
}

class UtilWorldEnvironment : public scriptworld::GameScriptWorldEnvironment
{
public:
    UtilWorldEnvironment() : GameScriptWorldEnvironment("UtilBundle", "Game_Util_World_tests", kTestImage, &RegisterUtilTestImage) {}

protected:
    scriptworld::BundleFiles Files() override
    {
        scriptworld::BundleFiles files = GameScriptWorldEnvironment::Files();
        // The managers must be the first file that the base class returns, since the edit is made
        // to the front entry's text.
        AddHelperResources(files.front().second);
        files.emplace_back(kResourceFile, ResourceFile());
        return files;
    }

    void Started() override { ASSERT_NE(QuorlEngine::Resources::Load(Text(kMarkerScriptPath)), nullptr); }
};

// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new UtilWorldEnvironment);
}

void StepFrames(int count) { scriptworld::StepPlayerFrames(count, 1.0 / 60.0); }
}
