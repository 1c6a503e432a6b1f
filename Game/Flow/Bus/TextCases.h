#pragma once
#include <cstdint>
#include <initializer_list>

#include "Platform/Vaxo/VaxoDictionary.h"

struct VString;

namespace Game
{
// How a listener tells the texts of its channel apart: the case number of the text among the
// fixed texts it knows (their position in the list), or -1 for a text it does not know. The
// dictionary from text to case is built on the first call and kept in the listener class's
// static field that `cases` names.
using TextCaseTable = VDictionary<VString*, int32_t>;
int32_t TextCase(TextCaseTable*& cases, std::initializer_list<VString*> texts, VString* text);
}
