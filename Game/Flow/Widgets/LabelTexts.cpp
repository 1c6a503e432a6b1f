/*
 * Builds the label texts in a class constructor and hands them out through getters that read by
 * way of Vaxo::Static.
 */
#include "Game/Flow/Widgets/LabelTexts.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"

namespace Game
{
namespace
{
using namespace Vaxo::Literals;

void FillLabelTexts()
{
    // The fields are null until this runs, so readers should use the getters rather than the
    // fields. Index 0 is ROUND and 1 is MATCH.
    LabelTexts::names = Vaxo::NewArrayOf<VString*>(2);
    Vaxo::ArrayAt<VString*>(LabelTexts::names, 0) = u"ROUND"_vs;
    Vaxo::ArrayAt<VString*>(LabelTexts::names, 1) = u"MATCH"_vs;
    LabelTexts::nineText = u"9 LIVES"_vs;
}
}

VArrayOf<VString*>* LabelTexts::GetNames() { return Vaxo::Static<&LabelTexts::names>(); }

VString* LabelTexts::GetNineText() { return Vaxo::Static<&LabelTexts::nineText>(); }

void RegisterLabelTexts(const char* image)
{
    Vaxo::Class<LabelTexts>(image, "Game", "LabelTexts")
        VAXO_STATIC_FIELDS(LabelTexts, names, nineText)
        VAXO_METHODS(LabelTexts, GetNames, GetNineText)
        .ClassConstructor(&FillLabelTexts);
}
}
