#!/bin/sh
# changed_settings_test.sh BIN DATA: a new player who plays left-handed with a larger stick,
# larger buttons and larger text, the stick fixed. The bot finds the controls where they are
# drawn, so it must win every mission with the controls moved and resized.
set -u
bin=$1; data=$2
rm -rf "$data"
mkdir -p "$data"
printf '{"leftHanded": 1, "stickSize": 1.3, "buttonSize": 1.2, "textSize": 1.2, "floatingStick": 0}\n' \
  > "$data/settings.json"
out=$("$bin" --headless --bot --data-dir "$data" --seed 1 --bot-start "New game" --bot-missions 0-10 2>&1)
status=$?
echo "$out" | grep -v '^bot: "Advertisement"'
for m in 0 1 2 3 4 5 6 7 8 9 10; do
  echo "$out" | grep -q "^mission $m: won" || { echo "FAIL: mission $m not won with the settings changed"; exit 1; }
done
[ $status -eq 0 ] || { echo "FAIL: the bot exited $status"; exit 1; }
echo "PASS"
