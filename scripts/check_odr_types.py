#!/usr/bin/env python3
"""Finds class types that share one name but not one layout across the objects a program links.

Two definitions of one namespace-scope class in different files are each complete within their own
translation units, so no compiler sees the clash; the linker then keeps one copy of every inline or
template function of that name, and code built for one layout runs on the other. The debug
information of the built objects records every class a translation unit defines: its qualified
name, size, data members and where it was defined. This groups those definitions by name and
reports every name defined with more than one layout, at least one of them in our sources.

Usage: check_odr_types.py BUILD_DIR TARGET...   (each target as ninja names it, already built)
"""
import collections
import multiprocessing
import os
import pickle
import re
import subprocess
import sys
import tempfile

DIE_LINE = re.compile(r"^ <(\d+)><([0-9a-f]+)>: Abbrev Number: \d+ \((DW_TAG_\w+)\)")
ATTRIBUTE_LINE = re.compile(r"^    <[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$")
NULL_DIE_LINE = re.compile(r"^ <(\d+)><[0-9a-f]+>: Abbrev Number: 0$")
FILE_HEADER = re.compile(r"^File: (.*)$")
INDIRECT = re.compile(r"^\(indirect (?:line )?string, offset: (?:0x)?[0-9a-f]+\): (.*)$")

CLASS_TAGS = {"DW_TAG_structure_type", "DW_TAG_class_type", "DW_TAG_union_type"}
SCOPE_TAGS = CLASS_TAGS | {"DW_TAG_namespace"}
LOCAL_TAGS = {"DW_TAG_subprogram", "DW_TAG_lexical_block", "DW_TAG_inlined_subroutine"}


def attribute_text(value):
    indirect = INDIRECT.match(value)
    return (indirect.group(1) if indirect else value).strip()


def read_file_tables(path):
    """The file names of each compilation unit's line table, in unit order, as the build recorded them."""
    tables = []
    directories, files, section = [], [], None
    process = subprocess.Popen(["readelf", "--debug-dump=rawline", path], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, errors="replace")
    for line in process.stdout:
        if line.startswith(" The Directory Table"):
            if files:
                tables.append(files)
            directories, files, section = [], [], "directories"
        elif line.startswith(" The File Name Table"):
            section = "files"
        elif section and line.startswith("  ") and line.strip() and line.strip()[0].isdigit():
            fields = line.strip().split("\t")
            name = attribute_text(fields[-1])
            if section == "directories":
                directories.append(name)
            else:
                directory = directories[int(fields[1])] if len(fields) > 2 and int(fields[1]) < len(directories) else ""
                files.append(os.path.normpath(os.path.join(directory, name)))
        elif section and not line.strip():
            section = None
    process.wait()
    if files:
        tables.append(files)
    return tables


def read_class_definitions(path):
    """{qualified name: {layout: [place]}} for the namespace-scope classes the objects define."""
    tables = read_file_tables(path)
    unit = -1
    member = os.path.basename(path)
    definitions = collections.defaultdict(lambda: collections.defaultdict(list))
    scopes = {}            # depth -> (tag, name)
    open_class = {}        # depth -> class record being read
    current = None         # the DIE whose attributes follow

    def finish(record):
        if record is None or record["declaration"] or record["name"] is None or record["local"] or record["size"] is None:
            return
        fields = tuple((m["name"] or m["tag"][len("DW_TAG_"):], m["offset"]) for m in record["members"] if not m["external"])
        layout = (record["size"], fields)
        files = tables[unit] if 0 <= unit < len(tables) else []
        index = record["file"]
        where = files[index] if index is not None and index < len(files) else "?"
        definitions[record["qualified"]][layout].append(f"{where}:{record['line']} ({member})")

    def close_deeper(depth):
        for level in sorted([d for d in open_class if d >= depth], reverse=True):
            finish(open_class.pop(level))

    process = subprocess.Popen(["readelf", "--debug-dump=info", path], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, errors="replace")
    for line in process.stdout:
        if line.startswith(" <"):
            die = DIE_LINE.match(line)
            if not die:
                if NULL_DIE_LINE.match(line):
                    current = None
                continue
            depth, tag = int(die.group(1)), die.group(3)
            close_deeper(depth)
            for level in [d for d in scopes if d >= depth]:
                del scopes[level]
            if tag == "DW_TAG_compile_unit":
                unit += 1
            current = {"tag": tag, "depth": depth, "name": None}
            scopes[depth] = (tag, None)
            if tag in CLASS_TAGS:
                outer = [scopes[d] for d in sorted(scopes) if 0 < d < depth]
                current.update(declaration=False, size=None, file=None, line=None, members=[],
                               local=any(t in LOCAL_TAGS or (t == "DW_TAG_namespace" and n is None) or
                                         (t in CLASS_TAGS and n is None) for t, n in outer),
                               outer=[n or "(anonymous)" for t, n in outer if t in SCOPE_TAGS])
                open_class[depth] = current
            elif tag in ("DW_TAG_member", "DW_TAG_inheritance") and depth - 1 in open_class:
                current.update(offset=None, external=False)
                open_class[depth - 1]["members"].append(current)
            continue
        if line.startswith("File: "):
            member = os.path.basename(FILE_HEADER.match(line).group(1).strip())
            continue
        if current is None:
            continue
        attribute = ATTRIBUTE_LINE.match(line)
        if not attribute:
            continue
        key, value = attribute.group(1), attribute_text(attribute.group(2))
        tag = current["tag"]
        if key == "DW_AT_name":
            current["name"] = value
            scopes[current["depth"]] = (tag, value)
            if tag in CLASS_TAGS:
                current["qualified"] = "::".join(current["outer"] + [value])
        elif tag in CLASS_TAGS:
            if key == "DW_AT_byte_size":
                current["size"] = int(value, 0)
            elif key == "DW_AT_declaration":
                current["declaration"] = True
            elif key == "DW_AT_specification":
                current["local"] = True  # a nested class defined out of line: named by its declaration
            elif key == "DW_AT_decl_file":
                current["file"] = int(value, 0)
            elif key == "DW_AT_decl_line":
                current["line"] = int(value, 0)
        elif key == "DW_AT_data_member_location":
            current["offset"] = value
        elif key in ("DW_AT_external", "DW_AT_declaration"):
            current["external"] = True
    close_deeper(0)
    process.wait()
    return {name: dict(layouts) for name, layouts in definitions.items()}


def read_cached(arguments):
    """read_class_definitions, kept per object in the build folder until the object changes."""
    path, cache = arguments
    stat = os.stat(path)
    stamp = (stat.st_mtime_ns, stat.st_size)
    entry = os.path.join(cache, path.replace("/", "%") + ".pickle")
    try:
        with open(entry, "rb") as stream:
            stored_stamp, definitions = pickle.load(stream)
        if stored_stamp == stamp:
            return definitions
    except (OSError, pickle.PickleError, EOFError, ValueError):
        pass
    definitions = read_class_definitions(path)
    with open(entry, "wb") as stream:
        pickle.dump((stamp, definitions), stream)
    return definitions


def source_file(place, top_folders):
    """The file of a place as a path from the repository's root, however the build recorded it
    (relative to the build folder, or absolute in the checkout that filled the compiler cache)."""
    path = place.split(":")[0]
    if path.startswith("/usr/"):
        return path
    parts = path.split("/")
    for i, part in enumerate(parts):
        if part in top_folders:
            return "/".join(parts[i:])
    return path


def is_ours(place):
    path = place.split(":")[0]
    return not path.startswith("/usr/") and path != "?"


def merge(definitions_of_each_input):
    merged = collections.defaultdict(lambda: collections.defaultdict(list))
    for definitions in definitions_of_each_input:
        for type_name, layouts in definitions.items():
            for layout, places in layouts.items():
                merged[type_name][layout].extend(places)
    return merged


def clashing_names(merged, top_folders):
    """(name, layouts, defining files) of every class of ours defined with two layouts, or in two
    files: one copy of its inline functions serves both."""
    for type_name in sorted(merged):
        layouts = merged[type_name]
        files = {source_file(p, top_folders) for places in layouts.values() for p in places}
        ours = any(is_ours(p) for places in layouts.values() for p in places)
        if ours and (len(layouts) > 1 or len(files) > 1):
            yield type_name, layouts, files


def print_clash(target, type_name, layouts, files, top_folders):
    # One header read two ways: an object built before the header changed (rebuild it), or a
    # layout that depends on a macro some files define.
    hint = " (all from one file: a stale object, or a macro-dependent layout)" if len(files) == 1 else ""
    shape = f"{len(layouts)} layouts" if len(layouts) > 1 else f"one layout, defined in {len(files)} files"
    print(f"{target}: '{type_name}' has {shape}{hint}:")
    first = next(iter(layouts))[1]
    for (size, members), places in layouts.items():
        # From the first field where this layout departs from the first one.
        start = next((i for i, (a, b) in enumerate(zip(members, first)) if a != b), min(len(members), len(first)))
        start = max(0, min(start, len(members) - 6))
        fields = ("..., " if start else "") + ", ".join(f"{n}@{o}" for n, o in members[start:start + 6]) + \
            (", ..." if len(members) > start + 6 else "")
        by_file = {}
        for place in places:
            by_file.setdefault(source_file(place, top_folders), place)
        more = f" and {len(places) - len(by_file)} more" if len(places) > len(by_file) else ""
        print(f"  {size} bytes [{fields}] at {'; '.join(by_file.values())}{more}")


# Each complete and valid on its own: one class name with two layouts, another in two files.
SELF_TEST_SOURCES = {
    "reference.cpp": "struct StoredColor { float& value; };\nstruct Twice { int x; };\n"
                     "float ReadReference(StoredColor c, Twice t) { return c.value + t.x; }\n",
    "floats.cpp": "struct StoredColor { float r, g, b, a; };\nstruct Twice { int x; };\n"
                  "float ReadFloats(StoredColor c, Twice t) { return c.a + t.x; }\n",
}


def detects_known_clashes(folder):
    """False when the reader misses the clashes of objects made to clash: it has gone blind (a new
    compiler or readelf output), and a clean report would mean nothing."""
    objects = []
    for name, text in SELF_TEST_SOURCES.items():
        source, target = os.path.join(folder, name), os.path.join(folder, name + ".o")
        with open(source, "w") as stream:
            stream.write(text)
        subprocess.run(["c++", "-O2", "-g", "-c", source, "-o", target], check=True)
        objects.append(read_class_definitions(target))
    found = {name: {layout[0] for layout in layouts} for name, layouts, _ in clashing_names(merge(objects), set())}
    return found == {"StoredColor": {8, 16}, "Twice": {4}}


def link_inputs(build, target):
    command = subprocess.run(["ninja", "-C", build, "-t", "commands", target], capture_output=True, text=True, check=True)
    link = command.stdout.strip().splitlines()[-1]
    return sorted({token for token in link.split() if token.endswith((".o", ".a")) and os.path.exists(os.path.join(build, token))})


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build, targets = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as folder:
        if not detects_known_clashes(folder):
            print("The reader misses the clashes of objects made to clash: its report would mean nothing.", file=sys.stderr)
            return 2
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    top_folders = {name for name in os.listdir(root) if os.path.isdir(os.path.join(root, name)) and not name.startswith(".")}
    inputs = {target: [os.path.join(build, name) for name in link_inputs(build, target)] for target in targets}
    files = sorted({path for paths in inputs.values() for path in paths})
    cache = os.path.join(build, "odr-types-cache")
    os.makedirs(cache, exist_ok=True)
    with multiprocessing.Pool(int(os.environ.get("QUORL_JOBS", "2"))) as pool:
        parsed = dict(zip(files, pool.map(read_cached, [(path, cache) for path in files])))

    clashes = 0
    for target in targets:
        for type_name, layouts, defining_files in clashing_names(merge(parsed[path] for path in inputs[target]), top_folders):
            clashes += 1
            print_clash(target, type_name, layouts, defining_files, top_folders)
    print(f"{clashes} class name(s) with two layouts or two defining files, in {len(files)} objects and libraries "
          f"of {len(targets)} program(s).")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
