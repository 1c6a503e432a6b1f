/*
 * Installs a known command line, checks that the managed array repeats it in order, program path
 * and non-ASCII text included, then puts the saved one back.
 */
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "VaxoTestRuntime.h"

TEST_F(VaxoTest, GetCommandLineArgsAnswersTheStoredCommandLine)
{
    const std::vector<std::string> saved = GetCommandLineArgs();
    const char* arguments[] = { "/opt/quorl-player", "--headless", "-game-trace", "-system-memory-mb", "128", "caf\xC3\xA9" };
    InitCommandLine(6, arguments);
    VArrayOf<VString*>* args = VSystemEnvironment::GetCommandLineArgs();
    ASSERT_EQ(args->length, 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Vaxo::StringToUtf8(VArrayElements<VString*>(args)[i]), arguments[i]);
    // Holds pointers into saved, which must therefore outlive the InitCommandLine call.
    std::vector<const char*> restored;
    for (const std::string& argument : saved)
        restored.push_back(argument.c_str());
    InitCommandLine(static_cast<int>(restored.size()), restored.data());
}
