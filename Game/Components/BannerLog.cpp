/*
 * Builds a banner from the tag and writes it before and after the text in a single debug line;
 * both entry points are static and need no instance.
 */
#include "Game/Components/BannerLog.h"

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
namespace
{
constexpr int kTagRepeats = 5;

VString* Banner(VString* tag)
{
    // The frame text is kept apart from the growing text because it also closes the banner: with
    // frame F and tag T the result is FTTTTTF.
    VString* banner = Vaxo::NewStringUtf8(BannerLogFrameText);
    VString* text = banner;
    for (int i = 0; i < kTagRepeats; ++i)
        text = Vaxo::StringConcat(text, tag);
    return Vaxo::StringConcat(text, banner);
}
}

void BannerLog::Log(VString* tag, VString* message)
{
    VString* banner = Banner(tag);
    QuorlEngine::Debug::Log(Vaxo::StringConcat(Vaxo::StringConcat(banner, message), banner));
}

// The banners are part of the composite format, as the message is.
void BannerLog::LogFormat(VString* tag, VString* format, VArrayOf<VObject*>* args)
{
    VString* banner = Banner(tag);
    // Joining comes before formatting, so placeholders in the tag are filled from the arguments
    // too.
    QuorlEngine::Debug::Log(Vaxo::FormatString(Vaxo::StringConcat(Vaxo::StringConcat(banner, format), banner), args));
}

void RegisterBannerLogClass(const char* image)
{
    Vaxo::Class<BannerLog, QuorlEngine::MonoBehaviour>(image, "Game", "BannerLog")
        VAXO_METHODS(BannerLog, Log, LogFormat);
}
}
