/*
 * Checks that the command relay raises its event for two command texts and not for the other
 * arguments tried, and that the cleaner empties a folder without reaching through the links in it.
 * The relay is called directly on an object made here. The cleaner is judged by what its run at
 * start-up left of the fixture, and by direct calls on paths under the scratch folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Game/Content/GameTexts.h"
#include "Game/Services/CommandEventRelay.h"
#include "Game/Services/PersistentDataCleaner.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ServicesTestWorld.h"

namespace servicetests
{
namespace
{
using Game::CommandEventRelay;
using Game::PersistentDataCleaner;

// A file that can't be opened gives an empty text, so a comparison with the expected contents also
// shows that the file is still there.
std::string Contents(const fs::path& file)
{
    std::ifstream input(file);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

// The folder test comes first because is_empty throws on a path that does not exist.
bool IsEmptyFolder(const fs::path& folder) { return fs::is_directory(folder) && fs::is_empty(folder); }

TEST(GameCommandRelay, OnlyTheTwoCommandTextsRaiseTheEvent)
{
    auto* relay = static_cast<CommandEventRelay*>(Vaxo::NewObject(VClassOf<CommandEventRelay>::Get()));
    relay->RelayCommand(Text(Game::ModeBackText));   // nobody listens: nothing
    CommandEventRelay::add_CommandReceived(Recorder("command"));
    int32_t number = 4;
    for (VObject* argument : {static_cast<VObject*>(nullptr), static_cast<VObject*>(Text("OpenMenu")), static_cast<VObject*>(Text("")),
                              Vaxo::Box(VClassOf<int32_t>::Get(), &number)})
        relay->RelayCommand(argument);
    EXPECT_TRUE(Calls().empty());
    relay->RelayCommand(Text(Game::ModeBackText));
    relay->RelayCommand(Text(Game::RestartText));
    EXPECT_EQ(Calls().size(), 2u);
}

// The services object's cleaner ran when the level started, on the fixture the world wrote: the
// scratch folder is empty, and the player's screenshot and the engine's data beside it are kept.
TEST(GameCleaner, TheStartUpWipeEmptiesTheScratchFolderAndNothingElse)
{
    EXPECT_TRUE(IsEmptyFolder(ScratchFolder()));
    // The fixture wrote its own relative path into each kept file, so the path is also the
    // expected text.
    for (const fs::path& kept : KeptDataFiles())
        EXPECT_EQ(Contents(PersistentDataFolder() / kept), kept.string());
    EXPECT_EQ(Vaxo::StringToUtf8(PersistentDataCleaner::ScratchFolder()), ScratchFolder().string());
    EXPECT_EQ(Contents(OutsideFolder() / "outside.txt"), "outside");
    EXPECT_EQ(Contents(OutsideFolder() / "kept" / "inner.txt"), "inner");
}

TEST(GameCleaner, NestedFoldersAndLinksGoAsTheyAre)
{
    const fs::path folder = ScratchFolder() / "wipe";
    fs::create_directories(folder / "a" / "b");
    std::ofstream(folder / "a" / "b" / "deep.txt") << "deep";
    std::ofstream(folder / "flat.txt") << "flat";
    fs::create_symlink(OutsideFolder() / "outside.txt", folder / "a" / "filelink");
    fs::create_directory_symlink(OutsideFolder() / "kept", folder / "a" / "folderlink");
    PersistentDataCleaner::DeleteContents(Text(folder.c_str()));
    EXPECT_TRUE(IsEmptyFolder(folder));
    EXPECT_EQ(Contents(OutsideFolder() / "outside.txt"), "outside");
    EXPECT_EQ(Contents(OutsideFolder() / "kept" / "inner.txt"), "inner");
    // DeleteContents leaves the folder itself. It has to go, since the start-up test expects an
    // empty scratch folder and may run after this one when the tests are shuffled.
    fs::remove(folder);
}

TEST(GameCleaner, AMissingFolderIsLeftAlone)
{
    const fs::path folder = ScratchFolder() / "never-made";
    PersistentDataCleaner::DeleteContents(Text(folder.c_str()));
    EXPECT_FALSE(fs::exists(folder));
}
}
}
