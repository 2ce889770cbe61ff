#!/usr/bin/env bash
# The native figure beside the page's: the program plays a whole level with the perfect bot in an
# SDL offscreen window of the page's canvas size (software GL), and the time each frame takes, from
# the end of the pacer's wait to the start of the next one (running, drawing and presenting it),
# is read from the waits' system calls (a frame that overran its period has no wait and counts
# with the next), and the stage each frame belongs to from the trace's writes. Prints the median and
# the 99th percentile for the whole level and for each stage.
# Usage: tests/web/native_frame_time.sh NATIVE_PROGRAM [SEED]
set -euo pipefail
program="$1"
seed="${2:-11}"
command -v strace >/dev/null || { echo "native_frame_time: needs strace (apt-get install strace)" >&2; exit 1; }
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# One log per thread; the program's own (first) thread is the one with the lowest id.
SDL_VIDEODRIVER=offscreen strace -ff -ttt -T -s 256 -e trace=clock_nanosleep,nanosleep,write -o "$logs/thread" \
  "$program" --autoplay perfect --seed "$seed" --levels 1 --audio off --trace - >/dev/null
python3 - "$(ls "$logs"/thread.* | sort -t. -k2 -n | head -n1)" <<'PY'
import re, sys
waits = []  # (start, end) of each wait, with the stage then running
stage = 'loading'
for line in open(sys.argv[1]):
    line = line.strip()
    shown = re.search(r'write\(1, ".*\\"kind\\":\\"stage\\".*\\"stage\\":\\"(\w+)\\"', line)
    if shown:
        stage = shown.group(1)
    call = re.match(r'([0-9.]+) \w*nanosleep\(.*<([0-9.]+)>$', line)
    if call:
        waits.append((float(call.group(1)), float(call.group(1)) + float(call.group(2)), stage))
frames = {}
for (_, end, stage), (start, _, _) in zip(waits, waits[1:]):
    frames.setdefault(stage, []).append((start - end) * 1000)
frames['level'] = [time for stage, times in frames.items() if stage != 'loading' for time in times]

def report(name, times):
    times = sorted(times)
    pick = lambda q: times[min(len(times) - 1, int(len(times) * q))]
    print(f'{name}: {len(times)} frames, median {pick(0.5):.1f} ms, 99th percentile {pick(0.99):.1f} ms')

for name, times in frames.items():
    if len(times) >= 10:
        report(name, times)
PY
