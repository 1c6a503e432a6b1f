#pragma once
#include <functional>
#include <string>
#include <vector>

class ResourceFile;

// Every clip of the game: its resource path, its form and how it sounds.
struct GameSound
{
    enum class Form
    {
        kMusic,   // a full-band loop, Ogg Vorbis
        kLayer,   // one part of the loop, Ogg Vorbis, the loop's exact length
        kEffect,  // a short PCM WAV
    };
    std::string path;
    Form form;
    std::function<std::vector<float>()> render;
    // Read from its file as it plays (a mode's music, one voice at a time) rather than decoded whole.
    bool streamed = false;
};

const std::vector<GameSound>& GameSounds();

// Adds the clips to the resources, their files in one sample bank beside them.
void DescribeGameSounds(ResourceFile& resources);
// Adds the game's clips of these paths alone.
void DescribeGameSoundsOf(ResourceFile& resources, const std::vector<std::string>& paths);
