#include "Tools/DataBuilder/DataBuilder.h"

#include <cstdio>
#include <rapidjson/error/en.h>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

namespace
{
using Allocator = StoredValueCodec::Allocator;

// The stored form of a newly produced object of the class: its tree and its default bytes.
bool DescribeDefaultObject(ClassID classID, TypeTree& tree, std::vector<uint8_t>& bytes)
{
    Object* object = Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    BuildTypeTree(*object, tree, kTransferNoOptions);
    dynamic_array<uint8_t> stored;
    WriteObjectToBytes(*object, stored, kTransferReadWriteFromSerializedFile);
    bytes.assign(stored.begin(), stored.end());
    Object::DestroyAndFree(object);
    return true;
}

bool ParseHex(const char* text, std::vector<uint8_t>& bytes)
{
    for (const char* c = text; c[0] != 0; c += 2)
    {
        unsigned value;
        if (c[1] == 0 || std::sscanf(c, "%2x", &value) != 1)
            return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

ClassID ClassOf(const rapidjson::Value& json)
{
    auto found = json.FindMember("class");
    if (found == json.MemberEnd())
        return kClassIDUnknown;
    if (found->value.IsInt())
        return found->value.GetInt();
    return found->value.IsString() ? ClassRegistry::StringToClassID(found->value.GetString()) : kClassIDUnknown;
}

int64_t Int64Member(const rapidjson::Value& json, const char* name, int64_t fallback)
{
    auto found = json.FindMember(name);
    return found != json.MemberEnd() && found->value.IsInt64() ? found->value.GetInt64() : fallback;
}

class DescriptionReader
{
public:
    DescriptionReader(SerializedFileDescription& description, std::string& error) : m_File(description), m_Error(error) {}

    bool Read(const rapidjson::Value& json)
    {
        if (!json.IsObject() || !json.HasMember("objects") || !json["objects"].IsArray())
            return Fail("the description needs an \"objects\" array");
        m_File.version = static_cast<uint32_t>(Int64Member(json, "version", m_File.version));
        if (m_File.version < SerializedFileFormat::kOldestVersion || m_File.version > SerializedFileFormat::kNewestVersion)
            return Fail("unsupported format version");
        m_File.bigEndian = json.HasMember("bigEndian") && json["bigEndian"].IsBool() && json["bigEndian"].GetBool();
        m_File.typeTrees = !json.HasMember("typeTrees") || !json["typeTrees"].IsBool() || json["typeTrees"].GetBool();
        if (json.HasMember("engineVersion") && json["engineVersion"].IsString())
            m_File.engineVersion = json["engineVersion"].GetString();
        m_File.buildTarget = static_cast<int32_t>(Int64Member(json, "buildTarget", m_File.buildTarget));
        if (json.HasMember("externals") && !ReadExternals(json["externals"]))
            return false;
        const rapidjson::Value& objects = json["objects"];
        for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
            if (!ReadObject(objects[i], i))
                return false;
        return true;
    }

private:
    bool ReadExternals(const rapidjson::Value& externals)
    {
        if (!externals.IsArray())
            return Fail("\"externals\" must be an array");
        for (const rapidjson::Value& item : externals.GetArray())
        {
            if (!item.IsObject() || !item.HasMember("path") || !item["path"].IsString())
                return Fail("every external needs a \"path\"");
            ExternalFileRef external;
            external.pathName = item["path"].GetString();
            external.type = static_cast<int32_t>(Int64Member(item, "type", 0));
            if (item.HasMember("guid") && item["guid"].IsArray() && item["guid"].Size() == 4)
                for (rapidjson::SizeType w = 0; w < 4; ++w)
                    external.guid.words[w] = item["guid"][w].GetUint();
            m_File.externals.push_back(std::move(external));
        }
        return true;
    }

    bool ReadObject(const rapidjson::Value& json, rapidjson::SizeType index)
    {
        m_Where = "object " + std::to_string(index);
        if (!json.IsObject() || !json.HasMember("pathID") || !json["pathID"].IsInt64())
            return Fail("needs an integer \"pathID\"");
        DescribedObject object;
        object.pathID = json["pathID"].GetInt64();
        object.classID = ClassOf(json);
        if (object.classID == kClassIDUnknown)
            return Fail("names no known class");
        object.typeID = static_cast<int32_t>(Int64Member(json, "typeID", object.classID));
        if (json.HasMember("scriptRef"))
            object.scriptRefIndex = AddScriptRef(json["scriptRef"]);
        const bool ok = json.HasMember("bytes") ? ReadRawBytes(json["bytes"], object) : ReadFields(json, object);
        if (ok)
            m_File.objects.push_back(std::move(object));
        return ok;
    }

    int16_t AddScriptRef(const rapidjson::Value& json)
    {
        LocalObjectRef ref{static_cast<int32_t>(Int64Member(json, "fileID", 0)), Int64Member(json, "pathID", 0)};
        for (size_t i = 0; i < m_File.scriptRefs.size(); ++i)
            if (m_File.scriptRefs[i] == ref)
                return static_cast<int16_t>(i);
        m_File.scriptRefs.push_back(ref);
        return static_cast<int16_t>(m_File.scriptRefs.size() - 1);
    }

    bool ReadRawBytes(const rapidjson::Value& hex, DescribedObject& object)
    {
        if (!hex.IsString() || !ParseHex(hex.GetString(), object.bytes))
            return Fail("\"bytes\" must be a hex string");
        return true;
    }

    bool ReadFields(const rapidjson::Value& json, DescribedObject& object)
    {
        TypeTree tree;
        std::vector<uint8_t> defaults;
        if (!DescribeDefaultObject(object.classID, tree, defaults))
            return Fail("class " + std::to_string(object.classID) + " cannot be produced; give \"bytes\"");
        rapidjson::Document document;
        rapidjson::Value value;
        std::string error;
        const TypeTreeCursor root(&tree, 0);
        bool ok = StoredValueCodec::Decode(root, defaults.data(), defaults.size(), value, document.GetAllocator(), error);
        if (ok && json.HasMember("fields"))
            ok = StoredValueCodec::Merge(root, value, json["fields"], document.GetAllocator(), error);
        if (ok)
            ok = StoredValueCodec::Encode(root, value, m_File.bigEndian, object.bytes, error);
        if (!ok)
            return Fail(error);
        m_File.types.emplace(object.typeID, std::move(tree));
        return true;
    }

    bool Fail(const std::string& message)
    {
        m_Error = m_Where.empty() ? message : m_Where + ": " + message;
        return false;
    }

    SerializedFileDescription& m_File;
    std::string& m_Error;
    std::string m_Where;
};
}

bool DataBuilder::Describe(const rapidjson::Value& json, SerializedFileDescription& description, std::string& error)
{
    return DescriptionReader(description, error).Read(json);
}

bool DataBuilder::BuildFromJson(const std::string& jsonText, std::vector<uint8_t>& bytes, std::string& error)
{
    rapidjson::Document document;
    document.Parse(jsonText.c_str(), jsonText.size());
    if (document.HasParseError())
    {
        error = std::string("JSON error at offset ") + std::to_string(document.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(document.GetParseError());
        return false;
    }
    SerializedFileDescription description;
    if (!Describe(document, description, error))
        return false;
    bytes = WriteSerializedFile(description);
    return true;
}

bool DataBuilder::BuildFile(const std::string& jsonText, const std::string& outputPath, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!BuildFromJson(jsonText, bytes, error))
        return false;
    FILE* file = std::fopen(outputPath.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    if (!written)
        error = "cannot write " + outputPath;
    return written;
}
