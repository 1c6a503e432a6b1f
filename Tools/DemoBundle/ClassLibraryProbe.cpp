/*
 * Runs a series of class library calls once and logs what each returned, so the log shows whether
 * files, seeded random numbers, rounding and time zones work. Start goes through them in a fixed
 * order, and the two helpers take on the file work: one writes a file and reads it back, the other
 * turns a thrown exception into a yes or no. The save file has to exist while the folder's files
 * are counted, so it is deleted after that log line.
 */
#include "Tools/DemoBundle/ClassLibraryProbe.h"

#include <string>

#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoFileSystem.h"
#include "Platform/Vaxo/VaxoMath.h"
#include "Platform/Vaxo/VaxoPath.h"
#include "Platform/Vaxo/VaxoRandom.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Platform/Vaxo/VaxoTimeZoneInfo.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Application.h"

using namespace Vaxo::Literals;

namespace
{
// The stream calls go through virtual dispatch on the stream base class, so the file stream's own
// overrides do the work.
std::string SaveRoundTrip(VString* path)
{
    // Seven bytes hold the text without a terminating zero.
    auto* text = Vaxo::NewArrayOf<uint8_t>(7);
    std::copy_n("probe 1", 7, VArrayElements<uint8_t>(text));
    VSystemFileStream* writer = VSystemFile::CreateBuffered(path, 8192);
    Vaxo::Virtual<&VSystemStream::Write>::Call(writer, text, 0, text->length);
    // The writer has to be closed first: the reader opens the same path with no sharing, and
    // buffered bytes may not have reached the file yet.
    Vaxo::Virtual<&VSystemStream::Close>::Call(writer);
    VSystemFileStream* reader = VSystemFile::OpenShared(path, VFileMode::Open, VFileAccess::ReadWrite, VFileShare::None);
    auto* read = Vaxo::NewArrayOf<uint8_t>(16);
    const int32_t count = Vaxo::Virtual<&VSystemStream::Read>::Call(reader, read, 0, read->length);
    Vaxo::Virtual<&VSystemStream::Close>::Call(reader);
    // The buffer holds 16 bytes but the file only 7, so the count returned by Read, not a
    // terminator, sets the string's length.
    return std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(read)), static_cast<size_t>(count));
}

// Whether opening the path was refused as access outside the application's folders.
bool IsRefused(VString* path)
{
    try
    {
        // A file that does open is closed at once, as only the outcome matters.
        VSystemFile::OpenWithAccess(path, VFileMode::Open, VFileAccess::Read)->Close();
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        // The exact class is compared; an exception of another class also ends here and gives
        // false.
        return wrapper.GetException()->klass == Vaxo::FindClassInCoreLibrary("System", "UnauthorizedAccessException");
    }
    return false;
}
}

void Demo::ClassLibraryProbe::Start()
{
    // A fixed seed makes the three draws repeatable, so logs from different runs can be compared.
    VSystemRandom* random = VSystemRandom::NewSeeded(42);
    std::string draws;
    for (int32_t i = 0; i < 3; ++i)
        draws += std::to_string(random->NextInRange(0, 100)) + (i < 2 ? " " : "");
    // 2.5 lies halfway between two integers, so the result shows how ties are rounded.
    LogString(FormatString("ClassLibraryProbe: Random(42) draws %s; Round(2.5) = %g; %d command-line arguments", draws.c_str(),
                           VSystemMath::Round(2.5), VSystemEnvironment::GetCommandLineArgs()->length)
                  .c_str());

    VString* documents = QuorlEngine::Application::get_persistentDataPath();
    VString* save = VSystemPath::Combine(documents, u"probe.sav"_vs);
    const std::string readBack = SaveRoundTrip(save);
    LogString(FormatString("ClassLibraryProbe: '%s' read back from %s; %d file(s) there", readBack.c_str(),
                           Vaxo::StringToUtf8(VSystemPath::GetFileName(save)).c_str(), VSystemDirectory::GetFiles(documents)->length)
                  .c_str());
    VSystemFile::Delete(save);
    const bool refused = IsRefused(VSystemPath::Combine(documents, u"../../../../../../etc/passwd"_vs));
    LogString(FormatString("ClassLibraryProbe: a path out of the folders was %s", refused ? "refused" : "opened").c_str());

    VSystemTimeZoneInfo* berlin = VSystemTimeZoneInfo::FindSystemTimeZoneById(u"Europe/Berlin"_vs);
    VSystemDateTime local {};
    // Central European clocks jump from 02:00 to 03:00 at exactly this instant, so the right
    // answer is 03:00; an offset still on winter time would give 02:00.
    local.value = VSystemTimeZoneInfo::ConvertTimeFromUtc(VSystemDateTime::New(2024, 3, 31, 1, 0, 0, 0, VDateTimeKind::Utc), berlin);
    LogString(FormatString("ClassLibraryProbe: 2024-03-31 01:00 UTC is %s in %s (%d zones)",
                           Vaxo::StringToUtf8(local.ToStringWithFormat(u"HH:mm"_vs)).c_str(), Vaxo::StringToUtf8(berlin->get_Id()).c_str(),
                           VSystemTimeZoneInfo::GetSystemTimeZones()->get_Count())
                  .c_str());
}

namespace Demo
{
void RegisterClassLibraryProbe(const char* image)
{
    Vaxo::Class<ClassLibraryProbe, QuorlEngine::MonoBehaviour>(image, "Demo", "ClassLibraryProbe");
}
}
