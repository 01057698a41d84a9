#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The quest campaign's curve: sets every quest level's time from measured play and writes the
level docs' quest table and the curve picture.

  build/tools/levelc/questmeasure --game build/game --seeds 400 --jobs 3 > /tmp/measured.txt
  tools/levelc/quest_curve.py /tmp/measured.txt --write   # sets the "time" lines
  tools/levelc/quest_curve.py /tmp/measured.txt           # the table (stdout) and docs/quest_curve.svg

The measurement holds, for every level, the time each of 400 games took (no time limit) for four
players: any move that makes a line at 5 s and 3 s a move ("any5", "any3"), and the same aiming
at the layers ("goal5", "goal3"). A level of time T then leaves T - t to a game of t, and a game
longer than T is lost.

The time of a level is the time within which the 5-second player wins a set share of games: 99.5 %
on the first level, falling through the episodes to 88 % in the last one; within an episode the
share falls a little, and the last level of each episode is tighter again by one point (a small
peak). Rounded up to 5 s.
"""
import math
import pathlib
import re
import statistics
import sys

EPISODE_START = [1, 6, 12, 18, 25, 33, 41]
# Share of games the 5-second player wins: at the first and at the second-last level of each episode.
WIN_FIRST = [0.995, 0.98, 0.96, 0.935, 0.905, 0.88]
WIN_LAST = [0.992, 0.975, 0.955, 0.93, 0.90, 0.88]
PEAK = 0.01
PLAYERS = ["any5", "any3", "goal5", "goal3"]


def episode(level):
    return max(i for i in range(6) if EPISODE_START[i] <= level)


def win_target(level):
    e = episode(level)
    n = EPISODE_START[e + 1] - EPISODE_START[e]
    k = level - EPISODE_START[e]
    if k == n - 1:
        return WIN_LAST[e] - PEAK
    return WIN_FIRST[e] + (WIN_LAST[e] - WIN_FIRST[e]) * k / max(1, n - 2)


def quantile(sorted_values, q):
    return sorted_values[min(len(sorted_values) - 1, int(round(q * (len(sorted_values) - 1))))]


def read_measure(path):
    data = {}
    for line in open(path):
        words = line.split()
        data[(int(words[1]), words[3])] = sorted(int(w) for w in words[5:])
    return data


def level_times():
    times = {}
    folder = pathlib.Path(__file__).resolve().parents[2] / "data" / "levels" / "quest"
    for source in sorted(folder.glob("*.txt")):
        level = None
        for line in source.read_text().splitlines():
            m = re.match(r"level quest/level(\d+)$", line)
            if m:
                level = int(m.group(1))
            if line.startswith("time ") and level:
                times[level] = int(line.split()[1])
    return times, folder


def write_times(data):
    times = {}
    for level in range(1, 41):
        t = quantile(data[(level, "any5")], win_target(level)) / 1000.0
        times[level] = int(math.ceil(t / 5.0) * 5)
    _, folder = level_times()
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


def figures(used, limit_ms):
    """Wins and the time left (share of the limit) by the median and the 10th-percentile game."""
    left = sorted(max(0, limit_ms - t) if t <= limit_ms else 0 for t in used)
    return {
        "wins": sum(1 for t in used if t <= limit_ms) / len(used),
        "median": statistics.median(left) / limit_ms,
        "low": quantile(left, 0.10) / limit_ms,
    }


def table(data, times):
    rows = []
    for level in range(1, 41):
        limit = times[level] * 1000
        row = {"level": level, "time": times[level]}
        for p in PLAYERS:
            row[p] = figures(data[(level, p)], limit)
        rows.append(row)
    return rows


def markdown(rows):
    out = ["| level | shown | time (s) | 5 s: wins | median left | low left | 3 s: wins | median left "
           "| low left | aiming 5 s: median left | aiming 3 s: median left |",
           "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        e = episode(r["level"])
        a5, a3, g5, g3 = (r[p] for p in PLAYERS)
        out.append("| %d | %d-%d | %d | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% | %.0f %% |" % (
            r["level"], e + 1, r["level"] - EPISODE_START[e] + 1, r["time"], 100 * a5["wins"],
            100 * a5["median"], 100 * a5["low"], 100 * a3["wins"], 100 * a3["median"], 100 * a3["low"],
            100 * g5["median"], 100 * g3["median"]))
    out.append("")
    out.append("| episode | 5 s: median wins | 5 s: median left | 3 s: median left | 3 s: low left |")
    out.append("|---|---|---|---|---|")
    for e in range(6):
        rs = [r for r in rows if episode(r["level"]) == e]
        out.append("| %d | %.0f %% | %.0f %% | %.0f %% | %.0f %% |" % (
            e + 1, 100 * statistics.median(r["any5"]["wins"] for r in rs),
            100 * statistics.median(r["any5"]["median"] for r in rs),
            100 * statistics.median(r["any3"]["median"] for r in rs),
            100 * statistics.median(r["any3"]["low"] for r in rs)))
    return "\n".join(out) + "\n"


def svg(rows):
    width, height, left, top, right, bottom = 900, 480, 60, 56, 20, 95
    pw, ph = width - left - right, height - top - bottom
    x = lambda level: left + (level - 0.5) * pw / 40.0
    y = lambda share: top + (1.0 - share) * ph
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="12">' % (width, height),
             '<rect width="100%" height="100%" fill="white"/>',
             '<text x="%d" y="22" font-size="15">Quest: games won and share of the level time left, for a player who takes any valid move</text>' % left]
    for e in range(6):  # episode bands
        a, b = EPISODE_START[e] - 0.5, EPISODE_START[e + 1] - 0.5
        fill = "#f2f2f2" if e % 2 == 0 else "#ffffff"
        parts.append('<rect x="%.1f" y="%d" width="%.1f" height="%d" fill="%s"/>' % (
            left + (a - 0.5 + 0.5) * pw / 40.0, top, (b - a) * pw / 40.0, ph, fill))
        parts.append('<text x="%.1f" y="%d" text-anchor="middle" fill="#666">episode %d</text>' % (
            left + ((a + b) / 2) * pw / 40.0, top - 5, e + 1))
    for s in range(0, 101, 20):
        parts.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ccc"/>' % (left, left + pw, y(s / 100), y(s / 100)))
        parts.append('<text x="%d" y="%.1f" text-anchor="end">%d %%</text>' % (left - 6, y(s / 100) + 4, s))
    for level in range(1, 41, 3):
        parts.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(level), top + ph + 16, level))
    parts.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (left + pw // 2, top + ph + 34))
    series = [("any5", "wins", "#2e8b3e", "2,3", "5 s a move, games won"),
              ("any5", "median", "#1f5fbf", "", "5 s a move, median game"),
              ("any5", "low", "#1f5fbf", "5,4", "5 s a move, 10th percentile"),
              ("any3", "median", "#d0541b", "", "3 s a move, median game"),
              ("any3", "low", "#d0541b", "5,4", "3 s a move, 10th percentile")]
    for n, (p, key, colour, dash, label) in enumerate(series):
        points = " ".join("%.1f,%.1f" % (x(r["level"]), y(r[p][key])) for r in rows)
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="%s"/>' % (points, colour, dash))
        lx, ly = left + 10 + (n % 3) * 270, height - 36 + (n // 3) * 20
        parts.append('<line x1="%d" x2="%d" y1="%d" y2="%d" stroke="%s" stroke-width="2" stroke-dasharray="%s"/>' % (lx, lx + 24, ly, ly, colour, dash))
        parts.append('<text x="%d" y="%d">%s</text>' % (lx + 28, ly + 4, label))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    data = read_measure(sys.argv[1])
    if "--write" in sys.argv:
        write_times(data)
        return
    times, _ = level_times()
    rows = table(data, times)
    sys.stdout.write(markdown(rows))
    docs = pathlib.Path(__file__).resolve().parents[2] / "docs"
    (docs / "quest_curve.svg").write_text(svg(rows))


if __name__ == "__main__":
    main()
