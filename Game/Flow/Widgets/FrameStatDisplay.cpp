/*
 * Gathers one sample per frame and writes their mean to a GUIText at the end of each interval.
 * Start checks that the text component exists and sets the first interval; Update adds up samples,
 * shows the mean and starts over.
 */
#include "Game/Flow/Widgets/FrameStatDisplay.h"

#include <string>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
void FrameStatDisplay::Start()
{
    if (!Vaxo::Ref<QuorlEngine::GUIText> { GetComponent<QuorlEngine::GUIText>() })
    {
        QuorlEngine::Debug::Log(GameText<FrameStatMissingText>());
        // Update uses the GUIText without checking it, so it must not run when there is none.
        set_enabled(false);
        return;
    }
    timeLeft = updateInterval;
}

void FrameStatDisplay::Update()
{
    const float deltaTime = QuorlEngine::Time::get_deltaTime();
    // A paused game (time scale 0) has frames of no time: they would add an infinite or undefined
    // sample, so they count for nothing and the shown figure stays the last one.
    if (deltaTime == 0.0f)
        return;
    timeLeft -= deltaTime;
    // At 10 s of game time a 0.02 s frame adds 500, and the next adds 501; their mean is 500.5.
    accum += QuorlEngine::Time::get_time() / deltaTime;
    frames += 1;
    if (timeLeft > 0.0f)
        return;
    // frames is at least 1 here, as it was raised just above, so the division is defined.
    const std::string shown = Vaxo::FormatNumber(Vaxo::FormattableNumber::Of(accum / static_cast<float>(frames)), FrameStatFormatText);
    Vaxo::Ref<QuorlEngine::GUIText> { GetComponent<QuorlEngine::GUIText>() }->set_text(Vaxo::NewStringUtf8(shown.data(), shown.size()));
    timeLeft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

void RegisterFrameStatDisplayClass(const char* image)
{
    using F = FrameStatDisplay;
    Vaxo::Class<F, QuorlEngine::MonoBehaviour>(image, "Game", "FrameStatDisplay")
        .Field<&F::updateInterval>("updateInterval")
        .Field<&F::accum>("accum", kVFieldAttrPrivate)
        .Field<&F::frames>("frames", kVFieldAttrPrivate)
        .Field<&F::timeLeft>("timeLeft", kVFieldAttrPrivate)
        VAXO_METHODS(F, Start, Update);
}
}
