#!/usr/bin/env python3
"""Lists every variable of static storage in a program whose memory can hold a managed reference.

The script heap's collector scans only the statics registered as roots (Platform/Vaxo/
VaxoStaticRoots.h), so each one listed here must be a script class's static field, carry a
StaticRoot, or only cache objects made with KeptForever. Reads the program's debug information:
a pointer to a class deriving from VObject, directly or through members, bases, arrays and
wrappers such as std::atomic, makes a variable managed.

    scripts/list-managed-statics.py build/Tools/quorl-player

Prints one line per variable: its address and its name (function-local statics as
Function()::name). Takes a minute or two for the player. Run the program with
VAXO_CHECK_STATIC_ROOTS=1 to have the collector itself report unregistered statics at run time.
"""
import bisect
import re
import subprocess
import sys
import threading

DIE = re.compile(r'^ <(\d+)><([0-9a-f]+)>: Abbrev Number: \d+(?: \((DW_TAG_\w+)\))?')
ATTRIBUTE = re.compile(r'^\s+<[0-9a-f]+>\s+(DW_AT_\w+)\s*: (.*)$')
REFERENCE = re.compile(r'<0x([0-9a-f]+)>')

COMPOSITES = {'DW_TAG_structure_type', 'DW_TAG_class_type', 'DW_TAG_union_type'}
QUALIFIERS = {'DW_TAG_typedef', 'DW_TAG_const_type', 'DW_TAG_volatile_type', 'DW_TAG_atomic_type', 'DW_TAG_restrict_type'}
POINTERS = {'DW_TAG_pointer_type', 'DW_TAG_reference_type', 'DW_TAG_rvalue_reference_type'}
SCOPES = {'DW_TAG_namespace', 'DW_TAG_subprogram', 'DW_TAG_lexical_block'} | COMPOSITES
KEPT = COMPOSITES | QUALIFIERS | POINTERS | {'DW_TAG_array_type', 'DW_TAG_variable', 'DW_TAG_member', 'DW_TAG_inheritance'}


class DebugInfo:
    def __init__(self):
        self.tag = {}
        self.name = {}            # composites: qualified name
        self.type = {}
        self.children = {}        # composite -> members and bases
        self.declarations = set()
        self.origin = {}          # variable -> its declaration or abstract origin
        self.address = {}         # variable -> address

    def read(self, lines):
        scope = []                # [depth, tag, name]
        current = None
        for line in lines:
            die = DIE.match(line)
            if die:
                depth, offset, tag = int(die.group(1)), int(die.group(2), 16), die.group(3)
                while scope and scope[-1][0] >= depth:
                    scope.pop()
                parent = scope[-1] if scope else None
                scope.append([depth, tag, None])
                current = offset if tag in KEPT else None
                if current is not None:
                    self.tag[offset] = tag
                    if tag in ('DW_TAG_member', 'DW_TAG_inheritance') and parent and parent[1] in COMPOSITES:
                        self.children.setdefault(parent[3] if len(parent) > 3 else None, []).append(offset)
                scope[-1].append(offset)
                continue
            attribute = ATTRIBUTE.match(line) if current is not None or (scope and scope[-1][1] in SCOPES) else None
            if not attribute:
                continue
            key, value = attribute.groups()
            if key == 'DW_AT_name':
                text = value.rsplit('): ', 1)[-1] if value.startswith('(') else value
                if current is not None and self.tag[current] in COMPOSITES:
                    self.name[current] = '::'.join([s[2] for s in scope[:-1] if s[1] in SCOPES and s[2]] + [text])
                scope[-1][2] = text
            elif current is None:
                continue
            elif key == 'DW_AT_type':
                reference = REFERENCE.search(value)
                if reference:
                    self.type[current] = int(reference.group(1), 16)
            elif key == 'DW_AT_declaration' and self.tag[current] in COMPOSITES:
                self.declarations.add(current)
            elif key in ('DW_AT_specification', 'DW_AT_abstract_origin'):
                reference = REFERENCE.search(value)
                if reference:
                    self.origin[current] = int(reference.group(1), 16)
            elif key == 'DW_AT_location' and self.tag[current] == 'DW_TAG_variable' and 'DW_OP_addr: ' in value:
                self.address[current] = int(value.split('DW_OP_addr: ')[1].split()[0].rstrip(',;)'), 16)
            elif key == 'DW_AT_external' and self.tag[current] == 'DW_TAG_member':
                self.tag[current] = 'static member'

    def managed_variables(self):
        definitions = {}
        for offset, tag in self.tag.items():
            if tag in COMPOSITES and offset not in self.declarations and offset in self.name:
                definitions.setdefault(self.name[offset], offset)
        derives = {}

        def unqualified(offset):
            while offset is not None and self.tag.get(offset) in QUALIFIERS:
                offset = self.type.get(offset)
            return offset

        def definition(offset):
            return definitions.get(self.name.get(offset), offset)

        def is_managed_class(name, seen=()):
            if name not in derives:
                derives[name] = name == 'VObject'
                for child in self.children.get(definitions.get(name), []):
                    base = unqualified(self.type.get(child))
                    if self.tag.get(child) == 'DW_TAG_inheritance' and base in self.name and self.name[base] not in seen:
                        derives[name] = derives[name] or is_managed_class(self.name[base], seen + (name,))
            return derives[name]

        holds = {}

        def holds_reference(offset, seen=frozenset()):
            offset = unqualified(offset)
            if offset is None or offset in seen:
                return False
            if offset not in holds:
                tag = self.tag.get(offset)
                result = False
                if tag in POINTERS:
                    pointee = unqualified(self.type.get(offset))
                    result = self.tag.get(pointee) in COMPOSITES and pointee in self.name and is_managed_class(self.name[pointee])
                elif tag == 'DW_TAG_array_type':
                    result = holds_reference(self.type.get(offset), seen | {offset})
                elif tag in COMPOSITES:
                    result = any(self.tag.get(child) in ('DW_TAG_member', 'DW_TAG_inheritance')
                                 and holds_reference(self.type.get(child), seen | {offset})
                                 for child in self.children.get(definition(offset), []))
                holds[offset] = result
            return holds[offset]

        def declared_type(offset):
            for _ in range(5):
                if offset is None or offset in self.type:
                    break
                offset = self.origin.get(offset)
            return self.type.get(offset) if offset is not None else None

        return sorted({address for variable, address in self.address.items() if holds_reference(declared_type(variable))})


def symbol_names(program):
    symbols = []
    listing = subprocess.run(['nm', '-C', '-S', '--defined-only', program], capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        fields = line.split(' ', 3)
        if len(fields) == 4:
            symbols.append((int(fields[0], 16), int(fields[1], 16), fields[3]))
    symbols.sort()
    return symbols


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    info = DebugInfo()
    dump = subprocess.Popen(['readelf', '--debug-dump=info', '-W', program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    info.read(dump.stdout)
    dump.wait()
    symbols = symbol_names(program)
    starts = [symbol[0] for symbol in symbols]
    for address in info.managed_variables():
        index = bisect.bisect_right(starts, address) - 1
        start, size, name = symbols[index] if index >= 0 else (0, 0, '?')
        print(f'{address:#x} {name if start <= address < start + max(size, 1) else "?"}')


# Class and member chains of template-heavy programs nest deeper than Python's default stack.
sys.setrecursionlimit(200000)
threading.stack_size(1 << 30)
worker = threading.Thread(target=main)
worker.start()
worker.join()
