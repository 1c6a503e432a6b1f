/*
 * Start launches the Copy coroutine, which waits, grabs a rectangle of the drawn screen, scans its
 * pixels once for the log and hands the texture to the view. MeshColliderDemo is independent of it
 * and works in Awake. RegisterReadbackDemo describes both classes to the Vaxo runtime.
 */
#include "Tools/DemoBundle/ReadbackDemo.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/YieldInstructions.h"

using namespace Vaxo::Literals;

namespace
{
bool Red(const QuorlEngine::Color32& pixel)
{
    // (200, 90, 40) counts as red, since 200 exceeds 180 and 80; (200, 100, 40) does not, as 200
    // is not above 200.
    return pixel.r > 120 && pixel.r > 2 * pixel.g && pixel.r > 2 * pixel.b;
}
}

void Demo::ReadbackDemo::Start()
{
    StartCoroutine(Copy());
}

VIterator Demo::ReadbackDemo::Copy()
{
    using QuorlEngine::Screen;
    co_yield QuorlEngine::WaitForSeconds::New(delay);
    // Comes after the delay so that ReadPixels finds a drawn frame; right after the delay the
    // frame would still be in progress.
    co_yield Vaxo::New<QuorlEngine::WaitForEndOfFrame>();
    const float screenWidth = static_cast<float>(Screen::get_width()), screenHeight = static_cast<float>(Screen::get_height());
    const QuorlEngine::Rect source {regionX * screenWidth, regionY * screenHeight, regionWidth * screenWidth, regionHeight * screenHeight};
    // The casts drop fractions, and a region below one pixel still gives a size of 1: 0.25 of 1023
    // pixels makes 255, 0 makes 1.
    const int32_t width = std::max(1, static_cast<int32_t>(source.width)), height = std::max(1, static_cast<int32_t>(source.height));
    QuorlEngine::Texture2D* copy = QuorlEngine::Texture2D::New(width, height, QuorlEngine::TextureFormat::RGB24, false);
    copy->ReadPixels(source, 0, 0, false);
    copy->Apply(false);
    VArrayOf<QuorlEngine::Color32>* pixels = copy->GetPixels32();
    // darkestSum starts above what a row can reach, so row 0 always replaces it: for 2 pixels it
    // is 1536 against at most 1530.
    int32_t red = 0, darkestRow = 0, darkestSum = 256 * 3 * width;
    for (int32_t y = 0; y < height; ++y)
    {
        int32_t rowSum = 0;
        for (int32_t x = 0; x < width; ++x)
        {
            const QuorlEngine::Color32 pixel = Vaxo::ArrayAt<QuorlEngine::Color32>(pixels, y * width + x);
            red += Red(pixel) ? 1 : 0;
            rowSum += pixel.r + pixel.g + pixel.b;
        }
        // Strictly less, so of equally dark rows the first one scanned wins.
        if (rowSum < darkestSum)
        {
            darkestSum = rowSum;
            darkestRow = y;
        }
    }
    QuorlEngine::Debug::Log(Vaxo::Format(u"ReadbackDemo: copied {0}x{1} pixels of the screen from ({2}, {3}); read back, {4} are red, the darkest row is {5}"_vs,
                                         width, height, static_cast<int32_t>(source.x), static_cast<int32_t>(source.y), red, darkestRow));
    // Without a live view the copy has still been made and logged.
    if (QuorlEngine::Object::op_Implicit(view))
        view->set_texture(copy);
}

void Demo::MeshColliderDemo::Awake()
{
    get_gameObject()->AddComponent<QuorlEngine::MeshCollider>();
    QuorlEngine::Debug::Log(Vaxo::Format(u"MeshColliderDemo: '{0}' has a new mesh collider"_vs, get_gameObject()->get_name()));
}

void Demo::RegisterReadbackDemo(const char* image)
{
    Vaxo::Class<ReadbackDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "ReadbackDemo")
        .Field<&ReadbackDemo::delay>("delay")
        .Field<&ReadbackDemo::regionX>("regionX")
        .Field<&ReadbackDemo::regionY>("regionY")
        .Field<&ReadbackDemo::regionWidth>("regionWidth")
        .Field<&ReadbackDemo::regionHeight>("regionHeight")
        .Field<&ReadbackDemo::view>("view");
    Vaxo::Class<MeshColliderDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "MeshColliderDemo");
}
