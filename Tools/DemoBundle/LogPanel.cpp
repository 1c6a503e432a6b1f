#include "Tools/DemoBundle/LogPanel.h"

#include <algorithm>
#include <string_view>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/GUI.h"

namespace
{
constexpr float kLineHeight = 20.0f;

std::u16string_view Characters(VString* string)
{
    return std::u16string_view(Vaxo::StringChars(string), static_cast<size_t>(Vaxo::StringLength(string)));
}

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
    lines = Vaxo::NewArrayOf<VString*>(std::max(lineCount, 1));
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
    Vaxo::ArrayAt<VString*>(lines, written % Vaxo::ArrayLengthOrZero(lines)) = message;
    ++written;
}

void Demo::LogPanel::OnGUI()
{
    const int32_t capacity = Vaxo::ArrayLengthOrZero(lines);
    const int32_t shown = std::min(written, capacity);
    for (int32_t i = 0; i < shown; ++i)
    {
        VString* line = Vaxo::ArrayAt<VString*>(lines, (written - shown + i) % capacity);
        QuorlEngine::GUI::Label(QuorlEngine::Rect {left, top + kLineHeight * static_cast<float>(i), width, kLineHeight}, line);
    }
}

void Demo::RegisterLogPanel(const char* image)
{
    Vaxo::Class<LogPanel, QuorlEngine::MonoBehaviour>(image, "Demo", "LogPanel")
        .Field<&LogPanel::prefixes>("prefixes")
        .Field<&LogPanel::lineCount>("lineCount")
        .Field<&LogPanel::left>("left")
        .Field<&LogPanel::top>("top")
        .Field<&LogPanel::width>("width")
        .Field<&LogPanel::lines>("lines", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::written>("written", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LogPanel::listener>("listener", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&LogPanel::OnLogMessage>("OnLogMessage");
}
