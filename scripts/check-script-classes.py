#!/usr/bin/env python3
"""Checks the game's script classes for the three traps of their C++ form, and fails on any.

  static    A static field of a class that has a class constructor is read or written directly
            (`GameState::mode`) outside the class's own files. Only `Vaxo::Static<&GameState::mode>()`
            runs the class constructor first; a direct read works only while something else
            happened to construct the class before.
  null      An engine object (a class deriving from the engine's Object) is compared with nullptr.
            A destroyed object is not null, so `x != nullptr` passes it; `Object::op_Implicit(x)`
            is the test that tells.
  creation  An object is made with `Vaxo::NewObject`, which skips the constructor and the member
            initialisers (use `Vaxo::New<T>()`), or a delegate is bound by its class record and cast
            (use `Vaxo::Bind<D, &T::M>(target)`).

Usage: check-script-classes.py [--root DIR] [--rule static|null|creation ...]
Prints one line per finding, `path:line: rule: text`, and exits 1 when there is any.
"""
import argparse
import collections
import os
import re
import sys

SCANNED = ["Game"]
# Type declarations of the engine's managed API and the game, whose Object-derived classes are
# the engine objects.
TYPE_SOURCES = ["ScriptingAPI", "Game"]
# Readers that fill a stored object's fields themselves, as a deserialiser does: the stored
# fields are the object's state, so no constructor runs first.
RAW_CREATION_ALLOWED = {"Game/Util/NrbfReader.cpp"}

CLASS_REGISTRATION = re.compile(r"Vaxo::(?:Class|DerivedClass)<\s*([\w:]+)")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([\w:]+)\s*;")
STATIC_FIELD = re.compile(r"StaticField<&(\w+)::(\w+)>")
STATIC_FIELD_RUN = re.compile(r"VAXO_STATIC_FIELDS\(\s*(\w+)\s*,([^()]*)\)")
FIELD_LIST_MACRO = re.compile(r"#define\s+(\w+)\((\w+)\)((?:[^\n])*)")
METHOD_BODY = re.compile(r"^(?!\s)(?:[\w:<>,*&~\s]*?[\s*&])?(?:\w+::)*(\w+)::(~?\w+)\s*\(")
STRUCT = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?struct\s+(\w+)(?:\s+final)?\s*:\s*(?:public\s+)?(?:[\w]+::)*(\w+)")
STRUCT_DEFINITION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?struct\s+(\w+)\b(?!\s*;)")
RAW_NEW = re.compile(r"\bVaxo::NewObject\s*\(")
RAW_BIND = re.compile(r"\bVaxo::Bind<[^<>]*(?:<[^<>]*>[^<>]*)*>\s*\(\s*VClassOf<")
COMMENT = re.compile(r"//.*$")


def source_files(root, tops):
    for top in tops:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def read(root, path):
    with open(os.path.join(root, path), errors="replace") as source:
        return [COMMENT.sub("", line.rstrip("\n")) for line in source]


def resolve(name, lines, before):
    """The class an alias names at the line (the nearest `using name = X;` above it), else name."""
    for index in range(before, -1, -1):
        match = ALIAS.search(lines[index])
        if match and match.group(1) == name:
            return match.group(2).split("::")[-1]
    return name.split("::")[-1]


def field_list_macros(root, files):
    """{macro: [field]} for each `#define LIST(run) run(a, b) run(c) ...` that spells a field list."""
    macros = {}
    for path in files:
        text = "\n".join(read(root, path)).replace("\\\n", " ")
        for match in FIELD_LIST_MACRO.finditer(text):
            name, run, body = match.groups()
            fields = []
            for group in re.finditer(r"\b" + re.escape(run) + r"\(([^()]*)\)", body):
                fields += [field.strip() for field in group.group(1).split(",") if field.strip()]
            if fields:
                macros[name] = fields
    return macros


def declared_statics(lines, number, list_macros):
    """(class name as written, [field]) for each static-field declaration on the line."""
    match = STATIC_FIELD.search(lines[number])
    if match:
        yield match.group(1), [match.group(2)]
    text = lines[number]
    end = number
    while text.count("(") > text.count(")") and end + 1 < len(lines):
        end += 1
        text += " " + lines[end]
    for match in STATIC_FIELD_RUN.finditer(text):
        fields = [field.strip() for field in match.group(2).split(",")]
        if fields != ["__VA_ARGS__"]:
            yield match.group(1), fields
    for name, fields in list_macros.items():
        if re.search(r"\b" + name + r"\s*\(\s*\w+\s*\)", text) and not text.lstrip().startswith("#define"):
            declaring = next((run for run in map(STATIC_FIELD_RUN.search, lines) if run and "__VA_ARGS__" in run.group(2)), None)
            if declaring:
                yield declaring.group(1), fields


def constructed_statics(root, files):
    """{class: {static field}} for each class whose registration declares a class constructor."""
    statics = collections.defaultdict(set)
    constructed = set()
    list_macros = field_list_macros(root, files)
    for path in files:
        lines = read(root, path)
        for number, line in enumerate(lines):
            for klass, fields in declared_statics(lines, number, list_macros):
                statics[resolve(klass, lines, number)].update(fields)
            if ".ClassConstructor(" in line:
                for index in range(number, -1, -1):
                    registration = CLASS_REGISTRATION.search(lines[index])
                    if registration:
                        constructed.add(resolve(registration.group(1), lines, index))
                        break
    return {klass: fields for klass, fields in statics.items() if klass in constructed and fields}


def own_classes(lines):
    """The classes whose methods the file defines or whose declaration it holds."""
    own = set()
    for line in lines:
        for pattern in (METHOD_BODY, STRUCT_DEFINITION):
            match = pattern.match(line)
            if match:
                own.add(match.group(1))
    return own


def static_sites(root, files):
    """Each (path, line number, start, end, class, field) of a direct static read."""
    statics = constructed_statics(root, files)
    if not statics:
        return
    read_pattern = re.compile(r"(?<![&\w:])(" + "|".join(sorted(statics)) + r")::(\w+)\b(?!\s*[(<])")
    for path in files:
        lines = read(root, path)
        own = own_classes(lines)
        for number, line in enumerate(lines, 1):
            if "StaticField<" in line:
                continue
            for match in read_pattern.finditer(line):
                klass, field = match.groups()
                if field in statics[klass] and klass not in own:
                    yield path, number, match.start(), match.end(), klass, field


def static_findings(root, files):
    for path, number, _, _, klass, field in static_sites(root, files):
        yield path, number, f"{klass}::{field} read directly: write Vaxo::Static<&{klass}::{field}>()"


def engine_object_types(root):
    """The classes that derive, through any chain, from the engine's Object."""
    bases = {}
    for path in source_files(root, TYPE_SOURCES):
        for line in read(root, path):
            match = STRUCT.match(line)
            if match:
                bases.setdefault(match.group(1), match.group(2))
    engine = {"Object"}
    changed = True
    while changed:
        changed = False
        for klass, base in bases.items():
            if klass not in engine and base in engine:
                engine.add(klass)
                changed = True
    return engine


POINTER_DECLARATION = re.compile(r"(?<![\w:])((?:\w+::)*\w+)\s*\*\s*(?:const\s+)?(\w+)\s*(?:[=;,)\[{]|$)")


def engine_object_names(lines, engine_types):
    """The names the lines declare as pointers to engine objects, less those they also declare
    as pointers of another type (a name of two meanings in one file is left alone)."""
    engine, other = set(), set()
    for line in lines:
        for match in POINTER_DECLARATION.finditer(line):
            (engine if match.group(1).split("::")[-1] in engine_types else other).add(match.group(2))
    return engine - other


NULL_COMPARISON = re.compile(r"((?:[\w\]\)]+(?:->|\.))*(\w+))\s*([!=])=\s*nullptr\b")
NULL_FIRST = re.compile(r"\bnullptr\s*([!=])=\s*((?:\w+(?:->|\.))*(\w+))\b")


def null_comparisons(line, names):
    """Each (start, end, expression, negated) comparing one of the names with nullptr."""
    for match in NULL_COMPARISON.finditer(line):
        if match.group(2) in names:
            yield match.start(), match.end(), match.group(1), match.group(3) == "="
    for match in NULL_FIRST.finditer(line):
        if match.group(3) in names:
            yield match.start(), match.end(), match.group(2), match.group(1) == "="


def paired_lines(root, path):
    """The file's lines and those of its header (where a class's members are declared)."""
    lines = read(root, path)
    header = os.path.splitext(path)[0] + ".h"
    if path.endswith(".cpp") and os.path.exists(os.path.join(root, header)):
        return lines, lines + read(root, header)
    return lines, lines


def null_sites(root, files):
    """Each (path, line number, start, end, expression, negated) of a null comparison on an engine object."""
    engine_types = engine_object_types(root)
    for path in files:
        lines, declarations = paired_lines(root, path)
        names = engine_object_names(declarations, engine_types)
        if not names:
            continue
        for number, line in enumerate(lines, 1):
            for start, end, expression, negated in null_comparisons(line, names):
                yield path, number, start, end, expression, negated


def null_findings(root, files):
    for path, number, _, _, expression, negated in null_sites(root, files):
        form = f"!Object::op_Implicit({expression})" if negated else f"Object::op_Implicit({expression})"
        yield path, number, f"engine object {expression} compared with nullptr (a destroyed one passes): write {form}"


def creation_findings(root, files):
    for path in files:
        for number, line in enumerate(read(root, path), 1):
            if RAW_NEW.search(line) and path not in RAW_CREATION_ALLOWED:
                yield path, number, "Vaxo::NewObject skips the constructor: write Vaxo::New<T>()"
            if RAW_BIND.search(line):
                yield path, number, "delegate bound by its class record: write Vaxo::Bind<D, &T::M>(target)"


RULES = {"static": static_findings, "null": null_findings, "creation": creation_findings}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--rule", action="append", choices=sorted(RULES))
    arguments = parser.parse_args()
    files = list(source_files(arguments.root, SCANNED))
    found = 0
    for rule in arguments.rule or sorted(RULES):
        for path, number, text in RULES[rule](arguments.root, files):
            print(f"{path}:{number}: {rule}: {text}")
            found += 1
    print(f"{found} script-class findings in {len(files)} files.", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
