/*
 * Runs fades, pulses and size tweens on a prop and checks both what its model shows and what its
 * sprite record stores. The two can differ, since a tween carries the stored colour to the model
 * only as the layer is updated. Tests start a tween, advance the layer with Run, then read the
 * colour or scale. A further group of tests covers hiding the model through its renderers.
 */
#include <gtest/gtest.h>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "ScriptingAPI/Renderer.h"
#include "TestSupport/ModelPrefab.h"
#include "WidgetWorld.h"

namespace
{
using Game::SpriteLayer;
using Game::TweenedFloat;

class TweenedFloatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Layer = widgettests::NewLayer(2);
        m_Prop = TweenedFloat::New(nullptr, m_Layer, PrefabWithMaterial(), QuorlEngine::Vector3 {0.0f, 1.0f, 2.0f});
        flowtests::Keep(m_Prop);
        // With a fixed step, the progress of a tween depends on the number of steps run, which the
        // timing checks below count on.
        m_Prop->tweens->useFixedStep = true;
        m_Prop->tweens->fixedStep = widgettests::kTweenStep;
    }
    void TearDown() override { flowtests::ResetWorld(); }

    // What the model shows and what the next fade starts from.
    float Shown() { return SpriteLayer::GetMaterialColor(m_Prop->model).r; }
    float Stored() { return m_Layer->Record(m_Prop->spriteId).color.r; }
    // Reads x alone, standing for the whole size.
    float ModelSize() { return m_Prop->model->get_transform()->get_localScale().x; }
    void Run(float seconds) { widgettests::UpdateLayerFor(m_Layer, seconds); }

    SpriteLayer* m_Layer;
    TweenedFloat* m_Prop;
};

TEST_F(TweenedFloatTest, APropNeverFadedIsBlack)
{
    EXPECT_EQ(m_Layer->Record(m_Prop->spriteId).kind, TweenedFloat::kSpriteKind);
    EXPECT_EQ(m_Prop->model->get_layer(), TweenedFloat::kModelLayer);
    // -1 means that no tween has been started.
    EXPECT_EQ(m_Prop->tweenId, -1);
    Run(1.0f);
    const QuorlEngine::Color shown = SpriteLayer::GetMaterialColor(m_Prop->model);
    EXPECT_EQ(shown.r + shown.g + shown.b, 0.0f);
    EXPECT_EQ(shown.a, 1.0f);
    EXPECT_EQ(Stored(), 0.0f);
}

TEST_F(TweenedFloatTest, OfTwoFadesStartedTogetherTheNewerIsShownToItsEnd)
{
    // The order matters: FadeIn is the newer of the two, so its end value of 1 must be the one
    // shown.
    m_Prop->FadeToHalf();
    m_Prop->FadeIn();
    EXPECT_EQ(m_Prop->tweens->activeCount, 2) << "both run";
    Run(0.5f);
    EXPECT_GT(Shown(), 0.0f);
    Run(0.55f);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
    EXPECT_FLOAT_EQ(Stored(), 1.0f);
}

TEST_F(TweenedFloatTest, AfterResetToBlackTheModelKeepsItsColourAndTheNextFadeStartsFromBlack)
{
    m_Prop->FadeIn();
    Run(1.05f);
    ASSERT_FLOAT_EQ(Shown(), 1.0f);
    // Only the stored colour goes to 0 here. The model stays at 1 until another tween writes to
    // it.
    m_Prop->ResetToBlack();
    Run(0.2f);
    EXPECT_FLOAT_EQ(Shown(), 1.0f) << "the model is not re-coloured";
    EXPECT_EQ(Stored(), 0.0f);
    m_Prop->FadeIn();
    Run(widgettests::kTweenStep);
    // After a single step, a fade from 0 is still close to 0, while one from the shown colour
    // would be near 1.
    EXPECT_LT(Shown(), 0.05f) << "the fade starts at 0, not at the colour shown";
}

TEST_F(TweenedFloatTest, FadingOutAfterADelayReachesBlackAtTheDelayAndHalfASecond)
{
    m_Prop->FadeIn();
    Run(1.05f);
    m_Prop->FadeOut(0.3f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Shown(), 1.0f) << "nothing moves during the delay";
    // The pool shows a tween's end one step after its duration has run, and its delay, counted
    // down in float steps, may take one step more.
    Run(0.5f - widgettests::kTweenStep);
    EXPECT_GT(Shown(), 0.0f);
    // The time so far is one step short of 0.3 + 0.5 = 0.8 s. Of these three steps, one completes
    // it, one lets the pool show the end, and one allows for rounding in the delay.
    Run(3 * widgettests::kTweenStep);
    EXPECT_EQ(Shown(), 0.0f) << "black at 0.8 s";
}

TEST_F(TweenedFloatTest, ATweenBetweenValuesReplacesTheShownOneAndAPulseGoesThereAndBack)
{
    m_Prop->FadeToHalf();
    m_Prop->TweenTo(0.2f, 0.8f);
    // TweenTo takes the place of the running fade, unlike FadeIn, which runs beside an earlier
    // one.
    EXPECT_EQ(m_Prop->tweens->activeCount, 1) << "the shown fade was removed";
    Run(0.5f + widgettests::kTweenStep);
    EXPECT_FLOAT_EQ(Shown(), 0.8f);

    m_Prop->Pulse();
    Run(1.0f + widgettests::kTweenStep);
    // The pulse goes from 0.8 down to 0.25 in one second, and takes another second to return to
    // 0.8.
    EXPECT_NEAR(Shown(), 0.25f, 1e-5);
    Run(1.0f + widgettests::kTweenStep);
    EXPECT_NEAR(Shown(), 0.8f, 1e-5);

    m_Prop->FadeFromBlack();
    EXPECT_EQ(m_Prop->tweens->activeCount, 1) << "the pulse was dropped";
    Run(2.0f + widgettests::kTweenStep);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
}

// The staging tweens grow and shrink the model in its own colours, on top of the sprite's scale.
TEST_F(TweenedFloatTest, APropPopsInFromNothingInItsOwnColoursAndShrinksAway)
{
    m_Layer->SetScale(m_Prop->spriteId, 3.0f);
    m_Prop->PopIn();
    Run(widgettests::kTweenStep);
    // A prop that was never faded is black, so a full 1 on the first step shows that the size
    // tween uses the model's own colours.
    EXPECT_FLOAT_EQ(Shown(), 1.0f) << "never black";
    EXPECT_LT(ModelSize(), 0.1f) << "it starts from nothing";
    Run(1.0f);
    EXPECT_GT(ModelSize(), 0.1f);
    EXPECT_LT(ModelSize(), 3.0f);
    // The full size is reached after two seconds: a tween factor of 1 times the sprite's scale of
    // 3.
    Run(1.0f + widgettests::kTweenStep);
    EXPECT_FLOAT_EQ(ModelSize(), 3.0f) << "full size times the sprite's scale";

    m_Prop->ShrinkAway(0.0f);
    Run(0.5f + 2 * widgettests::kTweenStep);
    EXPECT_EQ(ModelSize(), 0.0f);
    m_Prop->ScaleTo(1.0f, 1.0f);
    Run(1.0f + widgettests::kTweenStep);
    EXPECT_FLOAT_EQ(ModelSize(), 3.0f) << "grown back from where it stood";
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
}

TEST_F(TweenedFloatTest, ResettingThePoseStopsTheTweensAtFullSizeInTheModelsOwnColours)
{
    m_Prop->FadeToHalf();
    m_Prop->ShrinkAway(0.0f);
    Run(0.2f);
    m_Prop->ResetPose();
    EXPECT_EQ(m_Prop->tweens->activeCount, 0);
    // Time goes on after the reset, so a tween that had survived would move the size or colour
    // away from 1.
    Run(0.5f);
    EXPECT_FLOAT_EQ(ModelSize(), 1.0f);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
}

TEST_F(TweenedFloatTest, HidingTheModelTurnsItsRendererOff)
{
    QuorlEngine::Renderer* renderer = m_Prop->model->GetComponent<QuorlEngine::Renderer>();
    m_Prop->HideModel();
    EXPECT_FALSE(renderer->get_enabled());
    m_Prop->ShowModel();
    EXPECT_TRUE(renderer->get_enabled());
}

TEST_F(TweenedFloatTest, AModelDrawnByItsPartsHidesEveryPart)
{
    // The game's scenery models carry their renderers on child parts, one of them inactive.
    QuorlEngine::GameObject* root = QuorlEngine::GameObject::New();
    QuorlEngine::GameObject* parts[] = {PrefabWithMaterial(), PrefabWithMaterial()};
    for (QuorlEngine::GameObject* part : parts)
        part->get_transform()->SetParent(root->get_transform());
    // One part is switched off before the prop is made, so hiding has to reach inactive children
    // too.
    parts[1]->SetActive(false);
    TweenedFloat* prop = TweenedFloat::New(nullptr, m_Layer, root, QuorlEngine::Vector3 {});
    flowtests::Keep(prop);
    // The true argument includes inactive children; without it only one of the two renderers would
    // be found.
    VArrayOf<QuorlEngine::Component*>* renderers = prop->model->GetComponentsInChildren(QuorlEngine::TypeOf<QuorlEngine::Renderer>(), true);
    // An ASSERT, because the loop below reads elements 0 and 1.
    ASSERT_EQ(Vaxo::ArrayLength(renderers), 2);
    // Hiding comes first, so that showing has to turn both renderers on again.
    for (bool shown : {false, true})
    {
        shown ? prop->ShowModel() : prop->HideModel();
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_EQ(static_cast<QuorlEngine::Renderer*>(Vaxo::ArrayAt<QuorlEngine::Component*>(renderers, i))->get_enabled(), shown) << i;
    }
}
}
