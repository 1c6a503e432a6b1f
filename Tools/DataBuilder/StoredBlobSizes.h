#pragma once
#include <string>

#include <rapidjson/document.h>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

// The assets that hold a constant blob (AnimationClip, Avatar, AnimatorController) store the
// blob's size before it, so that a reader takes the whole blob from one block it reserves. For
// such an object, value's size field becomes the exact size of the blob its value describes: the
// blob is read back as a reader does and laid out, and the layout's size is stored. A described
// size is replaced; objects of other classes are left as they are. False with a message when the
// blob cannot be read back.
bool SetExactBlobSize(ClassID classID, const TypeTreeCursor& root, rapidjson::Value& value, std::string& error);
