#!/bin/sh
# The analytics outbox survives a SIGKILL of the game: start a level, kill the game while it is
# still running, and read the outbox back.
set -u
game="$1"; dir="$2"; scenario="$3"
rm -rf "$dir"; mkdir -p "$dir"
out="$dir/run.log"
"$game" --headless --data-dir "$dir" --scenario "$scenario" > "$out" 2>&1 &
pid=$!
# The scenario prints a line once the event has been sent, then keeps the game running.
for _ in $(seq 1 200); do
  grep -q "prefs sent = " "$out" 2>/dev/null && break
  sleep 0.05
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q "prefs sent = " "$out" || { echo "the game never sent the event"; cat "$out"; exit 1; }
"$game" --print-outbox --data-dir "$dir" | tee "$dir/outbox.txt"
grep -q "Level_4_Tent_Start" "$dir/outbox.txt"
