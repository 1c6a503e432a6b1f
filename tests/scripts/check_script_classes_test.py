#!/usr/bin/env python3
"""Runs scripts/check-script-classes.py on small planted trees and on this tree."""
import os
import subprocess
import sys
import tempfile
import unittest

TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CHECK = os.path.join(TREE, "scripts", "check-script-classes.py")

# The engine's object classes and a script class whose registration declares a class constructor.
BASE = {
    "ScriptingAPI/Object.h": "struct Object : VObject\n{\n};\n",
    "ScriptingAPI/Component.h": "struct Component : Object\n{\n};\n",
    "Game/Core/Holder.h": "struct Holder : VObject\n{\n    static inline int32_t count = 0;\n    static int32_t Count();\n};\n",
    "Game/Core/Holder.cpp": (
        "int32_t Holder::Count() { return count + Holder::count; }\n"
        "void RegisterHolder(const char* image)\n{\n    using T = Holder;\n"
        "    Vaxo::Class<T>(image, \"Game\", \"Holder\")\n"
        "        .StaticField<&T::count>(\"count\")\n"
        "        .ClassConstructor(&T::Fill);\n}\n"),
    # The registration forms that write a run of fields on one line, or in a list macro of its own.
    "Game/Core/Runs.cpp": (
        "void RegisterRuns(const char* image)\n{\n    using T = Runs;\n"
        "    Vaxo::Class<T>(image, \"Game\", \"Runs\")\n"
        "        VAXO_STATIC_FIELDS(T, first, second)\n"
        "        .ClassConstructor(&T::Fill);\n}\n"),
    "Game/Core/ListedFields.h": "#define LISTED_STATICS(run) \\\n    run(alpha, beta) \\\n    run(gamma)\n",
    "Game/Core/Listed.cpp": (
        "#define LISTED_DECLARE(...) VAXO_STATIC_FIELDS(T, __VA_ARGS__)\n"
        "void RegisterListed(const char* image)\n{\n    using T = Listed;\n"
        "    Vaxo::Class<T>(image, \"Game\", \"Listed\")\n"
        "        LISTED_STATICS(LISTED_DECLARE)\n"
        "        .ClassConstructor(&T::Fill);\n}\n"),
    "Game/Core/Plain.cpp": (
        "void RegisterPlain(const char* image)\n{\n"
        "    Vaxo::Class<Plain>(image, \"Game\", \"Plain\").StaticField<&Plain::total>(\"total\");\n}\n"),
}


def run_check(user_code, rule):
    with tempfile.TemporaryDirectory() as root:
        for path, text in dict(BASE, **{"Game/Flow/User.cpp": user_code}).items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECK, "--root", root, "--rule", rule], capture_output=True, text=True)
    return result.returncode, result.stdout


class PlantedTrees(unittest.TestCase):
    CASES = [
        # (rule, planted code, fails, what the finding names)
        ("static", "int32_t Read() { return Holder::count; }\n", True, "Game/Flow/User.cpp:1: static: Holder::count"),
        ("static", "void Write() { Holder::count = 2; }\n", True, "Holder::count read directly"),
        ("static", "int32_t Read() { return Vaxo::Static<&Holder::count>(); }\n", False, ""),
        ("static", "int32_t Read() { return Holder::Count(); }\n", False, ""),
        ("static", "int32_t Read() { return Runs::second; }\n", True, "Runs::second read directly"),
        ("static", "int32_t Read() { return Listed::gamma; }\n", True, "Listed::gamma read directly"),
        ("static", "int32_t Read() { return Vaxo::Static<&Listed::alpha>(); }\n", False, ""),
        # A class without a class constructor has nothing to run first.
        ("static", "int32_t Read() { return Plain::total; }\n", False, ""),
        ("null", "void Use(QuorlEngine::Component* part)\n{\n    if (part != nullptr) {}\n}\n", True,
         "User.cpp:3: null: engine object part"),
        ("null", "void Use(Component* part)\n{\n    if (nullptr == part) {}\n}\n", True, "!Object::op_Implicit(part)"),
        ("null", "void Use(Holder* other, Component* part)\n{\n    if (other->part == nullptr) {}\n}\n", True,
         "engine object other->part"),
        ("null", "void Use(Component* part)\n{\n    if (QuorlEngine::Object::op_Implicit(part)) {}\n}\n", False, ""),
        # A script object that is no engine object is null-tested as any reference.
        ("null", "void Use(Holder* holder)\n{\n    if (holder != nullptr) {}\n}\n", False, ""),
        ("creation", "Holder* Make() { return static_cast<Holder*>(Vaxo::NewObject(VClassOf<Holder>::Get())); }\n", True,
         "Vaxo::NewObject skips the constructor"),
        ("creation", "Holder* Make() { return Vaxo::New<Holder>(); }\n", False, ""),
        ("creation", "auto* d = static_cast<Done*>(Vaxo::Bind<&Holder::Run>(VClassOf<Done>::Get(), this));\n", True,
         "delegate bound by its class record"),
        ("creation", "auto* d = Vaxo::Bind<Done, &Holder::Run>(this);\n", False, ""),
    ]

    def test_each_planted_case(self):
        for rule, code, fails, named in self.CASES:
            with self.subTest(rule=rule, code=code):
                code_returned, output = run_check(code, rule)
                self.assertEqual(code_returned, 1 if fails else 0, output)
                self.assertIn(named, output)

    def test_the_class_own_files_read_its_statics_directly(self):
        code_returned, output = run_check("", "static")
        self.assertEqual(code_returned, 0, output)


class ThisTree(unittest.TestCase):
    def test_the_game_passes(self):
        result = subprocess.run([sys.executable, CHECK, "--root", TREE], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
