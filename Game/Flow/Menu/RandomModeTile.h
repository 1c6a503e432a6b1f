#pragma once
#include "Game/Flow/Menu/ModeTile.h"

// The main menu's last tile: instead of opening the theme list it dresses the arena in a theme
// drawn at random and starts its game entry at once.
namespace Game
{
struct RandomModeTile : ModeTile
{
    static RandomModeTile* New(SpriteObject* pager, int32_t mode, int32_t frame = -1);
    void OnClickBody();
};

void RegisterRandomModeTileClass(const char* image);
}
