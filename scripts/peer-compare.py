#!/usr/bin/env python3
"""The player against Godot 3 (Debian's godot3-server) on the same work, in one paired run.

  scripts/peer-compare.py [--build build] [--player PROGRAM] [--before PROGRAM] [--runs 5] [--objects 10000] [--frames 300] [--screen 16x16] [startup] [frame]

startup: a minimal bundle (one camera, no scripts) run headless until its first frame, against
         Godot's empty project quitting after its first frame: wall time, CPU time and peak memory
         of the starts after a first one (which is shown on its own). A second pair, labelled on
         its own, is the same bundle started without graphics (-batchmode -nographics) against the
         same Godot runs: Godot's server build renders nothing either. A third figure, labelled on
         its own line, is the driver floor (bench/StartupDriverFloor.cpp): the player's rendering
         context, one frame cleared and read back, nothing of the engine. With --before PROGRAM
         an earlier player runs the same starts, alternating with the build's, and its figures
         are printed beside the build's on lines of their own.
frame:   a bundle of N objects with one counting script each (Update adds one to a field), run
         headless on a fixed frame time into a tiny screen, against Godot with N nodes whose
         counter.gd does `ticks += 1` in _process (--fixed-fps 60 --disable-render-loop): time per
         frame and frames per second.

Each pair prints one "ratio" line in the benchmark programs' format (the player's throughput as a
multiple of Godot's, so above 1 is faster; goal as the issue sets it), which scripts/bench-ratios.sh
puts into its table. The start-up pairs' verdict is their CPU time's, with the wall time beside it. Runs alternate between the two programs; each side is the median of its runs.
"""
import argparse
import json
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(SOURCE, "Tools", "DemoBundle")
GODOT = "godot3-server"


def ref(path_id):
    return {"m_FileID": 0, "m_PathID": path_id}


def camera_objects():
    return [
        {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Main Camera", "m_Tag": 5, "m_IsActive": True,
                                                        "m_Component": [{"first": 4, "second": ref(2)}, {"first": 20, "second": ref(3)}]}},
        {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": ref(1), "m_Children": [], "m_Father": ref(0)}},
        {"pathID": 3, "class": "Camera", "fields": {"m_GameObject": ref(1), "m_Enabled": 1}},
    ]


def counter_objects(count):
    # The demo's SwitchedProbe: its Update adds one to a field, and nothing else runs per frame.
    objects = [{"pathID": 10, "class": "MonoScript", "fields": {"m_Name": "SwitchedProbe", "m_ClassName": "SwitchedProbe",
                                                               "m_Namespace": "Demo", "m_AssemblyName": "DemoScripts.dll"}}]
    for i in range(count):
        base = 100 + 3 * i
        objects += [
            {"pathID": base, "class": "GameObject", "fields": {"m_Name": "Counter", "m_IsActive": True,
                                                               "m_Component": [{"first": 4, "second": ref(base + 1)},
                                                                               {"first": 114, "second": ref(base + 2)}]}},
            {"pathID": base + 1, "class": "Transform", "fields": {"m_GameObject": ref(base), "m_Children": [], "m_Father": ref(0)}},
            {"pathID": base + 2, "class": "MonoBehaviour", "fields": {"m_GameObject": ref(base), "m_Enabled": 1, "m_Script": ref(10)}},
        ]
    return objects


def managers_description(assemblies):
    """The demo's global managers with the given assembly list and without the demo's preloaded
    shader variants: these bundles draw nothing of the demo's, so they have nothing to warm up."""
    with open(os.path.join(DEMO, "globalgamemanagers.json")) as file:
        description = json.load(file)
    for entry in description["objects"]:
        fields = entry.get("fields", {})
        if "m_AssemblyNames" in fields:
            fields["m_AssemblyNames"] = assemblies
        if "m_PreloadedShaders" in fields:
            fields["m_PreloadedShaders"] = []
    return json.dumps(description)


def build_bundle(builder, folder, assemblies, objects):
    """The demo's managers and shared files with the given assembly list and level0."""
    data = os.path.join(folder, "Data")
    os.makedirs(os.path.join(data, "Managed"), exist_ok=True)
    descriptions = {"globalgamemanagers": managers_description(assemblies)}
    for name in ("globalgamemanagers.assets", "sharedassets0.assets", "quorl default resources"):
        with open(os.path.join(DEMO, name + ".json")) as file:
            descriptions[name] = file.read()
    descriptions["level0"] = json.dumps({"objects": objects})
    roots = [DEMO, SOURCE, os.path.dirname(builder), "/usr/share/fonts/truetype/dejavu"]
    for name, text in descriptions.items():
        description = os.path.join(folder, name + ".json")
        with open(description, "w") as file:
            file.write(text)
        command = [builder] + [arg for root in roots for arg in ("--root", root)] + [description, os.path.join(data, name)]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        os.remove(description)
    return folder


def measured(command, env=None):
    """Wall seconds, CPU seconds, peak resident MiB and output of one run, measured in a helper
    process of its own so that the peak is this run's alone."""
    helper = [sys.executable, "-c",
              "import resource,subprocess,sys,time\n"
              "s=time.monotonic();r=subprocess.run(sys.argv[1:],stdout=subprocess.PIPE,stderr=subprocess.STDOUT,text=True)\n"
              "w=time.monotonic()-s;u=resource.getrusage(resource.RUSAGE_CHILDREN)\n"
              "print('%d %f %f %d'%(r.returncode,w,u.ru_utime+u.ru_stime,u.ru_maxrss));sys.stdout.write(r.stdout)"] + command
    result = subprocess.run(helper, env=env, stdout=subprocess.PIPE, text=True)
    first, _, output = result.stdout.partition("\n")
    code, wall, cpu, peak = first.split()
    if int(code) != 0:
        sys.exit("failed (%s): %s\n%s" % (code, " ".join(command), output[-2000:]))
    return float(wall), float(cpu), int(peak) / 1024.0, output


def player_env(home):
    env = dict(os.environ)
    env["QUORL_HOME"] = home
    return env


def godot_project(folder, main_script):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "project.godot"), "w") as file:
        file.write('config_version=4\n\n[application]\n\nrun/main_scene="res://main.tscn"\n')
    with open(os.path.join(folder, "main.tscn"), "w") as file:
        file.write('[gd_scene load_steps=2 format=2]\n\n[ext_resource path="res://main.gd" type="Script" id=1]\n\n'
                   '[node name="Main" type="Node"]\nscript = ExtResource( 1 )\n')
    with open(os.path.join(folder, "main.gd"), "w") as file:
        file.write(main_script)
    return folder


def spread(label, theirs, ours):
    """How far a ratio (Godot's figure over the player's) moves over the runs: the player's worst run against Godot's best, and its
    best against Godot's worst."""
    return "; %s %.3g-%.3gx over the runs" % (label, min(theirs) / max(ours), max(theirs) / min(ours))


def ratio_line(engine, baseline, wall_ratio, cpu_ratio, goal, runs, by_cpu=False, runs_spread=""):
    """goal None: a figure without a verdict. by_cpu: the verdict is the CPU time's (a start's wall time waits on the disc, the driver and
    the machine's other work, which neither program controls); else the wall time's. runs_spread: spread()'s text."""
    judged = ""
    if goal is not None:
        verdict = "met" if (cpu_ratio if by_cpu else wall_ratio) >= goal else "missed"
        judged = ", goal %.3gx %s%s" % (goal, verdict, ", by cpu" if by_cpu else "")
    print("ratio %s against %s: %.3gx wall, %.3gx cpu%s (medians of %d and %d%s)"
          % (engine, baseline, wall_ratio, cpu_ratio, judged, runs, runs, runs_spread))


def compare_startup(args, work):
    bundle = build_bundle(args.builder, os.path.join(work, "minimal"), ["QuorlEngine.dll"], camera_objects())
    project = godot_project(os.path.join(work, "godot-empty"), "extends Node\n")
    player = [args.player, "--bundle", bundle, "--headless", "--frames", "1"]
    server = [args.player, "--bundle", bundle, "-batchmode", "-nographics", "--frames", "1"]
    godot = [GODOT, "--path", project, "--quit"]
    column = lambda rows, at: [row[at] for row in rows]
    med = lambda rows, at: statistics.median(column(rows, at))
    # A first start fills the caches an installed application keeps (the player's GPU programs,
    # Godot's user data): it is shown on its own, and the pair is the starts after it.
    home = os.path.join(work, "player-home")
    first = measured(player, player_env(home))[:3]
    measured(godot)
    ours, servers, theirs, floor = [], [], [], []
    # The earlier player, when given, starts from a home of its own right after the build's.
    before_home = os.path.join(work, "before-home")
    earlier, earlier_servers = [], []
    if args.before:
        measured([args.before] + player[1:], player_env(before_home))
    for _ in range(args.runs):
        ours.append(measured(player, player_env(home))[:3])
        if args.before:
            earlier.append(measured([args.before] + player[1:], player_env(before_home))[:3])
        theirs.append(measured(godot)[:3])
        servers.append(measured(server, player_env(home))[:3])
        if args.before:
            earlier_servers.append(measured([args.before] + server[1:], player_env(before_home))[:3])
        floor.append(measured([args.driver_floor])[:3])
    print("first start of the player: %.3f s wall, %.3f s cpu, %.1f MiB peak" % first)
    for label, rows in (("start-up to the first frame", earlier), ("start-up without graphics", earlier_servers)):
        if rows:
            print("before (%s), %s: %.3f s wall, %.3f s cpu, %.1f MiB peak"
                  % (args.before, label, med(rows, 0), med(rows, 1), med(rows, 2)))
    print("start-up to the first frame: player %.3f s wall, %.3f s cpu, %.1f MiB peak; Godot %.3f s wall, %.3f s cpu, %.1f MiB peak"
          % (med(ours, 0), med(ours, 1), med(ours, 2), med(theirs, 0), med(theirs, 1), med(theirs, 2)))
    # Godot's server build renders nothing, the headless player renders through Mesa: the driver
    # floor (the player's rendering context made, one frame cleared and read back, nothing else)
    # shows how much of the player's figures is the driver's own and how much is the engine's.
    print("driver floor (the same context, one frame cleared and read back): %.3f s wall, %.3f s cpu, %.1f MiB peak; "
          "the player above it: %.3f s wall, %.3f s cpu, %.1f MiB"
          % (med(floor, 0), med(floor, 1), med(floor, 2), med(ours, 0) - med(floor, 0), med(ours, 1) - med(floor, 1),
             med(ours, 2) - med(floor, 2)))
    # Without a goal: Godot's server build renders nothing while the headless player renders through
    # Mesa, so the pair is no like-for-like one (the driver alone peaks at about 75 MiB); the floor's
    # line above shows the player's part.
    ratio_line("player-first-frame", "godot-first-frame", med(theirs, 0) / med(ours, 0), med(theirs, 1) / med(ours, 1), None, args.runs,
               runs_spread=spread("wall", column(theirs, 0), column(ours, 0)))
    # Memory as a ratio of the same kind: Godot's peak over the player's, above 1 when ours is smaller.
    ratio_line("player-first-frame-peak-memory", "godot-first-frame-peak-memory", med(theirs, 2) / med(ours, 2),
               med(theirs, 2) / med(ours, 2), None, args.runs, runs_spread=spread("memory", column(theirs, 2), column(ours, 2)))
    # Both render nothing: the player started without graphics, as a dedicated server runs, against
    # the same Godot runs.
    print("start-up without graphics (-batchmode -nographics) to the first frame: player %.3f s wall, %.3f s cpu, %.1f MiB peak; "
          "Godot %.3f s wall, %.3f s cpu, %.1f MiB peak"
          % (med(servers, 0), med(servers, 1), med(servers, 2), med(theirs, 0), med(theirs, 1), med(theirs, 2)))
    ratio_line("player-nographics-first-frame", "godot-server-first-frame", med(theirs, 0) / med(servers, 0),
               med(theirs, 1) / med(servers, 1), 1.0, args.runs, by_cpu=True, runs_spread=spread("cpu", column(theirs, 1), column(servers, 1)))
    ratio_line("player-nographics-first-frame-peak-memory", "godot-server-first-frame-peak-memory", med(theirs, 2) / med(servers, 2),
               med(theirs, 2) / med(servers, 2), 1.0, args.runs, runs_spread=spread("memory", column(theirs, 2), column(servers, 2)))


GODOT_FRAME_SCRIPT = """extends Node
const COUNT = %d
const WARM_UP = 30
const FRAMES = %d
var frame = 0
var start = 0
func _ready():
    var counter = load("res://counter.gd")
    for i in range(COUNT):
        var node = Node.new()
        node.set_script(counter)
        add_child(node)
func _process(_delta):
    frame += 1
    if frame == WARM_UP:
        start = OS.get_ticks_usec()
    elif frame == WARM_UP + FRAMES:
        print("microseconds per frame: %%f" %% (float(OS.get_ticks_usec() - start) / FRAMES))
        get_tree().quit()
"""


def compare_frame(args, work):
    bundle = build_bundle(args.builder, os.path.join(work, "counters"), ["QuorlEngine.dll", "DemoScripts.dll"],
                          camera_objects() + counter_objects(args.objects))
    project = godot_project(os.path.join(work, "godot-counters"), GODOT_FRAME_SCRIPT % (args.objects, args.frames))
    with open(os.path.join(project, "counter.gd"), "w") as file:
        file.write("extends Node\nvar ticks = 0\nfunc _process(_delta):\n    ticks += 1\n")
    # Godot's server build draws nothing: the player draws its camera's clear into a screen of a
    # few pixels, so that its frame is the scene's work rather than the software rasteriser's fill.
    # Its frame time is the run's own (--stats' rate, every frame after the first); its CPU time per frame
    # is the difference between runs of 1 and 1 + 10 N frames, so start-up and shutdown cancel out: with
    # only N frames the difference (a few tens of milliseconds) drowns in the start's own spread.
    player = lambda frames: [args.player, "--bundle", bundle, "--headless", "--screen", args.screen, "--frame-time", "0.016",
                             "--frames", str(frames), "--stats"]
    godot = [GODOT, "--path", project, "--fixed-fps", "60", "--disable-render-loop"]
    ours_wall, ours_cpu, theirs = [], [], []
    home = os.path.join(work, "player-home")
    for _ in range(args.runs):
        short = measured(player(1), player_env(home))
        long = measured(player(1 + 10 * args.frames), player_env(home))
        # The rate, not the mean printed beside it: at a few thousand frames a second the mean's
        # hundredths of a millisecond would make the ratio move in steps of several per cent.
        found = re.search(r"stats summary: \d+ frames in [0-9.]+ s, ([0-9.]+) fps, frame [0-9.]+ ms mean", long[3])
        if not found:
            sys.exit("the player printed no frame time:\n" + long[3][-2000:])
        ours_wall.append(1.0 / float(found.group(1)))
        ours_cpu.append((long[1] - short[1]) / (10 * args.frames))
        output = measured(godot)[3]
        found = re.search(r"microseconds per frame: ([0-9.]+)", output)
        if not found:
            sys.exit("Godot printed no frame time:\n" + output[-2000:])
        theirs.append(float(found.group(1)) * 1e-6)
    ours, godot_frame = statistics.median(ours_wall), statistics.median(theirs)
    print("frame with %d counting scripts: player %.1f us (%.0f fps; %.1f us cpu), Godot %.1f us (%.0f fps)"
          % (args.objects, ours * 1e6, 1 / ours, statistics.median(ours_cpu) * 1e6, godot_frame * 1e6, 1 / godot_frame))
    # The goal: the player's frame at most a tenth of Godot's, its throughput ten times Godot's.
    ratio_line("player-frame-%d-counters" % args.objects, "godot-frame-%d-counters" % args.objects, godot_frame / ours,
               godot_frame / statistics.median(ours_cpu), 10.0, args.runs, runs_spread=spread("wall", theirs, ours_wall))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--objects", type=int, default=10000)
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--screen", default="16x16", help="the player's screen in the frame pair (default: 16x16)")
    parser.add_argument("--player", help="another player program (default: the build's)")
    parser.add_argument("--before", help="an earlier player whose starts alternate with the player's (startup pair)")
    parser.add_argument("pairs", nargs="*", help="startup, frame (default: both)")
    args = parser.parse_args()
    args.pairs = args.pairs or ["startup", "frame"]
    if not set(args.pairs) <= {"startup", "frame"}:
        parser.error("pairs are startup and frame")
    # The peer is needed by this comparison alone, so it is installed here rather than for every build.
    if shutil.which(GODOT) is None:
        subprocess.run([os.path.join(SOURCE, "scripts", "install-deps.sh"), "peer"], check=True)
    args.player = args.player or os.path.join(args.build, "Tools", "quorl-player")
    args.builder = os.path.join(args.build, "Tools", "quorl-databuilder")
    args.driver_floor = os.path.join(args.build, "bench", "quorl-startup-driver-floor")
    if "startup" in args.pairs and not os.access(args.driver_floor, os.X_OK):
        sys.exit("no %s: build the target quorl-startup-driver-floor" % args.driver_floor)
    with tempfile.TemporaryDirectory(prefix="quorl-peer-") as work:
        if "startup" in args.pairs:
            compare_startup(args, work)
        if "frame" in args.pairs:
            compare_frame(args, work)


if __name__ == "__main__":
    main()
