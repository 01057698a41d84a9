#!/usr/bin/env python3
"""Sets the time of every quest level from measured play.

Run the measuring check first, over seeds the level check does not use:

  PLOKS_MEASURE_SEEDS=100 build/tests/levels/level_tests --gtest_also_run_disabled_tests \
      --gtest_filter='*DISABLED_MeasureTimes' | grep '^level' > measure.txt
  tools/levelc/tune_quest_times.py measure.txt

Each level's time becomes the 98th percentile of the measured games divided by (1 - target),
rounded up to 5 s; the target (the share of time left to the slow games) falls by episode, so
the levels grow tighter from episode to episode. The "time" lines of data/levels/quest/*.txt are
rewritten in place.
"""
import math
import pathlib
import re
import sys

TARGETS = [0.62, 0.48, 0.42, 0.32, 0.23, 0.12]
EPISODE_START = [1, 6, 12, 18, 25, 33, 41]


def episode(level):
    return max(i for i in range(6) if EPISODE_START[i] <= level)


def main():
    times = {}
    for line in open(sys.argv[1]):
        words = line.split()
        level, p98 = int(words[1]), int(words[words.index("p98") + 1])
        times[level] = int(math.ceil(p98 / (1 - TARGETS[episode(level)]) / 5.0) * 5)
    folder = pathlib.Path(__file__).resolve().parents[2] / "data" / "levels" / "quest"
    for source in sorted(folder.glob("*.txt")):
        text, level = [], None
        for line in source.read_text().splitlines():
            m = re.match(r"level quest/level(\d+)$", line)
            if m:
                level = int(m.group(1))
            if line.startswith("time ") and level in times:
                line = "time %d" % times[level]
            text.append(line)
        source.write_text("\n".join(text) + "\n")


if __name__ == "__main__":
    main()
