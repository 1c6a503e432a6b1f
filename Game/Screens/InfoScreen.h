#pragma once
#include <cstdint>

#include "Game/Screens/NamedButton.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Vectors.h"

// Screen four of the menu: a full-screen page of twelve fixed lines (a title, five pairs of a
// small and a large line, a footer) in the scene root's font, fading in, with a back button that
// the device's back key presses too. Its message 4 (whatever the text) first lays the page out
// afresh, then fades it out and asks for the main menu. A state of the scene root's machine.
namespace Game
{
struct SceneRoot;

struct InfoScreen : VObject
{
    static constexpr int32_t kTextCount = 12;
    static constexpr int32_t kChannel = 4;
    static constexpr float kLineHeight = 33.0f;

    SceneRoot* sceneRoot;
    NamedButton* backButton;
    VArrayOf<int32_t>* textIds;
    float titleScale;
    float smallScale;
    float largeScale;
    float footerScale;

    static inline int32_t pageIndex = 0;
    static inline int32_t lastPage = 0;

    static InfoScreen* New(SceneRoot* root);
    void Init(SceneRoot* root);
    void Enter(VObject* owner);
    void Execute() {}
    void Exit();
    void OnMessage(int32_t slot);
    static void NextPage() { pageIndex += 1; }
    static void ResetPages() { pageIndex = 0; }

    void LayoutTexts();
    void ShowTexts();
    void HideTexts();
    void RemoveTexts();
    // The page's base point: the layout origin, lowered on wide screens.
    static QuorlEngine::Vector3 Origin();

private:
    void FadeTexts(float from, float to, float seconds, float delay);
    float ScaleOfRow(int32_t row);
    void AddTexts(float lift);
    // How far the lowest glyph of the page's last line reaches below the screen's bottom margin.
    float FooterOverrun();
};

// The info page's layout constants (a static class).
struct InfoLayout : VObject
{
    static inline QuorlEngine::Vector3 origin {};
    static inline QuorlEngine::Vector3 wideShift {};
    static void Fill();
};

void RegisterInfoScreenClasses(const char* image);
}
