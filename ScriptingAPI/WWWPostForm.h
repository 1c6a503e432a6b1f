#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.WWWPostForm: the fields and files of a form post, written as an URL-encoded body
// while it holds only fields and as a multipart body (RFC 2046, with a random boundary) once it
// holds a file. The four lists run in parallel, one entry per field or file.
struct WWWPostForm : VObject
{
    VList<VArrayOf<uint8_t>*>* formData;
    VList<VString*>* fieldNames;
    VList<VString*>* fileNames;     // null for a plain field
    VList<VString*>* types;
    VArrayOf<uint8_t>* boundary;
    bool containsFiles;

    void Init();
    static WWWPostForm* New();

    // A text field, sent as UTF-8.
    void AddField(VString* fieldName, VString* value);
    // A file: the body switches to the multipart form. A null file name sends the data as a
    // field of the multipart body; a null type sends "application/octet-stream".
    void AddBinaryData(VString* fieldName, VArrayOf<uint8_t>* contents, VString* fileName, VString* mimeType);

    // One entry: "Content-Type" and the body's content type.
    VDictionary<VString*, VString*>* get_headers();
    VArrayOf<uint8_t>* get_data();
};

void RegisterWWWPostFormClass(const char* image);
}
