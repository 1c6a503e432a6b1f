#pragma once
#include <string>

#include <rapidjson/document.h>

// What the builder's derivations share when they turn a member of an object's description
// (an "image", "transformCurves", "binaryPrograms") into stored fields.
namespace DescriptionEdits
{
using Allocator = rapidjson::Document::AllocatorType;

// False after putting the message in error: a derivation's failure in one line.
inline bool Fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

// Sets or adds the field.
inline void SetField(rapidjson::Value& fields, const char* name, rapidjson::Value value, Allocator& allocator)
{
    if (fields.HasMember(name))
        fields[name] = value;
    else
        fields.AddMember(rapidjson::Value(name, allocator), value, allocator);
}

// The object's "fields", added when missing; null when they are no object.
inline rapidjson::Value* FieldsOf(rapidjson::Value& object, Allocator& allocator)
{
    if (!object.HasMember("fields"))
        object.AddMember("fields", rapidjson::Value(rapidjson::kObjectType), allocator);
    rapidjson::Value& fields = object["fields"];
    return fields.IsObject() ? &fields : nullptr;
}

// Calls derive(object, allocator, error) for every object of the description that has the
// member; the first failure ends it, its message prefixed with the object's place.
template<class Derive>
bool DeriveObjectsWith(rapidjson::Document& document, const char* member, std::string& error, Derive derive)
{
    if (!document.IsObject() || !document.HasMember("objects") || !document["objects"].IsArray())
        return true;
    rapidjson::Value& objects = document["objects"];
    for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
        if (objects[i].IsObject() && objects[i].HasMember(member) && !derive(objects[i], document.GetAllocator(), error))
        {
            error = "object " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}
}
