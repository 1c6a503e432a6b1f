#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/AudioKit/SampleBank.h"
#include "Tools/ContentGenerator/FileDescription.h"

class RgbaImage;

// "resources.assets": every asset the game's scripts load by path, with the pixels of its
// textures in the resource file beside it. The container lists each path once, in path order.
class ResourceFile
{
public:
    static constexpr const char* kFileName = "resources.assets";
    static constexpr const char* kStreamFileName = "resources.resS";
    // The sample bank that holds every clip's file, one sub-sound each.
    static constexpr const char* kSoundBankFileName = "resources.resource";

    ResourceFile();

    // Adds an asset object under a resource path and returns its fields to fill.
    FileDescription::Value& AddAsset(const std::string& path, const char* className);
    // An object the assets refer to but the scripts do not load by path (shaders).
    FileDescription::Value& AddHidden(const char* className);
    int64_t LastPathID() const { return m_NextPathID - 1; }
    // The counter prefabs' objects take their path IDs from.
    int64_t& PathIDCounter() { return m_NextPathID; }
    // Lists an object already in the file (a prefab's root game object) under a path.
    void Register(const std::string& path, int64_t pathID) { m_Container.emplace(path, pathID); }
    int64_t PathIDOf(const std::string& path) const { return m_Container.at(path); }

    int64_t AddTexture(const std::string& path, const RgbaImage& image);
    // A shader of the same text is added once: every material drawing with it shares one object,
    // so its device programs are made once.
    int64_t AddShader(const std::string& name, const std::string& text);
    // The shader variant collection of every shader added so far (their one variant: no keywords,
    // the pass of light mode Always), for the graphics settings to warm up at start-up. Added once;
    // answers its path ID.
    int64_t AddShaderWarmUp();
    // 0 until AddShaderWarmUp.
    int64_t ShaderWarmUp() const { return m_ShaderWarmUp; }
    int64_t AddMaterial(const std::string& path, int64_t shader, int64_t texture);
    // A material of a model's part (not listed): its texture (0: none) and main colour.
    int64_t AddModelMaterial(const std::string& name, int64_t shader, int64_t texture, const float (&color)[4]);
    int64_t AddText(const std::string& path, const std::string& text);
    // A mono clip from a whole Ogg Vorbis or WAV file of the given frames.
    int64_t AddClip(const std::string& path, std::vector<unsigned char> file, bool vorbis, int rate, size_t frames, bool streamed);

    const std::map<std::string, int64_t>& Container() const { return m_Container; }
    // For each listed game object, every object of this file it reaches through references (its
    // hierarchy, meshes, materials, shaders, textures, clips and scripts), in path ID order: what
    // loading it by path must read with it.
    std::map<int64_t, std::vector<int64_t>> PrefabDependencies() const;
    FileDescription& File() { return m_File; }
    // The textures' pixels, each texture's rows at the offset its stream data names.
    const std::vector<uint8_t>& TextureStream() const { return m_Stream; }
    bool Write(const std::string& dataFolder, std::string& error) const;

private:
    FileDescription::Value PropertyList(const char* name, FileDescription::Value value);
    // A Vector2 field's value {x, y}.
    FileDescription::Value PlanePoint(double x, double y);
    void DescribeMaterial(int64_t id, const std::string& name, int64_t shader, int64_t texture, const float* color);

    FileDescription m_File;
    std::map<std::string, int64_t> m_Container;
    std::vector<uint8_t> m_Stream;
    // The clips' banks, one after the other.
    std::vector<unsigned char> m_SoundBanks;
    // Each shader's path ID by its text.
    std::map<std::string, int64_t> m_Shaders;
    int64_t m_ShaderWarmUp = 0;
    int64_t m_NextPathID = 2;
};
