#!/bin/sh
# A monkey run: random touches, keys, button presses and scene loads through every mission. It
# fails on a crash (or a sanitizer report, which ends the game with an error status) and on any
# error line but those the game is specified to log, listed (each line a start of one) in
# expected_errors.txt: the ads' "not ready yet" lines, and a melee hit on something that is not
# an animal.
#   monkey_test.sh GAME SECONDS SEED
set -u
game="$1"; seconds="$2"; seed="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/bb-monkey-XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$game" --headless --monkey "$seconds" --seed "$seed" --data-dir "$work/data" > "$work/out" 2>&1
status=$?
cat "$work/out"
# 0: no error line; 1: error lines, checked below; anything else: the game did not finish.
[ "$status" -le 1 ] || { echo "monkey: the game ended with status $status"; exit 1; }
grep -q "^monkey: [0-9]* frames" "$work/out" || { echo "monkey: no report"; exit 1; }
unexpected=$(sed -n 's/^monkey: error ([0-9]*x): //p' "$work/out" |
             grep -v -F -f "$here/expected_errors.txt")
[ -z "$unexpected" ] || { echo "monkey: unexpected error lines:"; echo "$unexpected"; exit 1; }
