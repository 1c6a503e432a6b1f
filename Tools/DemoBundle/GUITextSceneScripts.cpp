/*
 * Draws four immediate-mode GUI demos: plain and laid-out controls, a caption in a stored style, a
 * settings window, and a caption in a style built at run time. Each OnGUI first sets the GUI
 * matrix to the gallery's layout area, so the coordinates that follow are layout units. It issues
 * its controls before it looks at the event's type, then logs a report in its first repaint only,
 * guarded by a flag of its own. The window demo also keeps its rectangle, slider value and scroll
 * offset from call to call, and a callback fills the window.
 */
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/GalleryLayout.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace Vaxo::Literals;

namespace
{
// Sets the GUI's matrix for this OnGUI call to draw into the demo's layout area: on a short screen
// the GUI shrinks with the scene it stands over. The GUI's coordinates are then layout units, the
// screen GUIWidth() of them wide.
void FitGUIToLayoutArea()
{
    // The matrix scales by the area's scale and then shifts by its corner. On a 960 x 320 screen
    // the scale is 0.4 and the corner (288, 32), so the layout point (300, 10) lands on pixel (288
    // + 120, 32 + 4) = (408, 36).
    const Demo::GalleryLayoutArea area = Demo::CurrentGalleryLayoutArea();
    QuorlEngine::Matrix4x4 matrix {};
    matrix.m00 = area.scale;
    matrix.m11 = area.scale;
    matrix.m22 = 1.0f;
    matrix.m33 = 1.0f;
    matrix.m03 = area.left;
    matrix.m13 = area.top;
    QuorlEngine::GUI::set_matrix(matrix);
}

// The width in layout units, not always in pixels: the screen's own width when it is at least 640
// high, and 960 on a shorter one, whatever its real width.
float GUIWidth()
{
    return Demo::CurrentGalleryLayoutArea().width;
}

// The demo's GUI is laid out from the screen's size: its captions stand in a column round the
// centre line and its settings window by the right edge, so they follow a resize or a quarter
// turn. At the default 960 pixels the column starts at x 300.
float CentreColumnX(float offset)
{
    // The column starts 180 units left of the centre line: a 1200 wide area gives 420 for offset 0
    // and 480 for offset 60.
    return GUIWidth() * 0.5f - 180.0f + offset;
}

// The settings window's distance from the screen's right edge.
constexpr float kWindowRightMargin = 360.0f;
}

void Demo::GUIDemo::OnGUI()
{
    using namespace QuorlEngine;
    // Must come before the first control, as the rectangles below are in layout units.
    FitGUIToLayoutArea();
    GUI::Label(Rect { CentreColumnX(0.0f), 10.0f, 240.0f, 20.0f }, caption);
    if (GUI::Button(Rect { CentreColumnX(0.0f), 34.0f, 120.0f, 24.0f }, u"Press"_vs))
        LogString("GUIDemo: the button was pressed");
    // Narrow enough to keep clear of the overview's grab-pass window on every screen.
    GUIAutoLayout::BeginArea(Rect { 20.0f, 100.0f, 160.0f, 100.0f });
    // The groups nest, so they close in the reverse order: the vertical group first, then the
    // area.
    GUIAutoLayout::BeginVertical(nullptr);
    GUIAutoLayout::Label(u"Laid out"_vs, nullptr);
    if (GUIAutoLayout::Button(u"OK"_vs, nullptr))
        LogString("GUIDemo: the laid-out button was pressed");
    GUIAutoLayout::EndVertical();
    GUIAutoLayout::EndArea();
    // The return stands after the controls because they have to be issued for layout and input
    // events too, not just for the repaint. What follows runs once, in the first repaint.
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    LogString(FormatString("GUIDemo: first repaint, label '%s' and a button drawn with the skin's '%s' and '%s' styles",
                           Vaxo::StringToUtf8(caption).c_str(), Vaxo::StringToUtf8(GUI::get_skin()->get_label()->get_name()).c_str(),
                           Vaxo::StringToUtf8(GUI::get_skin()->get_button()->get_name()).c_str()).c_str());
    // A text cursor after the caption's last character, placed by the label style's font.
    const Rect labelRect { CentreColumnX(0.0f), 10.0f, 240.0f, 20.0f };
    GUIContent* content = GUIContent::TempText(caption);
    // The index just past the last character, where the cursor belongs. The caption is read
    // directly here, so it must not be null by the first repaint.
    const int32_t end = caption->length;
    GUIStyle* label = GUI::get_skin()->get_label();
    label->DrawCursor(labelRect, content, 0, end);
    // A round trip: the index becomes a pixel position, and the log line below turns that position
    // back into an index, which can be compared with the character count beside it.
    const Vector2 cursor = label->GetCursorPixelPosition(labelRect, content, end);
    LogString(FormatString("GUIDemo: cursor after the caption's %d characters at x %.0f, back to index %d", end, cursor.x,
                           label->GetCursorStringIndex(labelRect, content, cursor)).c_str());
}

void Demo::StyledCaption::OnGUI()
{
    using namespace QuorlEngine;
    FitGUIToLayoutArea();
    // Without a style nothing is drawn and `repainted` stays false, so the report waits for the
    // first repaint that has one.
    if (style == nullptr)
        return;
    GUI::DoLabel(Rect { CentreColumnX(0.0f), 64.0f, 240.0f, 24.0f }, GUIContent::TempText(text), style->m_Ptr);
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    LogString(FormatString("StyledCaption: first repaint, '%s' drawn with the stored style '%s'", Vaxo::StringToUtf8(text).c_str(),
                           Vaxo::StringToUtf8(style->get_name()).c_str()).c_str());
}

void Demo::GUIWindowDemo::OnGUI()
{
    using namespace QuorlEngine;
    FitGUIToLayoutArea();
    const float screenWidth = GUIWidth();
    // The first call places the window, since the screen's width is needed for it. At 960 units
    // its left edge is at 960 - 360 = 600, and its width of 240 leaves 120 units free on the
    // right.
    if (!started)
    {
        windowRect = Rect { screenWidth - kWindowRightMargin, 120.0f, 240.0f, 190.0f };
        volume = 25.0f;
        laidOutWidth = screenWidth;
        started = true;
    }
    // A resize or a turn moves the window with the right edge; a drag moved it on its own.
    if (screenWidth != laidOutWidth)
    {
        // Adding the difference, rather than placing the window anew, keeps what a drag changed: a
        // window dragged to x 500 goes to 740 when the width grows from 960 to 1200. Between two
        // short screens the layout width stays 960 and nothing moves.
        windowRect.x += screenWidth - laidOutWidth;
        laidOutWidth = screenWidth;
        LogString(FormatString("GUIWindowDemo: the screen is %.0f wide now; window 'Settings' at x %g", screenWidth, windowRect.x).c_str());
    }
    auto* function = Vaxo::Bind<GUIWindowFunction, &GUIWindowDemo::DrawWindow>(this);
    // The returned rectangle is stored and handed in again at the next call; without that, a
    // change made to it during the call would be lost. The id 7 has to stay the same from call to
    // call, as it is how the GUI recognises the window.
    windowRect = GUIAutoLayout::Window(7, windowRect, function, u"Settings"_vs, nullptr);
    if (reported || Event::get_current()->get_type() != EventType::Repaint)
        return;
    reported = true;
    LogString(FormatString("GUIWindowDemo: window 'Settings' at (%g, %g, %g, %g) with a slider at %g and a scroll view", windowRect.x,
                           windowRect.y, windowRect.width, windowRect.height, volume).c_str());
}

// Fills the settings window; bound as its callback in OnGUI. It reads and writes `volume` and
// `scrollPosition`, which carry the controls' state from one GUI event to the next.
void Demo::GUIWindowDemo::DrawWindow(int32_t)
{
    using namespace QuorlEngine;
    GUISkin* skin = GUI::get_skin();
    GUIAutoLayout::Label(u"Volume"_vs, nullptr);
    auto* sliderHeight = Vaxo::NewArrayOf<GUILayoutHint*>(1);
    VArrayElements<GUILayoutHint*>(sliderHeight)[0] = GUIAutoLayout::Height(16.0f);
    // GUI::Slider takes a fixed rectangle and reserves no room itself, so the layout is asked for
    // one first, 16 units high through the single hint.
    const Rect sliderRect = GUILayoutUtility::GetRect(GUIContent::get_none(), skin->get_horizontalSlider(), sliderHeight);
    // The slider returns the value after this event, within the range 0 to 100. It is compared
    // with the old value before that is overwritten, so only a real move is logged.
    const float moved = GUI::Slider(sliderRect, volume, 0.0f, 0.0f, 100.0f, skin->get_horizontalSlider(), skin->get_horizontalSliderThumb(),
                                    true, GUIUtility::GetControlID(Vaxo::StringHashCode(u"Slider"_vs), 2, sliderRect));
    if (moved != volume)
        LogString(FormatString("GUIWindowDemo: the slider moved to %.0f", moved).c_str());
    volume = moved;
    auto* viewHeight = Vaxo::NewArrayOf<GUILayoutHint*>(1);
    VArrayElements<GUILayoutHint*>(viewHeight)[0] = GUIAutoLayout::Height(70.0f);
    // The offset is copied first because the next line overwrites it; the copy is what shows
    // whether this event scrolled the view.
    const float scrolledBefore = scrollPosition.y;
    scrollPosition = GUIAutoLayout::BeginScrollView(scrollPosition, viewHeight);
    if (scrollPosition.y != scrolledBefore)
        LogString(FormatString("GUIWindowDemo: the scroll view scrolled to %.0f", scrollPosition.y).c_str());
    for (const char* line : { "Line one", "Line two", "Line three", "Line four", "Line five" })
        GUIAutoLayout::Label(Vaxo::NewStringUtf8(line), nullptr);
    // Closes the view opened above; the two calls must stay paired on every pass through the
    // callback.
    GUIAutoLayout::EndScrollView();
}

void Demo::GUIStyleDemo::OnGUI()
{
    using namespace QuorlEngine;
    FitGUIToLayoutArea();
    GUIStyle* label = GUI::get_skin()->get_label();
    // The copy is made once and kept. Setting these values on the skin's own label instead would
    // change the other labels drawn with that skin. `fontSize` is read only here, so a later
    // change to the field does not reach the copy.
    if (styled == nullptr)
    {
        styled = GUIStyle::NewCopy(label);
        styled->set_fontSize(fontSize);
        styled->set_fontStyle(1);
        styled->set_clipping(1);
        styled->set_richText(false);
    }
    // The prefix takes the column's first 60 units and the caption starts right after it: at a
    // width of 960 they span x 300 to 360 and 360 to 600.
    const Rect prefixRect { CentreColumnX(0.0f), 92.0f, 60.0f, 30.0f };
    const Rect captionRect { CentreColumnX(60.0f), 92.0f, 240.0f, 30.0f };
    GUIStyle::Internal_DrawPrefixLabel(label->m_Ptr, prefixRect, GUIContent::TempText(u"Title"_vs), 0, false);
    GUI::DoLabel(captionRect, GUIContent::TempText(caption), styled->m_Ptr);
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    // Both styles measure the same caption, so the difference in the log comes from the styles
    // alone.
    const Vector2 large = styled->CalcSize(GUIContent::TempText(caption));
    const Vector2 plain = label->CalcSize(GUIContent::TempText(caption));
    LogString(FormatString("GUIStyleDemo: '%s' at font size %d, bold and clipped, measures %.0f x %.0f against %.0f x %.0f with the "
                           "skin's label",
                           Vaxo::StringToUtf8(caption).c_str(), styled->get_fontSize(), large.x, large.y, plain.x, plain.y)
                  .c_str());
}
