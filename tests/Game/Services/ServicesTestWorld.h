#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Services/SaveData.h"
#include "ScriptingAPI/GameObject.h"

// The services test world: one engine per process, started headless on a bundle whose level0
// holds the game's services object (save data, back-key handler and data-folder cleaner), the
// way the game's scene carries it. Before the player starts, the persistent data folder is
// filled with a fixture (nested files, a link to a file and one to a folder outside the
// application's home), so the cleaner's start-up wipe is seen with real data. Frames step at a
// fixed 1/60 s on an injected clock.
namespace servicetests
{
namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;

VString* Text(const char* text);
VString* Text(const std::string& text);

void StepFrame(double seconds = kFrameSeconds);
void StepFrames(int count, double seconds = kFrameSeconds);

// The world's folders: the application's home and a folder outside it that the fixture's links
// lead to (it holds "outside.txt" and "kept/inner.txt").
fs::path HomeFolder();
fs::path OutsideFolder();
fs::path PersistentDataFolder();
// The game's scratch folder inside the data folder, and the files beside it that the fixture
// wrote as the player's and the engine's (each holding its own relative path).
fs::path ScratchFolder();
std::vector<fs::path> KeptDataFiles();
// The bundle the world runs, for runs of the player program on it.
fs::path ServicesBundle();

// The services object of the level, found by its name.
QuorlEngine::GameObject* ServicesObject();

// The save data as a fresh installation has it: the six keys and the milestone flags read as
// missing, and nothing loaded.
void ForgetSaveData();

// A parameterless callback that records its name in Calls() when run.
Game::ServiceCallback* Recorder(const char* name);
std::vector<std::string>& Calls();

// The log lines written while the capture lives.
class ServicesLogCapture
{
public:
    ServicesLogCapture();
    ~ServicesLogCapture();
    ServicesLogCapture(const ServicesLogCapture&) = delete;
    ServicesLogCapture& operator=(const ServicesLogCapture&) = delete;
    int CountContaining(const std::string& text) const;
};
}
