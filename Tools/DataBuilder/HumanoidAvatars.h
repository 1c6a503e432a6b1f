#pragma once
#include <string>

#include <rapidjson/document.h>

// An Avatar described with "humanoid" becomes a humanoid avatar over the transforms of its
// Animator's hierarchy. The member holds {"bones": [BONE, ...]}, a BONE {"name": "Hips",
// "parent": "" | NAME, "position": [x, y, z]} placed in its parent ("" is the Animator's own
// transform) with no rotation, parents listed before their children; a bone named after a human
// bone ("Hips", "LeftUpperArm", ...) plays it. The figure stands in its reference pose facing +z
// with its right side toward +x. Every bone gets a joint frame whose x axis runs along the bone
// to its first child (a last bone keeps its parent's; the head looks forward along -y of its
// own), so that zero muscles give the described pose. The human's scale is the height of its
// body root, so a clip whose body root stands 1 high stands the figure on its feet. The builder
// fills m_Avatar and m_TOS (the blob's size follows from the blob when the object is stored);
// other fields stay as given. False with a message when
// a bone is malformed, a parent unknown, a human bone played twice, or the human lacks a bone
// its pose and inverse kinematics need.
bool AddHumanoidAvatars(rapidjson::Document& document, std::string& error);
