/*
 * Keeps the latest matching log messages in a ring and draws them as wrapped GUI labels. The log
 * callback only stores a message and advances `written`; the wrapping waits for OnGUI, where
 * BreakRows rebuilds the rows if the messages, screen width or font size have changed since the
 * last build. Awake must run first, as it makes the ring before subscribing the listener that
 * writes to it.
 */
#include "Tools/DemoBundle/LogPanel.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/Screen.h"
#include "Tools/DemoBundle/GalleryLayout.h"
#include "Tools/DemoBundle/GalleryTextBreaking.h"

namespace
{
constexpr float kLineHeight = 20.0f;

// The view borrows the string's own characters, so it is used only while the string is at hand.
std::u16string_view Characters(VString* string)
{
    return std::u16string_view(Vaxo::StringChars(string), static_cast<size_t>(Vaxo::StringLength(string)));
}

// Case matters, and an empty prefix matches every message; with no prefixes nothing matches and
// the panel stays empty.
bool StartsWithAny(VString* message, VArrayOf<VString*>* prefixes)
{
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(prefixes); ++i)
        if (VString* prefix = Vaxo::ArrayAt<VString*>(prefixes, i); prefix != nullptr && Characters(message).starts_with(Characters(prefix)))
            return true;
    return false;
}
}

void Demo::LogPanel::Awake()
{
    // At least one slot, because the ring's index is taken modulo this length.
    lines = Vaxo::NewArrayOf<VString*>(std::max(lineCount, 1));
    // Kept in a field so that OnDestroy can remove the very delegate that was added.
    listener = Vaxo::Bind<QuorlEngine::LogMessageCallback, &LogPanel::OnLogMessage>(this);
    QuorlEngine::Application::add_logMessageReceived(listener);
}

void Demo::LogPanel::OnDestroy()
{
    QuorlEngine::Application::remove_logMessageReceived(listener);
}

void Demo::LogPanel::OnLogMessage(VString* message, VString* /*stackTrace*/, QuorlEngine::LogType /*type*/)
{
    if (message == nullptr || !StartsWithAny(message, prefixes))
        return;
    // `written` counts all messages ever kept, not the slot: with three slots, the fifth message
    // (written = 4) goes to slot 1 and replaces the second.
    Vaxo::ArrayAt<VString*>(lines, written % Vaxo::ArrayLengthOrZero(lines)) = message;
    ++written;
}

void Demo::LogPanel::BreakRows(float fontSize)
{
    const int32_t screenWidth = QuorlEngine::Screen::get_width();
    // The GUI is drawn far more often than its text changes, so unchanged input reuses the rows
    // and avoids new strings.
    if (rows != nullptr && rowsWritten == written && rowsScreenWidth == screenWidth && rowsFontSize == fontSize)
        return;
    rowsWritten = written;
    rowsScreenWidth = screenWidth;
    rowsFontSize = fontSize;
    // On a screen 400 wide with left = 20 and width = 500, the margins leave 360 pixels, which is
    // 40 characters at size 16.
    const size_t most = GalleryCharactersIn(std::min(width, static_cast<float>(screenWidth) - 2.0f * left), fontSize);
    const int32_t capacity = Vaxo::ArrayLengthOrZero(lines);
    const int32_t shown = std::min(written, capacity);
    std::vector<std::string> broken;
    for (int32_t i = 0; i < shown; ++i)
    {
        // Walks from the oldest kept message to the newest: after five messages in three slots it
        // reads slots 2, 0 and 1.
        std::istringstream message(BreakLines(Vaxo::StringToUtf8(Vaxo::ArrayAt<VString*>(lines, (written - shown + i) % capacity)), most));
        for (std::string line; std::getline(message, line);)
            broken.push_back(line);
    }
    // The array is sized after wrapping, as one message can fill several rows; the panel's height
    // is therefore not limited by lineCount.
    rows = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(broken.size()));
    for (size_t i = 0; i < broken.size(); ++i)
        Vaxo::ArrayAt<VString*>(rows, static_cast<int32_t>(i)) = Vaxo::NewStringUtf8(broken[i].c_str());
}

void Demo::LogPanel::OnGUI()
{
    using namespace QuorlEngine;
    const bool shortScreen = UsesShortScreenFontSize(shortScreenFontSize);
    if (shortScreen && shortScreenStyle == nullptr)
    {
        // A copy, so that the new font size does not reach other labels drawn with the skin.
        shortScreenStyle = GUIStyle::NewCopy(GUI::get_skin()->get_label());
        shortScreenStyle->set_fontSize(shortScreenFontSize);
    }
    const float fontSize = shortScreen ? static_cast<float>(shortScreenFontSize) : kGalleryFontSize;
    // Comes before the drawing loop, which relies on `rows` being made and broken for this same
    // font size.
    BreakRows(fontSize);
    // The rows stand as far apart as at the label's own size, in proportion.
    const float lineHeight = kLineHeight * fontSize / kGalleryFontSize;
    GUIStyle* style = shortScreen ? shortScreenStyle : GUI::get_skin()->get_label();
    // Each row gets its own rectangle: with top = 10 and size 12, rows are 15 pixels high and the
    // third starts at 40.
    for (int32_t i = 0; i < Vaxo::ArrayLength(rows); ++i)
        GUI::DoLabel(Rect {left, top + lineHeight * static_cast<float>(i), width, lineHeight}, GUIContent::TempText(Vaxo::ArrayAt<VString*>(rows, i)),
                     style->m_Ptr);
}

void Demo::RegisterLogPanel(const char* image)
{
    // The first six fields are the scene's settings; the others are working state, marked
    // non-serialized because Awake and the drawing rebuild it in each run.
    Vaxo::Class<LogPanel, QuorlEngine::MonoBehaviour>(image, "Demo", "LogPanel")
        .Field<&LogPanel::prefixes>("prefixes")
        .Field<&LogPanel::lineCount>("lineCount")
        .Field<&LogPanel::left>("left")
        .Field<&LogPanel::top>("top")
        .Field<&LogPanel::width>("width")
        .Field<&LogPanel::shortScreenFontSize>("shortScreenFontSize")
        .Field<&LogPanel::lines>("lines", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::written>("written", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::listener>("listener", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::rows>("rows", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::rowsWritten>("rowsWritten", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::rowsScreenWidth>("rowsScreenWidth", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::rowsFontSize>("rowsFontSize", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::shortScreenStyle>("shortScreenStyle", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&LogPanel::OnLogMessage>("OnLogMessage");
}
