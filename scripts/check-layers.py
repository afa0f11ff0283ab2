#!/usr/bin/env python3
"""Checks every #include of the tree against the layer table in docs/architecture.md.

An include may run down the table, never up it nor across to a folder of the same rank,
and the outside libraries' headers (SDL, libcurl, SQLite, libzip, httplib, libav) stay in
platform/, server/ and tools/. Prints one line per breach, naming the file, the include
and the rule, and exits 1 if there is any.

  scripts/check-layers.py          the files git knows of (tracked and untracked)
  scripts/check-layers.py FILE...  only those files
"""

import os
import re
import subprocess
import sys

# Lowest first. A folder may include its own folder and any folder of a lower rank;
# folders that share a rank may not include one another.
RANKS = [
    ["platform/runtime"],
    ["platform/engine"],
    ["platform/sdk"],
    ["src/extensions"],
    ["src/foundation"],
    ["src/core"],
    ["src/backend", "src/save"],
    ["src/ui"],
    ["src/narrative"],
    ["src/story"],
    ["src/account"],
    ["src/dailies"],
    ["src/boardgame"],
    ["src/liveops"],
    ["src/debug"],
    ["apps"],
]

# Beside the table: the service stands on the runtime, the content pipeline on the runtime and
# the engine's scene file format, and only the programs reach them.
SIDE = {
    "server": ["server", "platform/runtime"],
    "tools/content": ["tools/content", "platform/runtime", "platform/engine/scenefile"],
}
SIDE_USERS = {"server": ["apps"], "tools/content": ["apps"]}

# The engine's modules, each with the modules it builds on (platform/engine/*/CMakeLists.txt).
ENGINE_MODULES = {
    "core": [],
    "io": ["core"],
    "ui": ["core", "io"],
    "tween": ["core", "io", "ui"],
    "world": ["core", "io", "ui", "tween"],
    "audio": ["core", "io"],
    "render": ["core", "io", "ui", "tween", "world"],
    "scenefile": [],
    "video": ["core", "io", "ui", "audio"],
}

# How an include root names a folder: "engine/x.h" is platform/engine/x.h, "core/x.h" src/core/x.h.
ROOTS = {
    "runtime": "platform/runtime",
    "engine": "platform/engine",
    "sdk": "platform/sdk",
    "server": "server",
    "tools": "tools",
    "tests": "tests",
    "apps": "apps",
}
for _rank in RANKS:
    for _folder in _rank:
        if _folder.startswith("src/"):
            ROOTS[_folder[4:]] = _folder

THIRD_PARTY = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|curl/.*|sqlite3\.h|sqlite3ext\.h|zip\.h|zipconf\.h|httplib\.h|lib(avcodec|avformat|avutil|swscale|swresample)/.*)$")
THIRD_PARTY_HOMES = ("platform/", "server/", "tools/")
CHECKED = ("platform/", "src/", "server/", "tools/", "apps/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def rank_of(folder):
    for i, rank in enumerate(RANKS):
        if folder in rank:
            return i
    return None


def folder_of(path):
    """The table's folder a repository path belongs to, or None."""
    for rank in RANKS:
        for folder in rank:
            if path == folder or path.startswith(folder + "/"):
                return folder
    for folder in SIDE:
        if path.startswith(folder + "/"):
            return folder
    if path.startswith("tools/"):
        return "tools/content"
    if path.startswith("tests/"):
        return "tests"
    return None


def resolve(source, name, quoted):
    """The repository path an include names, or None for a system or outside header."""
    if not quoted:
        return None
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.exists(beside):
        return beside
    root, _, rest = name.partition("/")
    if root in ROOTS and rest:
        return ROOTS[root] + "/" + rest
    return None


def engine_module(path):
    parts = path.split("/")
    return parts[2] if len(parts) > 3 and parts[:2] == ["platform", "engine"] else None


def breaches(source):
    own = folder_of(source)
    if own is None or own == "tests":
        return
    try:
        with open(source, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except OSError:
        return
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quoted, name = m.group(1) == '"', m.group(2)
        where = f"{source}:{number}: #include {m.group(0).split('include', 1)[1].strip()}"
        if THIRD_PARTY.match(name) and not source.startswith(THIRD_PARTY_HOMES):
            yield f"{where}: outside libraries' headers (SDL, libcurl, SQLite, libzip, httplib, libav) belong in platform/, server/ and tools/ only"
            continue
        target_path = resolve(source, name, quoted)
        if target_path is None:
            continue
        target = folder_of(target_path)
        if target is None or target == own:
            if target == own == "platform/engine":
                mine, theirs = engine_module(source), engine_module(target_path)
                if mine and theirs and mine != theirs and theirs not in ENGINE_MODULES.get(mine, []):
                    yield f"{where}: engine module '{mine}' builds on {', '.join(ENGINE_MODULES.get(mine, [])) or 'no other module'}, not on '{theirs}'"
            continue
        if target == "tests":
            yield f"{where}: {own} may not include the tests"
            continue
        if own in SIDE:
            if target not in SIDE[own] and not any(target_path.startswith(a + "/") for a in SIDE[own]):
                yield f"{where}: {own} stands on {', '.join(SIDE[own][1:])} only, not on {target}"
            continue
        if target in SIDE:
            if own not in SIDE_USERS[target]:
                yield f"{where}: only {', '.join(SIDE_USERS[target])} may include {target}"
            continue
        mine, theirs = rank_of(own), rank_of(target)
        if theirs > mine:
            yield f"{where}: {own} sits below {target} (layers include downward only)"
        elif theirs == mine:
            yield f"{where}: {own} and {target} share a layer and may not include each other"


def tree_files():
    out = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", *CHECKED],
        check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if p.endswith((".h", ".hpp", ".cpp", ".cc")) and os.path.exists(p)]


def main(argv):
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    files = argv[1:] or tree_files()
    found = [b for f in files for b in breaches(os.path.normpath(f))]
    for b in found:
        print(b, file=sys.stderr)
    if found:
        print(f"check-layers: {len(found)} include(s) break the layer table (docs/architecture.md)", file=sys.stderr)
        return 1
    print(f"check-layers: {len(files)} files keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
