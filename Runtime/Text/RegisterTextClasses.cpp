#include "Runtime/Text/RegisterTextClasses.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"

void RegisterTextClasses()
{
    ClassRegistry::QueueClassRegistration(Font::kClassID, &Font::InitClassRecord, &InitializeFontClass, nullptr, &CleanupFontClass);
}
