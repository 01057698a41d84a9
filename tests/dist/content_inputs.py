#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every file the content build reads has a recorded licence.

Runs the content tools as the build runs them (assetgen, soundgen, levelc and the icon
renderer), each under strace, and collects every file they open for reading. A file inside the
source tree is ours (LICENSE); any other file that is not part of the system the tools run on
(shared libraries, configuration, locale data) must be a row of notices/inputs.tsv, whose
notice file exists and is quoted in full in debian/copyright, and whose Debian package is a
build dependency and owns the file. A row that no tool reads any more fails too, so the table
says exactly what the content is made from.

  content_inputs.py SOURCE_DIR BUILD_DIR FONT_DIR SOUNDFONT
"""
import os
import re
import subprocess
import sys
import tempfile

# Where a tool's run time lives: not content, whatever the tool reads there.
SYSTEM_PREFIXES = ("/etc/", "/proc/", "/sys/", "/dev/", "/lib/", "/lib64/", "/usr/lib/",
                   "/usr/lib64/", "/usr/share/locale/", "/usr/share/zoneinfo/")
OPEN_CALL = re.compile(r'^\d+\s+(?:open|openat|openat2)\((?:AT_FDCWD|\d+<[^>]*>|\d+), "((?:[^"\\]|\\.)*)", ([A-Z_|]+)')


def fail(errors):
    for e in errors:
        print("FAIL:", e)
    sys.exit(1)


def read_table(source):
    rows = []
    with open(os.path.join(source, "notices", "inputs.tsv"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5 or not all(fields):
                fail([f"notices/inputs.tsv:{n}: five tab-separated fields needed: {line!r}"])
            rows.append(dict(zip(("file", "tool", "package", "licence", "notice"), fields), line=n))
    return rows


def traced_reads(name, argv, work):
    """Runs argv under strace and returns the files it opened for reading (absolute paths)."""
    log = os.path.join(work, name + ".strace")
    cwd = os.path.join(work, name + ".cwd")
    os.makedirs(cwd, exist_ok=True)
    result = subprocess.run(["strace", "-f", "-qq", "-e", "trace=open,openat,openat2",
                             "-e", "status=successful", "-o", log] + argv,
                            cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        fail([f"{name} ended with {result.returncode}: {result.stderr[-2000:]}"])
    reads = set()
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = OPEN_CALL.match(line)
            if not m or "O_WRONLY" in m.group(2) or "O_DIRECTORY" in m.group(2):
                continue
            path = os.path.join(cwd, m.group(1).encode().decode("unicode_escape"))
            if os.path.isfile(path):
                reads.add(os.path.normpath(path))
    return reads


def paragraphs(text):
    """The text's paragraphs, each as one line of single-spaced words."""
    out, cur = [], []
    for line in text.splitlines():
        if line.strip() in ("", "."):
            if cur:
                out.append(" ".join(cur))
            cur = []
        else:
            cur.extend(line.split())
    if cur:
        out.append(" ".join(cur))
    return out


def build_depends(source):
    with open(os.path.join(source, "debian", "control"), encoding="utf-8") as f:
        control = f.read()
    m = re.search(r"^Build-Depends:(.*?)(?=^\S)", control, re.S | re.M)
    return {re.split(r"[\s(]", d.strip())[0] for d in m.group(1).split(",") if d.strip()}


def main():
    source, build, font_dir, soundfont = (os.path.realpath(a) for a in sys.argv[1:5])
    rows = read_table(source)
    errors = []

    work = tempfile.mkdtemp(prefix="content-inputs-")
    levels = sorted(os.path.join(d, f) for d, _, fs in os.walk(os.path.join(source, "data", "levels"))
                    for f in fs if f.endswith(".txt"))
    runs = {
        "assetgen": [os.path.join(build, "tools/assetgen/assetgen"), work + "/game", work + "/docs",
                     font_dir],
        "soundgen": [os.path.join(build, "tools/soundgen/soundgen"), "--out", work + "/sound",
                     "--soundfont", soundfont],
        "levelc": [os.path.join(build, "tools/levelc/levelc"), "--out", work + "/levels"] + levels,
        "rsvg-convert": ["rsvg-convert", "-w", "64", "-h", "64", "-o", work + "/icon.png",
                         os.path.join(source, "dist", "ploks.svg")],
    }
    read_by = {}
    for name, argv in runs.items():
        for path in traced_reads(name, argv, work):
            read_by.setdefault(path, set()).add(name)

    listed = {}
    for row in rows:
        listed[row["file"]] = row
        listed[os.path.realpath(row["file"])] = row
    used = set()
    ours = 0
    for path, tools in sorted(read_by.items()):
        real = os.path.realpath(path)
        if real.startswith(work + "/") or real.startswith(source + "/") or real.startswith(build + "/"):
            ours += 1
            continue
        if real.startswith(SYSTEM_PREFIXES):
            continue
        row = listed.get(path) or listed.get(real)
        if row is None:
            errors.append(f"{' and '.join(sorted(tools))} read {path}, which has no licence in "
                          "notices/inputs.tsv")
        else:
            used.add(row["line"])

    deps = build_depends(source)
    with open(os.path.join(source, "debian", "copyright"), encoding="utf-8") as f:
        copyright_text = " \n ".join(paragraphs(f.read()))
    checked_notices = set()
    for row in rows:
        where = f"notices/inputs.tsv:{row['line']}"
        if row["line"] not in used:
            errors.append(f"{where}: no content tool reads {row['file']} (a row left behind)")
        if row["package"] not in deps:
            errors.append(f"{where}: {row['package']} is not in debian/control's Build-Depends")
        owner = subprocess.run(["dpkg-query", "-S", row["file"]], capture_output=True, text=True)
        if owner.returncode == 0 and not owner.stdout.startswith(row["package"] + ":"):
            errors.append(f"{where}: {row['file']} belongs to {owner.stdout.split(':')[0]}")
        notice = os.path.join(source, row["notice"])
        if notice in checked_notices:
            continue
        checked_notices.add(notice)
        if not os.path.isfile(notice):
            errors.append(f"{where}: the notice {row['notice']} is missing")
            continue
        with open(notice, encoding="utf-8") as f:
            for para in paragraphs(f.read()):
                if para not in copyright_text:
                    errors.append(f"debian/copyright lacks this paragraph of {row['notice']}: "
                                  f"{para[:80]}...")

    subprocess.run(["rm", "-rf", work])
    if errors:
        fail(errors)
    print(f"ContentInputsLicensed: {len(read_by)} files read, {ours} of them ours, "
          f"{len(used)} third-party inputs each with a licence and its notice")


main()
