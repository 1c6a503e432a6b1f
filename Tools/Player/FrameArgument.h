#pragma once
#include <string>

// "FRAME:TEXT" of the options that act at a frame: frame 1 renders before any frame ends, so the
// first frame such an option can reach is 2. False for a malformed argument or an empty text.
bool ParseFrameArgument(const char* argument, long* frame, std::string* text);
