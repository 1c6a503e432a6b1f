#pragma once
#include "Game/Flow/Menu/MenuPage.h"

// The main menu's first page: the menu's title in the menu font on the page row. It takes no tap.
namespace Game
{
struct HeadPage : MenuPage
{
    alignas(8) QuadId textQuad;

    static HeadPage* New(SpriteObject* pager);
    void Init(SpriteObject* owningPager);
    void BuildBody();
    void FreeBody();
};

void RegisterHeadPageClass(const char* image);
}
