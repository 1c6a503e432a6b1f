/*
 * Opens the on-screen keyboard on a tap and polls it each frame until it is done or cancelled. The
 * keyboard object is kept after it closes, since the final text is read from it, and `reported`
 * limits the outcome to one log line per opening.
 */
#include "Tools/DemoBundle/KeyboardDemo.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"

using namespace Vaxo::Literals;

void Demo::KeyboardDemo::OnTapped(int32_t /*tap*/)
{
    using QuorlEngine::TouchScreenKeyboard;
    // A tap while the keyboard is still up must not replace it, or the text being typed would go
    // unreported.
    if (keyboard != nullptr && keyboard->get_active())
        return;
    keyboard = TouchScreenKeyboard::Open(initialText);
    reported = false;
    const QuorlEngine::Rect area = TouchScreenKeyboard::get_area();
    QuorlEngine::Debug::Log(Vaxo::Format(u"KeyboardDemo: open with '{0}', active {1}, covering {2}x{3} points"_vs, keyboard->get_text(),
                                         keyboard->get_active() ? u"yes"_vs : u"no"_vs, area.width, area.height));
}

void Demo::KeyboardDemo::Update()
{
    if (keyboard == nullptr || reported || !(keyboard->get_done() || keyboard->get_wasCanceled()))
        return;
    reported = true;
    // Cancellation is tested first, so a keyboard that reports both states is logged as cancelled.
    QuorlEngine::Debug::Log(Vaxo::Format(u"KeyboardDemo: {0} with '{1}'"_vs, keyboard->get_wasCanceled() ? u"cancelled"_vs : u"done"_vs,
                                         keyboard->get_text()));
}

void Demo::RegisterKeyboardDemo(const char* image)
{
    Vaxo::Class<KeyboardDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "KeyboardDemo")
        .Field<&KeyboardDemo::initialText>("initialText")
        .Field<&KeyboardDemo::keyboard>("keyboard", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&KeyboardDemo::reported>("reported", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&KeyboardDemo::OnTapped>("OnTapped");
}
