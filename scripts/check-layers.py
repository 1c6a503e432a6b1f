#!/usr/bin/env python3
"""Prints the room-to-room include matrix and fails on an include that runs up the layers.

A room is a top-level folder, except that each Runtime/<subsystem> is a room of its own. A header
and its source are one unit: a unit counts each header it includes once, whichever of its two files
includes it. A room may include its own files and the rooms of the layers below its own; rooms on
one layer are peers and include none of each other. Every other include is an up-running one and
fails the check, unless its room pair is one of the deliberate ties below and the pair carries no
more includes than the tie allows.

Usage: check-layers.py [--root DIR] [--list]
  --root DIR  the source tree to check (default: the tree holding this script)
  --list      also print each up-running include, unit by unit
"""
import argparse
import collections
import os
import re
import sys

# The intended layering, bottom first: one line per layer, its rooms separated by spaces.
LAYERS = """
Runtime/Core
Platform
Runtime/Objects
Runtime/Serialize
Runtime/Mono
Runtime/ScriptSerialization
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
Game
Classes
Tools
tests
bench fuzz
"""

# The ties that run against the layers today: (from room, to room): (most includes, why).
# "step N" names the step of the layering plan (issue 171) that removes the tie; once it has
# landed, its ties go from this list. The deliberate ones stay, each with its reason.
ALLOWED = {
    # Deliberate ties, which stay.
    # An object's Transfer functions are templates over the transfer backends, so the object
    # headers must see them (the player settings' renamed fields among them); the serialized files
    # in turn create and fill objects.
    ("Runtime/Objects", "Runtime/Serialize"): (19, "deliberate"),
    # A script component serializes its fields through the script serializer, which reads the
    # script classes' fields from the scripting integration.
    ("Runtime/Mono", "Runtime/ScriptSerialization"): (5, "deliberate"),
    # The loading thread attaches to the managed runtime so that loaded scripts can be built on it.
    ("Runtime/Serialize", "Runtime/Mono"): (2, "deliberate"),
    # An object keeps its managed wrapper through a pinned handle and unbinds it when destroyed.
    ("Runtime/Objects", "Runtime/Mono"): (2, "deliberate"),
    # A material's texture properties hold textures and fall back to the built-in ones.
    ("Runtime/Shaders", "Runtime/Graphics"): (2, "deliberate"),
    # The trigger module reports the colliders its particles enter.
    ("Runtime/Particles", "Runtime/Physics"): (1, "deliberate"),
}

SCANNED = ["Runtime", "Platform", "ScriptingAPI", "Game", "Classes", "Tools", "tests", "bench", "fuzz"]
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def room_of(path):
    parts = path.split("/")
    if parts[0] == "Runtime" and len(parts) > 2:
        return "Runtime/" + parts[1]
    return parts[0]


def layer_of_rooms():
    layers = {}
    for level, line in enumerate(l for l in LAYERS.splitlines() if l.strip()):
        for room in line.split():
            layers[room] = level
    return layers


def unit_includes(root):
    """Each unit (a path without its suffix) with the set of tree headers it includes."""
    units = collections.defaultdict(set)
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                unit = os.path.splitext(path)[0]
                with open(os.path.join(root, path), errors="replace") as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if match and match.group(1).split("/")[0] in SCANNED:
                            units[unit].add(match.group(1))
    return units


def is_up_running(layers, includer, included):
    """Into the includer's own layer (a peer) or one above it."""
    return layers[included] >= layers[includer]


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--list", action="store_true")
    arguments = parser.parse_args()

    layers = layer_of_rooms()
    pairs = collections.Counter()
    up_includes = collections.defaultdict(list)
    unplaced = set()
    for unit, includes in sorted(unit_includes(arguments.root).items()):
        for header in sorted(includes):
            includer, included = room_of(unit), room_of(header)
            if includer == included:
                continue
            if includer not in layers or included not in layers:
                unplaced.update(room for room in (includer, included) if room not in layers)
                continue
            pairs[(includer, included)] += 1
            if is_up_running(layers, includer, included):
                up_includes[(includer, included)].append(f"{unit} -> {header}")

    rooms = sorted(layers, key=lambda room: (-layers[room], room))
    print_matrix(rooms, pairs, up_includes)
    print(f"\n{len(up_includes)} room pairs include up the layers, carrying "
          f"{sum(len(found) for found in up_includes.values())} includes.")

    by_reason = collections.Counter()
    for pair, found in up_includes.items():
        by_reason[ALLOWED.get(pair, (0, "not allowed"))[1]] += len(found)
    print("By reason: " + ", ".join(f"{reason} {count}" for reason, count in sorted(by_reason.items())))

    failures = []
    if unplaced:
        failures.append("rooms without a layer: " + ", ".join(sorted(unplaced)))
    for pair, found in sorted(up_includes.items()):
        allowed = ALLOWED.get(pair, (0, ""))[0]
        if len(found) > allowed:
            failures.append(f"{pair[0]} -> {pair[1]}: {len(found)} up-running includes, {allowed} allowed")
        if arguments.list or len(found) > allowed:
            for include in found:
                print(f"  {include}", file=sys.stdout if len(found) <= allowed else sys.stderr)
        if 0 < len(found) < allowed:
            print(f"note: {pair[0]} -> {pair[1]} carries {len(found)} of its {allowed} allowed includes: "
                  "lower its allowance")
    for pair in sorted(set(ALLOWED) - set(up_includes)):
        print(f"note: {pair[0]} -> {pair[1]} is allowed but no longer included: remove its allowance")
    for failure in failures:
        print(f"error: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
