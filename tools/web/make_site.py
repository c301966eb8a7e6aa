#!/usr/bin/python3
"""make_site: finishes the browser build's site folder after the game is linked.

Names the build by the hash of its files (the version), writes the page with that version
and its loader, the service worker with the version and the files it keeps, the web app
manifest, the icons and the favicon, and gzips every file the server sends gzipped
(trio.wasm.gz beside trio.wasm). The page and the worker ask for the game's files by
versioned address, so each build is one cache and a page never mixes two builds.

Usage: make_site.py --site DIR --page DIR --icons DIR
  --site   the folder trio.js, trio.wasm and trio.data were linked into
  --page   src/app/web: index.html, trio-loader.js, sw.js, manifest.webmanifest
  --icons  the generator's App folder (Icon16.png ... Icon512.png)
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import struct
import sys

GAME_FILES = ["trio.js", "trio.wasm", "trio.data"]  # the script first: the loader runs it
ICONS = {"icon-192.png": "Icon192.png", "icon-512.png": "Icon512.png"}
FAVICON_SIZES = [16, 32, 48]
VERSION_LENGTH = 16
GZIPPED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".ico")


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def version_of(site, page):
    """The hash of everything a visit runs: the game's files and the page's own."""
    digest = hashlib.sha256()
    for path in [os.path.join(site, name) for name in GAME_FILES] + [
            os.path.join(page, name) for name in
            ("index.html", "trio-loader.js", "sw.js", "manifest.webmanifest")]:
        digest.update(os.path.basename(path).encode() + b"\0")
        digest.update(read(path))
    return digest.hexdigest()[:VERSION_LENGTH]


def favicon(icons):
    """An ICO of PNG pictures (read by every browser since 2010), one per size."""
    pictures = [read(os.path.join(icons, "Icon%d.png" % size)) for size in FAVICON_SIZES]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for size, picture in zip(FAVICON_SIZES, pictures):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture), offset)
        offset += len(picture)
    return header + entries + b"".join(pictures)


def gzip_file(path):
    """Writes path.gz beside the file and answers its length, what the server sends."""
    packed = gzipped(read(path))
    write(path + ".gz", packed)
    return len(packed)


def build_record(site, version):
    files = []
    for name in GAME_FILES:
        path = os.path.join(site, name)
        files.append({"name": name, "size": os.path.getsize(path), "sent": gzip_file(path)})
    return {"version": version, "files": files}


def write_page(site, page, record):
    template = read(os.path.join(page, "index.html")).decode()
    marker = "<!-- TRIO_BUILD -->"
    if marker not in template:
        raise SystemExit("make_site: %s has no %s" % (os.path.join(page, "index.html"), marker))
    loader = read(os.path.join(page, "trio-loader.js")).decode()
    script = ("<script>\nvar TRIO_BUILD = %s;\n%s</script>" %
              (json.dumps(record, separators=(",", ":")), loader))
    write(os.path.join(site, "index.html"), template.replace(marker, script).encode())


def write_worker(site, page, record):
    template = read(os.path.join(page, "sw.js")).decode()
    marker = "/*@TRIO_BUILD@*/ { version: 'dev', files: [] }"
    if marker not in template:
        raise SystemExit("make_site: %s has no build marker" % os.path.join(page, "sw.js"))
    kept = (["index.html", "manifest.webmanifest", "favicon.ico"] + sorted(ICONS) +
            ["%s?v=%s" % (name, record["version"]) for name in GAME_FILES])
    worker = {"version": record["version"], "files": kept}
    write(os.path.join(site, "sw.js"),
          template.replace(marker, json.dumps(worker, separators=(",", ":"))).encode())


def gzip_page_files(site):
    """The small files beside the game's (which build_record gzipped already)."""
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path) and name.endswith(GZIPPED) and name not in GAME_FILES:
            gzip_file(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--icons", required=True)
    args = parser.parse_args()
    version = version_of(args.site, args.page)
    record = build_record(args.site, version)
    write_page(args.site, args.page, record)
    write_worker(args.site, args.page, record)
    shutil.copyfile(os.path.join(args.page, "manifest.webmanifest"),
                    os.path.join(args.site, "manifest.webmanifest"))
    for name, source in ICONS.items():
        shutil.copyfile(os.path.join(args.icons, source), os.path.join(args.site, name))
    write(os.path.join(args.site, "favicon.ico"), favicon(args.icons))
    gzip_page_files(args.site)
    print("make_site: build %s in %s" % (version, args.site))
    return 0


if __name__ == "__main__":
    sys.exit(main())
