#!/usr/bin/env python3
"""Prints the room-to-room include matrix and fails on an include, a method body, a CMake link or a
linked symbol that runs up the layers.

A room is a top-level folder, except that each Runtime/<subsystem> is a room of its own, and so
is each folder of Game (each Game/Flow/<folder> apart; a folder's subfolders are in its room), with
Game's own files at the top of the game as the room Game. A header
and its source are one unit: a unit counts each header it includes once, whichever of its two files
includes it. A room may include its own files and the rooms of the layers below its own; rooms on
one layer are peers and include none of each other, unless they are bound into one layer (joined by
'+' below): bound rooms are one room in two folders. Every other include is an up-running one and
fails the check, unless its room pair is one of the deliberate ties below and the pair carries no
more includes than the tie allows.

Inside Game, an include cycle (units that reach each other through their includes) may span at
most CYCLE_LIMITS units; the game's rooms may still hold smaller cycles of their own.

What the includes cannot show is checked at link time too:
  - a method body lives in the room of its class: a body defined in another room makes the class's
    own room link against that room (the game links as one library, so the game's rooms are one
    room here: a class's bodies that drive higher folders sit in those folders);
  - each area library (quorl_area_library in the CMake files) links only areas of its own layer or
    below, in the order of the includes;
  - with the build's area archives at hand (--build, else <root>/build when it holds them), `nm`
    shows each symbol an area needs and which areas define it: a symbol one area needs and only
    higher or peer areas define fails, and so does a listed link from which the area takes no
    symbol.

Usage: check-layers.py [--root DIR] [--build DIR | --sources-only] [--list] [--cycles]
  --root DIR      the source tree to check (default: the tree holding this script)
  --build DIR     the build tree whose area archives the symbol scan reads
  --sources-only  skip the symbol scan (before a build, when the archives may be stale)
  --list          also print each up-running include, unit by unit, and each symbol of a failed pair
  --cycles        also print the units of each include cycle inside Game, largest first
"""
import argparse
import collections
import os
import re
import subprocess
import sys

# The intended layering, bottom first: one line per layer, its rooms separated by spaces; rooms
# joined by '+' are bound into one layer.
LAYERS = """
Runtime/Core
Platform
Runtime/Objects+Runtime/Serialize
Runtime/Mono+Runtime/ScriptSerialization
Runtime/AssetBundles
Runtime/SceneManager
Runtime/Image
Runtime/GfxDevice
Runtime/Shaders
Runtime/RenderNodes
Runtime/Graphics
Runtime/Meshes
Runtime/Camera
Runtime/RenderLoops
Runtime/Text
Runtime/Kinemo
Runtime/Animation
Runtime/Animator
Runtime/Audio Runtime/Physics Runtime/Particles Runtime/GI Runtime/Network Runtime/Social Runtime/IMGUI
Runtime/Player
ScriptingAPI
Game/Util Game/Content Game/Tween Game/FirstPass
Game/Flow/Bus
Game/Sprites
Game/Services
Game/Flow/Startup
Game/Core
Game/Flow/Widgets
Game/Flow/Arena
Game/Characters
Game/Components
Game/Flow/Menu
Game/Flow/Achievements
Game/Screens
Game/Modes
Game/Flow/Lobby
Game/Match
Game
Classes
Tools
tests
bench fuzz
"""

# Why the bound rooms are one layer: an object's Transfer functions are templates over the transfer
# backends, so the object headers see them through Serialize/Transfer/TransferSlots.h (the player
# settings' renamed fields among them), and the serialized files in turn create and fill objects.
# A script component serializes its fields through the script serializer, which reads the script
# classes' fields from the scripting integration. Neither half links or builds without the other.

# The ties that run against the layers: (from room, to room): (most includes, why). Each stays
# deliberately, with its reason; a tie that a change removes goes from this list.
ALLOWED = {
    # The arena target, a character-like body, slows by mode 11's drag: a class-wide field of mode
    # 11's flags, which scripts read under that family and mode 11's setup tunes per device.
    ("Game/Characters", "Game/Modes"): (1, "deliberate"),
    # A material's texture properties hold textures and fall back to the built-in ones.
    ("Runtime/Shaders", "Runtime/Graphics"): (2, "deliberate"),
    # The trigger module reports the colliders its particles enter.
    ("Runtime/Particles", "Runtime/Physics"): (1, "deliberate"),
}

# Inside these trees no include cycle spans more units than this.
CYCLE_LIMITS = {"Game": 9}

# The method bodies defined outside their class's room: (body room, class room): (most bodies, why).
ALLOWED_BODIES = {
    # The property sheet's texture setters read a texture object (its ids, sizes and HDR decoding),
    # so they live with the texture base rather than in the device layer that holds the sheets; only
    # code that links the textures calls them.
    ("Runtime/Graphics", "Runtime/GfxDevice"): (3, "deliberate"),
}

# The symbol ties: (area room, defining room): (most symbols, why).
ALLOWED_SYMBOLS = {
    # A material's texture properties hold textures (their class record) and set them into its
    # property sheet through the texture setters above.
    ("Runtime/Shaders", "Runtime/Graphics"): (2, "deliberate"),
}

SCANNED = ["Runtime", "Platform", "ScriptingAPI", "Game", "Classes", "Tools", "tests", "bench", "fuzz"]
# The engine's own code, whose method bodies must sit with their classes (the test programs may
# define what they fake).
ENGINE = ["Runtime", "Platform", "ScriptingAPI", "Game", "Classes", "Tools"]
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
# A class or struct with a body (not a forward declaration).
CLASS = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:alignas\([^)]*\)\s+)?(?:QUORL_\w+\s+)?"
                   r"(\w+)\b(?!\s*;)(?:\s+final)?\s*(?::|\{|$)")
# A member function's body at the start of a line: `... Class::Method(` not ending in ';'.
METHOD_BODY = re.compile(r"^(?!\s)(?:[\w:<>,*&~\s]*?[\s*&])?(?:\w+::)*(\w+)::(~?\w+|operator\W+)\s*\([^;]*$")
AREA_LIBRARY = re.compile(r"quorl_area_library\(([^)]*)\)", re.S)
AREA_KEYWORDS = {"MODULE", "LINKS", "EXCLUDE"}
# nm's kinds of a symbol an archive defines (code, data, read-only, weak, unique), and of one it needs.
DEFINED_KINDS = set("TDBRVWGSCu")
NEEDED_KIND = "U"


def room_of(path):
    parts = path.split("/")
    if parts[0] == "Runtime" and len(parts) > 2:
        return "Runtime/" + parts[1]
    if parts[0] == "Game" and len(parts) > 2:
        depth = 3 if parts[1] == "Flow" and len(parts) > 3 else 2
        return "/".join(parts[:depth])
    return parts[0]


def library_room_of(path):
    """The room of a path as the link sees it: the game's rooms link as one library, Game."""
    return room_of(path).split("/")[0] if path.startswith("Game/") else room_of(path)


def layer_of_rooms():
    """Each room's layer and the group it is bound into (itself when it is bound to none)."""
    layers, groups = {}, {}
    for level, line in enumerate(l for l in LAYERS.splitlines() if l.strip()):
        for group in line.split():
            for room in group.split("+"):
                layers[room] = level
                groups[room] = group
    return layers, groups


class Layering:
    def __init__(self):
        self.layers, self.groups = layer_of_rooms()

    def knows(self, room):
        return room in self.layers

    def same_room(self, a, b):
        return self.groups[a] == self.groups[b]

    def runs_up(self, user, used):
        """Into the user's own layer (a peer) or one above it, unless both are one bound room."""
        return not self.same_room(user, used) and self.layers[used] >= self.layers[user]


def source_files(root, tops):
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def read_lines(root, path):
    with open(os.path.join(root, path), errors="replace") as source:
        return source.readlines()


def unit_includes(root):
    """Each unit (a path without its suffix) with the set of tree headers it includes."""
    units = collections.defaultdict(set)
    for path in source_files(root, SCANNED):
        unit = os.path.splitext(path)[0]
        for line in read_lines(root, path):
            match = INCLUDE.match(line)
            if match and match.group(1).split("/")[0] in SCANNED:
                units[unit].add(match.group(1))
    return units


def misplaced_method_bodies(root):
    """Each method body defined outside every room that declares its class: (body room, class rooms,
    'path:line Class::Method (class in rooms)'). A class name declared in several rooms (in
    namespaces) counts in each."""
    class_rooms = collections.defaultdict(set)
    files = list(source_files(root, ENGINE))
    for path in files:
        for line in read_lines(root, path):
            match = CLASS.match(line)
            if match:
                class_rooms[match.group(1)].add(library_room_of(path))
    found = []
    for path in files:
        if not path.endswith(".cpp"):
            continue
        for number, line in enumerate(read_lines(root, path), 1):
            match = METHOD_BODY.match(line)
            rooms = class_rooms.get(match.group(1)) if match else None
            if rooms and library_room_of(path) not in rooms:
                found.append((library_room_of(path), sorted(rooms), f"{path}:{number} {match.group(1)}::{match.group(2)} "
                              f"(class in {', '.join(sorted(rooms))})"))
    return found


def area_libraries(root):
    """Each area library of the CMake files: name -> (room, [linked area names])."""
    areas = {}
    cmake_files = [os.path.join(root, "CMakeLists.txt")]
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            cmake_files += [os.path.join(folder, name) for name in files if name == "CMakeLists.txt"]
    for path in cmake_files:
        if not os.path.exists(path):
            continue
        with open(path) as cmake:
            text = re.sub(r"#.*", "", cmake.read())
        for call in AREA_LIBRARY.finditer(text):
            words = call.group(1).split()
            if len(words) < 2 or words[0].startswith("$"):
                continue  # the function's own definition
            links, keyword = [], None
            for word in words[2:]:
                if word in AREA_KEYWORDS:
                    keyword = word
                elif keyword == "LINKS" and word.startswith("Quorl"):
                    links.append(word)
            areas[words[0]] = (room_of(words[1].strip('"') + "/"), links)
    return areas


def up_running_links(layering, areas):
    found = []
    for name, (room, links) in sorted(areas.items()):
        for link in links:
            if link in areas and layering.knows(room) and layering.knows(areas[link][0]) and \
                    layering.runs_up(room, areas[link][0]):
                found.append(f"{name} ({room}) links {link} ({areas[link][0]})")
    return found


def archive_symbols(archive):
    """The symbols the archive defines and those it needs from elsewhere."""
    listing = subprocess.run(["nm", "-P", archive], capture_output=True, text=True, check=True).stdout
    defined, needed = set(), set()
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue
        if fields[1] == NEEDED_KIND:
            needed.add(fields[0])
        elif fields[1] in DEFINED_KINDS:
            defined.add(fields[0])
    return defined, needed - defined


def find_archives(build, areas):
    archives = {}
    for folder, _, files in os.walk(build):
        for name in files:
            if name.startswith("lib") and name.endswith(".a") and name[3:-2] in areas:
                archives[name[3:-2]] = os.path.join(folder, name)
    return archives


def demangled(symbols):
    result = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True)
    return result.stdout.splitlines() if result.returncode == 0 else list(symbols)


def symbol_scan(layering, areas, archives):
    """The symbols each room pair needs up the layers ({(user room, defining room): {symbol}}) and
    the listed links from which an area takes no symbol."""
    defined, needed = {}, {}
    for name, archive in archives.items():
        defined[name], needed[name] = archive_symbols(archive)
    definers = collections.defaultdict(set)
    for name, symbols in defined.items():
        for symbol in symbols:
            definers[symbol].add(name)
    up_symbols = collections.defaultdict(set)
    used_links = collections.defaultdict(set)
    for name, symbols in needed.items():
        room = areas[name][0]
        if not layering.knows(room):
            continue
        for symbol in symbols:
            rooms = {areas[definer][0] for definer in definers.get(symbol, ())}
            rooms = {other for other in rooms if layering.knows(other)}
            used_links[name].update(definers.get(symbol, ()))
            if rooms and all(layering.runs_up(room, other) for other in rooms):
                for other in rooms:
                    up_symbols[(room, other)].add(symbol)
    unused = [f"{name} links {link} but takes no symbol from it"
              for name, (_, links) in sorted(areas.items()) if name in archives
              for link in links if link in archives and link not in used_links[name]]
    return up_symbols, unused


def print_matrix(rooms, pairs, up_pairs):
    """Rows include columns; the columns carry the rows' numbers. '~' marks an up-running cell
    within its tie's allowance, '!' one beyond it."""
    width = max(len(room) for room in rooms)
    print(" " * (width + 4) + "".join(f"{index:>5}" for index in range(len(rooms))))
    for index, includer in enumerate(rooms):
        cells = []
        for included in rooms:
            count = pairs.get((includer, included), 0)
            mark = " "
            if (includer, included) in up_pairs:
                within = len(up_pairs[(includer, included)]) <= ALLOWED.get((includer, included), (0, ""))[0]
                mark = "~" if within else "!"
            cells.append(f"{count:>4}{mark}" if count else "    .")
        print(f"{index:>2}  {includer:<{width}}" + "".join(cells))


def include_pass(layering, root, listing, failures):
    pairs = collections.Counter()
    up_includes = collections.defaultdict(list)
    unplaced = set()
    for unit, includes in sorted(unit_includes(root).items()):
        for header in sorted(includes):
            includer, included = room_of(unit), room_of(header)
            if includer == included:
                continue
            if not layering.knows(includer) or not layering.knows(included):
                unplaced.update(room for room in (includer, included) if not layering.knows(room))
                continue
            if layering.same_room(includer, included):
                continue
            pairs[(includer, included)] += 1
            if layering.runs_up(includer, included):
                up_includes[(includer, included)].append(f"{unit} -> {header}")

    rooms = sorted(layering.layers, key=lambda room: (-layering.layers[room], room))
    print_matrix(rooms, pairs, up_includes)
    print(f"\n{len(up_includes)} room pairs include up the layers, carrying "
          f"{sum(len(found) for found in up_includes.values())} includes.")
    by_reason = collections.Counter()
    for pair, found in up_includes.items():
        by_reason[ALLOWED.get(pair, (0, "not allowed"))[1]] += len(found)
    print("By reason: " + ", ".join(f"{reason} {count}" for reason, count in sorted(by_reason.items())))

    if unplaced:
        failures.append("rooms without a layer: " + ", ".join(sorted(unplaced)))
    for pair, found in sorted(up_includes.items()):
        allowed = ALLOWED.get(pair, (0, ""))[0]
        if len(found) > allowed:
            failures.append(f"{pair[0]} -> {pair[1]}: {len(found)} up-running includes, {allowed} allowed")
        if listing or len(found) > allowed:
            for include in found:
                print(f"  {include}", file=sys.stdout if len(found) <= allowed else sys.stderr)
        if 0 < len(found) < allowed:
            print(f"note: {pair[0]} -> {pair[1]} carries {len(found)} of its {allowed} allowed includes: "
                  "lower its allowance")
    for pair in sorted(set(ALLOWED) - set(up_includes)):
        print(f"note: {pair[0]} -> {pair[1]} is allowed but no longer included: remove its allowance")


def strongly_connected(graph):
    """The strongly connected components of {node: {nodes}} (Tarjan's, without recursion)."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            for successor in edges:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    components.append(sorted(component))
    return components


def include_cycles(root, top):
    """The include cycles among the units under top (a header and its source one unit), largest
    first: each a list of units that all reach each other."""
    units = {unit: includes for unit, includes in unit_includes(root).items() if unit.startswith(top + "/")}
    graph = {unit: {os.path.splitext(header)[0] for header in includes} & set(units) - {unit}
             for unit, includes in units.items()}
    return sorted((c for c in strongly_connected(graph) if len(c) > 1), key=lambda c: (-len(c), c))


def cycle_pass(root, listing, failures):
    for top, limit in sorted(CYCLE_LIMITS.items()):
        cycles = include_cycles(root, top)
        largest = len(cycles[0]) if cycles else 1
        print(f"Largest include cycle inside {top}: {largest} units ({limit} allowed); {len(cycles)} cycles.")
        if listing:
            for cycle in cycles:
                print(f"  {len(cycle)} units: {', '.join(cycle)}")
        if largest > limit:
            failures.append(f"an include cycle inside {top} spans {largest} units, {limit} allowed: {', '.join(cycles[0])}")


def link_pass(layering, root, build, listing, failures):
    bodies = collections.defaultdict(list)
    for body_room, class_rooms, body in misplaced_method_bodies(root):
        allowed = [pair for pair in ALLOWED_BODIES if pair[0] == body_room and pair[1] in class_rooms]
        bodies[allowed[0] if allowed else (body_room, ", ".join(class_rooms))].append(body)
    for pair, found in sorted(bodies.items()):
        allowed = ALLOWED_BODIES.get(pair, (0, ""))[0]
        if len(found) > allowed:
            failures.extend(f"method body outside its class's room: {body}" for body in found)
        elif listing:
            print("\n".join(f"  {body}" for body in found))
    for pair in sorted(set(ALLOWED_BODIES) - set(bodies)):
        print(f"note: bodies of {pair[1]} classes in {pair[0]} are allowed but none is left: remove the allowance")
    areas = area_libraries(root)
    for link in up_running_links(layering, areas):
        failures.append(f"up-running link: {link}")
    archives = find_archives(build, areas) if build and os.path.isdir(build) else {}
    if not archives:
        print(f"Link pass: {len(areas)} area libraries; no area archives"
              f"{' in ' + build if build else ''}, so no symbol scan.")
        return
    up_symbols, unused = symbol_scan(layering, areas, archives)
    print(f"Link pass: {len(areas)} area libraries, {len(archives)} archives scanned; "
          f"{len(up_symbols)} room pairs need symbols up the layers.")
    failures.extend(f"unused link: {link}" for link in unused)
    for pair, symbols in sorted(up_symbols.items()):
        allowed = ALLOWED_SYMBOLS.get(pair, (0, ""))[0]
        if len(symbols) > allowed:
            failures.append(f"{pair[0]} needs {len(symbols)} symbols that only {pair[1]} defines, {allowed} allowed")
        if listing or len(symbols) > allowed:
            for symbol in demangled(sorted(symbols)):
                print(f"  {pair[0]} needs {symbol}", file=sys.stdout if len(symbols) <= allowed else sys.stderr)
    for pair in sorted(set(ALLOWED_SYMBOLS) - set(up_symbols)):
        print(f"note: {pair[0]} -> {pair[1]} is allowed symbols but needs none: remove its allowance")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--build")
    parser.add_argument("--sources-only", action="store_true")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--cycles", action="store_true")
    arguments = parser.parse_args()
    build = None if arguments.sources_only else arguments.build or os.path.join(arguments.root, "build")

    layering = Layering()
    failures = []
    include_pass(layering, arguments.root, arguments.list, failures)
    cycle_pass(arguments.root, arguments.cycles, failures)
    link_pass(layering, arguments.root, build, arguments.list, failures)
    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
