#pragma once
#include "Game/Flow/Menu/MenuPage.h"

// The two menu items that open the menu's full-screen pages: each is a kind-9 sprite at the
// items' button place with one picture quad in the page's batch, and a completed tap (touch kind
// 1) opens its page. The notice item cheers and shows the notice card; the dialog item opens the
// dialog screen with mode 1.
namespace Game
{
struct NoticeMenuItem : MenuPage
{
    static constexpr int32_t kFrame = 45;

    static NoticeMenuItem* New(SpriteObject* pager);
    void Init(SpriteObject* owningPager);
    void BuildBody();
    // The picture's size at the tuning scale, and where its quad sits on the sprite.
    static QuorlEngine::Vector2 GetSize();
    static QuorlEngine::Vector2 GetPosition();
    QuorlEngine::Vector2 GetTouchSizeBody() { return GetSize(); }
    void OnTouchBody(int32_t touchKind, bool beganInside);
    void OnClickBody();
};

struct DialogMenuItem : MenuPage
{
    static constexpr int32_t kFrame = 78;
    static constexpr int32_t kDialogMode = 1;

    static DialogMenuItem* New(SpriteObject* pager);
    void Init(SpriteObject* owningPager);
    void BuildBody();
    static QuorlEngine::Vector2 GetSize();
    QuorlEngine::Vector2 GetTouchSizeBody() { return GetSize(); }
    void Activate();
    void OnTouchBody(int32_t touchKind, bool beganInside);
    void OnClickBody() { Activate(); }
};

void RegisterMenuItemClasses(const char* image);
}
