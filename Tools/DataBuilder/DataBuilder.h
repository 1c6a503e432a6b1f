#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Tools/DataBuilder/EmbeddedFiles.h"
#include "Tools/DataBuilder/SerializedFileDescription.h"
#include "Tools/DataBuilder/StagedFiles.h"

// Builds serialized files from a readable JSON description:
//   { "version": 15, "bigEndian": false, "typeTrees": true, "engineVersion": "5.4.0b21",
//     "buildTarget": 9, "externals": [ { "path": "sharedassets0.assets", "guid": [0,0,0,0], "type": 0 } ],
//     "objects": [ { "pathID": 1, "class": "GlobalGameManager", "fields": { "m_Name": "x" } },
//                  { "pathID": 2, "class": 1012, "bytes": "0a0b0c0d" } ] }
// Every key but "objects" is optional (the defaults are those above, no externals). An object of
// a registered class starts from the stored form of a newly produced object of that class, so
// "fields" names only what differs; its bytes and type tree come from the class's own
// TransferFields. "bytes" (hex) gives raw data instead, for classes the engine does not know.
// "typeID" overrides the type table key (default: the class ID); "scriptRef": {"fileID", "pathID"}
// names the script asset of a script object. A byte array given as {"file": PATH} holds that
// file's bytes, as files allows (none unless the caller says where from; see EmbeddedFiles.h).
// A Font that embeds its face that way and gives no ascent is stored with the face's measured
// metrics (FontMetrics.h), a Texture2D with an "image" its pixels from a PNG or JPEG file
// (TextureImages.h), a Mesh with a "m_MeshCompression" level compressed (CompressedMeshes.h), an
// AnimationClip with "transformCurves" as a muscle clip (MuscleClipCurves.h), a Shader with
// "binaryPrograms" with its binary sub-program data (ShaderBinaryPrograms.h) and a
// ShaderVariantCollection with "variants" with its stored shader map (ShaderVariantLists.h).
// BuildFile writes an asset bundle instead for a description with a "bundle" key (see
// BundleWriter.h); it writes every output under a temporary name and moves them into place only
// once the whole build has succeeded, so a failed build leaves none behind.
class DataBuilder
{
public:
    // The stored form of a newly produced object of the class: its tree and its default bytes. A
    // script component bound to a script class also stores the fields of a new instance of it.
    static bool DescribeDefaultObject(ClassID classID, ManagedClassPtr scriptClass, TypeTree& tree, std::vector<uint8_t>& bytes);
    // False with a message naming the object (its path ID and m_Name, and with objectPlaces, the
    // "LINE:COLUMN" of each object in the text, where it stands) and the field at fault. A
    // reference to an object the file does not hold is a warning on the console.
    static bool Describe(const rapidjson::Value& json, SerializedFileDescription& description, std::string& error,
                         const EmbeddedFiles& files = EmbeddedFiles::None(), const std::vector<std::string>* objectPlaces = nullptr);
    static bool BuildFromJson(const std::string& jsonText, std::vector<uint8_t>& bytes, std::string& error,
                              const EmbeddedFiles& files = EmbeddedFiles::None());
    static bool BuildFile(const std::string& jsonText, const std::string& outputPath, std::string& error,
                          const EmbeddedFiles& files = EmbeddedFiles::None());
    // BuildFile's outputs staged in outputs, for the caller to commit with others (a project's
    // files all or none). A source name (the description's file) goes before the places named.
    static bool StageFile(const std::string& jsonText, const std::string& outputPath, StagedFiles& outputs, std::string& error,
                          const EmbeddedFiles& files = EmbeddedFiles::None(), const std::string& sourceName = std::string());
};
