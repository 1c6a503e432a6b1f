/*
 * Groups a flat list of described variants by shader and stores the result as one map-like list.
 * For each variant StoreVariants first calls StoredVariant, which checks the description and
 * builds the stored form, and then EntryOf, which finds or creates the group of its shader. That
 * order matters, because EntryOf reads the reference's members without checking them. The groups
 * are collected in a local list and reach the object's fields only after the last variant was
 * accepted.
 */
#include "Tools/DataBuilder/ShaderVariantLists.h"

#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Tools/DataBuilder/DescriptionEdits.h"

namespace
{
using namespace DescriptionEdits;

bool IsReference(const rapidjson::Value& value)
{
    return value.IsObject() && value.HasMember("m_FileID") && value["m_FileID"].IsInt() && value.HasMember("m_PathID") &&
           value["m_PathID"].IsInt64();
}

// The keyword names joined by single spaces, as the collection stores them; false when the list is
// no list of names without spaces.
bool JoinKeywords(const rapidjson::Value& variant, std::string& joined)
{
    joined.clear();
    if (!variant.HasMember("keywords"))
        return true;
    const rapidjson::Value& keywords = variant["keywords"];
    if (!keywords.IsArray())
        return false;
    for (const rapidjson::Value& keyword : keywords.GetArray())
    {
        // A space inside a name would make it read as two keywords once joined, and an empty name
        // would leave a doubled space. ["FOG", "SHADOWS"] becomes "FOG SHADOWS".
        if (!keyword.IsString() || keyword.GetStringLength() == 0 || std::string(keyword.GetString()).find(' ') != std::string::npos)
            return false;
        joined += (joined.empty() ? "" : " ") + std::string(keyword.GetString());
    }
    return true;
}

// The stored variant of a described one: its keywords and the light mode's number.
bool StoredVariant(const rapidjson::Value& variant, rapidjson::Value& stored, Allocator& allocator, std::string& error)
{
    if (!variant.IsObject() || !variant.HasMember("shader") || !IsReference(variant["shader"]))
        return Fail(error, "needs a \"shader\" reference");
    // A missing or non-string light mode becomes -1, so it fails the same test as a name that has
    // no number.
    const int32_t lightMode = variant.HasMember("lightMode") && variant["lightMode"].IsString() ? FindPassLightMode(variant["lightMode"].GetString()) : -1;
    if (lightMode < 0)
        return Fail(error, "needs the \"lightMode\" name of a pass");
    std::string keywords;
    if (!JoinKeywords(variant, keywords))
        return Fail(error, "\"keywords\" must be a list of names without spaces");
    stored.SetObject();
    // Copied with the allocator, because the local string ends with this function while stored
    // lives on.
    stored.AddMember("keywords", rapidjson::Value(keywords.c_str(), allocator), allocator);
    stored.AddMember("passType", lightMode, allocator);
    return true;
}

// The map entry of the shader the reference names, added at the end when there is none yet.
rapidjson::Value& EntryOf(rapidjson::Value& shaders, const rapidjson::Value& reference, Allocator& allocator)
{
    for (rapidjson::Value& entry : shaders.GetArray())
        if (entry["first"]["m_FileID"] == reference["m_FileID"] && entry["first"]["m_PathID"] == reference["m_PathID"])
            return entry;
    rapidjson::Value entry(rapidjson::kObjectType);
    // The reference is deep-copied since AddMember moves its argument, and the description it
    // comes from is const here.
    entry.AddMember("first", rapidjson::Value(reference, allocator), allocator);
    rapidjson::Value info(rapidjson::kObjectType);
    info.AddMember("variants", rapidjson::Value(rapidjson::kArrayType), allocator);
    entry.AddMember("second", info, allocator);
    shaders.PushBack(entry, allocator);
    // The result points into the list's storage, which a later PushBack may move, so it should be
    // used before the next call to EntryOf.
    return shaders[shaders.Size() - 1];
}

bool StoreVariants(rapidjson::Value& object, Allocator& allocator, std::string& error)
{
    const rapidjson::Value& variants = object["variants"];
    rapidjson::Value* fields = FieldsOf(object, allocator);
    if (!variants.IsArray() || fields == nullptr)
        return Fail(error, "\"variants\" must be a list and \"fields\" an object");
    rapidjson::Value shaders(rapidjson::kArrayType);
    for (rapidjson::SizeType i = 0; i < variants.Size(); ++i)
    {
        rapidjson::Value stored;
        // StoredVariant has put its reason in error, and the prefix adds the index counted from 0,
        // as in "variant 2: needs a "shader" reference".
        if (!StoredVariant(variants[i], stored, allocator, error))
            return Fail(error, "variant " + std::to_string(i) + ": " + error);
        EntryOf(shaders, variants[i]["shader"], allocator)["second"]["variants"].PushBack(stored, allocator);
    }
    SetField(*fields, "m_Shaders", std::move(shaders), allocator);
    return true;
}
}

bool AddShaderVariantLists(rapidjson::Document& document, std::string& error)
{
    return DeriveObjectsWith(document, "variants", error, StoreVariants);
}
