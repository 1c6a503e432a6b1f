/*
 * Collects assets as serialized objects and writes them as three files: the object description,
 * the texture pixels and the sound banks. The Add methods give each object the next path ID and
 * return that ID, so later objects can refer to earlier ones. Pixels and sounds are appended to
 * two growing buffers, and the objects keep only their offset and size there. Write comes last,
 * once everything has been added.
 */
#include "Tools/ContentGenerator/ResourceFile.h"

#include <cstdio>
#include <set>

#include "Tools/ContentGenerator/OutputFiles.h"
#include "Tools/ContentGenerator/RgbaImage.h"

namespace
{
constexpr int64_t kRgba32Format = 4;
constexpr int64_t kTexture2DDimension = 2;
// Streamed pixels start on this boundary, as the player's uploads read them in place.
constexpr size_t kStreamAlignment = 16;
constexpr int64_t kDecompressOnLoad = 0;
constexpr int64_t kStreaming = 2;
constexpr int64_t kPcmCompression = 0;
constexpr int64_t kVorbisCompression = 1;
// The light mode of a pass without a LightMode tag.
constexpr int64_t kPassLightModeAlways = 0;
}

ResourceFile::ResourceFile()
{
    // The preload object holds path ID 1, so the counter for all other objects has to start above
    // it.
    m_File.AddObject(1, "PreloadData");
}

// Lists the object under its path before AddHidden moves the counter on. emplace keeps an existing
// entry: adding a path twice makes a second object, but the path still leads to the first.
FileDescription::Value& ResourceFile::AddAsset(const std::string& path, const char* className)
{
    m_Container.emplace(path, m_NextPathID);
    return AddHidden(className);
}

// Adds an object with no path of its own, reached only through references. Callers that need its
// ID read LastPathID before adding anything else.
FileDescription::Value& ResourceFile::AddHidden(const char* className)
{
    return m_File.AddObject(m_NextPathID++, className);
}

int64_t ResourceFile::AddTexture(const std::string& path, const RgbaImage& image)
{
    // Rounds the stream's end up to a multiple of 16, so 100 bytes become 112. The offset is taken
    // after this padding and before the rows go in, and has to stay between the two.
    m_Stream.resize((m_Stream.size() + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment);
    const size_t offset = m_Stream.size();
    const std::vector<uint8_t> rows = image.BottomUpRows();
    m_Stream.insert(m_Stream.end(), rows.begin(), rows.end());

    FileDescription::Value& fields = AddAsset(path, "Texture2D");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", path.substr(path.rfind('/') + 1));
    FileDescription::Value& texture = m_File.Fields(id);
    m_File.Set(texture, "m_Width", static_cast<int64_t>(image.Width()));
    m_File.Set(texture, "m_Height", static_cast<int64_t>(image.Height()));
    m_File.Set(texture, "m_CompleteImageSize", static_cast<int64_t>(rows.size()));
    m_File.Set(texture, "m_TextureFormat", kRgba32Format);
    m_File.Set(texture, "m_MipCount", static_cast<int64_t>(1));
    m_File.Set(texture, "m_ImageCount", static_cast<int64_t>(1));
    m_File.Set(texture, "m_TextureDimension", kTexture2DDimension);
    m_File.Set(texture, "m_IsReadable", false);
    FileDescription::Value stream = m_File.Object();
    m_File.Set(stream, "offset", static_cast<int64_t>(offset));
    m_File.Set(stream, "size", static_cast<int64_t>(rows.size()));
    m_File.Set(stream, "path", kStreamFileName);
    m_File.Set(texture, "m_StreamData", std::move(stream));
    return id;
}

// Shaders are told apart by their text alone. A second call with a known text returns the first
// object, and its name is ignored.
int64_t ResourceFile::AddShader(const std::string& name, const std::string& text)
{
    if (const auto found = m_Shaders.find(text); found != m_Shaders.end())
        return found->second;
    FileDescription::Value& fields = AddHidden("Shader");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", name);
    m_File.Set(m_File.Fields(id), "m_Script", text);
    m_File.Set(m_File.Fields(id), "m_ShaderIsBaked", false);
    m_Shaders.emplace(text, id);
    return id;
}

// Builds the collection once and returns the same ID from then on. It lists the shaders added so
// far, so it has to be called after the last AddShader.
int64_t ResourceFile::AddShaderWarmUp()
{
    if (m_ShaderWarmUp != 0)
        return m_ShaderWarmUp;
    // m_Shaders is keyed by text; going through a set puts the IDs in ascending order, which is
    // the order the shaders were added in.
    std::set<int64_t> shaders;
    for (const auto& [text, id] : m_Shaders)
        shaders.insert(id);
    FileDescription::Value entries = m_File.Array();
    for (const int64_t shader : shaders)
    {
        FileDescription::Value variant = m_File.Object();
        // No keywords: each shader is listed with its plain variant only.
        m_File.Set(variant, "keywords", "");
        m_File.Set(variant, "passType", kPassLightModeAlways);
        FileDescription::Value variants = m_File.Array();
        variants.PushBack(variant, m_File.Allocator());
        FileDescription::Value info = m_File.Object();
        m_File.Set(info, "variants", std::move(variants));
        FileDescription::Value entry = m_File.Object();
        // A map is serialized as a list of first and second pairs, here from a shader to its
        // variants.
        m_File.Set(entry, "first", m_File.Ref(shader));
        m_File.Set(entry, "second", std::move(info));
        entries.PushBack(entry, m_File.Allocator());
    }
    FileDescription::Value& fields = AddHidden("ShaderVariantCollection");
    m_ShaderWarmUp = LastPathID();
    m_File.Set(fields, "m_Name", "Game shaders");
    m_File.Set(m_File.Fields(m_ShaderWarmUp), "m_Shaders", std::move(entries));
    return m_ShaderWarmUp;
}

// DescribeMaterial only fills in fields and adds no object, so LastPathID still means the material
// on return.
int64_t ResourceFile::AddMaterial(const std::string& path, int64_t shader, int64_t texture)
{
    AddAsset(path, "Material");
    DescribeMaterial(LastPathID(), path.substr(path.rfind('/') + 1), shader, texture, nullptr);
    return LastPathID();
}

// Has no resource path: the parts of a model refer to it by its ID. Unlike AddMaterial it also
// stores a main colour.
int64_t ResourceFile::AddModelMaterial(const std::string& name, int64_t shader, int64_t texture, const float (&color)[4])
{
    AddHidden("Material");
    DescribeMaterial(LastPathID(), name, shader, texture, color);
    return LastPathID();
}

// A saved property list of one entry: [{"first": {"name": name}, "second": value}].
FileDescription::Value ResourceFile::PropertyList(const char* name, FileDescription::Value value)
{
    FileDescription::Value key = m_File.Object();
    m_File.Set(key, "name", name);
    FileDescription::Value entry = m_File.Object();
    m_File.Set(entry, "first", std::move(key));
    m_File.Set(entry, "second", std::move(value));
    FileDescription::Value list = m_File.Array();
    list.PushBack(entry, m_File.Allocator());
    return list;
}

FileDescription::Value ResourceFile::PlanePoint(double x, double y)
{
    FileDescription::Value point = m_File.Object();
    m_File.Set(point, "x", x);
    m_File.Set(point, "y", y);
    return point;
}

// Fills in a material that was already added under the ID. A null colour leaves m_Colors out
// altogether instead of writing a default.
void ResourceFile::DescribeMaterial(int64_t id, const std::string& name, int64_t shader, int64_t texture, const float* color)
{
    FileDescription::Value& fields = m_File.Fields(id);
    m_File.Set(fields, "m_Name", name);
    m_File.Set(m_File.Fields(id), "m_Shader", m_File.Ref(shader));
    FileDescription::Value environment = m_File.Object();
    m_File.Set(environment, "m_Texture", m_File.Ref(texture));
    // The whole texture, once: an entry written without them would scale every UV to the corner texel.
    m_File.Set(environment, "m_Scale", PlanePoint(1.0, 1.0));
    m_File.Set(environment, "m_Offset", PlanePoint(0.0, 0.0));
    FileDescription::Value properties = m_File.Object();
    m_File.Set(properties, "m_TexEnvs", PropertyList("_MainTex", std::move(environment)));
    if (color != nullptr)
        m_File.Set(properties, "m_Colors", PropertyList("_Color", m_File.Color(color[0], color[1], color[2], color[3])));
    m_File.Set(m_File.Fields(id), "m_SavedProperties", std::move(properties));
}

int64_t ResourceFile::AddText(const std::string& path, const std::string& text)
{
    FileDescription::Value& fields = AddAsset(path, "TextAsset");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", path.substr(path.rfind('/') + 1));
    m_File.Set(m_File.Fields(id), "m_Script", text);
    return id;
}

// Takes an encoded mono sound, wraps it in a bank of its own and appends that to the shared sound
// data. The rate and the frame count come from the caller and are not read from the file's bytes,
// so they have to agree with them.
int64_t ResourceFile::AddClip(const std::string& path, std::vector<unsigned char> file, bool vorbis, int rate, size_t frames, bool streamed)
{
    FileDescription::Value& fields = AddAsset(path, "AudioClip");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", path.substr(path.rfind('/') + 1));
    FileDescription::Value& clip = m_File.Fields(id);
    m_File.Set(clip, "m_LoadType", streamed ? kStreaming : kDecompressOnLoad);
    m_File.Set(clip, "m_Channels", static_cast<int64_t>(1));
    m_File.Set(clip, "m_Frequency", static_cast<int64_t>(rate));
    m_File.Set(clip, "m_BitsPerSample", static_cast<int64_t>(16));
    // In seconds: 66150 frames at 44100 make 1.5. The cast keeps the division from dropping the
    // fraction, and the rate must not be 0.
    m_File.Set(clip, "m_Length", static_cast<double>(frames) / rate);
    m_File.Set(clip, "m_SubsoundIndex", static_cast<int64_t>(0));
    m_File.Set(clip, "m_PreloadAudioData", true);
    // Every clip opens while the game goes on: decoding them in the frame that loads them stalled
    // that frame (over a second for the Vorbis loops, tens of ms for the effects a scene loads). A
    // mode's music streams: it plays on one source at a time, its decoding keeps pace beside the
    // mix instead of holding the whole loop decoded. The other clips are short or play on many
    // sources at once, so they are decoded whole, once.
    m_File.Set(clip, "m_LoadInBackground", true);
    m_File.Set(clip, "m_CompressionFormat", vorbis ? kVorbisCompression : kPcmCompression);
    // Each clip is a bank of its one sound, its stretch of the shared file: a clip that opens its
    // stretch decodes only its own sound, not every clip of the game.
    AudioKit::SampleBankSound sound;
    sound.entry.codec = AudioKit::BANK_CODEC_FILE;
    sound.entry.rate = static_cast<uint32_t>(rate);
    sound.entry.channels = 1;
    sound.entry.frames = static_cast<uint32_t>(frames);
    // Takes over the bytes, so the parameter must not be read after this.
    sound.data = std::move(file);
    const std::vector<unsigned char> bank = AudioKit::WriteSampleBank({sound});
    FileDescription::Value resource = m_File.Object();
    m_File.Set(resource, "m_Source", kSoundBankFileName);
    // The size before the bank is appended is where the bank will start, so this has to come
    // before the insert below.
    m_File.Set(resource, "m_Offset", static_cast<int64_t>(m_SoundBanks.size()));
    m_File.Set(resource, "m_Size", static_cast<int64_t>(bank.size()));
    m_File.Set(clip, "m_Resource", std::move(resource));
    m_SoundBanks.insert(m_SoundBanks.end(), bank.begin(), bank.end());
    return id;
}

namespace
{
// The path IDs of this file's objects that a value refers to, anywhere inside it.
void CollectReferences(const rapidjson::Value& value, std::vector<int64_t>& found)
{
    if (value.IsObject())
    {
        const auto file = value.FindMember("m_FileID");
        const auto path = value.FindMember("m_PathID");
        // File ID 0 means this very file. A reference into another file fails the test and falls
        // through to its members, which are plain numbers and add nothing.
        if (file != value.MemberEnd() && path != value.MemberEnd() && file->value.IsInt() && file->value.GetInt() == 0 && path->value.IsInt64())
        {
            // Path ID 0 is the null reference.
            if (path->value.GetInt64() != 0)
                found.push_back(path->value.GetInt64());
            return;
        }
        for (const auto& member : value.GetObject())
            CollectReferences(member.value, found);
    }
    else if (value.IsArray())
        for (const rapidjson::Value& item : value.GetArray())
            CollectReferences(item, found);
}
}

// Finds, for each listed game object, everything it reaches through references: components, child
// objects, meshes, materials, shaders and textures. Listed assets of other classes get no entry.
// An object shared by two prefabs appears in both lists.
std::map<int64_t, std::vector<int64_t>> ResourceFile::PrefabDependencies() const
{
    // Points into the document itself, which holds as long as nothing is added; this method only
    // reads.
    std::map<int64_t, const rapidjson::Value*> objects;
    for (const rapidjson::Value& object : m_File.Json()["objects"].GetArray())
        objects[object["pathID"].GetInt64()] = &object;
    std::map<int64_t, std::vector<int64_t>> dependencies;
    for (const auto& [path, root] : m_Container)
    {
        // at throws if a listed ID has no object in the file.
        const rapidjson::Value& rootObject = *objects.at(root);
        if (!rootObject["class"].IsString() || std::string(rootObject["class"].GetString()) != "GameObject")
            continue;
        std::set<int64_t> reached;
        std::vector<int64_t> pending = {root};
        // Walks the references with a list of pending IDs instead of recursion. Objects refer to
        // each other in circles, a component to its game object and back, so only the first visit
        // to an ID is followed; without that the loop would never end.
        while (!pending.empty())
        {
            const int64_t current = pending.back();
            pending.pop_back();
            if (!reached.insert(current).second || objects.count(current) == 0)
                continue;
            CollectReferences((*objects.at(current))["fields"], pending);
        }
        // The circles lead back to the root, which is not a dependency of itself.
        reached.erase(root);
        // The set makes the list ascending and free of duplicates.
        dependencies[root] = std::vector<int64_t>(reached.begin(), reached.end());
    }
    return dependencies;
}

// Stops at the first file that fails, with its message in error, so files written before it stay
// behind. The folder has to exist already, as opening a file doesn't create one.
bool ResourceFile::Write(const std::string& dataFolder, std::string& error) const
{
    return m_File.Build(dataFolder + "/" + kFileName, error) && WriteOutputFile(dataFolder + "/" + kStreamFileName, m_Stream, error) &&
           WriteOutputFile(dataFolder + "/" + kSoundBankFileName, m_SoundBanks, error);
}
