/*
 * Fills two flat float tables and hands out single floats or three-float vectors from them. An
 * index counts floats, not vectors, so MenuLayout::Vector(98) reads floats 98 to 100, which give
 * (1000, 0, 0). Each Fill builds its table in a local array and stores it in values at the end, so
 * the helpers take the array as an argument. StageLayout's Fill reads MenuLayout's table, which
 * therefore has to be filled first.
 */
#include "Game/Flow/Menu/MenuLayout.h"

#include <initializer_list>

#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Screen.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kBackdropWidth = 1024.0f;
constexpr float kLayoutTitleScale = 0.8f;

// The index advances with each float, so twelve values put at 36 fill 36 to 47 and the next row
// starts at 48.
void Put(VArrayOf<float>* table, int32_t index, std::initializer_list<float> floats)
{
    for (float value : floats)
        Vaxo::ArrayAt<float>(table, index++) = value;
}

void Put(VArrayOf<float>* table, int32_t index, Vector3 v) { Put(table, index, {v.x, v.y, v.z}); }

Vector3 VectorOf(VArrayOf<float>* table, int32_t index)
{
    return Vector3 {Vaxo::ArrayAt<float>(table, index), Vaxo::ArrayAt<float>(table, index + 1), Vaxo::ArrayAt<float>(table, index + 2)};
}

void PutScreenFigures(VArrayOf<float>* t)
{
    // These figures are fixed from the screen as it is when Fill runs. With a height of 1000 and
    // an invScale of 1, float 5 becomes 100 - 500 = -400; a virtual height of 768 puts float 13 at
    // 50 - 384 = -334.
    const float screenHeight = static_cast<float>(QuorlEngine::Screen::get_height());
    Put(t, 5, {100.0f - screenHeight * 0.5f * ScreenMetrics::invScale});
    Put(t, 9, {0.0f, ScreenMetrics::virtualWidth * 0.5f - kBackdropWidth * 0.5f * kLayoutTitleScale, 0.0f});
    Put(t, 12, {0.0f, 50.0f - ScreenMetrics::virtualHeight * 0.5f, 0.0f});
}

void PutButtonPositions(VArrayOf<float>* t)
{
    Put(t, 36, {-246, 301, -20, -398, 301, -20, 282, 301, -20, 410, 301, -20});
    Put(t, 48, {-10, 20, 0, -10, 50, 0, 10, 20, 0, 10, 50, 0});
    Put(t, 60, {-410, 290, -20, -410, 290, -20});
    Put(t, 66, {-282, 290, -20, 242, 290, -20, 410, 290, -20, 370, 290, -20});
    // The rest positions of buttonB, buttonE and buttonD/buttonC copy three of the row above.
    Put(t, 78, VectorOf(t, 66));
    // The copies read the table itself, so the row at 66 has to be written before them; here (370,
    // 290, -20) goes from 75 to 81.
    Put(t, 81, VectorOf(t, 75));
    Put(t, 84, VectorOf(t, 69));
}
}

void MenuLayout::Fill()
{
    VArrayOf<float>* t = Vaxo::NewArrayOf<float>(kFloatCount);
    Put(t, 0, {0, 0, 0, 1, 0});
    Put(t, 6, {0, 1.0f, 0.8f});
    PutScreenFigures(t);
    Put(t, 15, {24, 285, 0, 0, 0, 2, 0, 170, 0, 0, -48, 0, 0, -5, 0, 0, -340, 0, 0, 60, 0});
    PutButtonPositions(t);
    Put(t, 87, {35, 60, 0, -10, 60, 0, 0, -1000, 0, -20, 35, 1000, 0, 0, 10, -12, 0, 13, 0, 0});
    values = t;
}

float MenuLayout::At(int32_t index) { return Vaxo::ArrayAt<float>(Vaxo::Static<&MenuLayout::values>(), index); }

Vector3 MenuLayout::Vector(int32_t index) { return VectorOf(Vaxo::Static<&MenuLayout::values>(), index); }

void StageLayout::Fill()
{
    const Vector3 farRight = MenuLayout::Vector(98);
    VArrayOf<float>* t = Vaxo::NewArrayOf<float>(kFloatCount);
    Put(t, 0, {0, -70, -0.2f, 0, -25, 0, 0, 20, 0});
    // Rows built on farRight lie 1000 to the right: x is -2 + 1000 = 998 here, with y and z
    // unchanged.
    Put(t, 9, Vector3 {-2, 200, 0} + farRight);
    Put(t, 12, {-5, 111, 0, -5, 91, 0, 0, 0, 0, -47, 5, 0, 0, 5, 0, 47, 5, 0, -7, 5, 0, -35, 5, 0});
    Put(t, 36, Vector3 {3, 6, 0} + farRight);
    Put(t, 39, Vector3 {0, -44, 0} + farRight);
    Put(t, 42, {-125, -89, 0});
    Put(t, 45, Vector3 {0, -90, 0} + farRight);
    Put(t, 48, Vector3 {0, -130, 0} + farRight);
    values = t;
}

Vector3 StageLayout::Vector(int32_t index) { return VectorOf(Vaxo::Static<&StageLayout::values>(), index); }

void RegisterMenuLayoutClasses(const char* image)
{
    Vaxo::Class<MenuLayout>(image, "Game", "MenuLayout")
        .StaticField<&MenuLayout::values>("values")
        VAXO_METHODS(MenuLayout, Fill, At, Vector)
        .ClassConstructor(&MenuLayout::Fill);
    Vaxo::Class<StageLayout>(image, "Game", "StageLayout")
        .StaticField<&StageLayout::values>("values")
        VAXO_METHODS(StageLayout, Fill, Vector)
        .ClassConstructor(&StageLayout::Fill);
}
}
