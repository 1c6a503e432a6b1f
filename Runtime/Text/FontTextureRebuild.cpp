#include "Runtime/Text/FontTextureRebuild.h"

#include <vector>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "Runtime/Text/TextScriptingClasses.h"

void NotifyFontTextureRebuilt()
{
    TextMeshGeneratorCache::Flush();
}

void InvokeFontTextureRebuiltCallback(Font& font)
{
    const ScriptMethodRef method = TextScriptingClasses::Get().invokeTextureRebuilt;
    if (method.method == nullptr)
        return;
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(&font);
    if (wrapper == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(wrapper);
    invocation.logContext = font.GetInstanceID();
    invocation.Invoke();
}

void RebuildAllDynamicFontTextures()
{
    std::vector<Object*> fonts;
    Object::FindAllObjectsOfClass(Font::kClassID, fonts, false);
    for (Object* font : fonts)
        static_cast<Font*>(font)->ResetCachedTexture();
    NotifyFontTextureRebuilt();
}
