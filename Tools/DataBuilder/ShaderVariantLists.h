#pragma once
#include <string>

#include <rapidjson/document.h>

// A ShaderVariantCollection described with "variants", a list of {"shader": REFERENCE,
// "lightMode": NAME, "keywords": [NAME, ...]} (the light mode as a pass's "LightMode" tag names
// it, any case; no keywords when absent), stores them as its "m_Shaders": one entry per shader
// reference in order of first appearance, each holding its variants in the order given, their
// keywords joined by spaces. False with a message naming the object and variant when a variant is
// malformed or names no light mode a pass can have.
bool AddShaderVariantLists(rapidjson::Document& document, std::string& error);
