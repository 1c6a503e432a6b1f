#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine::Networking
{
// QuorlEngine.Networking.IFormSection: one section of a multipart form body.
struct IFormSection
{
    VString* get_sectionName();
    VArrayOf<uint8_t>* get_sectionData();
    VString* get_fileName();
    VString* get_contentType();
};

// QuorlEngine.Networking.MultipartFormSection: a section with the four values given.
struct MultipartFormSection : VObject
{
    VString* name;
    VArrayOf<uint8_t>* data;
    VString* file;
    VString* type;

    // A field (no file name, no content type) or a file.
    static MultipartFormSection* New(VString* name, VArrayOf<uint8_t>* data);
    static MultipartFormSection* New(VString* name, VArrayOf<uint8_t>* data, VString* fileName, VString* contentType);

    VString* get_sectionName() { return name; }
    VArrayOf<uint8_t>* get_sectionData() { return data; }
    VString* get_fileName() { return file; }
    VString* get_contentType() { return type; }
};

void RegisterFormSectionClasses(const char* image);
}
