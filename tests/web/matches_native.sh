#!/usr/bin/env bash
# The web build under node gives the native build's output byte for byte: a seeded headless run's
# trace, generated levels and the exported sounds.
# Usage: matches_native.sh NATIVE_PROGRAM WEB_PROGRAM_JS WORK_DIR
set -euo pipefail
native=$1
web=$2
work=$3
if [ ! -x "$native" ]; then
  echo "no native program at $native: build the native tree first (bash scripts/test), or set SCRAPCAST_NATIVE_BINARY" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/native" "$work/web"
run_web() { "${NODE:-node}" --no-experimental-fetch "$web" "$@"; }

failures=0
same() {
  if cmp -s "$1" "$2"; then
    echo "same: $3"
  else
    echo "DIFFERENT: $3 ($1 and $2)" >&2
    diff <(head -c 100000 "$1") <(head -c 100000 "$2") | head -n 6 >&2 || true
    failures=$((failures + 1))
  fi
}

for seed in 7 20261224; do
  options=(--headless --seed "$seed" --time-limit 20)
  "$native" "${options[@]}" --trace "$work/native/trace-$seed.jsonl"
  run_web "${options[@]}" --trace "$work/web/trace-$seed.jsonl"
  [ -s "$work/native/trace-$seed.jsonl" ] || { echo "the native run wrote no trace" >&2; exit 1; }
  same "$work/native/trace-$seed.jsonl" "$work/web/trace-$seed.jsonl" "trace of seed $seed"
done

"$native" --seed 3 --generate-levels 1-40 >"$work/native/levels.jsonl"
run_web --seed 3 --generate-levels 1-40 >"$work/web/levels.jsonl"
same "$work/native/levels.jsonl" "$work/web/levels.jsonl" "levels 1 to 40 of seed 3"

"$native" --export-sounds "$work/native/sounds" >/dev/null
run_web --export-sounds "$work/web/sounds" >/dev/null
count=0
for sound in "$work/native/sounds"/*.wav; do
  same "$sound" "$work/web/sounds/$(basename "$sound")" "sound $(basename "$sound")"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "the native program exported no sounds" >&2; exit 1; }

[ "$failures" -eq 0 ] || { echo "$failures output(s) of the web build differ from the native build's" >&2; exit 1; }
