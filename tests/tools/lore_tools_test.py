#!/usr/bin/python3
"""The content tools refuse broken lore: they name the lore file and line, and write nothing.

Each case takes a copy of the shipped lore, breaks one thing in its text, and runs the real tool on it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, "tools")
PY = sys.executable


def run(tool, *args):
    return subprocess.run([PY, os.path.join(TOOLS, tool), *args], capture_output=True, text=True)


class LoreCopy:
    """A scratch copy of tools/lore plus an empty portrait for every character, so make_banks finds them."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="kq-lore-")
        self.lore = os.path.join(self.dir, "lore")
        shutil.copytree(os.path.join(TOOLS, "lore"), self.lore)
        self.data = os.path.join(self.dir, "data")
        self.out = os.path.join(self.dir, "out")
        pictures = os.path.join(self.data, "pictures", "characters")
        os.makedirs(pictures)
        with open(os.path.join(self.lore, "characters.yaml"), encoding="utf-8") as f:
            for pid in re.findall(r"^  - id: (\w+)$", f.read(), re.M):
                open(os.path.join(pictures, pid + ".png"), "wb").close()

    def path(self, name):
        return os.path.join(self.lore, name)

    def edit(self, name, old, new, count=1):
        with open(self.path(name), encoding="utf-8") as f:
            text = f.read()
        assert text.count(old) >= count, "fixture text not found: %r" % old
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, count))

    def line_of(self, name, needle, after=None):
        """The first line holding needle (after the first line holding `after`, when given)."""
        with open(self.path(name), encoding="utf-8") as f:
            lines = f.read().split("\n")
        start = 0 if after is None else next(n for n, line in enumerate(lines) if after in line)
        for n in range(start, len(lines)):
            if needle in lines[n]:
                return n + 1
        raise AssertionError(needle)

    def banks(self):
        return run("make_banks.py", "--lore", self.lore, "--data", self.data, "--out", self.out)

    def portraits(self, *extra):
        return run("make_portraits.py", "--lore", self.lore, "--out", self.out, *extra)

    def close(self):
        shutil.rmtree(self.dir)


class BrokenLore(unittest.TestCase):
    def setUp(self):
        self.lore = LoreCopy()
        self.addCleanup(self.lore.close)

    def assertRefused(self, result, file, line, words):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("%s:%d:" % (file, line), result.stderr)
        self.assertIn(words, result.stderr)
        self.assertFalse(os.path.exists(self.lore.out), "a refused run must write nothing")

    def test_the_shipped_lore_makes_every_bank(self):
        result = self.lore.banks()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.lore.out)),
                         ["ad_network.yaml", "codex_en.yaml", "codex_ru.yaml", "language_en.yaml", "language_ru.yaml",
                          "manwoman.yaml", "picture_en.yaml", "picture_ru.yaml", "ranks.yaml", "tests.yaml",
                          "text_en.yaml", "text_ru.yaml", "yesno.yaml"])

    def test_bank_and_look_rules(self):
        # (what is broken, file, old text, new text, the line it is reported at, words of the message, tool)
        cases = [
            ("missing field", "characters.yaml", '    role_ru: "хозяйка Пепельной кузни"\n', "",
             '  - id: torvild', "missing the field 'role_ru'", "make_banks.py"),
            ("duplicate English name", "characters.yaml", 'name_en: "Cobbin Qarre"', 'name_en: "Maelis Dorrow"',
             '  - id: cobbin', "'Maelis Dorrow' is used twice", "make_banks.py"),
            ("duplicate Russian name", "characters.yaml", 'name_ru: "Коббин Карре"', 'name_ru: "Маэлис Дорроу"',
             '  - id: cobbin', "'Маэлис Дорроу' is used twice", "make_banks.py"),
            ("wrong answer equal to the right one", "questions.yaml",
             'a: ["Fernsteel", "Ash iron", "Brightsteel", "Reed bronze"]',
             'a: ["Fernsteel", "Ash iron", "Fernsteel", "Reed bronze"]',
             'What metal is forged at the Ashfold Forge?', "the right answer 'Fernsteel' again", "make_banks.py"),
            ("unknown portrait value", "characters.yaml", "hair_style: bun, headwear: circlet",
             "hair_style: beehive, headwear: circlet", "hair_style: beehive", "hair_style of maelis is 'beehive'",
             "make_portraits.py"),
            ("unknown mark", "characters.yaml", "marks: [wrinkles, earring]", "marks: [wrinkles, bruise]",
             "marks: [wrinkles, bruise]", "unknown mark 'bruise'", "make_portraits.py"),
            ("unknown portrait value seen by the bank tool too", "characters.yaml", ", nose: ", ", nose: trunk-",
             "nose: trunk-", "nose of", "make_banks.py"),
            ("made question about nobody", "questions.yaml", "  tests_guild:\n    [eddrin,",
             "  tests_guild:\n    [nobody,", "[nobody,", "'nobody', who is not among the characters", "make_banks.py"),
            ("born in no place", "characters.yaml", 'born: "Pellmarsh"', 'born: "Atlantis"',
             '  - id: cobbin', "'Atlantis', which is not among the places", "make_banks.py"),
            ("a rank below the one before", "interface.yaml", "{threshold: 100,", "{threshold: 40,",
             "{threshold: 40,", "above the one before (50), not 40", "make_banks.py"),
            ("a Russian word in Latin letters", "interface.yaml", 'again: "Рестарт"', 'again: "Restart"',
             'again: "Restart"', "again 'Restart' has no Cyrillic letters", "make_banks.py"),
            ("a place of one number", "interface.yaml", "maxscore2valAt: [70, -59]", "maxscore2valAt: [70]",
             "maxscore2valAt: [70]", "maxscore2valAt must be 2 numbers", "make_banks.py"),
        ]
        for what, file, old, new, line_needle, words, tool in cases:
            with self.subTest(what):
                lore = LoreCopy()
                try:
                    lore.edit(file, old, new)
                    line = lore.line_of(file, line_needle)
                    result = run(tool, "--lore", lore.lore, "--data", lore.data, "--out", lore.out) \
                        if tool == "make_banks.py" else run(tool, "--lore", lore.lore, "--out", lore.out)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("%s:%d:" % (file, line), result.stderr)
                    self.assertIn(words, result.stderr)
                    self.assertFalse(os.path.exists(lore.out), "a refused run must write nothing")
                finally:
                    lore.close()

    def test_hair_that_melts_into_the_backdrop_is_refused(self):
        # Nilla's guild backdrop is amber; amber hair would vanish into it
        self.lore.edit("characters.yaml", 'skin: "#f4d0ae", hair: "#4a2c1c"', 'skin: "#f4d0ae", hair: "#f2b252"')
        result = self.lore.portraits("--check")
        self.assertRefused(result, "characters.yaml", self.lore.line_of("characters.yaml", '"#f2b252"'),
                           "too close to the amberwrights backdrop")

    def test_two_people_with_the_same_hair_and_marks_are_refused(self):
        # give Cobbin (curly, freckles) Joss's messy hair in Joss's colour, with Joss's marks
        with open(self.lore.path("characters.yaml"), encoding="utf-8") as f:
            text = f.read()
        joss = text[text.index("  - id: joss"):]
        joss_hair = re.search(r'hair: "(#\w+)"', joss).group(1)
        joss_marks = re.search(r"marks: \[([^\]]*)\]", joss).group(1)
        cobbin = text[text.index("  - id: cobbin"):text.index("  - id: irsa")]
        broken = re.sub(r'hair: "#\w+"', 'hair: "%s"' % joss_hair, cobbin, count=1)
        broken = re.sub(r"hair_style: \w+", "hair_style: messy", broken)
        broken = re.sub(r"marks: \[[^\]]*\]", "marks: [%s]" % joss_marks, broken)
        self.lore.edit("characters.yaml", cobbin, broken)
        result = self.lore.portraits("--check")
        self.assertRefused(result, "characters.yaml", self.lore.line_of("characters.yaml", "look:", after="  - id: joss"),
                           "joss has the hair style, hair colour and marks of cobbin")

    def test_banks_are_the_same_bytes_on_every_run(self):
        first = self.lore.banks()
        self.assertEqual(first.returncode, 0, first.stderr)
        again = os.path.join(self.lore.dir, "again")
        second = run("make_banks.py", "--lore", self.lore.lore, "--data", self.lore.data, "--out", again)
        self.assertEqual(second.returncode, 0, second.stderr)
        for name in os.listdir(self.lore.out):
            with open(os.path.join(self.lore.out, name), "rb") as a, open(os.path.join(again, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)


class MadeQuestions(unittest.TestCase):
    """The questions made from the lore: full banks, plausible wrong answers, names that agree across languages."""

    @classmethod
    def setUpClass(cls):
        cls.lore = LoreCopy()
        result = cls.lore.banks()
        assert result.returncode == 0, result.stderr
        sys.path.insert(0, TOOLS)
        import yaml
        cls.banks = {}
        for name in os.listdir(cls.lore.out):
            with open(os.path.join(cls.lore.out, name), encoding="utf-8") as f:
                cls.banks[name] = yaml.safe_load(f)["records"]
        with open(cls.lore.path("characters.yaml"), encoding="utf-8") as f:
            cls.people = yaml.safe_load(f)["characters"]

    @classmethod
    def tearDownClass(cls):
        cls.lore.close()

    def test_bank_sizes(self):
        sizes = {name: len(records) for name, records in self.banks.items()}
        self.assertEqual(sizes["picture_en.yaml"], 124)
        self.assertEqual(sizes["picture_ru.yaml"], 124)
        self.assertEqual(sizes["text_en.yaml"], 105)
        self.assertEqual(sizes["text_ru.yaml"], 105)
        for mode in ("tests.yaml", "yesno.yaml", "manwoman.yaml"):
            self.assertGreaterEqual(sizes[mode], 60, mode)
        yes = sum(1 for r in self.banks["yesno.yaml"] if r["answersYes"][0])
        self.assertLess(abs(yes - sizes["yesno.yaml"] / 2), sizes["yesno.yaml"] * 0.1, "about half true")

    def test_picture_decoys_are_of_the_same_guild_and_gender(self):
        by_name = {p["name_en"]: p for p in self.people}
        for record in self.banks["picture_en.yaml"]:
            right = by_name[record["answers"][0]]
            self.assertIn(right["id"], record["persImage"])
            for wrong in record["answers"][1:]:
                self.assertNotEqual(wrong, record["answers"][0])
                self.assertEqual((by_name[wrong]["faction"], by_name[wrong]["gender"]),
                                 (right["faction"], right["gender"]), record)

    def test_russian_names_agree_with_english_in_every_bank(self):
        ru_of = {p["name_en"]: p["name_ru"] for p in self.people}
        pairs = [("picture_en.yaml", "answers", "picture_ru.yaml", "answersRus"),
                 ("text_en.yaml", "answersEng", "text_ru.yaml", "answers")]
        for en_bank, en_key, ru_bank, ru_key in pairs:
            for en, ru in zip(self.banks[en_bank], self.banks[ru_bank]):
                for a_en, a_ru in zip(en[en_key], ru[ru_key]):
                    if a_en in ru_of:
                        self.assertEqual(ru_of[a_en], a_ru, (en_bank, en))

    def test_every_character_is_in_the_codex_in_both_languages(self):
        for lang in ("en", "ru"):
            titles = {r["codexTitle"] for r in self.banks["codex_%s.yaml" % lang] if r["codexKind"] == "person"}
            self.assertEqual(titles, {p["name_" + lang] for p in self.people})


if __name__ == "__main__":
    unittest.main()
