#!/bin/sh
# run_bot.sh BIN DATA START [BOT OPTIONS...]
# Plays with the bot from a fresh data folder in which a returning player's stored mission is
# START (0: a new player). The stored mission is written the way the game keeps it, through
# the game's own store, before the bot starts from the menu.
set -u
bin=$1; data=$2; start=$3; shift 3
rm -rf "$data" "$data.scn"
mkdir -p "$data"
if [ "$start" -gt 0 ]; then
  printf 'prefs set currentMission %s\nprefs set loadCheck 1\nprefs set video 1\n' "$start" > "$data.scn"
  "$bin" --headless --data-dir "$data" --scenario "$data.scn" > /dev/null || exit 1
fi
exec "$bin" --headless --bot --data-dir "$data" --seed 1 "$@"
