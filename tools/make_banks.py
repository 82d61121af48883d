#!/usr/bin/python3
"""Writes the question banks in data/banks/ from tools/lore/.

  picture_en.yaml, picture_ru.yaml   one record per character, decoys of the same gender
  text_en.yaml, text_ru.yaml         the written questions, English and Russian
  tests.yaml, yesno.yaml, manwoman.yaml   the three extra modes

It refuses to write anything when the lore breaks a rule the game relies on
(four distinct answers, texts that fit a button, a portrait for every
character, a Russian question for every English one).

    tools/make_banks.py [--out DIR]
"""
import argparse
import hashlib
import json
import os
import re
import sys

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LORE = os.path.join(ROOT, "tools", "lore")
MAX_QUESTION = 90
MAX_ANSWER = 22
CYRILLIC = re.compile("[\u0400-\u04FF]")


class LoreError(Exception):
    pass


def q(text):
    """A double-quoted YAML scalar (JSON strings are valid YAML)."""
    return json.dumps(text, ensure_ascii=False)


def check_four(where, question, answers):
    if len(answers) != 4:
        raise LoreError("%s: needs exactly four answers, has %d" % (where, len(answers)))
    for a in answers:
        if not isinstance(a, str) or not a.strip():
            raise LoreError("%s: an answer is empty or not text: %r" % (where, a))
        if len(a) > MAX_ANSWER:
            raise LoreError("%s: answer %r is longer than %d characters" % (where, a, MAX_ANSWER))
    if len(set(answers)) != 4:
        raise LoreError("%s: answers repeat: %r" % (where, answers))
    if question is not None:
        if not isinstance(question, str) or not question.strip():
            raise LoreError("%s: the question is empty" % where)
        if len(question) > MAX_QUESTION:
            raise LoreError("%s: question is longer than %d characters: %r" % (where, MAX_QUESTION, question))


def decoys(person, people):
    """Three others of the same gender, so the face has to be known, not guessed
    from it. The order is fixed by a hash, so every run picks the same three."""
    same = [o for o in people if o["id"] != person["id"] and o["gender"] == person["gender"]]
    if len(same) < 3:
        raise LoreError("%s: fewer than three other %ss to choose decoys from" % (person["id"], person["gender"]))
    same.sort(key=lambda o: hashlib.sha256((person["id"] + ":" + o["id"]).encode()).hexdigest())
    return same[:3]


def header(name, kind):
    return ["# data/banks/%s — made by tools/make_banks.py from tools/lore/; edit the lore, not this file." % name,
            "type: %s" % kind,
            "records:"]


def picture_banks(people, data_dir):
    en = header("picture_en.yaml", "QuestionList")
    ru = header("picture_ru.yaml", "QuestionListRus")
    seen_en, seen_ru = set(), set()
    for p in people:
        for field, seen in (("name_en", seen_en), ("name_ru", seen_ru)):
            if p[field] in seen:
                raise LoreError("%s: %s %r is used twice" % (p["id"], field, p[field]))
            seen.add(p[field])
        if not CYRILLIC.search(p["name_ru"]):
            raise LoreError("%s: name_ru %r has no Cyrillic letters" % (p["id"], p["name_ru"]))
        if p["gender"] not in ("man", "woman"):
            raise LoreError("%s: gender must be man or woman, not %r" % (p["id"], p["gender"]))
    for p in people:
        picture = "pictures/characters/%s.png" % p["id"]
        if not os.path.isfile(os.path.join(data_dir, picture)):
            raise LoreError("%s: no portrait at data/%s (run tools/make_portraits.py)" % (p["id"], picture))
        others = decoys(p, people)
        names_en = [p["name_en"]] + [o["name_en"] for o in others]
        names_ru = [p["name_ru"]] + [o["name_ru"] for o in others]
        check_four("picture " + p["id"], None, names_en)
        check_four("picture " + p["id"] + " (ru)", None, names_ru)
        en += ["  - persImage: %s" % q(picture), "    answers: [%s]" % ", ".join(q(n) for n in names_en)]
        ru += ["  - persImageRus: %s" % q(picture), "    answersRus: [%s]" % ", ".join(q(n) for n in names_ru)]
    return en, ru


def text_banks(items, people):
    en = header("text_en.yaml", "QuestionListModeEnglish")
    ru = header("text_ru.yaml", "QuestionListMode")
    ru_name = {p["name_en"]: p["name_ru"] for p in people}
    for i, item in enumerate(items, 1):
        e, r = item.get("en"), item.get("ru")
        if not e or not r:
            raise LoreError("text question %d: needs both en and ru" % i)
        check_four("text question %d (en)" % i, e["q"], e["a"])
        check_four("text question %d (ru)" % i, r["q"], r["a"])
        if not CYRILLIC.search(r["q"]):
            raise LoreError("text question %d: the Russian question is not in Russian: %r" % (i, r["q"]))
        # a character named in English must be the same character in Russian
        for k, (a_en, a_ru) in enumerate(zip(e["a"], r["a"])):
            if a_en in ru_name and ru_name[a_en] != a_ru:
                raise LoreError("text question %d, answer %d: %r is %r in Russian, not %r"
                                % (i, k, a_en, ru_name[a_en], a_ru))
        en += ["  - questionsEng: %s" % q(e["q"]), "    answersEng: [%s]" % ", ".join(q(a) for a in e["a"])]
        ru += ["  - questionnns: %s" % q(r["q"]), "    answers: [%s]" % ", ".join(q(a) for a in r["a"])]
    return en, ru


def tests_bank(items):
    out = header("tests.yaml", "ModTests")
    for i, item in enumerate(items, 1):
        check_four("test %d" % i, item["q"], item["a"])
        out += ["  - questionnnTest: %s" % q(item["q"]), "    answersTest: [%s]" % ", ".join(q(a) for a in item["a"])]
    return out


def truth(flag):
    return "[true, false]" if flag else "[false, true]"


def yesno_bank(items):
    out = header("yesno.yaml", "ModYesNo")
    for i, item in enumerate(items, 1):
        if not isinstance(item.get("holds"), bool):
            raise LoreError("yes/no %d: `holds` must be true or false" % i)
        if not item["q"].strip() or len(item["q"]) > MAX_QUESTION:
            raise LoreError("yes/no %d: statement empty or longer than %d characters" % (i, MAX_QUESTION))
        out += ["  - questionnnYes: %s" % q(item["q"]), "    answersYes: %s" % truth(item["holds"])]
    return out


def manwoman_bank(items, people):
    out = header("manwoman.yaml", "ModManWoman")
    by_id = {p["id"]: p for p in people}
    for i, item in enumerate(items, 1):
        who = by_id.get(item.get("who"))
        if who is None:
            raise LoreError("man/woman %d: no character with id %r" % (i, item.get("who")))
        if not item["q"].strip() or len(item["q"]) > MAX_QUESTION:
            raise LoreError("man/woman %d: question empty or longer than %d characters" % (i, MAX_QUESTION))
        out += ["  - questionnnMan: %s" % q(item["q"]), "    answersMan: %s" % truth(who["gender"] == "man")]
    return out


def build(lore_dir, data_dir):
    with open(os.path.join(lore_dir, "characters.yaml"), encoding="utf-8") as f:
        people = yaml.safe_load(f)["characters"]
    with open(os.path.join(lore_dir, "questions.yaml"), encoding="utf-8") as f:
        questions = yaml.safe_load(f)
    banks = {}
    banks["picture_en.yaml"], banks["picture_ru.yaml"] = picture_banks(people, data_dir)
    banks["text_en.yaml"], banks["text_ru.yaml"] = text_banks(questions["text"], people)
    banks["tests.yaml"] = tests_bank(questions["tests"])
    banks["yesno.yaml"] = yesno_bank(questions["yesno"])
    banks["manwoman.yaml"] = manwoman_bank(questions["manwoman"], people)
    return banks


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "banks"))
    ap.add_argument("--lore", default=LORE)
    ap.add_argument("--data", default=os.path.join(ROOT, "data"), help="where the portraits are looked for")
    args = ap.parse_args()
    try:
        banks = build(args.lore, args.data)
    except LoreError as e:
        print("make_banks: " + str(e), file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name, lines in banks.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
        print("bank %s: %d records" % (name, (len(lines) - 3) // 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
