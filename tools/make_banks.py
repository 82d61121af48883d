#!/usr/bin/python3
"""Writes the question banks in data/banks/ from tools/lore/.

  picture_en.yaml, picture_ru.yaml   one record per character, decoys of the same gender
  text_en.yaml, text_ru.yaml         the written questions, English and Russian
  tests.yaml, yesno.yaml, manwoman.yaml   the three extra modes
  codex_en.yaml, codex_ru.yaml       every character, guild and place, for the codex screen
  ranks.yaml                         the rank ladder: thresholds and titles (from interface.yaml)
  language_en.yaml, language_ru.yaml what the language component sets in each language (from interface.yaml)
  ad_network.yaml                    the offline ad network's lines (from interface.yaml)

It refuses to write anything when the lore breaks a rule the game relies on
(four distinct answers, texts that fit a button, a portrait for every
character, a Russian question for every English one).

    tools/make_banks.py [--out DIR]
"""
import argparse
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavren_lore import CYRILLIC, Entry, Lore, LoreError, fields, read, text  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LORE = os.path.join(ROOT, "tools", "lore")
MAX_QUESTION = 90
MAX_ANSWER = 22
# The codex's lines wrap in a card; past this they would run out of it.
MAX_CODEX = 240


def q(text):
    """A double-quoted YAML scalar (JSON strings are valid YAML)."""
    return json.dumps(text, ensure_ascii=False)


def where(item, fallback):
    return item.where if isinstance(item, Entry) else fallback


def check_four(where, question, answers):
    if not isinstance(answers, list) or len(answers) != 4:
        raise LoreError("%s: needs exactly four answers, has %r" % (where, answers))
    for a in answers:
        if not isinstance(a, str) or not a.strip():
            raise LoreError("%s: an answer is empty or not text: %r" % (where, a))
        if len(a) > MAX_ANSWER:
            raise LoreError("%s: answer %r is longer than %d characters" % (where, a, MAX_ANSWER))
    if answers[0] in answers[1:]:
        raise LoreError("%s: a wrong answer is the right answer %r again" % (where, answers[0]))
    if len(set(answers)) != 4:
        raise LoreError("%s: answers repeat: %r" % (where, answers))
    if question is not None:
        check_prompt(where, question)


def check_prompt(where, question):
    if not isinstance(question, str) or not question.strip():
        raise LoreError("%s: the question is empty" % where)
    if len(question) > MAX_QUESTION:
        raise LoreError("%s: question is longer than %d characters: %r" % (where, MAX_QUESTION, question))


def ranked(tag, items, key):
    """A fixed order made from a hash, so every run picks the same decoys."""
    return sorted(items, key=lambda o: hashlib.sha256((tag + ":" + key(o)).encode()).hexdigest())


def decoys(person, people, same_guild):
    """Three others of the same gender (and guild, where asked), so the answer has to be known, not guessed from
    the kind of name or the backdrop."""
    same = [o for o in people if o["id"] != person["id"] and o["gender"] == person["gender"]
            and (not same_guild or o["faction"] == person["faction"])]
    if len(same) < 3:
        raise LoreError("%s: fewer than three others like %s to choose wrong answers from" % (person.where, person["id"]))
    return ranked(person["id"], same, lambda o: o["id"])[:3]


def header(name, kind):
    return ["# data/banks/%s — made by tools/make_banks.py from tools/lore/; edit the lore, not this file." % name,
            "type: %s" % kind,
            "records:"]


class Bank:
    def __init__(self, name, kind, prompt, answers):
        self.name, self.prompt, self.answers = name, prompt, answers
        self.lines = header(name, kind)
        self.prompts = {}

    def add(self, at, prompt, answers):
        if prompt in self.prompts:
            raise LoreError("%s: %s asks %r twice (first at %s)" % (at, self.name, prompt, self.prompts[prompt]))
        if prompt is not None:
            self.prompts[prompt] = at
        self.lines += ["  - %s: %s" % (self.prompt, q(prompt)), "    %s: %s" % (self.answers, answers)]

    def records(self):
        return (len(self.lines) - 3) // 2


def texts(items):
    return "[%s]" % ", ".join(q(a) for a in items)


def truth(flag):
    return "[true, false]" if flag else "[false, true]"


def picture_banks(lore, data_dir):
    en = Bank("picture_en.yaml", "QuestionList", "persImage", "answers")
    ru = Bank("picture_ru.yaml", "QuestionListRus", "persImageRus", "answersRus")
    for p in lore.people:
        picture = "pictures/characters/%s.png" % p["id"]
        if not os.path.isfile(os.path.join(data_dir, picture)):
            raise LoreError("%s: no portrait at data/%s (run tools/make_portraits.py)" % (p.where, picture))
        others = decoys(p, lore.people, same_guild=True)
        names_en = [p["name_en"]] + [o["name_en"] for o in others]
        names_ru = [p["name_ru"]] + [o["name_ru"] for o in others]
        check_four(p.where, None, names_en)
        check_four(p.where, None, names_ru)
        en.add(p.where, picture, texts(names_en))
        ru.add(p.where, picture, texts(names_ru))
        # a picture is asked once per bank, so the prompt check above is about the file, not a text
    return en, ru


def made_ids(made, key, lore):
    ids = made.get(key)
    if ids is None:
        raise LoreError("%s: made needs the list %r" % (made.where, key))
    for i in ids:
        if i not in lore.by_id:
            raise LoreError("%s: made.%s names %r, who is not among the characters" % (made.at(key), key, i))
    if len(set(ids)) != len(ids):
        raise LoreError("%s: made.%s names someone twice" % (made.at(key), key))
    return [(lore.by_id[i], "%s: made.%s %s" % (made.at(key), key, i)) for i in ids]


def text_banks(items, made, lore):
    en = Bank("text_en.yaml", "QuestionListModeEnglish", "questionsEng", "answersEng")
    ru = Bank("text_ru.yaml", "QuestionListMode", "questionnns", "answers")
    ru_name = {p["name_en"]: p["name_ru"] for p in lore.people}
    for i, item in enumerate(items, 1):
        at = where(item, "questions.yaml: text question %d" % i)
        e, r = item.get("en"), item.get("ru")
        if not e or not r:
            raise LoreError("%s: a text question needs both en and ru" % at)
        check_four(where(e, at), e.get("q"), e.get("a"))
        check_four(where(r, at), r.get("q"), r.get("a"))
        if not CYRILLIC.search(r["q"]):
            raise LoreError("%s: the Russian question is not in Russian: %r" % (where(r, at), r["q"]))
        # a character named in English must be the same character in Russian
        for k, (a_en, a_ru) in enumerate(zip(e["a"], r["a"])):
            if a_en in ru_name and ru_name[a_en] != a_ru:
                raise LoreError("%s: answer %d %r is %r in Russian, not %r" % (where(r, at), k, a_en, ru_name[a_en], a_ru))
        en.add(at, e["q"], texts(e["a"]))
        ru.add(at, r["q"], texts(r["a"]))
    for p, at in made_ids(made, "text_who", lore):
        others = decoys(p, lore.people, same_guild=True)
        q_en, q_ru = "Who is the %s?" % p["role_en"], "Кто %s?" % p["role_ru"]
        a_en = [p["name_en"]] + [o["name_en"] for o in others]
        a_ru = [p["name_ru"]] + [o["name_ru"] for o in others]
        check_four(at, q_en, a_en)
        check_four(at, q_ru, a_ru)
        en.add(at, q_en, texts(a_en))
        ru.add(at, q_ru, texts(a_ru))
    return en, ru


def tests_bank(items, made, lore):
    out = Bank("tests.yaml", "ModTests", "questionnnTest", "answersTest")
    for i, item in enumerate(items, 1):
        at = where(item, "questions.yaml: test %d" % i)
        check_four(at, item.get("q"), item.get("a"))
        out.add(at, item["q"], texts(item["a"]))
    guilds = [f["name_en"] for f in lore.factions.values()]
    for p, at in made_ids(made, "tests_guild", lore):
        right = lore.factions[p["faction"]]["name_en"]
        wrong = ranked(p["id"], [g for g in guilds if g != right], str)[:3]
        question = "Which guild is %s in?" % p["name_en"]
        check_four(at, question, [right] + wrong)
        out.add(at, question, texts([right] + wrong))
    places = list(lore.places)
    for p, at in made_ids(made, "tests_born", lore):
        wrong = ranked(p["id"], [x for x in places if x != p["born"]], str)[:3]
        question = "Where was %s born?" % p["name_en"]
        check_four(at, question, [p["born"]] + wrong)
        out.add(at, question, texts([p["born"]] + wrong))
    return out


def made_truths(made, key, lore):
    table = made.get(key)
    if not isinstance(table, dict):
        raise LoreError("%s: made needs the table %r (id: true or false)" % (made.where, key))
    out = []
    for i, holds in table.items():
        if i not in lore.by_id:
            raise LoreError("%s: made.%s names %r, who is not among the characters" % (made.at(key), key, i))
        if not isinstance(holds, bool):
            raise LoreError("%s: made.%s: %s must be true or false" % (made.at(key), key, i))
        out.append((lore.by_id[i], holds, "%s: made.%s %s" % (made.at(key), key, i)))
    return out


def yesno_bank(items, made, lore):
    out = Bank("yesno.yaml", "ModYesNo", "questionnnYes", "answersYes")
    for i, item in enumerate(items, 1):
        at = where(item, "questions.yaml: yes/no %d" % i)
        if not isinstance(item.get("holds"), bool):
            raise LoreError("%s: `holds` must be true or false" % at)
        check_prompt(at, item.get("q"))
        out.add(at, item["q"], truth(item["holds"]))
    for p, holds, at in made_truths(made, "yesno_guild", lore):
        guild = p["faction"] if holds else ranked(p["id"], [f for f in lore.factions if f != p["faction"]], str)[0]
        statement = "%s is one of the %s." % (p["name_en"], lore.factions[guild]["name_en"])
        if guild == "loomhouse":
            statement = "%s is of the Loom House." % p["name_en"]
        check_prompt(at, statement)
        out.add(at, statement, truth(holds))
    for p, holds, at in made_truths(made, "yesno_born", lore):
        place = p["born"] if holds else ranked(p["id"], [x for x in lore.places if x != p["born"]], str)[0]
        statement = "%s was born in %s." % (p["name_en"], place)
        check_prompt(at, statement)
        out.add(at, statement, truth(holds))
    return out


def manwoman_bank(items, made, lore):
    out = Bank("manwoman.yaml", "ModManWoman", "questionnnMan", "answersMan")
    for i, item in enumerate(items, 1):
        at = where(item, "questions.yaml: man/woman %d" % i)
        who = lore.by_id.get(item.get("who"))
        if who is None:
            raise LoreError("%s: no character with id %r" % (at, item.get("who")))
        check_prompt(at, item.get("q"))
        out.add(at, item["q"], truth(who["gender"] == "man"))
    for p, at in made_ids(made, "manwoman_name", lore):
        question = "%s — man or woman?" % p["name_en"]
        check_prompt(at, question)
        out.add(at, question, truth(p["gender"] == "man"))
    for p, at in made_ids(made, "manwoman_role", lore):
        question = "The %s — man or woman?" % p["role_en"]
        question = question[0].upper() + question[1:]
        check_prompt(at, question)
        out.add(at, question, truth(p["gender"] == "man"))
    return out


def codex_banks(lore):
    """What the codex screen shows: every character, then the guilds, then the places and the valley's lore.
    Every text question can be answered from it."""
    banks = {}
    for lang in ("en", "ru"):
        out = header("codex_%s.yaml" % lang, "CodexEntry")
        place_name = {p["name_en"]: p["name_" + lang] for p in lore.places.values()}

        def entry(at, kind, picture, title, subtitle, about):
            for text_ in (title, subtitle, about):
                if len(text_) > MAX_CODEX:
                    raise LoreError("%s: the codex line %r is longer than %d characters" % (at, text_, MAX_CODEX))
            out.extend(["  - codexKind: %s" % q(kind), "    codexPicture: %s" % q(picture),
                        "    codexTitle: %s" % q(title), "    codexSubtitle: %s" % q(subtitle),
                        "    codexAbout: %s" % q(about)])

        home = "Home: " if lang == "en" else "Родина: "
        for p in lore.people:
            guild = lore.factions[p["faction"]]["name_" + lang]
            role = p["role_" + lang]
            entry(p.where, "person", "pictures/characters/%s.png" % p["id"], p["name_" + lang],
                  "%s · %s%s" % (guild, home, place_name[p["born"]]),
                  "%s%s. %s" % (role[0].upper(), role[1:], p["fact_" + lang]))
        seat = "Seat: " if lang == "en" else "Оплот: "
        head = "Head: " if lang == "en" else "Глава: "
        for f in lore.factions.values():
            entry(f.where, "guild", "pictures/ui/guild_%s.png" % f["id"], f["name_" + lang],
                  "%s%s · %s%s" % (seat, f["seat_" + lang], head, lore.by_id[f["head"]]["name_" + lang]),
                  f["about_" + lang])
        for p in list(lore.places.values()) + list(lore.valley.values()):
            entry(p.where, "place", "pictures/ui/codex_place.png", p["name_" + lang], "", p["about_" + lang])
        banks["codex_%s.yaml" % lang] = out
    return banks


LANGUAGE_TEXTS = ("rate", "rank", "maxScore", "lose", "again", "continueRun", "skip")
LANGUAGE_PLACES = (("maxscore1At", 2), ("maxscore2At", 2), ("maxscore1valAt", 2), ("maxscore2valAt", 2),
                   ("skipScale", 3))
AD_TEXTS = ("rewardedTitle", "rewardedDone", "rewardedCountdown", "filmTitle", "filmDone", "filmCountdown",
            "newsTitle", "newsCountdown", "close", "skip", "more", "cardLine", "bannerLine")
RANKS = 4  # the rank screen has four slots


def interface_text(entry, key, russian=False):
    """A text of interface.yaml, told at its own line when it is wrong."""
    return text(entry, key, russian, where=entry.at(key))


def number(value):
    """A number as the lore wrote it: a whole number stays whole, a float keeps its shortest exact spelling."""
    return str(value) if isinstance(value, int) else repr(value)


def one_record(name, kind, entry, keys):
    """A bank of one record: the given keys of the entry, texts quoted and lists of numbers as they are."""
    out = header(name, kind)
    for i, key in enumerate(keys):
        value = entry[key]
        line = "[%s]" % ", ".join(number(v) for v in value) if isinstance(value, list) else q(value)
        out.append("%s%s: %s" % ("  - " if i == 0 else "    ", key, line))
    return out


def interface_banks(path):
    """The interface's own words and numbers: the rank ladder, the language component's two languages and the
    offline ad network's lines."""
    ui = read(path)
    name = os.path.basename(path)
    if not isinstance(ui, Entry):
        raise LoreError("%s: expected a mapping with ranks, language and adNetwork" % name)
    fields(ui, ("ranks", "language", "adNetwork"), what=name)
    banks = {}

    ranks = ui["ranks"]
    if not isinstance(ranks, list) or len(ranks) != RANKS:
        raise LoreError("%s: ranks must list the %d ranks of the ladder" % (ui.at("ranks"), RANKS))
    out = header("ranks.yaml", "RankStep")
    below = 0
    for rank in ranks:
        fields(rank, ("threshold", "en", "ru"), what="a rank")
        threshold = rank["threshold"]
        if not isinstance(threshold, int) or isinstance(threshold, bool) or threshold <= below:
            raise LoreError("%s: a rank's threshold must be a whole number above the one before (%d), not %r"
                            % (rank.at("threshold"), below, threshold))
        below = threshold
        out += ["  - threshold: %d" % threshold, "    titleEng: %s" % q(interface_text(rank, "en")),
                "    titleRus: %s" % q(interface_text(rank, "ru", russian=True))]
    banks["ranks.yaml"] = out

    languages = ui["language"]
    fields(languages, ("en", "ru"), what="language")
    for lang in ("en", "ru"):
        words = languages[lang]
        fields(words, LANGUAGE_TEXTS + tuple(k for k, _ in LANGUAGE_PLACES), what="the %s words" % lang)
        for key in LANGUAGE_TEXTS:
            interface_text(words, key, russian=lang == "ru")
        for key, size in LANGUAGE_PLACES:
            value = words[key]
            if (not isinstance(value, list) or len(value) != size
                    or not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
                raise LoreError("%s: %s must be %d numbers" % (words.at(key), key, size))
        banks["language_%s.yaml" % lang] = one_record("language_%s.yaml" % lang, "LanguageWords", words,
                                                      LANGUAGE_TEXTS + tuple(k for k, _ in LANGUAGE_PLACES))

    ads = ui["adNetwork"]
    fields(ads, AD_TEXTS, what="adNetwork")
    for key in AD_TEXTS:
        interface_text(ads, key)
    banks["ad_network.yaml"] = one_record("ad_network.yaml", "AdWords", ads, AD_TEXTS)
    return banks


def build(lore_dir, data_dir):
    lore = Lore(lore_dir)
    questions = read(os.path.join(lore_dir, "questions.yaml"))
    for key in ("text", "tests", "yesno", "manwoman", "made"):
        if key not in questions:
            raise LoreError("questions.yaml: needs %r" % key)
    made = questions["made"]
    banks = [*picture_banks(lore, data_dir), *text_banks(questions["text"], made, lore),
             tests_bank(questions["tests"], made, lore), yesno_bank(questions["yesno"], made, lore),
             manwoman_bank(questions["manwoman"], made, lore)]
    out = {b.name: b.lines for b in banks}
    out.update(codex_banks(lore))
    out.update(interface_banks(os.path.join(lore_dir, "interface.yaml")))
    return out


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
        print("bank %s: %d lines" % (name, len(lines) - 3))
    return 0


if __name__ == "__main__":
    sys.exit(main())
