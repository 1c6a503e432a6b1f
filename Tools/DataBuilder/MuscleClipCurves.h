#pragma once
#include <string>

#include <rapidjson/document.h>

// An AnimationClip described with "transformCurves" becomes a muscle clip for the Animator whose
// curves are streamed keys. The member holds {"loop": BOOL, "curves": [CURVE, ...]}, a CURVE
// {"path": "Arm/Hand", "property": "position" | "rotation" | "scale", "keys": [{"time": T,
// "value": [x, y, z(, w)]}, ...]} with times rising: a transform of the Animator's hierarchy (""
// is the Animator's own) moved linearly between its keys and held at the last one. The clip
// stops at the last key of all. The builder fills m_Legacy, m_MuscleClip and m_ClipBindingConstant
// (the blob's size follows from the blob when the object is stored); other fields stay as given. False with a message naming the object when
// a curve is malformed.
bool AddMuscleClipsFromCurves(rapidjson::Document& document, std::string& error);
