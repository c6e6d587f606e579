#!/usr/bin/env bash
# Checks that every repository path the documents name exists, so that they
# keep up with the code. In README.md, CONTRIBUTING.md and docs/*.md, a path
# is a word of a `code span` or a link's target that
#   - contains a / (a folder, or a file under one), or
#   - is a file name with a source file's extension (.cpp, .sh, .md, …);
# wildcards (screen_scale.*) stand for any file they match, and a file that a
# CMake command writes (Unit1/form/catalogue.h) is taken as there. A path with a /
# is read from the repository root (a link's target also from its document's
# folder); a bare file name must be some tracked file's name. Not the
# repository's, and left alone: absolute paths, ~/…, addresses, what a build
# makes or installs (build*/, dist/, exports/, bin/, share/), names with a
# placeholder (orvenit-VERSION-web/), system headers (<qimage.h>) and test
# names (Window/Densities, Density.*); a bare folder name (qt/) is read in
# its sentence, and left alone too.
# Comments in the sources (C++, scripts, CMake) are read too: a word there
# that starts with a tracked top folder must name a tracked path (or, without
# an extension, the program built from its .cpp).
# docs/architecture.md is the map: it must also name, in a `code span`,
# every tracked top folder (`tests/`), every script under scripts/ and every
# benchmark in bench/ (by its path or its file name).
#   check_paths.sh   list the paths that name nothing and what the map leaves
#                    out, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z | exec python3 -c '
import fnmatch, glob, os, re, sys

tracked = [f for f in sys.stdin.read().split("\0") if f]
folders = {os.path.dirname(f) for f in tracked}
for f in list(folders):
    while f:
        f = os.path.dirname(f)
        folders.add(f)
names = {os.path.basename(f) for f in tracked}
documents = ["README.md", "CONTRIBUTING.md"] + sorted(glob.glob("docs/*.md"))
# A bare picture.png or film.gif is more often a file a command writes.
extensions = ("cpp", "h", "sh", "md", "cmake", "txt", "js", "mjs", "json", "py", "scd", "in", "supp", "*")
outputs = re.compile(r"^(build[^/]*|dist|exports|bin|share)(/|$)")
placeholder = re.compile(r"(^|[^A-Za-z])(VERSION|FILE|SIZE|TARGET|NAME|LANG)([^A-Za-z]|$)")
test_name = re.compile(r"^[A-Z][A-Za-z0-9]*([/.][A-Z*][A-Za-z0-9*]*)+$")
word = re.compile(r"^[A-Za-z0-9_.*+-]+(/[A-Za-z0-9_.*+-]+)*/?$")


# What a build command writes (OUTPUT ${generated}/Unit1/form/catalogue.h):
# the path after the variable, and its file name.
made = set()
for f in tracked:
    if os.path.basename(f) == "CMakeLists.txt" or f.endswith(".cmake"):
        with open(f, encoding="utf-8") as text:
            for m in re.finditer(r"\$\{[A-Za-z_]+\}/([A-Za-z0-9_./-]+)", text.read()):
                made.add(m.group(1))
                made.add(os.path.basename(m.group(1)))


def exists(path):
    path = os.path.normpath(path.rstrip("/")) if path.rstrip("/") else "."
    if path in made:
        return True
    if any(c in path for c in "*?["):
        return any(fnmatch.fnmatch(f, path) for f in tracked)
    return path in folders or path in tracked or path == "."


def candidates(text):
    text = re.sub(r"^```.*?^```", "", text, flags=re.M | re.S)  # fenced blocks: drawings and listings
    for span in re.findall(r"`([^`]+)`", text):
        for w in span.split():
            if not w.startswith("<"):  # <qimage.h>: a system header
                yield w.strip("\"(),;:"), False
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        yield target.split("#")[0], True


missing = []
for document in documents:
    with open(document, encoding="utf-8") as f:
        text = f.read()
    here = os.path.dirname(document)
    for w, linked in candidates(text):
        if not w or w.startswith(("/", "~", "-")) or "://" in w or not word.match(w):
            continue
        if outputs.match(w) or placeholder.search(w) or test_name.match(w):
            continue
        has_folder = "/" in w.rstrip("/")
        extension = w.rsplit(".", 1)[-1] if "." in w.rsplit("/", 1)[-1] else ""
        if not has_folder and (extension not in extensions or w.startswith(".")):
            continue
        if has_folder:
            found = exists(w) or (linked and exists(os.path.join(here, w)))
        else:
            found = exists(os.path.join(here, w)) or exists(w) or any(fnmatch.fnmatch(n, w) for n in names)
        if not found:
            missing.append(f"{document}: {w}")
for m in dict.fromkeys(missing):
    print("check_paths: no such path in the repository:", m)

# What the map must name.
with open("docs/architecture.md", encoding="utf-8") as f:
    named = {w.rstrip("/") for w, linked in candidates(f.read()) if not linked and w}
top_folders = sorted({f.split("/", 1)[0] for f in tracked if "/" in f})
files = [f for f in tracked if f.startswith("scripts/") or (f.startswith("bench/") and not f.endswith("CMakeLists.txt"))]


def in_map(path):
    return any(fnmatch.fnmatch(path, w) or fnmatch.fnmatch(os.path.basename(path), w) for w in named)


# Paths that comments in the sources name: a word in a comment that starts
# with a tracked top folder (tests/picture/test_sines.cpp) must exist too.
comment_path = re.compile(r"(?<![A-Za-z0-9_./-])((?:" + "|".join(map(re.escape, top_folders)) + r")/[A-Za-z0-9_.*/-]*[A-Za-z0-9_*/])")
comment_start = {"cpp": "//", "h": "//", "js": "//", "mjs": "//", "sh": "#", "cmake": "#", "txt": "#", "py": "#"}
for source in tracked:
    start = comment_start.get(source.rsplit(".", 1)[-1]) if "." in os.path.basename(source) else None
    if not start or source.startswith("picture/caption_glyphs"):
        continue
    try:
        with open(source, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (UnicodeDecodeError, FileNotFoundError):
        continue
    for number, line in enumerate(lines, 1):
        at = line.find(start)
        if at < 0:
            continue
        for w in comment_path.findall(line[at:]):
            # bench/png_compression: the program built from its .cpp.
            if outputs.match(w) or placeholder.search(w) or exists(w) or exists(w + ".cpp"):
                continue
            missing.append(f"{source}:{number}: {w}")
            print("check_paths: no such path in the repository:", f"{source}:{number}: {w}")

unnamed = [d + "/" for d in top_folders if d not in named] + [f for f in files if not in_map(f)]
for u in unnamed:
    print("check_paths: docs/architecture.md does not name", u)
sys.exit(1 if missing or unnamed else 0)
'
