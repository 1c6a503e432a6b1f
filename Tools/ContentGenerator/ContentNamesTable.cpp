/*
 * Writes the content page as Markdown text. ContentNamesTable passes one string stream through the
 * Write functions, which append their sections in the order they are called, so that order is the
 * order of the page. Names come from the content constants and the generator's own tables, while
 * headings and some number ranges are typed here. As a test compares the stored page with this
 * output, even a change of spacing or wording means writing the page again.
 */
#include "Tools/ContentGenerator/ContentNamesTable.h"

#include <iterator>
#include <sstream>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/AtlasTables.h"
#include "Tools/ContentGenerator/GameMaterials.h"
#include "Tools/ContentGenerator/GamePrefabs.h"
#include "Tools/ContentGenerator/GameSounds.h"

namespace
{
// Uses the kind's number as an index, so kPlate, number 18, gives the name at index 18, "plate".
const char* ArtName(FrameArt art)
{
    // The assertion below checks the count, not the order. A kind inserted in the middle with its
    // name added at the end would still compile and shift the names between them, and a kind added
    // after kSidewaysArrowBack would escape the count.
    static const char* const names[] = {"card",     "round button", "back arrow", "info arrow", "pause button",   "panel",
                                        "info card", "ground ring", "bubble",     "rosette",    "rosette middle ring", "rosette outer ring", "backdrop",       "floor",
                                        "title",    "menu tile",    "menu button", "picture",   "plate",          "icon",
                                        "on ring",  "off background", "sideways card", "sideways back arrow"};
    // One name for each kind of art, in the kinds' order.
    static_assert(std::size(names) == static_cast<size_t>(FrameArt::kSidewaysArrowBack) + 1);
    return names[static_cast<int>(art)];
}

void WriteNames(std::ostringstream& out)
{
    namespace O = Content::Objects;
    // The build indexes 0 and 1 in the rows below are typed text and don't follow from the
    // constants. The blank line after a table's last row is what ends the table in Markdown.
    out << "## Scenes\n\n| build index | scene | path | objects |\n|---|---|---|---|\n";
    out << "| 0 | " << Content::Scenes::kBoot << " | " << Content::Scenes::kBootPath << " | " << O::kBootCamera << ", " << O::kSceneLoader << " |\n";
    out << "| 1 | " << Content::Scenes::kArena << " | " << Content::Scenes::kArenaPath << " | " << O::kGameStartup << ", " << O::kServices << ", "
        << O::kMainCamera << ", " << O::kSoundGroups << ", " << O::kStartupOverlay << ", " << O::kArenaCentre << ", " << O::kSceneLight << " |\n\n";
    out << "The stage camera, made in code: " << O::kStageCamera << ".\n\n";
    out << "## Layers\n\n| layer | name |\n|---|---|\n";
    out << "| " << Content::Layers::kScreen << " | " << Content::Layers::kScreenName << " |\n";
    out << "| " << Content::Layers::kWorld << " | " << Content::Layers::kWorldName << " |\n";
    out << "| " << Content::Layers::kPickup << " | " << Content::Layers::kPickupName << " |\n\n";
}

void WriteMaterials(std::ostringstream& out)
{
    out << "## Textures, materials and fonts\n\n| path | kind |\n|---|---|\n";
    for (const ResourcePath& resource : GameMaterialPaths())
        out << "| " << resource.path << " | " << resource.kind << " |\n";
    out << "\nMaterials draw with the shader \"" << Content::Materials::kQuadShader << "\".\n\n";
}

// The title brings its own colon and space, and the comma goes before every name but the first:
// "Prefabs: " with a and b gives "Prefabs: a, b". An empty list leaves the bare title.
void WriteList(std::ostringstream& out, const char* title, const std::vector<std::string>& names)
{
    out << title;
    for (size_t i = 0; i < names.size(); ++i)
        out << (i == 0 ? "" : ", ") << names[i];
    out << "\n\n";
}

// Prefab and part names are listed by hand, so a new constant appears on the page only once it is
// added here. The character and arena target clips come from functions and follow their source by
// themselves.
void WriteModels(std::ostringstream& out)
{
    namespace C = Content::Character;
    namespace P = Content::Prefabs;
    namespace T = Content::ModelTextures;
    out << "## Prefabs and models\n\n";
    WriteList(out, "Prefabs: ", {P::kCharacterModel, P::kCharacterModelLow, Content::Target::kPrefab, P::kCentrePiece, P::kCharacterEffectB,
                                 P::kCharacterEffectC, P::kCharacterEffect, P::kFlowEffect, P::kProp, P::kAttachment, P::kSpawn, P::kPropModel,
                                 P::kWorldObjectModel, P::kWorldObjectExtra, P::kArenaProp, P::kExtraProp, P::kSceneProp, P::kFlowObject, P::kEffect,
                                 P::kCharacterExtra, P::kInfoSettings});
    WriteList(out, "Character parts (children of the model's root): ",
              {C::kBodyPart, C::kPartE, C::kPartA, C::kPowerPart, C::kPartB, C::kPartC, C::kPartD, C::kEffectAnchor});
    WriteList(out, "Character clips: ", CharacterClipNames());
    WriteList(out, "Arena target parts: ", {Content::Target::kBodyPart, Content::Target::kRingPart, Content::Target::kCrestPart});
    WriteList(out, "Arena target clips: ", TargetClipNames());
    namespace F = Content::Flow;
    // The std::string operands make + join text, which two plain character pointers could not do.
    WriteList(out, "Flow prefabs: ", {F::kThemeParticles, F::kPickupPrefix + std::string("0-3"), F::kPickupCompanion, F::kWorldObjectBody,
                                      F::kBumperProp, F::kBurst, F::kSpawnPuff, F::kAppearEffect, F::kRoamingModel, F::kRoamingActor,
                                      F::kAchievementFolder + std::string("/ (one prefab per achievement)")});
    WriteList(out, "Bumper prop trigger: ", {F::kBumperTrigger});
    WriteList(out, "Roaming actor clips: ", {F::kRoamingAppearClip, F::kRoamingLeaveClip, F::kRoamingThirdClip, F::kRoamingKnockClip});
    // The ranges such as 0_0-0_7 are typed shorthand, not counted from anything, so they must be
    // kept in step with the textures by hand.
    out << "Theme textures: " << F::kThemeTexturePrefix << "0_0-0_7, " << F::kThemeTexturePrefix << "1, " << F::kThemeTexturePrefix << "2_0-2_3, "
        << F::kThemeTexturePrefix << "3_0-3_3; the theme particles' flake: " << F::kThemeParticleTexture << ".\n\n";
    // Only the mode ranges are computed: numbering starts at 0, so the last one is kModePairs - 1,
    // and a count of 4 would print 0-3.
    out << "Textures: " << T::kModeA << "0-" << T::kModePairs - 1 << ", " << T::kModeB << "0-" << T::kModePairs - 1 << ", " << T::kModeLowL << ", "
        << T::kModeLowR << ", " << T::kExtra << "A-D, " << T::kTheme << "A-H, " << T::kType << "0-3.\n\n";
}

void WriteSounds(std::ostringstream& out)
{
    out << "## Sounds\n\n| path | form |\n|---|---|\n";
    // A form that is neither music nor layer is printed as an effect, so a new form needs its own
    // branch. The parentheses are needed because << binds tighter than the conditional operator.
    for (const GameSound& sound : GameSounds())
        out << "| " << sound.path << " | "
            << (sound.form == GameSound::Form::kMusic ? "music (Ogg Vorbis)" : sound.form == GameSound::Form::kLayer ? "music layer (Ogg Vorbis)" : "effect (WAV)")
            << " |\n";
    out << "\n";
}

void WriteAtlases(std::ostringstream& out)
{
    out << "## Atlases\n\n";
    // Rows keep the layouts' order, which is also the order of painting. The first row of the
    // screen atlas reads FrameTable, 0, 223, 1, 220, 220, card.
    for (const AtlasLayout& layout : GameAtlasLayouts())
    {
        out << "### " << layout.name << " (" << layout.size << " x " << layout.size << ")\n\n| table | entry | x | y | w | h | art |\n|---|---|---|---|---|---|---|\n";
        for (const AtlasFrame& frame : layout.frames)
            out << "| " << TableName(frame.table) << " | " << frame.entry << " | " << frame.x << " | " << frame.y << " | " << frame.width << " | "
                << frame.height << " | " << ArtName(frame.art) << " |\n";
        out << "\n";
    }
    out << "## Frames that share pixels\n\nThe first frame of a pair paints the shared pixels.\n\n| atlas | first | second |\n|---|---|---|\n";
    // The overlaps point into the shared layouts, so their names and entries can be read here
    // without another search.
    for (const FrameOverlap& overlap : FindFrameOverlaps())
        out << "| " << overlap.atlas->name << " | " << TableName(overlap.first->table) << " " << overlap.first->entry << " | "
            << TableName(overlap.second->table) << " " << overlap.second->entry << " |\n";
}
}

std::string ContentNamesTable()
{
    std::ostringstream out;
    out << "# The game's content\n\nWritten by `quorl-contentgen --names-table` from Game/Content/ContentNames.h and the generator's tables; "
           "a test compares this page with the generator's output.\n\n";
    WriteNames(out);
    WriteMaterials(out);
    WriteModels(out);
    WriteSounds(out);
    WriteAtlases(out);
    return out.str();
}
