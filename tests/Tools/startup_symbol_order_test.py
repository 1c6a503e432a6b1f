#!/usr/bin/env python3
"""Checks Tools/Player/startup-symbol-order.py's reading of callgrind profiles, and that the order
the player's link is given names the player's own functions.

  startup_symbol_order_test.py [PLAYER]   (with PLAYER, also the order against its symbols)
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(SOURCE, "Tools", "Player", "startup-symbol-order.py")
ORDER = os.path.join(SOURCE, "Tools", "Player", "StartupSymbolOrder.txt")
PLAYER = sys.argv.pop(1) if len(sys.argv) > 1 else None


def order_script():
    spec = importlib.util.spec_from_file_location("startup_symbol_order", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def functions_in(profile_lines, program="/bin/player"):
    with tempfile.NamedTemporaryFile("w", suffix=".callgrind", delete=False) as file:
        file.write("".join(line + "\n" for line in profile_lines))
    try:
        return order_script().functions_run(file.name, program)
    finally:
        os.remove(file.name)


class FunctionsRunTest(unittest.TestCase):
    def test_profiles(self):
        # (what the profile shows, its lines, the functions of /bin/player it ran)
        cases = [
            ("a function named with its object", ["ob=(1) /bin/player", "fn=(1) _Z4Mainv", "1 5"], {"_Z4Mainv"}),
            ("a callee named first where it is called, then by number",
             ["ob=(1) /bin/player", "fn=(1) _Z4Mainv", "cob=(2) /lib/libc.so", "cfn=(2) _Z5Startv", "calls=1 0", "1 5",
              "ob=(2)", "fn=(2)", "1 3", "ob=(1)", "fn=(3) _Z4Stepv", "1 1"],
             {"_Z4Mainv", "_Z4Stepv"}),
            ("an object's function named in a call from another object",
             ["ob=(2) /lib/libc.so", "fn=(1) exit", "cob=(1) /bin/player", "cfn=(2) _Z7Cleanupv", "calls=1 0", "1 5",
              "ob=(1)", "fn=(2)", "1 2"],
             {"_Z7Cleanupv"}),
            ("addresses and a recursion's inner calls skipped",
             ["ob=(1) /bin/player", "fn=(1) 0x0000000000401000", "1 1", "fn=(2) _Z4Walkv'2", "1 1", "fn=(3) _Z4Walkv", "1 1"],
             {"_Z4Walkv"}),
            ("other programs' functions left out", ["ob=(1) /bin/other", "fn=(1) _Z4Mainv", "1 5"], set()),
        ]
        for label, lines, expected in cases:
            with self.subTest(label):
                self.assertEqual(functions_in(lines), expected)


@unittest.skipIf(PLAYER is None, "no player given")
class OrderMatchesPlayerTest(unittest.TestCase):
    def test_most_listed_functions_are_the_players(self):
        # A name the code no longer has is only skipped by the link: an order gone stale (or
        # written wrong) shows here, not as a failure anywhere else.
        with open(ORDER) as file:
            listed = [line.strip() for line in file if line.strip()]
        symbols = subprocess.run(["nm", "--defined-only", PLAYER], capture_output=True, text=True, check=True).stdout
        defined = {line.split()[-1] for line in symbols.splitlines() if len(line.split()) >= 3}
        found = sum(name in defined for name in listed)
        self.assertGreater(len(listed), 1000)
        self.assertGreaterEqual(found, 0.9 * len(listed), "%d of %d listed functions are the player's: run %s"
                                % (found, len(listed), os.path.relpath(SCRIPT, SOURCE)))


if __name__ == "__main__":
    unittest.main()
