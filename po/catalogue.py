#!/usr/bin/env python3
"""Turns Orvenit's message catalogue into the tables the programs read.

    catalogue.py check PO_DIR
    catalogue.py cpp PO_DIR HEADER SOURCE
    catalogue.py js PO_DIR SCRIPT

PO_DIR holds orvenit.pot (every text, msgctxt its id, msgid its Slovak
text), LINGUAS (the languages, Slovak first) and LANG.po for each other
language. Every run checks the catalogue first and stops with a message
naming the file and the text when it is incomplete: an id missing or
unknown, a msgid that is no longer the template's, an empty or fuzzy
translation, placeholders that differ, or a translation left in Slovak
without a "# kept:" comment saying why.
"""
import json
import re
import sys
from pathlib import Path

PLACEHOLDER = re.compile(r"\{[a-z_]+\}")
IDENTIFIER = re.compile(r"[a-z][a-z0-9_]*\Z")


class CatalogueError(Exception):
    pass


def unquote(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError(f"{where}: expected a quoted string, got {text}")
    out, i, body = [], 0, text[1:-1]
    escapes = {'"': '"', "\\": "\\", "n": "\n", "t": "\t"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise CatalogueError(f"{where}: unknown escape in {text}")
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file: a list of dicts with ctxt, id, str, comments, flags, line."""
    entries, entry, field = [], None, None
    lines = path.read_text(encoding="utf-8").splitlines()

    def finish():
        if entry is not None and "id" in entry:
            entries.append(entry)

    for number, raw in enumerate(lines + [""], 1):
        where = f"{path}:{number}"
        line = raw.strip()
        if not line:
            finish()
            entry, field = None, None
            continue
        if entry is None:
            entry = {"ctxt": None, "comments": [], "flags": set(), "line": number}
        if line.startswith("#,"):
            entry["flags"].update(f.strip() for f in line[2:].split(","))
        elif line.startswith("#"):
            entry["comments"].append(line.lstrip("#.: ").strip())
        elif line.startswith('"'):
            if field is None:
                raise CatalogueError(f"{where}: a string continues nothing")
            entry[field] += unquote(line, where)
        else:
            keyword, _, value = line.partition(" ")
            names = {"msgctxt": "ctxt", "msgid": "id", "msgstr": "str"}
            if keyword not in names:
                raise CatalogueError(f"{where}: unknown keyword {keyword}")
            field = names[keyword]
            entry[field] = unquote(value.strip(), where)
    return entries


def texts_of(path, entries, template=None):
    texts = {}
    for e in entries:
        if e["ctxt"] is None and e["id"] == "":
            continue  # the header
        where = f"{path}:{e['line']}"
        if e["ctxt"] is None or not IDENTIFIER.match(e["ctxt"]):
            raise CatalogueError(f"{where}: every text needs an msgctxt that is its id (a-z, 0-9, _)")
        if e["ctxt"] in texts:
            raise CatalogueError(f"{where}: {e['ctxt']} is there twice")
        texts[e["ctxt"]] = e
    return texts


def load(folder):
    folder = Path(folder)
    template = texts_of(folder / "orvenit.pot", read_po(folder / "orvenit.pot"))
    lines = (folder / "LINGUAS").read_text(encoding="utf-8").splitlines()
    languages = " ".join(line for line in lines if not line.lstrip().startswith("#")).split()
    if not languages or languages[0] != "sk":
        raise CatalogueError(f"{folder / 'LINGUAS'}: Slovak, the source, comes first")
    tables = {"sk": {k: e["id"] for k, e in template.items()}}
    for language in languages[1:]:
        path = folder / f"{language}.po"
        texts = texts_of(path, read_po(path))
        table = {}
        for key, source in template.items():
            e = texts.get(key)
            if e is None:
                raise CatalogueError(f"{path}: {key} is not translated")
            where = f"{path}:{e['line']} ({key})"
            if e["id"] != source["id"]:
                raise CatalogueError(f"{where}: msgid is not the template's {json.dumps(source['id'], ensure_ascii=False)}")
            if "fuzzy" in e["flags"] or not e.get("str"):
                raise CatalogueError(f"{where}: the translation is empty or fuzzy")
            if sorted(PLACEHOLDER.findall(e["str"])) != sorted(PLACEHOLDER.findall(source["id"])):
                raise CatalogueError(f"{where}: the placeholders differ from the template's")
            if e["str"] == source["id"] and not any(c.startswith("kept:") for c in e["comments"] + source["comments"]):
                raise CatalogueError(f"{where}: still the Slovak text; translate it, or say why with '# kept:'")
            table[key] = e["str"]
        for key in texts.keys() - template.keys():
            raise CatalogueError(f"{path}:{texts[key]['line']}: {key} is not in orvenit.pot")
        tables[language] = table
    return languages, list(template), tables


def c_string(text):
    return json.dumps(text, ensure_ascii=False)


def write_cpp(languages, ids, tables, header, source):
    h = ["// Made by po/catalogue.py from po/; change the PO files, not this.", "#pragma once",
         "#include <cstddef>", "#include <cstdint>", "", "namespace form {", "",
         "// Every text a person reads in the windows, by its id in po/orvenit.pot.",
         "enum class Text : std::uint16_t {"]
    h += [f"    {key}," for key in ids]
    h += ["};", f"inline constexpr std::size_t text_count = {len(ids)};",
          "// The languages, Slovak (the source) first, by their codes.",
          f"inline constexpr std::size_t language_count = {len(languages)};",
          "inline constexpr const char* language_codes[language_count] = {" +
          ", ".join(c_string(l) for l in languages) + "};",
          "// The text in a language, UTF-8.",
          "const char* text_in(std::size_t language, Text text);",
          "// The id's name, for messages and tests.",
          "const char* text_id(Text text);", "", "}  // namespace form", ""]
    s = ["// Made by po/catalogue.py from po/; change the PO files, not this.",
         f'#include "{Path(header).name}"', "", "namespace form {", "", "namespace {", "",
         "constexpr const char* texts[language_count][text_count] = {"]
    for language in languages:
        s.append(f"    {{  // {language}")
        s += [f"        {c_string(tables[language][key])}," for key in ids]
        s.append("    },")
    s += ["};", "", "constexpr const char* ids[text_count] = {"]
    s += [f"    {c_string(key)}," for key in ids]
    s += ["};", "", "}  // namespace", "",
          "const char* text_in(std::size_t language, Text text) {",
          "    return texts[language < language_count ? language : 0][std::size_t(text)];", "}", "",
          "const char* text_id(Text text) { return ids[std::size_t(text)]; }", "", "}  // namespace form", ""]
    write_if_changed(header, "\n".join(h))
    write_if_changed(source, "\n".join(s))


def write_js(languages, ids, tables, script):
    body = ["// Made by po/catalogue.py from po/; change the PO files, not this.",
            "// Every text the page shows, by language (Slovak, the source, first) and id.",
            "export const languages = " + json.dumps(languages) + ";",
            "export const messages = " + json.dumps(tables, ensure_ascii=False, indent=1, sort_keys=False) + ";", ""]
    write_if_changed(script, "\n".join(body))


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def main(argv):
    try:
        if len(argv) < 3:
            raise CatalogueError(__doc__)
        languages, ids, tables = load(argv[2])
        if argv[1] == "check" and len(argv) == 3:
            print(f"catalogue: {len(ids)} texts in {len(languages)} languages ({', '.join(languages)})")
        elif argv[1] == "cpp" and len(argv) == 5:
            write_cpp(languages, ids, tables, argv[3], argv[4])
        elif argv[1] == "js" and len(argv) == 4:
            write_js(languages, ids, tables, argv[3])
        else:
            raise CatalogueError(__doc__)
    except (CatalogueError, OSError) as e:
        print(f"catalogue.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
