#!/usr/bin/env python3
"""Runs scripts/check-layers.py on small planted trees and checks what it passes and fails."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")


def write(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
    with open(os.path.join(root, path), "w") as out:
        out.write(text)


def build_archive(build, name, code):
    """Compiles the code into build/lib<name>.a, as the build makes an area's archive."""
    source = os.path.join(build, name + ".cpp")
    write(build, name + ".cpp", code)
    subprocess.run(["g++", "-c", source, "-o", source + ".o"], check=True)
    subprocess.run(["ar", "rcs", os.path.join(build, f"lib{name}.a"), source + ".o"], check=True)


def run_check(files, cmake=None, archives=None):
    """Writes {path: [included headers, or whole include lines]} into a fresh tree, the top
    CMakeLists.txt with the given text and the build's area archives {area name: code}, and runs
    the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            write(root, path, "".join(header if header.startswith(("#", "class", "void")) else f'#include "{header}"\n'
                                      for header in includes))
        if cmake is not None:
            write(root, "CMakeLists.txt", cmake)
        build = os.path.join(root, "build")
        os.makedirs(build)
        for name, code in (archives or {}).items():
            build_archive(build, name, code)
        result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def check_module():
    spec = importlib.util.spec_from_file_location("check_layers", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def allowance(pair):
    """The most includes the check allows the room pair, as the script lists it."""
    return check_module().ALLOWED[pair][0]


def limits():
    """The most units an include cycle may span in each tree, as the script lists them."""
    return check_module().CYCLE_LIMITS


# Two areas, the objects over the core, as the CMake files declare them.
AREAS = """
quorl_area_library(QuorlCore Runtime/Core LINKS Threads::Threads)
quorl_area_library(QuorlObjects Runtime/Objects LINKS {objects_links})
"""


def units_including(room, header, count):
    return {f"{room}/Unit{index}.cpp": [header] for index in range(count)}


class CheckLayersTest(unittest.TestCase):
    def test_passes_and_failures(self):
        shaders_to_graphics = allowance(("Runtime/Shaders", "Runtime/Graphics"))
        cases = [
            ("downward include", {"Runtime/Objects/A.cpp": ["Runtime/Core/B.h"]}, 0),
            ("include inside one room", {"Runtime/Core/A.cpp": ["Runtime/Core/Sub/B.h"]}, 0),
            ("upward include", {"Runtime/Core/A.cpp": ["Runtime/Objects/B.h"]}, 1),
            ("upward include in angle brackets", {"Runtime/Core/A.cpp": ["#include <Runtime/Objects/B.h>\n"]}, 1),
            ("include between peers", {"Runtime/Audio/A.cpp": ["Runtime/Physics/B.h"]}, 1),
            ("the core into the player", {"Runtime/Core/Hash/A.h": ["Runtime/Player/B.h"]}, 1),
            ("the engine into the game", {"Runtime/Mono/A.cpp": ["Game/Core/B.h"]}, 1),
            ("a tie within its allowance",
             units_including("Runtime/Shaders", "Runtime/Graphics/B.h", shaders_to_graphics), 0),
            ("a tie beyond its allowance",
             units_including("Runtime/Shaders", "Runtime/Graphics/B.h", shaders_to_graphics + 1), 1),
            ("bound rooms include each other",
             {"Runtime/Objects/A.cpp": ["Runtime/Serialize/B.h"], "Runtime/Serialize/C.cpp": ["Runtime/Objects/D.h"]}, 0),
            ("a bound room stays below the layer above it", {"Runtime/Serialize/A.cpp": ["Runtime/Mono/B.h"]}, 1),
            ("a header and its source count once",
             {"Runtime/Particles/A.h": ["Runtime/Physics/R.h"], "Runtime/Particles/A.cpp": ["Runtime/Physics/R.h"]}, 0),
            ("two units count twice",
             {"Runtime/Particles/A.cpp": ["Runtime/Physics/R.h"], "Runtime/Particles/C.cpp": ["Runtime/Physics/R.h"]}, 1),
            ("a room without a layer", {"Runtime/Brandnew/A.cpp": ["Runtime/Core/B.h"]}, 1),
            ("a game folder into a lower one", {"Game/Screens/A.cpp": ["Game/Core/B.h"]}, 0),
            ("a game folder into a higher one", {"Game/Core/A.cpp": ["Game/Screens/B.h"]}, 1),
            ("each folder of the game's flow is a room", {"Game/Flow/Bus/A.cpp": ["Game/Flow/Menu/B.h"]}, 1),
            ("a game folder's subfolders are its room",
             {"Game/Modes/Common/A.cpp": ["Game/Modes/Mode11/B.h"], "Game/Modes/Mode11/C.cpp": ["Game/Modes/Common/D.h"]}, 0),
            ("the game's own files over its folders", {"Game/Match/A.cpp": ["Game/Stage.h"]}, 1),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, output = run_check(files)
                self.assertEqual(code, expected, output)

    def test_failure_names_the_pair_and_the_include(self):
        code, output = run_check({"Runtime/Core/Log.cpp": ["Runtime/Objects/Object.h"]})
        self.assertEqual(code, 1)
        self.assertIn("Runtime/Core -> Runtime/Objects: 1 up-running includes, 0 allowed", output)
        self.assertIn("Runtime/Core/Log -> Runtime/Objects/Object.h", output)

    def test_matrix_counts_each_room_pair(self):
        code, output = run_check({"Runtime/Objects/A.cpp": ["Runtime/Core/B.h", "Runtime/Core/C.h"],
                                  "Runtime/Objects/D.cpp": ["Runtime/Core/B.h"]})
        self.assertEqual(code, 0, output)
        row = next(line for line in output.splitlines() if "Runtime/Objects " in line)
        self.assertEqual(row.split()[-1], "3")

    def test_link_pass(self):
        thing = {"Runtime/Core/Thing.h": ["class Thing\n{\npublic:\n    void Run();\n};\n"]}
        cases = [
            ("a downward link", {}, AREAS.format(objects_links="QuorlCore"), 0),
            ("an up-running link", {}, AREAS.format(objects_links="QuorlCore") + "quorl_area_library(QuorlMath Runtime/Core LINKS QuorlObjects)\n", 1),
            ("a method body in its class's room", dict(thing, **{"Runtime/Core/Thing.cpp": ["void Thing::Run()\n{\n}\n"]}), None, 0),
            ("a method body in a higher room", dict(thing, **{"Runtime/Objects/ThingRun.cpp": ["void Thing::Run()\n{\n}\n"]}), None, 1),
        ]
        for name, files, cmake, expected in cases:
            with self.subTest(name):
                code, output = run_check(files, cmake)
                self.assertEqual(code, expected, output)

    def test_a_game_class_may_keep_bodies_in_a_higher_game_folder(self):
        # The game links as one library: the class's bodies that drive higher folders sit in them.
        files = {"Game/Core/State.h": ["class State\n{\npublic:\n    void Step();\n};\n"],
                 "Game/Match/StateStep.cpp": ['#include "Game/Core/State.h"\n', "void State::Step()\n{\n}\n"]}
        code, output = run_check(files)
        self.assertEqual(code, 0, output)

    def test_include_cycles_inside_the_game(self):
        limit = limits()["Game"]

        def ring(count):
            """Units Game/Core/U0 .. U<count-1>, each including the next, the last the first."""
            return {f"Game/Core/U{index}.h": [f"Game/Core/U{(index + 1) % count}.h"] for index in range(count)}

        cases = [
            ("a cycle at the limit", ring(limit), 0),
            ("a cycle beyond the limit", ring(limit + 1), 1),
            ("a chain as long is no cycle", {f"Game/Core/U{index}.h": [f"Game/Core/U{index + 1}.h"] for index in range(limit + 5)}, 0),
            ("a source's includes count with its header's",
             dict({f"Game/Core/U{index}.h": [f"Game/Core/U{index + 1}.h"] for index in range(limit)},
                  **{f"Game/Core/U{limit}.h": [], f"Game/Core/U{limit}.cpp": ["Game/Core/U0.h"]}), 1),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                code, output = run_check(files)
                self.assertEqual(code, expected, output)

    def test_cycle_failure_names_its_units(self):
        files = {f"Game/Core/U{index}.h": [f"Game/Core/U{(index + 1) % 12}.h"] for index in range(12)}
        code, output = run_check(files)
        self.assertEqual(code, 1)
        self.assertIn("an include cycle inside Game spans 12 units", output)
        self.assertIn("Game/Core/U0, Game/Core/U1, Game/Core/U10", output)

    def test_symbol_scan(self):
        cmake = AREAS.format(objects_links="QuorlCore")
        core_needing_objects = "void ObjectsRun();\nvoid CoreRun() { ObjectsRun(); }\n"
        objects_needing_core = "void CoreRun();\nvoid ObjectsRun() { CoreRun(); }\n"
        cases = [
            ("an area takes symbols from below", {"QuorlCore": "void CoreRun() {}\n", "QuorlObjects": objects_needing_core}, 0),
            ("an area needs a symbol only a higher one defines",
             {"QuorlCore": core_needing_objects, "QuorlObjects": objects_needing_core}, 1),
            ("a listed link from which no symbol is taken", {"QuorlCore": "void CoreRun() {}\n", "QuorlObjects": "void ObjectsRun() {}\n"}, 1),
        ]
        for name, archives, expected in cases:
            with self.subTest(name):
                code, output = run_check({}, cmake, archives)
                self.assertEqual(code, expected, output)

    def test_symbol_failure_names_the_pair_and_the_symbol(self):
        code, output = run_check({}, AREAS.format(objects_links="QuorlCore"),
                                 {"QuorlCore": "void ObjectsRun();\nvoid CoreRun() { ObjectsRun(); }\n",
                                  "QuorlObjects": "void CoreRun();\nvoid ObjectsRun() { CoreRun(); }\n"})
        self.assertEqual(code, 1)
        self.assertIn("Runtime/Core needs 1 symbols that only Runtime/Objects defines, 0 allowed", output)
        self.assertIn("Runtime/Core needs ObjectsRun()", output)

    def test_this_tree_holds_its_layers(self):
        # The build's archives when ctest names them, else the tree's own build folder.
        build = os.environ.get("QUORL_BUILD_DIR")
        result = subprocess.run([sys.executable, CHECK] + (["--build", build] if build else []), capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        if build:
            self.assertIn("archives scanned", result.stdout)


if __name__ == "__main__":
    unittest.main()
