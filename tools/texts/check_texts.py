#!/usr/bin/env python3
"""Checks the localized text tables in data/: every table has the same row
count in all seven languages, keys run in row order, no text is empty or a
placeholder, and every key listed in tools/texts/KEYS.md exists in every
language. Prints "N passed, M failed"; exit status 1 when anything failed."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
LANGS = ["kr", "eng", "jp", "chi", "rus", "tai", "ger"]
# table -> (two-text table, key of row 0)
TABLES = {
    "localFile": (False, 1), "itemName": (True, 0), "legendItemName": (True, 0),
    "orvantaName": (True, 0), "legendHeroName": (True, 0), "skillItemName": (True, 0),
    "charactorNameStone": (False, 0), "charactorNameMiddle": (False, 0),
    "charactorNameModern": (False, 0), "questReward": (False, 0), "giftbox": (True, 0),
    "inappInfo": (False, 1), "tipInfo": (False, 0),
    "charactorTextScriptStone": (False, 0), "charactorTextScriptMiddle": (False, 0),
    "charactorTextScriptModern": (False, 0),
}
# General-table texts that callers glue to a number or a word with no space
# of their own: in the languages that space their words they start with a
# space or a sign ("/10 ...", "-Rang"), never a letter ("1,000coins").
GLUED = [88, 103, 121, 125, 551, 126, 139, 157, 158, 170, 189, 217, 269, 271]
SPACED_LANGS = ["eng", "rus", "tai", "ger"]
# Texts that every caller joins with its own " ": no leading space (that
# would show two).
SPACED = [35, 70, 80, 81, 549, 550, 100, 123, 124, 181, 192, 220]
UNIT_TABLES = ["charactorNameStone", "charactorNameMiddle", "charactorNameModern"]
PLACEHOLDER = re.compile(r"TODO|TBD|FIXME|xxx|lorem|\[text\]|^NULL$|\{[a-z]*\}", re.I)

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL:", what)


def load(table, lang):
    path = os.path.join(DATA, f"{table}_{lang}Data.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)["list"]
    except (OSError, ValueError, KeyError) as e:
        check(False, f"{path}: {e}")
        return None


def keys_md():
    """(table, key) pairs from the tables of KEYS.md: a row whose first cell
    is a table name and whose second cell holds keys such as 7, 90-96."""
    out = []
    with open(os.path.join(HERE, "KEYS.md"), encoding="utf-8") as f:
        for line in f:
            cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
            if len(cells) < 2 or cells[0] not in TABLES:
                continue
            for part in re.split(r"[,;]\s*", cells[1]):
                m = re.fullmatch(r"(\d+)(?:\s*-\s*(\d+))?", part.strip())
                if not m:
                    continue
                a = int(m.group(1))
                b = int(m.group(2) or a)
                out.extend((cells[0], k) for k in range(a, b + 1))
    return out


def main():
    loaded = {}
    for table, (two, first) in TABLES.items():
        counts = {}
        for lang in LANGS:
            rows = load(table, lang)
            if rows is None:
                continue
            loaded[(table, lang)] = rows
            counts[lang] = len(rows)
            check(len(rows) > 0, f"{table}_{lang}: empty table")
            fields = ("word1", "word2") if two else ("word",)
            bad_key = [r for i, r in enumerate(rows) if r.get("key") != first + i]
            check(not bad_key, f"{table}_{lang}: keys out of row order {bad_key[:1]}")
            bad = [(r.get("key"), fld) for r in rows for fld in fields
                   if not isinstance(r.get(fld), str) or not r[fld].strip()
                   or PLACEHOLDER.search(r[fld])]
            check(not bad, f"{table}_{lang}: empty or placeholder texts {bad[:5]}")
        check(len(set(counts.values())) == 1 and len(counts) == len(LANGS),
              f"{table}: row counts differ {counts}")
        if table == "localFile" or not two:
            # translations are not copies: most rows differ from Korean
            kr = loaded.get((table, "kr"))
            for lang in LANGS[1:]:
                other = loaded.get((table, lang))
                if kr and other:
                    same = sum(1 for a, b in zip(kr, other) if a["word"] == b["word"])
                    check(same * 4 < len(kr), f"{table}_{lang}: {same} rows equal to Korean")
    for lang in LANGS:
        local = loaded.get(("localFile", lang))
        if not local:
            continue
        for key in GLUED:
            w = local[key - 1]["word"]
            check(lang not in SPACED_LANGS or not w[:1].isalnum(),
                  f"localFile_{lang}: text {key} {w!r} would be glued to the number before it")
        for key in SPACED:
            w = local[key - 1]["word"]
            check(not w[:1].isspace(), f"localFile_{lang}: text {key} {w!r} starts with a space its callers add")
        # every soldier kind of the three eras has a name of its own
        names = [r["word"] for t in UNIT_TABLES for r in loaded.get((t, lang), [])]
        dup = sorted({n for n in names if names.count(n) > 1})
        check(not dup, f"{lang}: unit names used twice {dup}")
    for table, key in keys_md():
        _, first = TABLES[table]
        for lang in LANGS:
            rows = loaded.get((table, lang))
            ok = rows is not None and 0 <= key - first < len(rows)
            check(ok, f"{table}_{lang}: key {key} from KEYS.md missing")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
