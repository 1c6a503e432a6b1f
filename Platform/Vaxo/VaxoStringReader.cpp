/*
 * Reads a string step by step through one position, _pos, which ReadLine, ReadToEnd and Read move
 * forward and Peek leaves alone, so the calls can be mixed freely.
 */
#include "Platform/Vaxo/VaxoStringReader.h"

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

VStringReader* VStringReader::New(VString* text)
{
    if (text == nullptr)
        Vaxo::RaiseArgumentNullException("s");
    auto* reader = static_cast<VStringReader*>(Vaxo::NewObject(VClassOf<VStringReader>::Get()));
    // Only the text is set here; reading from the beginning relies on NewObject leaving _pos at
    // zero.
    reader->_s = text;
    return reader;
}

VString* VStringReader::ReadLine()
{
    const int32_t length = Vaxo::StringLength(_s);
    if (_pos >= length)
        return nullptr;
    const char16_t* chars = Vaxo::StringChars(_s);
    const int32_t start = _pos;
    int32_t end = start;
    while (end < length && chars[end] != u'\n' && chars[end] != u'\r')
        ++end;
    _pos = end;
    // A "\r\n" pair is skipped as one line end. For "a\r\nb" the first call returns "a" and moves
    // _pos from 1 to 3.
    if (_pos < length)
        _pos += chars[_pos] == u'\r' && _pos + 1 < length && chars[_pos + 1] == u'\n' ? 2 : 1;
    return Vaxo::NewString(chars + start, end - start);
}

VString* VStringReader::ReadToEnd()
{
    const int32_t length = Vaxo::StringLength(_s);
    // At the end this gives an empty string, where ReadLine gives null.
    const int32_t start = _pos < length ? _pos : length;
    _pos = length;
    return Vaxo::NewString(Vaxo::StringChars(_s) + start, length - start);
}

int32_t VStringReader::Peek() { return _pos < Vaxo::StringLength(_s) ? Vaxo::StringChars(_s)[_pos] : -1; }

int32_t VStringReader::Read()
{
    const int32_t c = Peek();
    // A zero unit is still a character, so only -1 stops the advance.
    if (c >= 0)
        ++_pos;
    return c;
}
