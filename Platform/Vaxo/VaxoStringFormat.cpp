#include "Platform/Vaxo/VaxoStringFormat.h"

#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace Vaxo
{
namespace
{
[[noreturn]] void RaiseBadFormat()
{
    RaiseCoreException("FormatException", "Input string was not in a correct format.");
}

// Reads "n}" or "n:spec}" after an opening brace; returns the argument index.
int32_t ReadPlaceholder(const char16_t* text, int32_t length, int32_t& i)
{
    int64_t index = 0;
    int32_t digits = 0;
    while (i < length && text[i] >= u'0' && text[i] <= u'9' && index <= INT32_MAX)
    {
        index = index * 10 + (text[i++] - u'0');
        ++digits;
    }
    while (i < length && text[i] != u'}')
        ++i;
    if (digits == 0 || i == length || index > INT32_MAX)
        RaiseBadFormat();
    ++i;
    return static_cast<int32_t>(index);
}
}

VString* FormatString(VString* format, VArray* args)
{
    if (format == nullptr)
        RaiseArgumentNullException("format");
    const char16_t* text = StringChars(format);
    int32_t length = format->length;
    std::u16string out;
    for (int32_t i = 0; i < length;)
    {
        char16_t unit = text[i++];
        bool doubled = i < length && text[i] == unit;
        if ((unit == u'{' || unit == u'}') && doubled)
        {
            out += unit;
            ++i;
            continue;
        }
        if (unit == u'}')
            RaiseBadFormat();
        if (unit != u'{')
        {
            out += unit;
            continue;
        }
        int32_t index = ReadPlaceholder(text, length, i);
        if (index >= ArrayLength(args))
            RaiseBadFormat();
        VString* value = ObjectToString(VArrayElements<VObject*>(args)[index]);
        out.append(StringChars(value), static_cast<size_t>(StringLength(value)));
    }
    return NewString(out.data(), static_cast<int32_t>(out.size()));
}

VString* ConcatObjects(VObject* a, VObject* b) { return StringConcat(ObjectToString(a), ObjectToString(b)); }
}
