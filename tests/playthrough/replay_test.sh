#!/bin/sh
# replay_test.sh BIN DATA: the bot's play of mission 0, recorded with --record-input, replayed
# into a fresh data folder with the same seed, ends in the same state: the same stored keys,
# the same outbox rows and the same console log.
set -u
bin=$1; data=$2
here=$(dirname "$0")
rm -rf "$data.replayed"
"$here/run_bot.sh" "$bin" "$data" 0 --bot-missions 0-0 --record-input "$data.replay" --verbose \
  > "$data.played.out" 2>&1 || { cat "$data.played.out"; echo "FAIL: the bot did not win"; exit 1; }
"$bin" --headless --replay "$data.replay" --data-dir "$data.replayed" --seed 1 --verbose \
  > "$data.replayed.out" 2>&1 || { cat "$data.replayed.out"; echo "FAIL: the replay did not run"; exit 1; }
same() {  # WHAT FILE1 FILE2
  if ! diff "$2" "$3" > "$2.diff"; then cat "$2.diff"; echo "FAIL: $1 differ"; exit 1; fi
  echo "$1: $(wc -l < "$2") lines, equal"
}
grep '^\[' "$data.played.out" > "$data.played.log"
grep '^\[' "$data.replayed.out" > "$data.replayed.log"
same "log lines" "$data.played.log" "$data.replayed.log"
"$bin" --print-prefs --data-dir "$data" > "$data.played.prefs"
"$bin" --print-prefs --data-dir "$data.replayed" > "$data.replayed.prefs"
same "stored keys" "$data.played.prefs" "$data.replayed.prefs"
grep -q '^currentMission 1$' "$data.played.prefs" || { echo "FAIL: the play did not store mission 1"; exit 1; }
"$bin" --print-outbox --data-dir "$data" > "$data.played.outbox"
"$bin" --print-outbox --data-dir "$data.replayed" > "$data.replayed.outbox"
same "outbox rows" "$data.played.outbox" "$data.replayed.outbox"
echo "PASS"
