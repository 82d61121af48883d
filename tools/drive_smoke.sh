#!/usr/bin/env bash
# Prints a --drive script that plays the first questions of the picture quiz and asks what the screen shows:
# the picture, the four names, the score, the lose and win panels. Pipe it into the game:
#
#   tools/drive_smoke.sh 5 | build/release/kavren-quiz --drive --headless --data data --prefs /tmp/smoke.db
#   tools/drive_smoke.sh 5 1 | ...            the same with the Russian bank (language 1)
#
# Every answer line starts with "ok" or "error:"; pipe on into `grep -n error:` to see only what broke.
# Keep --prefs away from your own progress file: the run stores scores and coins like a real one.
set -euo pipefail
questions=${1:-5}
language=${2:-0}
if ! [[ $questions =~ ^[0-9]+$ && $language =~ ^[01]$ ]]; then
    echo "usage: tools/drive_smoke.sh [QUESTIONS] [LANGUAGE 0|1]" >&2
    exit 64
fi

cat <<HEAD
# the pool is built for the stored language when play is entered
pref Language $language
call KavrenGame.PlayGame
advance 1
HEAD

for ((i = 0; i < questions; i++)); do
    button=$((i % 4))
    cat <<QUESTION
# question $((i + 1)): what is shown, then an answer with button $button
sprite KavrenGame.SpawnImage
text KavrenGame.PersNames[0]
text KavrenGame.PersNames[1]
text KavrenGame.PersNames[2]
text KavrenGame.PersNames[3]
click KavrenGame.butts[$button]
advance 0.6
text KavrenGame.TextScore
shown KavrenGame.CanLose
shown KavrenGame.CanvasTrue
# back to the menu and into a fresh run, so a miss does not end the smoke test
call KavrenGame.ExitMenu
call KavrenGame.PlayGame
advance 1
QUESTION
done

cat <<TAIL
events
quit
TAIL
