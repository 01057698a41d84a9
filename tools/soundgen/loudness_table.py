#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes docs/audio/loudness.md: every sound file and both music tracks measured with ffmpeg's
EBU R128 meter (ebur128 filter), the share of each track's energy above 2.5 kHz (sox), and the
mix at the game's default volumes as the game's own volume curve gives it.

usage: loudness_table.py SOUND_DIR SOUND_INI GAME_INI OUT.md
"""
import math
import re
import subprocess
import sys

FREQUENT = ["select_plok", "swap", "swapback", "row", "row3", "row4", "row5", "fall"]


def ini(path):
    sections, current = {}, None
    for line in open(path, encoding="cp1252").read().splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current.setdefault(key, value)
    return sections


def volume_db(level):
    """The game's volume curve: a level 0..1 to the attenuation in dB."""
    n = round(level * 255)
    return 100 * math.log10(1 + 9 * math.log(n + 1) / math.log(256)) - 100


def ebur128(path, pad):
    """Momentary readings (every 100 ms) and the summary of ffmpeg's meter."""
    chain = f"apad=whole_dur={pad:.2f},ebur128" if pad else "ebur128"
    out = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-v", "verbose", "-i", path, "-af", chain,
                          "-f", "null", "-"], capture_output=True, text=True).stderr
    moments = [float(m) for m in re.findall(r" M:\s*(-?[\d.]+)", out)]
    shorts = [float(m) for m in re.findall(r" S:\s*(-?[\d.]+)", out)]
    integrated = float(re.findall(r"I:\s+(-?[\d.]+) LUFS", out)[-1])
    lra = float(re.findall(r"LRA:\s+(-?[\d.]+) LU", out)[-1])
    return moments, shorts, integrated, lra


def seconds(path):
    out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True).stdout
    return float(out.strip())


def rms_db(path, *effect):
    out = subprocess.run(["sox", path, "-n", *effect, "stats"], capture_output=True, text=True).stderr
    return float(re.search(r"RMS lev dB\s+(-?[\d.]+)", out).group(1))


def main():
    sound_dir, sound_ini, game_ini, out_path = sys.argv[1:5]
    sounds, game = ini(sound_ini), ini(game_ini)
    effects_level = float(game["main"]["sound"])
    music_level = float(game["main"]["music"])
    main_section = sounds["main"]
    lines = ["# Loudness and the mix", "",
             "Measured on the generated files with ffmpeg's EBU R128 meter (`ebur128` filter) by",
             "`tools/soundgen/loudness_table.py` (run by `make_docs.sh`). A track's level is its integrated",
             "loudness; an effect's is its loudest momentary reading (400 ms windows; a file shorter than",
             "that is metered with silence after it). *At default volumes* adds the game's attenuation for",
             f"the default `game.ini` volumes (music {music_level:g}, sound {effects_level:g}) times the event's",
             "`maxvolume` in `sound.ini` (for the positional `select_plok`, the middle of its range), by the",
             "game's own volume curve.", ""]
    lines += ["## Music", "", "| track | integrated (LUFS) | loudness range (LU) | short-term min / max (LUFS) "
              "| first 10 s vs whole (LU) | energy above 2.5 kHz | at default volumes (LUFS) |",
              "|---|---|---|---|---|---|---|"]
    tracks = {}
    for name in ["menu", "game"]:
        path = f"{sound_dir}/music/{name}.ogg"
        moments, shorts, integrated, lra = ebur128(path, 0)
        steady = shorts[30:]  # the meter's first 3 s are still filling
        head = [m for m in moments[4:100] if m > -70]
        head_lufs = 10 * math.log10(sum(10 ** (m / 10) for m in head) / len(head))
        energy = 10 ** ((rms_db(path, "sinc", "2500") - rms_db(path)) / 10)
        heard = integrated + volume_db(music_level)
        tracks[name] = heard
        lines.append(f"| music/{name}.ogg | {integrated:.1f} | {lra:.1f} | {min(steady):.1f} / {max(steady):.1f} "
                     f"| {head_lufs - integrated:+.1f} | {100 * energy:.1f} % | {heard:.1f} |")
    lines += ["", f"The two tracks differ by {abs(tracks['menu'] - tracks['game']):.1f} LU.", ""]
    lines += ["## Effects", "",
              "| event | file | loudest 400 ms (LUFS) | volume | at default volumes (LUFS) | vs game track (LU) |",
              "|---|---|---|---|---|---|"]
    frequent = []
    for section, keys in sounds.items():
        if section == "main":
            continue
        top = float(keys.get("maxvolume", main_section["maxvolume"]))
        low = float(keys.get("minvolume", main_section["minvolume"]))
        level = (top + low) / 2 if section == "select_plok" else top
        for i in range(10):
            name = keys.get(f"name{i}")
            if not name:
                break
            path = f"{sound_dir}/{name.replace(chr(92), '/').split('/')[-1]}"
            moments, _, _, _ = ebur128(path, max(0.5, seconds(path) + 0.1))
            loudest = max(moments)
            heard = loudest + volume_db(level * effects_level)
            offset = heard - tracks["game"]
            if section in FREQUENT:
                frequent.append(offset)
            lines.append(f"| {section} | {path.split('/')[-1]} | {loudest:.1f} | {level:g} | {heard:.1f} | {offset:+.1f} |")
    lines += ["", f"The frequent effects ({', '.join(FREQUENT)}) sit {min(frequent):+.1f} to {max(frequent):+.1f} LU "
              "against the game track at the default volumes.", ""]
    open(out_path, "w").write("\n".join(lines))


if __name__ == "__main__":
    main()
