/*
 * Registers the flow's widget classes with a script image in two separate steps. The first covers
 * helpers and small components, the second the widgets built on sprites. The caller registers the
 * sprite classes between the two, so each step must keep its place in that sequence.
 */
#include "Game/Flow/Widgets/WidgetClasses.h"

#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Flow/Widgets/CountChoice.h"
#include "Game/Flow/Widgets/GameRandom.h"
#include "Game/Flow/Widgets/LabelTexts.h"
#include "Game/Util/MathUtil.h"
#include "Game/Flow/Widgets/OptionPanel.h"
#include "Game/Flow/Widgets/OptionPanelLayout.h"
#include "Game/Flow/Widgets/OptionToggle.h"
#include "Game/Flow/Widgets/PlainSpriteObject.h"
#include "Game/Flow/Widgets/PopButton.h"
#include "Game/Flow/Widgets/PrefabFactory.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"
#include "Game/Flow/Widgets/SimpleToggle.h"
#include "Game/Flow/Widgets/SmallComponents.h"
#include "Game/Flow/Widgets/TapZone.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Util/YawMath.h"

namespace Game
{
void RegisterWidgetClasses(const char* image)
{
    RegisterMathUtil(image);
    RegisterCountChoice(image);
    RegisterLabelTexts(image);
    RegisterRandomSoundGroupsClasses(image);
    RegisterYawMath(image);
    RegisterGameRandomClasses(image);
    RegisterPrefabFactoryClass(image);
    RegisterSmallComponentClasses(image);
}

// TapZone and TweenedFloat, among others here, name SpriteObject as their base class, so this must
// not be merged into the step above: the base has to be declared first. A new widget that derives
// from SpriteObject belongs in this list.
void RegisterSpriteWidgetClasses(const char* image)
{
    RegisterTapZone(image);
    RegisterPopButton(image);
    RegisterTweenedFloat(image);
    RegisterPlainSpriteObjectClasses(image);
    RegisterButtonWidget(image);
    RegisterOptionToggle(image);
    RegisterSimpleToggle(image);
    RegisterOptionPanelLayout(image);
    RegisterOptionPanel(image);
}
}
