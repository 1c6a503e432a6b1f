#include "Game/Flow/Widgets/LabelTexts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
namespace
{
constexpr const char* kNames[] = {"ROUND", "MATCH"};
constexpr const char* kNineText = "9 LIVES";

void FillLabelTexts()
{
    LabelTexts::names = Vaxo::NewArrayOf<VString*>(2);
    for (int32_t i = 0; i < 2; ++i)
        Vaxo::ArrayAt<VString*>(LabelTexts::names, i) = Vaxo::NewStringUtf8(kNames[i]);
    LabelTexts::nineText = Vaxo::NewStringUtf8(kNineText);
}

void EnsureFilled() { Vaxo::EnsureClassConstructed(VClassOf<LabelTexts>::Get()); }
}

VArrayOf<VString*>* LabelTexts::GetNames()
{
    EnsureFilled();
    return names;
}

VString* LabelTexts::GetNineText()
{
    EnsureFilled();
    return nineText;
}

void RegisterLabelTexts(const char* image)
{
    Vaxo::Class<LabelTexts>(image, "Game", "LabelTexts")
        .StaticField<&LabelTexts::names>("names")
        .StaticField<&LabelTexts::nineText>("nineText")
        .Method<&LabelTexts::GetNames>("GetNames")
        .Method<&LabelTexts::GetNineText>("GetNineText")
        .ClassConstructor(&FillLabelTexts);
}
}
