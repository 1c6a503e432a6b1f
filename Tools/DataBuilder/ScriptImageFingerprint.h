#pragma once
#include <string>
#include <vector>

// What a builder takes from the code of script images, as text: every class of the named images
// with its parent and fields (name, type, flags, former name), and for each script component class
// the bytes of a new instance's stored form (its fields' defaults). A bundle made from
// descriptions changes with a script image only where this text does, so a build compares it, not
// the programs' files, to know whether the bundle must be made again after the image's code changed.
std::string ScriptImageFingerprint(const std::vector<std::string>& imageNames);
