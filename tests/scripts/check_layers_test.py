#!/usr/bin/env python3
"""Runs scripts/check-layers.py on small planted trees and checks what it passes and fails."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")


def run_check(files):
    """Writes {path: [included headers, or whole include lines]} into a fresh tree and runs the
    check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as source:
                source.writelines(header if header.startswith("#") else f'#include "{header}"\n'
                                  for header in includes)
        result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def allowance(pair):
    """The most includes the check allows the room pair, as the script lists it."""
    spec = importlib.util.spec_from_file_location("check_layers", CHECK)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.ALLOWED[pair][0]


def units_including(room, header, count):
    return {f"{room}/Unit{index}.cpp": [header] for index in range(count)}


class CheckLayersTest(unittest.TestCase):
    def test_passes_and_failures(self):
        objects_to_serialize = allowance(("Runtime/Objects", "Runtime/Serialize"))
        cases = [
            ("downward include", {"Runtime/Objects/A.cpp": ["Runtime/Core/B.h"]}, 0),
            ("include inside one room", {"Runtime/Core/A.cpp": ["Runtime/Core/Sub/B.h"]}, 0),
            ("upward include", {"Runtime/Core/A.cpp": ["Runtime/Objects/B.h"]}, 1),
            ("upward include in angle brackets", {"Runtime/Core/A.cpp": ["#include <Runtime/Objects/B.h>\n"]}, 1),
            ("include between peers", {"Runtime/Audio/A.cpp": ["Runtime/Physics/B.h"]}, 1),
            ("the core into the player", {"Runtime/Core/Hash/A.h": ["Runtime/Player/B.h"]}, 1),
            ("the engine into the game", {"Runtime/Mono/A.cpp": ["Game/Core/B.h"]}, 1),
            ("a tie within its allowance",
             units_including("Runtime/Objects", "Runtime/Serialize/B.h", objects_to_serialize), 0),
            ("a tie beyond its allowance",
             units_including("Runtime/Objects", "Runtime/Serialize/B.h", objects_to_serialize + 1), 1),
            ("a header and its source count once",
             {"Runtime/Particles/A.h": ["Runtime/Physics/R.h"], "Runtime/Particles/A.cpp": ["Runtime/Physics/R.h"]}, 0),
            ("two units count twice",
             {"Runtime/Particles/A.cpp": ["Runtime/Physics/R.h"], "Runtime/Particles/C.cpp": ["Runtime/Physics/R.h"]}, 1),
            ("a room without a layer", {"Runtime/Brandnew/A.cpp": ["Runtime/Core/B.h"]}, 1),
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

    def test_this_tree_holds_its_layers(self):
        result = subprocess.run([sys.executable, CHECK], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
