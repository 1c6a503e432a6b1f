/*
 * Runs the registration functions of the utility classes in one fixed sequence, passing the image
 * name on to those that take it. Two single methods are added directly here; the rest is left to
 * the functions called.
 */
#include "Platform/Vaxo/VaxoUtilityClasses.h"

#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoArrayMembers.h"
#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoComparers.h"
#include "Platform/Vaxo/VaxoEncoding.h"
#include "Platform/Vaxo/VaxoEnumMembers.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoFileSystem.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "Platform/Vaxo/VaxoHashSet.h"
#include "Platform/Vaxo/VaxoHashtableEnumerator.h"
#include "Platform/Vaxo/VaxoMath.h"
#include "Platform/Vaxo/VaxoMemoryStream.h"
#include "Platform/Vaxo/VaxoPath.h"
#include "Platform/Vaxo/VaxoRandom.h"
#include "Platform/Vaxo/VaxoStringComparison.h"
#include "Platform/Vaxo/VaxoStringPadding.h"
#include "Platform/Vaxo/VaxoTimeZoneInfo.h"

namespace Vaxo
{
void RegisterUtilityClasses(const char* image)
{
    // This line and the next add a method to a class looked up through the type map. VClassOf
    // holds null until a class is registered, so both classes must be registered before this
    // function runs.
    ClassBuilder<char16_t>(ClassOfType<char16_t>(), false).Method<&VCharMembers::ConvertFromUtf32>("ConvertFromUtf32");
    ClassBuilder<VSystemConvert>(VClassOf<VSystemConvert>::Get(), false).Method<&VSystemConvert::ToDouble>("ToDouble");
    RegisterArrayMembers(image);
    RegisterEnumMembers();
    RegisterGenericDelegates(image);
    RegisterComparerInterfaces(image);
    RegisterHashSetDefinition(image);
    RegisterHashtableEnumerator(image);
    RegisterStringComparison(image);
    RegisterStringPadding();
    RegisterEncodingClasses(image);
    RegisterMathClass(image);
    RegisterRandomClass(image);
    RegisterEnvironmentClass(image);
    // The I/O exceptions are registered ahead of the stream, file and path groups.
    RegisterIOExceptions(image);
    RegisterStreamClass(image);
    RegisterMemoryStreamClass(image);
    RegisterFileStreamClasses(image);
    RegisterFileSystemClasses(image);
    RegisterPathClass(image);
    RegisterTimeZoneInfoClass(image);
}
}
