#!/usr/bin/env bash
# Checks that the application's modules depend on each other one way only: every C++
# include ("Cadro/x/..." or "CadroCore/x/..."), QML import (import Cadro.X), static plugin
# import (Q_IMPORT_QML_PLUGIN) and CMake link of a module must reach a module of a lower
# layer (or itself). It also checks that a module links (directly or through what it links)
# every module it includes or imports, and that a QML module's URI names its folder.
#
#     scripts/check-layers.sh [--list]
#
# --list prints each module's dependencies, by layer. Exits 1, naming file, line and edge,
# when one runs back up or sideways, and 2 when a module is missing from the order below.
# Tests (tests/) and benchmarks (bench/) are not checked: they may take any module. The
# service side (ServiceKit/, LocalService/) stands outside the application: no module may
# include or link it, nor anything of tests/. The service side is a product too: it may
# include or link nothing of tests/ either.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os, re, sys

# The layers, lowest first. A module depends only on modules of lower layers; modules of
# one layer are independent of each other. "Cadro" is the executable (main.cpp) and
# "CadroCore" the umbrella library over the core.
LAYERS = [
    ["CadroCore/common"],
    ["CadroCore/json", "CadroCore/format"],
    ["CadroCore/api"],
    ["CadroCore/live", "CadroCore/account", "CadroCore/onboarding"],
    ["CadroCore/history", "CadroCore/practice", "CadroCore/instance"],
    ["CadroCore"],
    ["Cadro/platform"],
    ["Cadro/toolkit"],
    ["Cadro/capture"],
    # The feature modules: models, controllers and their views.
    ["Cadro/panel", "Cadro/live", "Cadro/onboarding"],
    # Voice practice: its controller reads the live controller (no practice while a meeting
    # runs, and the same microphone check) and the panel's load states and routes.
    ["Cadro/practice"],
    # The desktop controller, which owns every feature's model and controller.
    ["Cadro/shell"],
    # The main panel's pages: each takes the desktop controller as what it may ask of the
    # shell, so pages sit above it.
    ["Cadro/history", "Cadro/home", "Cadro/settings", "Cadro/setups", "Cadro/practicepages"],
    # The main panel's host, which builds the pages.
    ["Cadro/panelview"],
    ["Cadro/overlay"],
    ["Cadro"],
]
RANK = {m: i for i, layer in enumerate(LAYERS) for m in layer}
ROOTS = ["Cadro", "CadroCore"]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:Cadro|CadroCore)/[^/">]+)/')
OUTSIDE_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:ServiceKit|LocalService|tests)/[^">]*)')
OUTSIDE_TARGETS = {"cadro_service_kit", "cadro_local_service", "cadro_fake_service"}
IMPORT = re.compile(r'^\s*import\s+(Cadro(?:\.\w+)+)')
PLUGIN = re.compile(r'Q_IMPORT_QML_PLUGIN\(\s*(Cadro_\w+)Plugin\s*\)')
CALL = re.compile(r'\b(add_library|qt_add_library|add_executable|qt_add_executable|qt_add_qml_module|'
                  r'target_link_libraries)\s*\(([^)]*)\)', re.S)
URI = re.compile(r'\bURI\s+(\S+)')
PLUGIN_TARGET = re.compile(r'\bPLUGIN_TARGET\s+(\S+)')
QML_IMPORTS = re.compile(r'^\s*(?:IMPORTS|DEPENDENCIES|OPTIONAL_IMPORTS)\s+(.*)$', re.M)


def module_of(path):
    parts = path.split("/")
    return parts[0] if len(parts) == 2 else "/".join(parts[:2])


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


files = []
for root in ROOTS:
    for directory, _, names in os.walk(root):
        files += [os.path.join(directory, n) for n in sorted(names)
                  if n.endswith((".h", ".cpp", ".qml", ".js")) or n == "CMakeLists.txt"]

missing = sorted({module_of(f) for f in files} - set(RANK))
if missing:
    for m in missing:
        print(f"check-layers: module {m} is not in the layer order (scripts/check-layers.sh)")
    sys.exit(2)

# The CMake side: which module defines each target, what each target links, and the URI
# each QML module declares.
target_module, links, uri_module, edges, errors = {}, {}, {}, [], []
for f in files:
    if not f.endswith("CMakeLists.txt"):
        continue
    text = open(f, encoding="utf-8").read()
    text = re.sub(r"#[^\n]*", "", text)
    module = module_of(f)
    for match in CALL.finditer(text):
        call = match.group(1)
        words = [(w.group(0), line_of(text, match.start(2) + w.start())) for w in re.finditer(r"\S+", match.group(2))]
        args = [w for w, _ in words]
        if not args:
            continue
        if call == "target_link_libraries":
            public = True
            for word, line in words[1:]:
                if word in ("PUBLIC", "INTERFACE"):
                    public = True
                elif word == "PRIVATE":
                    public = False
                else:
                    links.setdefault(args[0], []).append((word, public, f, line))
            continue
        target_module[args[0]] = module
        if call == "qt_add_qml_module":
            body = match.group(2)
            plugin = PLUGIN_TARGET.search(body)
            target_module[plugin.group(1) if plugin else args[0] + "plugin"] = module
            uri = URI.search(body)
            if uri:
                uri_module[uri.group(1)] = module
                folder = module.split("/")[-1]
                if uri.group(1).split(".")[-1].lower() != folder:
                    errors.append(f"{f}:{line_of(text, match.start())}: module {uri.group(1)} "
                                  f"does not name its folder {module}")
            for imports in QML_IMPORTS.finditer(body):
                for name in imports.group(1).split():
                    edges.append((module, ("qml", name), f, line_of(text, match.start(2) + imports.start())))

for target, deps in links.items():
    for dep, _, f, line in deps:
        if dep in OUTSIDE_TARGETS:
            errors.append(f"{f}:{line}: {module_of(f)} links {dep}, outside the application")
        if dep in target_module:
            edges.append((module_of(f), ("module", target_module[dep]), f, line))

# The source side: includes, QML imports and static plugin imports.
plugin_uri = {uri.replace(".", "_"): uri for uri in uri_module}
for f in files:
    if f.endswith("CMakeLists.txt"):
        continue
    module = module_of(f)
    for number, line in enumerate(open(f, encoding="utf-8"), 1):
        if m := INCLUDE.match(line):
            edges.append((module, ("module", m.group(1)), f, number))
        elif m := OUTSIDE_INCLUDE.match(line):
            errors.append(f"{f}:{number}: {module} includes {m.group(1)}, outside the application")
        elif f.endswith((".qml", ".js")) and (m := IMPORT.match(line)):
            edges.append((module, ("qml", m.group(1)), f, number))
        elif m := PLUGIN.search(line):
            edges.append((module, ("qml", plugin_uri.get(m.group(1), m.group(1))), f, number))

# The service side and the tests: the tests take the service kit, never the other way.
SERVICE_ROOTS = ["ServiceKit", "LocalService"]
TESTS_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](tests/[^">]*)')
test_targets = set()
for directory, _, names in os.walk("tests"):
    if "CMakeLists.txt" in names:
        text = re.sub(r"#[^\n]*", "", open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8").read())
        test_targets |= {m.group(2).split()[0] for m in CALL.finditer(text)
                         if m.group(1) in ("add_library", "qt_add_library") and m.group(2).split()}
for root in SERVICE_ROOTS:
    for directory, _, names in os.walk(root):
        for n in sorted(names):
            f = os.path.join(directory, n)
            if n == "CMakeLists.txt":
                text = re.sub(r"#[^\n]*", "", open(f, encoding="utf-8").read())
                for match in CALL.finditer(text):
                    if match.group(1) != "target_link_libraries":
                        continue
                    for w in re.finditer(r"\S+", match.group(2)):
                        if w.group(0) in test_targets:
                            errors.append(f"{f}:{line_of(text, match.start(2) + w.start())}: {root} links "
                                          f"{w.group(0)}, a library of the tests")
            elif n.endswith((".h", ".cpp")):
                for number, line in enumerate(open(f, encoding="utf-8"), 1):
                    if m := TESTS_INCLUDE.match(line):
                        errors.append(f"{f}:{number}: {root} includes {m.group(1)}, a file of the tests")

# What a target reaches: what it links, and what those pass on through PUBLIC links.
def passed_on(target, seen):
    for dep, public, _, _ in links.get(target, []):
        if public and dep not in seen:
            seen.add(dep)
            passed_on(dep, seen)
    return seen

reached = {}
for target, module in target_module.items():
    found = set()
    for dep, _, _, _ in links.get(target, []):
        found |= {dep} | passed_on(dep, set())
    reached.setdefault(module, set()).update(target_module[t] for t in found if t in target_module)

depends = {}
for module, (kind, name), f, line in edges:
    if kind == "qml":
        if name not in uri_module:
            errors.append(f"{f}:{line}: {module} imports {name}, which no module of the application declares")
            continue
        dep = uri_module[name]
    else:
        dep = name
    if dep == module:
        continue
    if dep not in RANK:
        errors.append(f"{f}:{line}: {module} -> {dep}: no such module in the layer order")
        continue
    depends.setdefault(module, {}).setdefault(dep, 0)
    depends[module][dep] += 1
    if RANK[dep] >= RANK[module]:
        how = "sideways (same layer)" if RANK[dep] == RANK[module] else "back up"
        errors.append(f"{f}:{line}: {module} -> {dep} runs {how}")
    elif module in reached and dep not in reached[module] and not f.endswith("CMakeLists.txt"):
        errors.append(f"{f}:{line}: {module} uses {dep} but links no library of it")

if "--list" in sys.argv[1:]:
    for i, layer in enumerate(LAYERS):
        for module in layer:
            if module in depends or any(module_of(f) == module for f in files):
                deps = sorted(depends.get(module, {}), key=lambda d: (RANK[d], d))
                print(f"{i:2} {module:22} -> {', '.join(deps) or '-'}")

for error in sorted(set(errors)):
    print(error)
if errors:
    print(f"check-layers: {len(set(errors))} problem(s)")
    sys.exit(1)
PY
