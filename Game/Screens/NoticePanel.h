#pragma once
#include <cstdint>

#include "Game/Screens/NamedButton.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteLayer.h"
#include "ScriptingAPI/Vectors.h"

// The menu's first-run screen: a card slides in from below with the first notice page on it; its
// page button (and the device's back key) turns to the next page on a fresh card, and after the
// last page the card slides out and the main menu follows. The first showing sets the first-visit
// key and reports its milestone. A state of the scene root's machine; the page reached is
// class-wide, so it survives until the sequence ends or the screen is left.
namespace Game
{
struct SceneRoot;

struct NoticePanel : VObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kChannel = 4;
    static constexpr int32_t kBackFrame = 44;
    static constexpr int32_t kPageFrame = 57;
    static constexpr int32_t kNextPageFrame = 58;
    // In the panel font a line's descenders just clear the next line's ascenders at this height,
    // and two lines still fit the page.
    static constexpr float kLineHeight = 37.0f;

    SceneRoot* sceneRoot;
    NamedButton* button;
    SpriteId backSprite;
    SpriteId pageSprite;
    SpriteId nextSprite;
    QuadId textQuad;
    QuadId backQuad;
    QuadId pageQuad;
    QuadId nextQuad;
    VString* pageText;
    Vector3 offset;
    bool shown;
    float textScale;

    static inline int32_t pageIndex = 0;
    static inline int32_t lastPage = 0;

    static NoticePanel* New(SceneRoot* root);
    void Init(SceneRoot* root);
    static void InitStatics();
    void Enter(VObject* owner);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);

    static bool HasMorePages();
    static void NextPage() { pageIndex += 1; }
    static void ResetPages() { pageIndex = 0; }

    // Half scale and wide screens, as the layout reads them.
    static bool IsHalfScale();
    static float CardScale();

private:
    void MarkFirstVisit();
    void BuildCard();
    void ShowPageText();
    void RemovePageText();
    void TurnPage();
    void Close();
    void BringInNextPage();
    void SlideBackOut();
    void SlideNextPageOut();
    void CreateButton();
    void FreeCardSprite(SpriteId& sprite);
    static Vector3 PageShift();
};

// The notice card's layout constants (a static class).
struct NoticeLayout : VObject
{
    static inline QuorlEngine::Vector3 panelOrigin {};
    static inline QuorlEngine::Vector3 halfScaleOffset {};
    static inline QuorlEngine::Vector3 wideOffset {};
    static inline QuorlEngine::Vector3 pageOffset {};
    static inline QuorlEngine::Vector3 widePageShift {};
    static inline QuorlEngine::Vector3 slideDistance {};
    static inline QuorlEngine::Vector3 textPosition {};
    static inline QuorlEngine::Vector3 wideTextShift {};
    static inline QuorlEngine::Vector3 halfScaleTextShift {};
    static void Fill();
};

void RegisterNoticePanelClasses(const char* image);
}
