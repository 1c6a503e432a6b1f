/*
 * Queues the three text classes; Font is queued with explicit arguments because it passes its own
 * set-up and clean-up functions, which start and close the FreeType library.
 */
#include "Runtime/Text/RegisterTextClasses.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/TextMesh.h"

void RegisterTextClasses()
{
    ClassRegistry::QueueClassRegistration(Font::kClassID, &Font::InitClassRecord, &InitializeFontClass, nullptr, &CleanupFontClass);
    QueueClassRegistrationOf<TextRenderingPrivate::GUIText>();
    QueueClassRegistrationOf<TextMesh>();
}
