#!/bin/sh
# Records a scripted play on the real farm with --record-input, replays the file headless into a
# fresh data folder with the same seed, and compares what the two runs left behind: the persisted
# keys, the analytics outbox and the console log must be equal, and the replay must run exactly
# the recorded frames.
set -u
game="$1"; dir="$2"; scenario="$3"
rm -rf "$dir"; mkdir -p "$dir"
recording="$dir/run.replay"

fail() { echo "FAILED: $1"; exit 1; }
same() {  # same WHAT FILE_A FILE_B
  diff -u "$2" "$3" > "$dir/$1.diff" || { cat "$dir/$1.diff"; fail "the $1 differ"; }
}

"$game" --headless --data-dir "$dir/recorded" --seed 5 --scenario "$scenario" \
  --record-input "$recording" --verbose > "$dir/recorded.out" 2> "$dir/recorded.log" \
  || { cat "$dir/recorded.out" "$dir/recorded.log"; fail "the recorded run"; }
"$game" --headless --replay "$recording" --data-dir "$dir/replayed" --seed 5 \
  > "$dir/replayed.out" 2> "$dir/replayed.log" \
  || { cat "$dir/replayed.out" "$dir/replayed.log"; fail "the replay"; }

for run in recorded replayed; do
  "$game" --print-prefs --data-dir "$dir/$run" > "$dir/$run.prefs" || fail "no prefs in $run"
  "$game" --print-outbox --data-dir "$dir/$run" > "$dir/$run.outbox" || fail "no outbox in $run"
done
same "persisted keys" "$dir/recorded.prefs" "$dir/replayed.prefs"
same "outbox rows" "$dir/recorded.outbox" "$dir/replayed.outbox"
same "console logs" "$dir/recorded.log" "$dir/replayed.log"

# The runs did play: the swipes, the walk and the slaps left their marks.
grep -q "^tutorialTouchCounter 3$" "$dir/replayed.prefs" || fail "the swipes were not replayed"
grep -q " T_JoyStick_Movement_Complete " "$dir/replayed.outbox" || fail "the walk was not replayed"
grep -q "^\[info\] Player$" "$dir/replayed.log" || fail "the slaps were not replayed"
frames=$(sed -n 's/^end \([0-9]*\)$/\1/p' "$recording")
grep -q "^barnbreak: stopped after $frames frames$" "$dir/replayed.out" \
  || { cat "$dir/replayed.out"; fail "the replay did not run the $frames recorded frames"; }
echo "recorded and replayed $frames frames alike"
