#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Tools/DataBuilder/EmbeddedFiles.h"
#include "Tools/DataBuilder/StagedFiles.h"

// Writes an asset bundle: an archive holding serialized files, each built from its own
// description (see DataBuilder), as nodes flagged as serialized files.
//   { "bundle": { "compression": "lz4", "files": [ { "name": "CAB-demo", "objects": [ ... ] } ] } }
// "compression" is "none", "lz4", "lzma" or "lzma-streamed" (one LZMA stream over all the data);
// the default is "lz4". The first file's node name decides the folder the bundle's files appear
// under once loaded ("archive:/CAB-demo/CAB-demo" above); its object of class "AssetBundle"
// (pathID 1) lists what the bundle holds. The bundle is staged in outputs for outputPath.
bool WriteBundle(const rapidjson::Value& bundle, const std::string& outputPath, StagedFiles& outputs, std::string& error,
                 const EmbeddedFiles& files);
