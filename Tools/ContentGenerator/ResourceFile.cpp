#include "Tools/ContentGenerator/ResourceFile.h"

#include <cstdio>

#include "Tools/ContentGenerator/OutputFiles.h"
#include "Tools/ContentGenerator/RgbaImage.h"

namespace
{
constexpr int64_t kRgba32Format = 4;
constexpr int64_t kTexture2DDimension = 2;
// Streamed pixels start on this boundary, as the player's uploads read them in place.
constexpr size_t kStreamAlignment = 16;
}

ResourceFile::ResourceFile()
{
    m_File.AddObject(1, "PreloadData");
}

FileDescription::Value& ResourceFile::AddAsset(const std::string& path, const char* className)
{
    m_Container.emplace(path, m_NextPathID);
    return AddHidden(className);
}

FileDescription::Value& ResourceFile::AddHidden(const char* className)
{
    return m_File.AddObject(m_NextPathID++, className);
}

int64_t ResourceFile::AddTexture(const std::string& path, const RgbaImage& image)
{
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

int64_t ResourceFile::AddShader(const std::string& name, const std::string& text)
{
    FileDescription::Value& fields = AddHidden("Shader");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", name);
    m_File.Set(m_File.Fields(id), "m_Script", text);
    m_File.Set(m_File.Fields(id), "m_ShaderIsBaked", false);
    return id;
}

int64_t ResourceFile::AddMaterial(const std::string& path, int64_t shader, int64_t texture)
{
    FileDescription::Value& fields = AddAsset(path, "Material");
    const int64_t id = LastPathID();
    m_File.Set(fields, "m_Name", path.substr(path.rfind('/') + 1));
    m_File.Set(m_File.Fields(id), "m_Shader", m_File.Ref(shader));
    FileDescription::Value name = m_File.Object();
    m_File.Set(name, "name", "_MainTex");
    FileDescription::Value environment = m_File.Object();
    m_File.Set(environment, "m_Texture", m_File.Ref(texture));
    FileDescription::Value entry = m_File.Object();
    m_File.Set(entry, "first", std::move(name));
    m_File.Set(entry, "second", std::move(environment));
    FileDescription::Value environments = m_File.Array();
    environments.PushBack(entry, m_File.Allocator());
    FileDescription::Value properties = m_File.Object();
    m_File.Set(properties, "m_TexEnvs", std::move(environments));
    m_File.Set(m_File.Fields(id), "m_SavedProperties", std::move(properties));
    return id;
}

bool ResourceFile::Write(const std::string& dataFolder, std::string& error) const
{
    return m_File.Build(dataFolder + "/" + kFileName, error) && WriteOutputFile(dataFolder + "/" + kStreamFileName, m_Stream, error);
}
