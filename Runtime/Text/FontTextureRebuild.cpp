#include "Runtime/Text/FontTextureRebuild.h"

#include <vector>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "Runtime/Text/TextScriptingClasses.h"

// Laying a text out may add glyphs and so rebuild a font texture again: that rebuild does not
// nest, it has the walk start over (a few times at most), so no text keeps stale coordinates.
void NotifyFontTextureRebuilt()
{
    constexpr int kMaxWalks = 4;
    static bool s_Refreshing = false;
    static bool s_RebuiltMeanwhile = false;
    TextMeshGeneratorCache::Flush();
    if (s_Refreshing)
    {
        s_RebuiltMeanwhile = true;
        return;
    }
    s_Refreshing = true;
    for (int walk = 0; walk < kMaxWalks; ++walk)
    {
        s_RebuiltMeanwhile = false;
        std::vector<Object*> texts;
        Object::FindAllObjectsOfClass(TextMesh::kClassID, texts, false);
        for (Object* text : texts)
            static_cast<TextMesh*>(text)->ApplyToMesh();
        if (!s_RebuiltMeanwhile)
            break;
    }
    s_Refreshing = false;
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
