/*
 * Works on UTF-16 views of managed strings, looking only for '/' and '.', and turns the wanted
 * piece into a managed string at the end. The file name and extension queries first narrow the
 * path with NameOf, so a dot in a folder name is not taken for the start of an extension. Some
 * results are the argument object itself rather than a copy. RegisterPathClass publishes the
 * functions to managed code as System.IO.Path.
 */
#include "Platform/Vaxo/VaxoPath.h"

#include <string_view>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStringView.h"

namespace
{

std::u16string_view NameOf(std::u16string_view path)
{
    // A path ending in '/' has an empty name: for "a/b/" slash + 1 equals the length, which substr
    // accepts.
    size_t slash = path.rfind(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}
}

VString* VSystemPath::Combine(VString* first, VString* second)
{
    if (first == nullptr)
        Vaxo::RaiseArgumentNullException("path1");
    if (second == nullptr)
        Vaxo::RaiseArgumentNullException("path2");
    std::u16string_view a = Vaxo::StringView(first);
    std::u16string_view b = Vaxo::StringView(second);
    // An empty second part adds no separator: "a" with "" stays "a", not "a/".
    if (b.empty())
        return first;
    if (a.empty() || b.front() == u'/')
        return second;
    std::u16string joined(a);
    // Both "a" and "a/" joined with "b" give "a/b". The empty first part has returned above, so
    // back() has a character to read.
    if (joined.back() != u'/')
        joined += u'/';
    joined += b;
    return Vaxo::NewStringOfView(joined);
}

VString* VSystemPath::Combine3(VString* first, VString* second, VString* third)
{
    // Tested before the inner Combine, so a null third part is the one reported even when the
    // others are null too.
    if (third == nullptr)
        Vaxo::RaiseArgumentNullException("path3");
    // Joining from the left lets an absolute part discard all before it: "a", "/b", "c" gives
    // "/b/c".
    return Combine(Combine(first, second), third);
}

VString* VSystemPath::GetFileName(VString* path)
{
    if (path == nullptr)
        return nullptr;
    std::u16string_view name = NameOf(Vaxo::StringView(path));
    // The name is the tail of the path, so equal lengths mean equal text and the argument can be
    // returned without allocating.
    return static_cast<int32_t>(name.size()) == path->length ? path : Vaxo::NewStringOfView(name);
}

VString* VSystemPath::GetFileNameWithoutExtension(VString* path)
{
    if (path == nullptr)
        return nullptr;
    std::u16string_view name = NameOf(Vaxo::StringView(path));
    size_t dot = name.rfind(u'.');
    return Vaxo::NewStringOfView(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

VString* VSystemPath::GetExtension(VString* path)
{
    if (path == nullptr)
        return nullptr;
    std::u16string_view name = NameOf(Vaxo::StringView(path));
    size_t dot = name.rfind(u'.');
    // The dot belongs to the extension: "a.txt" gives ".txt", while a trailing dot as in "a."
    // counts as no extension.
    return dot == std::u16string_view::npos || dot + 1 == name.size() ? Vaxo::GetEmptyString() : Vaxo::NewStringOfView(name.substr(dot));
}

VString* VSystemPath::GetDirectoryName(VString* path)
{
    if (path == nullptr)
        return nullptr;
    std::u16string_view text = Vaxo::StringView(path);
    size_t slash = text.rfind(u'/');
    if (slash == std::u16string_view::npos || text == u"/")
        return slash == std::u16string_view::npos ? Vaxo::GetEmptyString() : nullptr;
    // A slash at index 0 is the root and must stay: "/a" gives "/", while "/a/b" gives "/a".
    return Vaxo::NewStringOfView(slash == 0 ? text.substr(0, 1) : text.substr(0, slash));
}

namespace Vaxo
{
void RegisterPathClass(const char* image)
{
    Class<VSystemPath>(image, "System.IO", "Path")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .StaticField<&VSystemPath::DirectorySeparatorChar>("DirectorySeparatorChar")
        .StaticField<&VSystemPath::AltDirectorySeparatorChar>("AltDirectorySeparatorChar")
        .Method<&VSystemPath::Combine>("Combine")
        .Method<&VSystemPath::Combine3>("Combine")
        .Method<&VSystemPath::GetFileName>("GetFileName")
        .Method<&VSystemPath::GetFileNameWithoutExtension>("GetFileNameWithoutExtension")
        .Method<&VSystemPath::GetExtension>("GetExtension")
        .Method<&VSystemPath::GetDirectoryName>("GetDirectoryName");
}
}
