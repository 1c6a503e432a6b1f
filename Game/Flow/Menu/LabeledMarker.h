#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Sprites/QuadRecord.h"
#include "ScriptingAPI/Vectors.h"

// A menu marker that can show a text beside itself in the scene root's font.
namespace Game
{
struct LabeledMarker : ActionButton
{
    float scale;
    VString* text;
    QuadId textQuad;

    // The owner is the scene root.
    static LabeledMarker* New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, QuadFrame frame, VString* name);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, QuadFrame frame, VString* name);
    void ShowText(VString* label, float atX, float atY, float atZ);
    // Removes the text when one is shown, then frees the marker's sprite.
    void Free();
};

void RegisterLabeledMarkerClass(const char* image);
}
