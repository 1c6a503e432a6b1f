#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <rapidjson/document.h>

// One serialized file of the bundle, described in the data builder's JSON form and built through
// its API: externals, then objects by path ID, each with the fields that differ from a new object
// of its class.
class FileDescription
{
public:
    using Value = rapidjson::Value;

    FileDescription();

    // Adds an external file; returns its file ID (1 for the first).
    int32_t AddExternal(const std::string& path);
    // Adds an object of the class and returns its "fields" object to fill; the reference lasts
    // until the next object is added, Fields finds it again.
    Value& AddObject(int64_t pathID, const char* className);
    // Adds an object of the class given by number (classes the builder names by ID only).
    Value& AddObject(int64_t pathID, int32_t classID);
    // Adds an object of a class that stores nothing (a manager that only lives at run time).
    void AddStatelessObject(int64_t pathID, const char* className);

    Value& Fields(int64_t pathID);

    // A reference to an object: {"m_FileID": fileID, "m_PathID": pathID}.
    Value Ref(int64_t pathID, int32_t fileID = 0);
    Value Text(const std::string& text);
    Value Vector3(float x, float y, float z);
    Value Color(float r, float g, float b, float a);
    Value Quaternion(float x, float y, float z, float w);
    Value Array();
    Value Object();
    rapidjson::Document::AllocatorType& Allocator() { return m_Document.GetAllocator(); }

    // Sets a member of an object, replacing one of the same name.
    void Set(Value& object, const char* name, Value value);
    void Set(Value& object, const char* name, int64_t value);
    void Set(Value& object, const char* name, double value);
    void Set(Value& object, const char* name, bool value);
    void Set(Value& object, const char* name, const char* value);
    void Set(Value& object, const char* name, const std::string& value) { Set(object, name, value.c_str()); }

    // Writes the file; false with a message naming the object at fault.
    bool Build(const std::string& outputPath, std::string& error) const;
    const rapidjson::Document& Json() const { return m_Document; }

private:
    Value& AddObject(int64_t pathID, Value classValue);

    rapidjson::Document m_Document;
    std::map<int64_t, rapidjson::SizeType> m_ObjectIndex;
};
