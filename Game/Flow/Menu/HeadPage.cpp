/*
 * Builds and frees the title page: Init runs the base setup and then Build, which BuildBody is
 * registered to override, so a page from New already carries its sprite and title quad.
 */
#include "Game/Flow/Menu/HeadPage.h"

#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
namespace
{
constexpr int32_t kHeadPageSpriteKind = 9;
constexpr int32_t kHeadPageOffRow = 98;
// Centred on the sprite both ways.
constexpr int32_t kHeadPageCentred = 4;
constexpr float kHeadPageTitleScale = 1.5f;
constexpr int32_t kHeadPageOffsetFlag = 1;
}

HeadPage* HeadPage::New(SpriteObject* pager)
{
    auto* page = Vaxo::New<HeadPage>();
    page->Init(pager);
    return page;
}

void HeadPage::Init(SpriteObject* owningPager)
{
    // Minus one stands for no text. It has to be set before Build, which stores the real quad id
    // here.
    textQuad = -1;
    MenuPage::Init(owningPager);
    Build();
}

void HeadPage::BuildBody()
{
    sprite = layer->CreateSpriteAt(kHeadPageSpriteKind, MenuLayout::Vector(kHeadPageOffRow));
    // The size follows the layout scale: at a layoutScale of 2 the title is drawn at 1.5 * 2 = 3.
    textQuad = font->AddText(Root()->get_Title(), kHeadPageCentred, kHeadPageCentred, QuorlEngine::Vector3 {}, kHeadPageTitleScale * GameTuning::layoutScale);
    layer->AddQuadToBatch(sprite, textQuad, font->quadBatch);
    // Attaching keeps the text where it was made, away from the sprite's place off the row; the
    // title belongs on the sprite itself.
    font->quadBatch->SetPositionOrOffset(textQuad, kHeadPageOffsetFlag, QuorlEngine::Vector3 {});
}

void HeadPage::FreeBody()
{
    // The title goes first, before the base frees the rest of the page.
    font->RemoveText(textQuad);
    textQuad = -1;
    MenuPage::FreeBody();
}

void RegisterHeadPageClass(const char* image)
{
    using T = HeadPage;
    Vaxo::Class<T, MenuPage>(image, "Game", "HeadPage")
        .Field<&T::textQuad>("textQuad")
        .Method<&T::Init>("Init")
        .Override<&T::BuildBody>("Build")
        .Override<&T::FreeBody>("Free");
}
}
