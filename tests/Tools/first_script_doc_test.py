#!/usr/bin/env python3
"""Follows docs/first-script.md from a template project to a turning cube, as a new user would.

Makes the template with the build's data builder, points its cube at the project's own behaviour
with the document's own snippets, configures a scratch build of this tree with -DQUORL_PROJECTS (the
compiler cache makes its compiles hits), builds the project's player and data builder, builds the
project and runs it: the log must carry the behaviour's line and the screenshot an orange cube.

    first_script_doc_test.py SOURCE_DIR BUILD_DIR SCRATCH_DIR

It takes minutes, not seconds (a second configure and link of the engine), so its ctest entry is
labelled "first-script" and the README's test command leaves it out; run it with
`ctest --test-dir build -L first-script`.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

PROJECT = "my-game"
TURNER_LINE = "Turner: the project's own behaviour turns its cube"


def doc_snippets(doc):
    """The document's indented JSON objects, by path ID: the lines each replaces in the project."""
    snippets = {}
    for block in re.findall(r"((?:^    .*\n)+)", doc, re.MULTILINE):
        text = block.strip().rstrip(",")
        if text.startswith("{") and '"pathID"' in text:
            value = json.loads(text)
            snippets[value["pathID"]] = value
    return snippets


def replace_objects(path, snippets):
    with open(path) as file:
        description = json.load(file)
    replaced = 0
    for i, entry in enumerate(description["objects"]):
        if entry["pathID"] in snippets:
            description["objects"][i] = snippets[entry["pathID"]]
            replaced += 1
    with open(path, "w") as file:
        json.dump(description, file, indent=1)
    return replaced


def run(command, **options):
    print("+", " ".join(command), flush=True)
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **options)
    if result.returncode != 0:
        sys.exit(f"failed ({result.returncode}): {' '.join(command)}\n{result.stdout[-4000:]}")
    return result.stdout


def png_pixel(path, x, y):
    data = open(path, "rb").read()
    at, idat, width, kind = 8, b"", 0, 2
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        tag, chunk = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, _, _, kind = struct.unpack(">IIBB", chunk[:10])
        elif tag == b"IDAT":
            idat += chunk
        at += 12 + length
    raw, size = zlib.decompress(idat), (3 if kind == 2 else 4)
    stride, previous, offset = width * size, bytearray(width * size), 0
    for row in range(y + 1):
        kind_of_filter, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            a = line[i - size] if i >= size else 0
            b, c = previous[i], (previous[i - size] if i >= size else 0)
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
    return tuple(previous[x * size:x * size + 3])


def main():
    source, build, scratch = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    project = os.path.join(scratch, PROJECT)
    run([os.path.join(build, "Tools", "quorl-databuilder"), "--new", project])
    snippets = doc_snippets(open(os.path.join(source, "docs", "first-script.md")).read())
    if sorted(snippets) != [6, 22, 34]:
        sys.exit(f"the document's snippets changed: path IDs {sorted(snippets)}")
    if replace_objects(os.path.join(project, "level0.json"), snippets) != 2:
        sys.exit("level0.json lacks the script asset or the behaviour the document names")
    if replace_objects(os.path.join(project, "globalgamemanagers.json"), snippets) != 1:
        sys.exit("globalgamemanagers.json lacks the MonoManager")
    scratch_build = os.path.join(scratch, "build")
    run(["cmake", "-S", source, "-B", scratch_build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", f"-DQUORL_PROJECTS={project}"])
    run(["cmake", "--build", scratch_build, "--parallel", os.environ.get("QUORL_JOBS", "6"), "--target", f"{PROJECT}-player", f"{PROJECT}-databuilder"])
    run([os.path.join(scratch_build, "Tools", f"{PROJECT}-databuilder"), "--project", project])
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    log = run([os.path.join(scratch_build, "Tools", f"{PROJECT}-player"), "--bundle", project, "--headless", "--frame-time", "0.016666667",
               "--frames", "60", "--screenshot", "50:cube.png"], env=dict(os.environ, QUORL_HOME=home))
    if TURNER_LINE not in log:
        sys.exit(f"the log lacks '{TURNER_LINE}':\n{log[-3000:]}")
    red, green, blue = png_pixel(os.path.join(home, "Documents", "cube.png"), 480, 320)
    if not (red > 150 and 50 < green < red - 40 and blue < green):
        sys.exit(f"the cube's middle is ({red}, {green}, {blue}), not a lit orange")
    print("first-script.md followed: the project's behaviour turns the orange cube")


if __name__ == "__main__":
    main()
