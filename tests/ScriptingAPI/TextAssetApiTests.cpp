/*
 * Wraps native text assets in their managed objects and checks the text a script reads from them,
 * including after the native asset is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "RaisedException.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
class TextAssetApiTest : public testtree::ObjectTest
{
protected:
    // Leaves the native asset in the member, so a test can destroy it while still holding the
    // managed object.
    QuorlEngine::TextAsset* ScriptTextAsset(const std::string& bytes)
    {
        asset = Make<TextAsset>();
        asset->StoreScriptText(EngineString(bytes.data(), bytes.size()));
        return static_cast<QuorlEngine::TextAsset*>(GetOrCreateManagedWrapper(asset));
    }

    TextAsset* asset = nullptr;
};

TEST_F(TextAssetApiTest, TextEndsAtTheFirstZeroByteAndIsTheStringForm)
{
    // The explicit length of 23 keeps the zero byte and what follows: 8 bytes of text, the zero,
    // then 14 more.
    QuorlEngine::TextAsset* script = ScriptTextAsset(std::string("level=3\n\0trailing bytes", 23));
    EXPECT_STREQ(GetManagedClassName(script->klass), "TextAsset");
    EXPECT_EQ(ManagedStringToUtf8(script->get_text()), "level=3\n");
    EXPECT_EQ(ManagedStringToUtf8(script->ToString()), "level=3\n");
    EXPECT_EQ(ManagedStringToUtf8(ScriptTextAsset("")->get_text()), "");
}

TEST_F(TextAssetApiTest, ADestroyedAssetRaisesNullReference)
{
    QuorlEngine::TextAsset* script = ScriptTextAsset("text");
    Object::DestroyAndFree(asset);
    // The managed object outlives its asset, so using it raises an exception with an empty
    // message.
    EXPECT_EQ(Raised([&] { script->get_text(); }), std::make_pair(std::string("NullReferenceException"), std::string()));
}
}
}
