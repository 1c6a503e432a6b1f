/*
 * Creates a GUIText through the script API and compares what a script sets with the field of the
 * native object behind the wrapper, then checks that the setter raises once the game object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Text/GUIText.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/GameObject.h"

using namespace scenetests;

namespace
{
QuorlEngine::GUIText* MakeText(QuorlEngine::GameObject*& owner)
{
    owner = QuorlEngine::GameObject::New(ManagedText("Caption"));
    return static_cast<QuorlEngine::GUIText*>(owner->AddComponent(QuorlEngine::TypeOf<QuorlEngine::GUIText>()));
}
}

// A script's font size reaches the text's own size, which its layout uses; 0 gives it back to the
// font's own size.
TEST(ScriptScenesTextElementApi, TheFontSizeAScriptSetsIsTheTextsOwn)
{
    QuorlEngine::GameObject* owner = nullptr;
    QuorlEngine::GUIText* text = MakeText(owner);
    // Taken while the text lives, and good only until the owner is destroyed at the end of the
    // test.
    auto& native = *static_cast<TextRenderingPrivate::GUIText*>(GetWrapperNativePtr(text));
    EXPECT_EQ(native.m_FontSize, 0);
    text->set_fontSize(9);
    EXPECT_EQ(native.m_FontSize, 9);
    text->set_fontSize(0);
    EXPECT_EQ(native.m_FontSize, 0);
    QuorlEngine::Object::DestroyImmediate(owner);
}

TEST(ScriptScenesTextElementApi, ADestroyedTextRaisesOnAFontSize)
{
    QuorlEngine::GameObject* owner = nullptr;
    QuorlEngine::GUIText* text = MakeText(owner);
    QuorlEngine::Object::DestroyImmediate(owner);
    // Compares just the start of the description, so the message after the class name may vary.
    EXPECT_EQ(RaisedBy([=] { text->set_fontSize(9); }).rfind("System.NullReferenceException", 0), 0u);
}
