#!/usr/bin/env python3
"""Checks the include paths and the links the build gives each layer.

usage: check_layer_build.py BUILD_DIR ROOT

Three things must hold for every layer in cmake/layers.txt: its folder of links under
BUILD_DIR/layers lets the compiler find a header of each layer it may see and none of a layer it
may not (asked with __has_include, so nothing is compiled); every compile command for a source
built into one of the layer's libraries searches that folder, or the folder of a layer it may
see, and never the root; and its libraries link only libraries of layers it may see (as the
configure step lists them in BUILD_DIR/layers/links.txt).
"""
import json
import pathlib
import shlex
import subprocess
import sys
import tempfile


def read_layers(path):
    layers = {}
    for line in path.read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            name, _, seen = line.partition(":")
            layers[name.strip()] = seen.split()
    return layers


def some_header(root, layer):
    return sorted((root / layer).rglob("*.h"))[0].relative_to(root).as_posix()


def finds(compiler, include_dir, header):
    probe = f'#if !__has_include("{header}")\n#error not found\n#endif\n'
    # Run from an empty folder: a quoted include is looked for in the current one first.
    with tempfile.TemporaryDirectory() as empty:
        run = subprocess.run([compiler, "-fsyntax-only", "-x", "c++", "-I", str(include_dir), "-"],
                             input=probe, text=True, capture_output=True, cwd=empty)
    return run.returncode == 0


def include_dirs(command):
    words = shlex.split(command)
    for i, w in enumerate(words):
        if w in ("-I", "-isystem") and i + 1 < len(words):
            yield pathlib.Path(words[i + 1])
        elif w.startswith("-I") and len(w) > 2:
            yield pathlib.Path(w[2:])


def main():
    build, root = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    layers = read_layers(root / "cmake" / "layers.txt")
    commands = json.loads((build / "compile_commands.json").read_text())
    compiler = shlex.split(commands[0]["command"])[0]
    problems = []
    for layer, visible in layers.items():
        view = build / "layers" / layer
        for other in layers:
            header = some_header(root, other)
            if finds(compiler, view, header) != (other in visible):
                problems.append(f"{view}: {header} is "
                                f"{'found' if other not in visible else 'not found'}")
    views = {build / "layers" / layer: layer for layer in layers}
    checked = 0
    for entry in commands:
        # The layer of the library the source is built into, by the folder its target is
        # configured in: a test may compile a layer's source with the whole root.
        source = pathlib.Path(entry["file"]).resolve()
        try:
            layer = pathlib.Path(entry["directory"]).resolve().relative_to(build).parts[0]
        except (ValueError, IndexError):
            continue
        if layer not in layers:
            continue
        checked += 1
        for d in include_dirs(entry["command"]):
            d = (pathlib.Path(entry["directory"]) / d).resolve() if not d.is_absolute() else d
            if d == root:
                problems.append(f"{source}: searches the whole root")
            elif d in views and not set(layers[views[d]]) <= set(layers[layer]):
                problems.append(f"{source}: searches the {views[d]} layer's path")
    if checked == 0:
        problems.append("no compile command for a layer's source")
    links = (build / "layers" / "links.txt").read_text().split("\n")
    links = [line.split() for line in links if line.strip()]
    for library, layer, linked, linked_layer in links:
        if linked_layer not in layers.get(layer, []):
            problems.append(f"{library} ({layer}) links {linked} ({linked_layer})")
    if not any(layer == "game" and linked_layer == "engine" for _, layer, _, linked_layer in links):
        problems.append("the list of links misses the game's links to the engine")
    for p in problems:
        print(p)
    print(f"{checked} layer sources and {len(links)} links checked, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
