/*
 * Turns the JSON text of a lighting description into the structures the precompute works on, and
 * checks sizes and counts on the way. ReadDescription parses the text and walks the atlases,
 * systems and probe sets; small readers fetch one member each and report success as a bool. The
 * error text is set at the outer level, so a fault deep in a quad is reported as one of its
 * system. Members that may be left out keep the value the structure had before.
 */
#include <rapidjson/document.h>

#include "Runtime/Core/Utilities/DepthLimitedJson.h"
#include "Tools/GIPrecompute/GIPrecompute.h"

namespace GIPrecompute
{
namespace
{
// An absent member counts as success and leaves the caller's default. A present one must be an
// array of exactly three numbers; the components are stored as they are read, so after a failure
// the first ones may have changed.
bool ReadVec3(const rapidjson::Value& object, const char* name, Vec3& value)
{
    if (!object.HasMember(name))
        return true;
    const rapidjson::Value& array = object[name];
    if (!array.IsArray() || array.Size() != 3)
        return false;
    for (rapidjson::SizeType i = 0; i < 3; ++i)
    {
        if (!array[i].IsNumber())
            return false;
        value[i] = array[i].GetFloat();
    }
    return true;
}

// Absence is success here too, with the old value kept. A number must be written as an integer: 3
// is accepted, 3.0 is not. The template lets fields of different integer types share one reader.
template<class Integer>
bool ReadInt(const rapidjson::Value& object, const char* name, Integer& value)
{
    if (!object.HasMember(name))
        return true;
    if (!object[name].IsInt64())
        return false;
    value = static_cast<Integer>(object[name].GetInt64());
    return true;
}

// Unlike the two readers above, this one fails when the member is missing: a hash has no usable
// default.
bool ReadHash(const rapidjson::Value& object, const char* name, Hash& hash)
{
    return object.HasMember(name) && object[name].IsString() && ParseHash(object[name].GetString(), hash);
}

// Geometry, colours, cluster counts and renderer are optional, but the output rectangle is
// required.
bool ReadQuad(const rapidjson::Value& json, Quad& quad)
{
    if (!json.IsObject() || !ReadVec3(json, "origin", quad.origin) || !ReadVec3(json, "edgeU", quad.edgeU) ||
        !ReadVec3(json, "edgeV", quad.edgeV) || !ReadVec3(json, "albedo", quad.albedo) || !ReadVec3(json, "emission", quad.emission) ||
        !ReadInt(json, "clustersU", quad.clustersU) || !ReadInt(json, "clustersV", quad.clustersV) ||
        !ReadInt(json, "renderer", quad.rendererPathID))
        return false;
    if (!json.HasMember("outputRect") || !json["outputRect"].IsArray() || json["outputRect"].Size() != 4)
        return false;
    // The four integers are used as left, top, right and bottom in texels, with right and bottom
    // just past the end; a 16 by 8 rectangle at the origin is 0, 0, 16, 8.
    for (rapidjson::SizeType i = 0; i < 4; ++i)
    {
        if (!json["outputRect"][i].IsInt())
            return false;
        quad.outputRect[i] = json["outputRect"][i].GetInt();
    }
    // The check comes last so that it covers defaults as well as values read. The upper limit
    // holds a quad to 64 x 64 = 4096 clusters, and the form factors grow with the square of the
    // cluster count.
    return quad.clustersU > 0 && quad.clustersV > 0 && quad.clustersU <= 64 && quad.clustersV <= 64;
}

bool ReadSystem(const rapidjson::Value& json, System& system)
{
    if (!json.IsObject() || !ReadHash(json, "inputSystemHash", system.inputSystemHash) ||
        !ReadHash(json, "radiositySystemHash", system.radiositySystemHash) || !ReadInt(json, "outputWidth", system.outputWidth) ||
        !ReadInt(json, "outputHeight", system.outputHeight) || !ReadInt(json, "atlasIndex", system.atlasIndex) ||
        !ReadInt(json, "atlasOffsetX", system.atlasOffsetX) || !ReadInt(json, "atlasOffsetY", system.atlasOffsetY) ||
        !json.HasMember("quads") || !json["quads"].IsArray())
        return false;
    // Later steps divide by the output size and allocate a map of width times height, so zero and
    // negative sizes stop here.
    if (system.outputWidth <= 0 || system.outputHeight <= 0 || system.outputWidth > 4096 || system.outputHeight > 4096)
        return false;
    for (const rapidjson::Value& quadJson : json["quads"].GetArray())
    {
        Quad quad;
        if (!ReadQuad(quadJson, quad))
            return false;
        // Quads keep their order in the text; their position decides cluster numbers and material
        // hashes later on.
        system.quads.push_back(quad);
    }
    return true;
}
}

// Reads 32 hex digits of either case into 16 bytes, in the order they are written. A wrong length
// fails before the hash is touched, a wrong digit after the bytes before it have been stored.
bool ParseHash(const std::string& hex, Hash& hash)
{
    if (hex.size() != 32)
        return false;
    for (size_t i = 0; i < 16; ++i)
    {
        unsigned value = 0;
        for (int d = 0; d < 2; ++d)
        {
            const char c = hex[i * 2 + d];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return false;
            // The first digit of a pair is the high one: "a3" gives 10 * 16 + 3 = 163.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        hash[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// Fills the description as it reads, so after a false return it may hold the part read so far and
// should be dropped. The order of the lists is kept, because systems name their atlas by index.
bool ReadDescription(const std::string& text, Description& description, std::string& error)
{
    rapidjson::Document json;
    if (!ParseDepthLimitedJson(json, text, error))
        return false;
    if (!json.IsObject() || !ReadInt(json, "formFactorSamples", description.formFactorSamples) ||
        !ReadInt(json, "skyRays", description.skyRays))
    {
        error = "the description must be an object";
        return false;
    }
    // The list is optional: when it is absent or is not an array, the description keeps no atlases
    // from this text. The systems and probe sets below follow the same rule.
    if (json.HasMember("atlases") && json["atlases"].IsArray())
    {
        for (const rapidjson::Value& atlasJson : json["atlases"].GetArray())
        {
            Atlas atlas;
            if (!atlasJson.IsObject() || !ReadInt(atlasJson, "size", atlas.size) || !ReadHash(atlasJson, "hash", atlas.hash))
            {
                error = "an atlas needs \"size\" and \"hash\"";
                return false;
            }
            description.atlases.push_back(atlas);
        }
    }
    if (json.HasMember("systems") && json["systems"].IsArray())
    {
        for (const rapidjson::Value& systemJson : json["systems"].GetArray())
        {
            System system;
            if (!ReadSystem(systemJson, system))
            {
                error = "a system needs its two hashes, an output size up to 4096 and quads with \"outputRect\"";
                return false;
            }
            description.systems.push_back(system);
        }
    }
    if (json.HasMember("probeSets") && json["probeSets"].IsArray())
    {
        for (const rapidjson::Value& probeJson : json["probeSets"].GetArray())
        {
            ProbeSet probeSet;
            if (!probeJson.IsObject() || !ReadHash(probeJson, "hash", probeSet.hash) || !probeJson.HasMember("positions") ||
                !probeJson["positions"].IsArray())
            {
                error = "a probe set needs \"hash\" and \"positions\"";
                return false;
            }
            // An empty array is accepted and gives a probe set without probes.
            for (const rapidjson::Value& position : probeJson["positions"].GetArray())
            {
                Vec3 value {};
                if (!position.IsArray() || position.Size() != 3)
                {
                    error = "a probe position is three numbers";
                    return false;
                }
                for (rapidjson::SizeType i = 0; i < 3; ++i)
                    value[i] = position[i].GetFloat();
                probeSet.positions.push_back(value);
            }
            description.probeSets.push_back(probeSet);
        }
    }
    // Tested after the whole text is read, so that defaults are held to the same ranges as given
    // values. Both counts are divisors or ray numbers later, hence the lower limit of 1.
    if (description.formFactorSamples < 1 || description.formFactorSamples > 64 || description.skyRays < 1 || description.skyRays > 65536)
    {
        error = "formFactorSamples must be 1-64 and skyRays 1-65536";
        return false;
    }
    return true;
}
}
