#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Tools/DataBuilder/StagedFiles.h"

// The resource files that hold clips' sound data, written beside the built file from the
// description's optional "resources" array:
//   "resources": [ { "path": "level0.resource",
//                    "sounds": [ { "rate": 22050, "channels": 1, "seconds": 1.0,
//                                  "frequency": 440, "level": 0.25 } ] } ]
// Each file is a sample bank of 16-bit sine tones ("frequency" 0 gives a constant level). A
// clip names the file in "m_Resource" ("m_Offset" 0, "m_Size" 0 or the file's size, sub-sound by
// "m_SubsoundIndex"). Paths are plain names inside the output folder; the files are staged in outputs.
bool WriteSoundResources(const rapidjson::Value& description, const std::string& builtFilePath, StagedFiles& outputs, std::string& error);
