/*
 * Holds the player's help as two fixed texts and writes them, or the version line, to a C stream.
 * The short usage goes to the stream the caller picks and also opens the full help, so both show
 * the same line. These functions only print: they parse nothing and do not end the program, which
 * is left to the caller. The texts repeat option names, defaults and limits that no code here
 * checks, so a change to an option has to be carried into them by hand.
 */
#include "Tools/Player/PlayerHelp.h"

#include "Runtime/Player/Startup/PlayerStartup.h"

namespace
{
// The pieces are joined into one literal when compiled, so a piece followed by another ends in a
// space, and only the last ends in a newline: a missing space would run two options together.
// Square brackets mark what may be left out, and the dots after --screenshot say that it may be
// repeated. The last bracket stands for the single-dash switches, which only the help lists.
constexpr const char* kUsage =
    "usage: quorl-player [--help] [--version] [--bundle DIR] [--scene NAME] [--headless] [--frames N] [--screen WxH] [--scale S] [--print-scenes] "
    "[--print-managers] [--print-probes] [--input FILE] [--print-touches] [--capture FILE] [--capture-splash FILE] [--screenshot FRAME:NAME]... [--draw-only-near-screenshots N] "
    "[--movie FRAME:PATH] "
    "[--frame-time SECONDS] [--seed N] [--capture-audio FILE.wav] [--log-level LEVEL] [--log-file FILE] [--stats] [engine switches]\n";

// Also one joined literal, but here each piece is an output line and carries its own newline.
// Descriptions start at column 26, counted from 0: "  --bundle DIR" is 14 characters and takes 12
// spaces. A name too long for that is followed by two spaces. Names such as $QUORL_HOME are
// printed as written, not replaced by their values. A new option belongs both here and in kUsage.
constexpr const char* kHelp =
    "Runs a bundle the way the phone application runs it: in a window, or off screen with --headless.\n"
    "\n"
    "Options (a value may also follow an equals sign, --frames=300; docs/player.md explains each):\n"
    "  -h, --help              print this help and exit\n"
    "  --version               print the engine version and the build's commit and exit\n"
    "  --bundle DIR            the folder holding \"Data\" (default: GameBundle beside this program; DemoBundle is the engine demo)\n"
    "  --scene NAME            start with the bundle's scene NAME (any case) instead of its first\n"
    "  --headless              render off screen, also without a display (default: a window)\n"
    "  --frames N              quit after N frames, N from 1 to 1000000000 (default: run until closed)\n"
    "  --screen WxH            the main screen's size in points, each from 1 to 16384 (default: 960x640)\n"
    "  --scale S               pixels per point, above 0 and at most 8 (default: 1); the screen is at most\n"
    "                          16384 pixels a side\n"
    "  --print-scenes          list the bundle's scenes, then the game objects of every scene loaded\n"
    "  --print-managers        list the managers loaded at start-up, one line per slot\n"
    "  --print-probes          report finished reflection-probe updates and the centre colour of each cube face\n"
    "  --input FILE            replay the touches and keys recorded in the JSON FILE\n"
    "  --print-touches         print every frame's touches\n"
    "  --capture FILE          write the rendered frame's pixels to FILE after every frame (it ends holding the last)\n"
    "  --capture-splash FILE   write the splash picture shown while the first scene loads to FILE\n"
    "  --screenshot FRAME:NAME write frame FRAME (2 or later) as the PNG NAME in $QUORL_HOME/Documents; repeatable\n"
    "  --draw-only-near-screenshots N  rasterize only the screenshots' frames and the N (0 to 1000) before\n"
    "                          each; the other frames run in full, their draws checked by the OpenGL ES\n"
    "                          driver but no pixel written (a replayed run's checks, sooner)\n"
    "  --movie FRAME:PATH      play a full-screen movie from frame FRAME (2 or later), the engine paused until it ends\n"
    "  --frame-time SECONDS    a run that repeats exactly, each frame SECONDS long, above 0 and at most 10\n"
    "                          (default: the real clock)\n"
    "  --seed N                seed the random numbers, N from 0 to 4294967295 (default: from the clock)\n"
    "  --capture-audio FILE    write the audio mix to the WAV FILE (the mix then runs off line)\n"
    "  --log-level LEVEL       print only texts of LEVEL or more severe: error, warning, info or verbose\n"
    "                          (default: info, each message once; verbose adds the start-up diagnostics and\n"
    "                          every message's stack trace and file line; warnings and errors also go to\n"
    "                          standard error)\n"
    "  --log-file FILE         also write the log to FILE\n"
    "  --stats                 once a second: frames per second, frame time, draw calls, triangles and memory;\n"
    "                          when the first frame ends, the times the start-up stages ended at; a summary\n"
    "                          line when the run ends\n"
    "\n"
    "Environment:\n"
    "  QUORL_HOME              the application's home: Documents, Library and Library/Caches\n"
    "                          (default: $XDG_DATA_HOME/quorl/<bundle id>, $XDG_DATA_HOME being ~/.local/share)\n"
    "\n"
    "Keys in a window:\n"
    "  o                       turn the device a quarter, as turning the phone would\n"
    "  Escape                  the phone's back key (the scripts' Input.GetKey); cancels on-screen text entry\n"
    "  closing the window      quits\n"
    "\n"
    "Engine switches (a single dash; other arguments also reach the engine's command line):\n"
    "  -nographics             start without graphics: no rendering library, context or window, nothing drawn;\n"
    "                          scenes, scripts, physics, audio (to no device) and the network run as usual (a\n"
    "                          dedicated server);\n"
    "                          --screenshot, --draw-only-near-screenshots, --capture and --capture-splash\n"
    "                          are refused\n"
    "  -batchmode              run unattended: nothing presented, no statistics sent (with or without -nographics)\n"
    "  -force-gfx-mt           render on a worker thread (only the Metal device can)\n"
    "  -force-gfx-st           render without a worker thread\n"
    "  -force-gfx-direct       call the graphics device directly, with no command queue\n"
    "  -force-metal            try the Metal device before the bundle's other graphics devices\n"
    "  -force-desktop-glcontext  use a desktop OpenGL context\n"
    "  -stackTraceLogType None|ScriptOnly|Full  how much stack trace a log line carries (over the bundle's\n"
    "                          settings; ScriptOnly and Full print each message's trace and file line)\n"
    "  -system-memory-mb N     the memory the device answers, in megabytes\n"
    "  -debug-build 0|1        replaces the build's debug flag for the run\n"
    "\n"
    "Exit status: 0 when the run ends normally, 1 when the engine cannot start, 2 for a refused option or file.\n";
}

// fputs writes the text as it stands, so a percent sign in it needs no doubling, and it adds no
// newline of its own. The stream must be open for writing.
void PrintPlayerUsage(FILE* stream) { std::fputs(kUsage, stream); }

void PrintPlayerHelp()
{
    // The usage goes first and through the same stream, so the two texts come out in this order
    // even when standard output is buffered.
    PrintPlayerUsage(stdout);
    std::fputs(kHelp, stdout);
}

// The version is passed as an argument and not as the format, so a percent sign in it would be
// printed unchanged.
void PrintPlayerVersion() { std::printf("quorl-player %s\n", GetEngineVersion()); }
