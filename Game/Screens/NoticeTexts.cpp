/*
 * Holds the notice pages in a script array that the class constructor fills, and hands out its
 * length and entries.
 */
#include "Game/Screens/NoticeTexts.h"

#include <iterator>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
void NoticeTexts::Fill()
{
    VString* const pages[] = {GameText<NoticePage1Text>(), GameText<NoticePage2Text>()};
    texts = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(std::size(pages)));
    for (int32_t i = 0; i < Vaxo::ArrayLength(texts); ++i)
        Vaxo::ArrayAt<VString*>(texts, i) = pages[i];
}

// Read through Vaxo::Static, so Fill has run before the array is measured; two pages give 2, from
// which NoticePanel::InitStatics keeps 1 as its last index.
int32_t NoticeTexts::Count() { return Vaxo::ArrayLength(Vaxo::Static<&NoticeTexts::texts>()); }

VString* NoticeTexts::Get(int32_t index) { return Vaxo::ArrayAt<VString*>(Vaxo::Static<&NoticeTexts::texts>(), index); }

void RegisterNoticeTextsClass(const char* image)
{
    using T = NoticeTexts;
    Vaxo::Class<T>(image, "Game", "NoticeTexts")
        .StaticField<&T::texts>("texts")
        VAXO_METHODS(T, Fill, Count, Get)
        .ClassConstructor(&T::Fill);
}
}
