/*
 * Shows a button for each scene and opens one by tap or key. Update polls the keys, OnGUI draws
 * the buttons and takes the taps, and both end in Open, which sets `leaving` and loads the scene.
 * A scene's place in `scenes` decides its key, its label, its button's position and the build
 * index loaded.
 */
#include "Tools/DemoBundle/GalleryIndex.h"

#include <algorithm>
#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Screen.h"

using namespace Vaxo::Literals;

namespace
{
constexpr int32_t kColumns = 2;
constexpr int32_t kDigitKeys = 9;
// The list keeps clear of the screen's top, of the arrows at its edges and of the two-line caption
// below it, which stands 11 % of the height above the bottom.
constexpr float kTop = 44.0f, kSideMargin = 70.0f, kGap = 6.0f;
constexpr float kCaptionShare = 0.11f, kCaptionHeight = 44.0f;
constexpr float kMostRowHeight = 40.0f;

// The key of the scene at `index`: "1" to "9", then "A", "B", ...
QuorlEngine::KeyCode KeyOf(int32_t index)
{
    // The offset makes `first + index` land on the right key: index 0 gives Alpha1, index 8
    // Alpha9, index 9 A and index 10 B. The letters last up to index 34, which is Z.
    const int32_t first = index < kDigitKeys ? static_cast<int32_t>(QuorlEngine::KeyCode::Alpha0) + 1 : static_cast<int32_t>(QuorlEngine::KeyCode::A) - kDigitKeys;
    return static_cast<QuorlEngine::KeyCode>(first + index);
}

// Must split digits and letters exactly as KeyOf does, or a button would name a key that opens
// another scene.
std::string KeyName(int32_t index)
{
    return std::string(1, index < kDigitKeys ? static_cast<char>('1' + index) : static_cast<char>('A' + index - kDigitKeys));
}

QuorlEngine::Rect ButtonRect(int32_t index, int32_t count)
{
    const float width = static_cast<float>(QuorlEngine::Screen::get_width());
    const float height = static_cast<float>(QuorlEngine::Screen::get_height());
    // Rounded up, so 13 scenes take 7 rows. `count` must be at least 1 here, because the index is
    // divided by the rows below.
    const int32_t rows = (count + kColumns - 1) / kColumns;
    // At a height of 640 the 7 rows could be 68.8 high and are held to 40; at 320 they shrink to
    // about 28.
    const float rowHeight = std::min(kMostRowHeight, (height * (1.0f - kCaptionShare) - kCaptionHeight - kTop) / static_cast<float>(std::max(rows, 1)));
    const float columnWidth = (width - 2.0f * kSideMargin) / kColumns;
    // Fills the first column downwards before the second: of 13 scenes, index 8 is column 1, row
    // 1, at (480, 84) on a 960 x 640 screen.
    const int32_t column = index / rows, row = index % rows;
    return QuorlEngine::Rect {kSideMargin + columnWidth * static_cast<float>(column), kTop + rowHeight * static_cast<float>(row),
                              columnWidth - kGap, rowHeight - kGap};
}
}

void Demo::GalleryIndex::Update()
{
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(scenes) && !leaving; ++i)
        if (QuorlEngine::Input::GetKeyDown(KeyOf(i)))
            Open(i);
}

void Demo::GalleryIndex::OnGUI()
{
    const int32_t count = Vaxo::ArrayLengthOrZero(scenes);
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string label = KeyName(i) + "  " + Vaxo::StringToUtf8(Vaxo::ArrayAt<VString*>(scenes, i));
        // The button is called before `leaving` is tested, so the list stays drawn while the load
        // is pending.
        if (QuorlEngine::GUI::Button(ButtonRect(i, count), Vaxo::NewStringUtf8(label.c_str())) && !leaving)
            Open(i);
    }
}

void Demo::GalleryIndex::Open(int32_t index)
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"GalleryIndex: opens scene {0}, {1}"_vs, index + 1, Vaxo::ArrayAt<VString*>(scenes, index)));
    leaving = true;
    // The array index is used as the build index, so `scenes` must keep the build settings' order.
    QuorlEngine::SceneManagement::SceneManager::LoadScene(index);
}

void Demo::RegisterGalleryIndex(const char* image)
{
    Vaxo::Class<GalleryIndex, QuorlEngine::MonoBehaviour>(image, "Demo", "GalleryIndex")
        .Field<&GalleryIndex::scenes>("scenes")
        .Field<&GalleryIndex::leaving>("leaving", kVFieldAttrPrivate)
        .NonSerialized();
}
