#pragma once
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "Tools/DataBuilder/EmbeddedFiles.h"

// A font's vertical metrics at a pixel size, as FreeType reads them from its face: the ascender,
// the descender (negative below the baseline) and the distance between baselines.
struct FontFaceMetrics
{
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineSpacing = 0.0f;
};

// The metrics of the first face of the font file's bytes at the size; false with FreeType's
// reason when the bytes hold no scalable face.
bool MeasureFontFace(const std::string& faceBytes, int32_t pixelSize, FontFaceMetrics& metrics, std::string& error);

// Every Font object whose fields embed its face as {"file": PATH} in "m_FontData" and give no
// "m_Ascent" gets "m_Ascent", "m_Descent" and "m_LineSpacing" measured at its "m_FontSize", as an
// imported font stores them, so text lays out at the face's real line height. False with a message
// naming the object when the file cannot be read or measured.
bool AddEmbeddedFontMetrics(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error);
