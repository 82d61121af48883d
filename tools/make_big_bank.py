#!/usr/bin/python3
"""Makes a copy of a content folder whose picture bank (or others) holds N records, for measuring how the
cost of a bank grows with its size (bench/bench_bank.cpp). The copy is for measuring only: not committed.

    tools/make_big_bank.py --data build/bench/data --out /tmp/kq-big [--records 10000]

The records reuse the shipped portraits and lore, numbered so that every record is its own question.
"""
import argparse
import json
import os
import shutil
import sys

import yaml


def q(text):
    return json.dumps(text, ensure_ascii=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", required=True, help="the content folder to copy (a build's data folder)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--records", type=int, default=10000)
    ap.add_argument("--banks", default="picture_en.yaml",
                    help="which banks to grow, comma-separated (picture_en.yaml, picture_ru.yaml, text_en.yaml, "
                         "text_ru.yaml)")
    args = ap.parse_args()
    if args.records < 1:
        print("make_big_bank: --records must be at least 1", file=sys.stderr)
        return 64
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    shutil.copytree(args.data, args.out, ignore=shutil.ignore_patterns("scene.baked"))
    banks = os.path.join(args.out, "banks")
    kinds = [("picture_en.yaml", "QuestionList", "persImage", "answers"),
             ("picture_ru.yaml", "QuestionListRus", "persImageRus", "answersRus"),
             ("text_en.yaml", "QuestionListModeEnglish", "questionsEng", "answersEng"),
             ("text_ru.yaml", "QuestionListMode", "questionnns", "answers")]
    chosen = set(args.banks.split(","))
    unknown = chosen - {k[0] for k in kinds}
    if unknown:
        print("make_big_bank: no bank %s to grow" % ", ".join(sorted(unknown)), file=sys.stderr)
        return 64
    for name, kind, prompt, answers in kinds:
        if name not in chosen:
            continue
        with open(os.path.join(banks, name), encoding="utf-8") as f:
            records = yaml.safe_load(f)["records"]
        lines = ["# made by tools/make_big_bank.py for measuring; not content", "type: %s" % kind, "records:"]
        for i in range(args.records):
            r = records[i % len(records)]
            n = i // len(records) + 1
            shown = r[prompt] if prompt.startswith("pers") else "%s (%d)" % (r[prompt], n)
            lines.append("  - %s: %s" % (prompt, q(shown)))
            lines.append("    %s: [%s]" % (answers, ", ".join(q("%s %d" % (a, n)) for a in r[answers])))
        with open(os.path.join(banks, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
    print("%s: %d records in %s" % (args.out, args.records, ", ".join(sorted(chosen))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
