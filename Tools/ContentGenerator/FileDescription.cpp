/*
 * Builds a JSON document of externals and objects, then has the data builder turn it into a
 * serialized file. Callers add an object, fill its fields through Set and the value makers, and
 * call Build last. Values with text or members take memory from the document's allocator, so they
 * belong to this description and must not outlive it. An index from path ID to array position lets
 * Fields find an object again.
 */
#include "Tools/ContentGenerator/FileDescription.h"

#include "Tools/ContentGenerator/OutputFiles.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"

FileDescription::FileDescription()
{
    // Both arrays must exist from the start, because the other methods reach them with operator[],
    // which requires the member to be there.
    m_Document.SetObject();
    m_Document.AddMember("externals", Array(), Allocator());
    m_Document.AddMember("objects", Array(), Allocator());
}

int32_t FileDescription::AddExternal(const std::string& path)
{
    Value external = Object();
    Set(external, "path", path);
    m_Document["externals"].PushBack(external, Allocator());
    return static_cast<int32_t>(m_Document["externals"].Size());
}

FileDescription::Value& FileDescription::AddObject(int64_t pathID, const char* className)
{
    return AddObject(pathID, Text(className));
}

FileDescription::Value& FileDescription::AddObject(int64_t pathID, int32_t classID)
{
    return AddObject(pathID, Value(classID));
}

// Swaps the fields member for a bytes member, so Fields must not be called for this path ID
// afterwards.
void FileDescription::AddStatelessObject(int64_t pathID, const char* className)
{
    AddObject(pathID, Text(className));
    Value& object = m_Document["objects"][m_ObjectIndex.at(pathID)];
    object.RemoveMember("fields");
    object.AddMember("bytes", Text(""), Allocator());
}

FileDescription::Value& FileDescription::AddObject(int64_t pathID, Value classValue)
{
    Value object = Object();
    object.AddMember("pathID", Value(static_cast<int64_t>(pathID)), Allocator());
    object.AddMember("class", classValue, Allocator());
    object.AddMember("fields", Object(), Allocator());
    Value& objects = m_Document["objects"];
    // Taken before the push, the size is the new object's position: 0 for the first. Adding a path
    // ID twice keeps both objects, and the index then finds the later one.
    m_ObjectIndex[pathID] = objects.Size();
    objects.PushBack(object, Allocator());
    return objects[objects.Size() - 1]["fields"];
}

FileDescription::Value& FileDescription::Fields(int64_t pathID)
{
    // An unknown path ID makes at() throw std::out_of_range.
    return m_Document["objects"][m_ObjectIndex.at(pathID)]["fields"];
}

FileDescription::Value FileDescription::Ref(int64_t pathID, int32_t fileID)
{
    Value ref = Object();
    ref.AddMember("m_FileID", Value(fileID), Allocator());
    ref.AddMember("m_PathID", Value(static_cast<int64_t>(pathID)), Allocator());
    return ref;
}

FileDescription::Value FileDescription::Text(const std::string& text)
{
    // Passing the allocator makes RapidJSON copy the characters, so the caller's string may go
    // away.
    return Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), Allocator());
}

FileDescription::Value FileDescription::Vector3(float x, float y, float z)
{
    Value vector = Object();
    Set(vector, "x", static_cast<double>(x));
    Set(vector, "y", static_cast<double>(y));
    Set(vector, "z", static_cast<double>(z));
    return vector;
}

FileDescription::Value FileDescription::Color(float r, float g, float b, float a)
{
    Value color = Object();
    Set(color, "r", static_cast<double>(r));
    Set(color, "g", static_cast<double>(g));
    Set(color, "b", static_cast<double>(b));
    Set(color, "a", static_cast<double>(a));
    return color;
}

FileDescription::Value FileDescription::Quaternion(float x, float y, float z, float w)
{
    Value rotation = Vector3(x, y, z);
    Set(rotation, "w", static_cast<double>(w));
    return rotation;
}

FileDescription::Value FileDescription::Array()
{
    return Value(rapidjson::kArrayType);
}

FileDescription::Value FileDescription::Object()
{
    return Value(rapidjson::kObjectType);
}

// RapidJSON moves values on assignment and insertion, so the local value is left null. The name is
// copied, so it needn't be a literal.
void FileDescription::Set(Value& object, const char* name, Value value)
{
    const auto found = object.FindMember(name);
    if (found != object.MemberEnd())
        found->value = value;
    else
        object.AddMember(Text(name), value, Allocator());
}

// A plain int fits the int64_t, double and bool overloads equally well and won't compile; cast it
// first.
void FileDescription::Set(Value& object, const char* name, int64_t value)
{
    Set(object, name, Value(value));
}

void FileDescription::Set(Value& object, const char* name, double value)
{
    Set(object, name, Value(value));
}

void FileDescription::Set(Value& object, const char* name, bool value)
{
    Set(object, name, Value(value));
}

// Without this overload a string literal would turn into a bool, since a pointer converts to bool
// before it converts to std::string.
void FileDescription::Set(Value& object, const char* name, const char* value)
{
    Set(object, name, Text(value));
}

// Leaves the document unchanged, so one description can be built to several paths. If describing
// fails, nothing is written and the message gains the output path in front.
bool FileDescription::Build(const std::string& outputPath, std::string& error) const
{
    SerializedFileDescription description;
    if (!DataBuilder::Describe(m_Document, description, error))
    {
        error = outputPath + ": " + error;
        return false;
    }
    return WriteOutputFile(outputPath, WriteSerializedFile(description), error);
}
