#include "Game/Flow/Widgets/WidgetClasses.h"

#include "Game/Flow/Widgets/CountChoice.h"
#include "Game/Flow/Widgets/LabelTexts.h"
#include "Game/Flow/Widgets/MathUtil.h"
#include "Game/Flow/Widgets/RandomSoundGroups.h"

namespace Game
{
void RegisterWidgetClasses(const char* image)
{
    RegisterMathUtil(image);
    RegisterCountChoice(image);
    RegisterLabelTexts(image);
    RegisterRandomSoundGroupsClasses(image);
}
}
