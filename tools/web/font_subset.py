#!/usr/bin/python3
"""font_subset: cuts the UI font down to the characters the game can show.

Every character of the given folders' text files (sources, tables, maps) is kept, plus
printable ASCII, Latin letters with accents, full-width forms, common punctuation and the
3755 common Chinese characters (GB2312's first level), so numbers and messages built at run
time, and names the page's address brings (the rights holder), still draw; what is still
missing shows as "?" in the game. Needs Debian's python3-fonttools (run with /usr/bin/python3).
"""
import argparse
import os
import sys

from fontTools import subset

ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？：；、（）《》「」【】…—·％＋－×÷¥￥“”‘’"
LATIN_AND_WIDE = ("".join(chr(c) for c in range(0xA1, 0x180)) +
                  "".join(chr(c) for c in range(0xFF01, 0xFF5F)))
TEXT_SUFFIXES = {".cpp", ".h", ".csv", ".json", ".txt", ".tmj", ".tmx", ".tsj", ".tsx", ".xml"}


def common_han():
    """GB2312's first level: the characters that make up nearly all of everyday Chinese."""
    found = []
    for row in range(0xB0, 0xD8):
        for cell in range(0xA1, 0xFF):
            try:
                found.append(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the few empty cells at the end of the last row
    return found


def characters(folders):
    found = set(ALWAYS) | set(LATIN_AND_WIDE) | set(common_han())
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            for name in files:
                if os.path.splitext(name)[1].lower() not in TEXT_SUFFIXES:
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    found.update(c for c in f.read() if ord(c) >= 0x20)
    return "".join(sorted(found))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    text = characters(args.folders)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    subset.main([args.font, "--font-number=0", "--text=" + text, "--output-file=" + args.out,
                 "--notdef-outline", "--name-IDs=*", "--no-layout-closure"])
    print("font_subset: %d characters, %d bytes" % (len(text), os.path.getsize(args.out)))


if __name__ == "__main__":
    sys.exit(main())
