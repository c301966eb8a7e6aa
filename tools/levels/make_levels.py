#!/usr/bin/env python3
"""Writes the campus raid's level files data/Brindor/Maps/Map1..Map4.tmj (Tiled JSON maps).

The levels are described here as rooms, corridors, furniture and placed objects, and written
in the form the Tiled editor saves, so a designer can open, change and save them in Tiled;
once edited by hand, a map need not be generated again. The tileset names each tile's
picture in the property "sprite" (the game draws its own generated art); CampusTiles.png is
a flat-colour picture of the same tiles so the editor shows something meaningful.

Every level is checked before it is written: each floor cell that holds a character, a loot
box's place or an exit must be reachable on foot from the player's start (8 neighbours, no
squeezing past a blocked corner, loot boxes blocking their own cell; a box counts as reached
when a cell beside it is). `--check` checks the files on disk instead, e.g. after editing one
in Tiled, and exits non-zero naming every unreachable object.

Run: python3 tools/levels/make_levels.py [--check]   (standard library only; deterministic)
"""
import json
import os
import random
import struct
import sys
import zlib
from collections import deque

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "Brindor", "Maps")
TILE = 64

# id (0-based in the tileset), sprite resource path, editor colour
TILES = [
    ("Corridor", "Brindor/Tiles/Corridor", (0xD9, 0xD4, 0xC7)),
    ("Classroom", "Brindor/Tiles/Classroom", (0xC8, 0x9B, 0x6A)),
    ("Wall", "Brindor/Tiles/Wall", (0x6B, 0x5E, 0x75)),
    ("Grass", "Brindor/Tiles/Grass", (0x7C, 0xC0, 0x5A)),
    ("Court", "Brindor/Tiles/Court", (0xE3, 0xA2, 0x5B)),
    ("Canteen", "Brindor/Tiles/Canteen", (0xEE, 0xEE, 0xE6)),
    ("Lab", "Brindor/Tiles/Lab", (0xBF, 0xDD, 0xF0)),
    ("Path", "Brindor/Tiles/Path", (0xB8, 0xAE, 0x9C)),
    ("Desk", "Brindor/Tiles/Desk", (0x9A, 0x6B, 0x3F)),
    ("Shelf", "Brindor/Tiles/Shelf", (0x7A, 0x4E, 0x2E)),
    ("Tree", "Brindor/Tiles/Tree", (0x3E, 0x8B, 0x3A)),
    ("Water", "Brindor/Tiles/Water", (0x4F, 0xA9, 0xE8)),
    ("Bench", "Brindor/Tiles/Bench", (0x5A, 0x6E, 0x8C)),
]
T = {name: i + 1 for i, (name, _, _) in enumerate(TILES)}  # global ids (firstgid 1)


class Level:
    def __init__(self, name, width, height, seed):
        self.name, self.w, self.h = name, width, height
        self.floor = [[0] * width for _ in range(height)]
        self.walls = [[0] * width for _ in range(height)]
        self.objects = []
        self.rng = random.Random(seed)

    # --- drawing (x, y: tile column and row from the top left) ---
    def fill(self, x, y, w, h, tile):
        for r in range(y, y + h):
            for c in range(x, x + w):
                self.floor[r][c] = T[tile]

    def block(self, x, y, w, h, tile="Wall"):
        for r in range(y, y + h):
            for c in range(x, x + w):
                self.walls[r][c] = T[tile]

    def clear(self, x, y, w, h):
        for r in range(y, y + h):
            for c in range(x, x + w):
                self.walls[r][c] = 0

    def room(self, x, y, w, h, floor, doors=()):
        """A walled room; doors are (side, offset, width) with side in 'nsew'."""
        self.fill(x, y, w, h, floor)
        self.block(x, y, w, 1)
        self.block(x, y + h - 1, w, 1)
        self.block(x, y, 1, h)
        self.block(x + w - 1, y, 1, h)
        for side, offset, width in doors:
            if side == "n":
                self.clear(x + offset, y, width, 1)
            elif side == "s":
                self.clear(x + offset, y + h - 1, width, 1)
            elif side == "w":
                self.clear(x, y + offset, 1, width)
            else:
                self.clear(x + w - 1, y + offset, 1, width)

    def desks(self, x, y, columns, rows, dx=3, dy=2, tile="Desk", width=2):
        for r in range(rows):
            for c in range(columns):
                self.block(x + c * dx, y + r * dy, width, 1, tile)

    # --- objects ---
    def point(self, kind, x, y, **props):
        self.objects.append((kind, x + 0.5, y + 0.5, 0, 0, props))

    def area(self, kind, x, y, w, h, **props):
        self.objects.append((kind, x, y, w, h, props))

    def free(self, x, y):
        return self.walls[y][x] == 0 and self.floor[y][x] != 0

    def scatter(self, kind, x, y, w, h, count, **props):
        """`count` objects on free tiles of the rectangle, never on each other."""
        taken = {(round(o[1]), round(o[2])) for o in self.objects}
        placed, tries = 0, 0
        while placed < count and tries < 2000:
            tries += 1
            c, r = self.rng.randrange(x, x + w), self.rng.randrange(y, y + h)
            if not self.free(c, r) or (c, r) in taken:
                continue
            taken.add((c, r))
            self.point(kind, c, r, **props)
            placed += 1
        assert placed == count, f"{self.name}: no room for {count} {kind} in {(x, y, w, h)}"

    # --- output ---
    def count(self, kind):
        return sum(1 for o in self.objects if o[0] == kind)

    def write(self):
        objects = []
        for i, (kind, x, y, w, h, props) in enumerate(self.objects, start=1):
            o = {"id": i, "name": kind, "type": kind, "rotation": 0, "visible": True,
                 "x": x * TILE, "y": y * TILE, "width": w * TILE, "height": h * TILE}
            if w == 0:
                o["point"] = True
            if props:
                o["properties"] = [prop(k, v) for k, v in props.items()]
            objects.append(o)
        doc = {
            "compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": self.w, "height": self.h, "tilewidth": TILE, "tileheight": TILE,
            "nextlayerid": 4, "nextobjectid": len(objects) + 1,
            "layers": [
                tile_layer(1, "Floor", self.floor, self.w, self.h, False),
                tile_layer(2, "Walls", self.walls, self.w, self.h, True),
                {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                 "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects},
            ],
            "tilesets": [tileset()],
        }
        with open(os.path.join(OUT, self.name + ".tmj"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")


def prop(name, value):
    kind = "bool" if isinstance(value, bool) else "float" if isinstance(value, float) else \
        "int" if isinstance(value, int) else "string"
    return {"name": name, "type": kind, "value": value}


def tile_layer(layer_id, name, rows, w, h, collides):
    return {"id": layer_id, "name": name, "type": "tilelayer", "width": w, "height": h,
            "x": 0, "y": 0, "opacity": 1, "visible": True,
            "properties": [prop("collides", collides)],
            "data": [v for row in rows for v in row]}


def tileset():
    columns = len(TILES)
    return {"firstgid": 1, "name": "CampusTiles", "tilewidth": TILE, "tileheight": TILE,
            "tilecount": len(TILES), "columns": columns, "margin": 0, "spacing": 0,
            "image": "CampusTiles.png", "imagewidth": TILE * columns, "imageheight": TILE,
            "tiles": [{"id": i, "type": name, "properties": [prop("sprite", sprite)]}
                      for i, (name, sprite, _) in enumerate(TILES)]}


def write_tileset_picture():
    """Flat tiles with a darker rim, one row, as a PNG (standard library only)."""
    width, height = TILE * len(TILES), TILE
    rows = []
    for y in range(height):
        row = bytearray([0])
        for i, (_, _, (r, g, b)) in enumerate(TILES):
            for x in range(TILE):
                rim = x in (0, TILE - 1) or y in (0, TILE - 1)
                k = 0.75 if rim else 1.0
                row += bytes((int(r * k), int(g * k), int(b * k), 255))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + \
            struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) \
        + chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, "CampusTiles.png"), "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------- the maps

def map1():
    """Primary school: a long corridor with classrooms on both sides and a playground."""
    m = Level("Map1", 60, 40, 1)
    m.fill(0, 0, 60, 40, "Grass")
    m.block(0, 0, 60, 1, "Tree"); m.block(0, 39, 60, 1, "Tree")
    m.block(0, 0, 1, 40, "Tree"); m.block(59, 0, 1, 40, "Tree")
    # The building: corridor rows 17..21, classrooms above and below.
    m.room(2, 2, 42, 36, "Corridor", doors=[("w", 16, 4), ("e", 16, 4)])
    for i in range(3):
        x = 3 + i * 13
        m.room(x, 3, 14, 14, "Classroom", doors=[("s", 5, 3)])
        m.desks(x + 2, 5, 4, 4)
        m.room(x, 22, 14, 15, "Classroom", doors=[("n", 5, 3)])
        m.desks(x + 2, 25, 4, 4)
        m.area("lootbox", x + 11, 4, 1, 1)
        m.area("lootbox", x + 2, 34, 1, 1)
    m.block(3, 3, 1, 1, "Shelf"); m.block(42, 36, 1, 1, "Shelf")
    # The playground east of the building.
    m.fill(46, 4, 12, 32, "Court")
    m.block(49, 12, 6, 1, "Bench"); m.block(49, 27, 6, 1, "Bench")
    m.area("lootbox", 56, 5, 1, 1)
    m.area("lootbox", 47, 34, 1, 1)
    # Player enters from the west gate; exits at the playground's far corners and the west.
    m.point("player", 4, 19)
    m.point("ally", 5, 18, hp=220)
    m.point("ally", 5, 20, hp=220)
    # The playground's exits stand in from its corners, clear of the HUD with the view held
    # at the map's edge.
    m.area("exit", 55, 5, 4, 3, extractTime=10.0)
    m.area("exit", 55, 30, 4, 3, extractTime=8.0)
    m.area("exit", 1, 2, 1, 4, extractTime=15.0)
    for i in range(3):
        x = 3 + i * 13
        m.scatter("enemy", x + 1, 4, 12, 12, 2)
        m.scatter("enemy", x + 1, 23, 12, 13, 2)
    m.scatter("enemy", 16, 18, 26, 3, 3)
    m.scatter("enemy", 46, 4, 12, 32, 3)
    return m


def map2():
    """Junior section: classrooms round a courtyard, the library and the teachers' office."""
    m = Level("Map2", 64, 48, 2)
    m.fill(0, 0, 64, 48, "Path")
    m.block(0, 0, 64, 1); m.block(0, 47, 64, 1); m.block(0, 0, 1, 48); m.block(63, 0, 1, 48)
    # Courtyard in the middle.
    m.fill(20, 16, 24, 16, "Grass")
    for c, r in [(22, 18), (41, 18), (22, 29), (41, 29), (31, 23)]:
        m.block(c, r, 1, 1, "Tree")
    m.block(28, 23, 2, 2, "Water"); m.block(34, 23, 2, 2, "Water")
    # North row of classrooms.
    for i in range(4):
        x = 2 + i * 15
        m.room(x, 2, 15, 12, "Classroom", doors=[("s", 6, 3)])
        m.desks(x + 2, 4, 4, 3)
        m.area("lootbox", x + 12, 3, 1, 1)
    # Library in the south-west, with shelves.
    m.room(2, 34, 22, 12, "Classroom", doors=[("n", 9, 3)])
    m.desks(4, 36, 4, 4, dx=5, tile="Shelf", width=3)
    m.area("lootbox", 22, 44, 1, 1); m.area("lootbox", 3, 44, 1, 1)
    # Teachers' office in the south-east.
    m.room(40, 34, 22, 12, "Lab", doors=[("n", 4, 3), ("n", 15, 3)])
    m.desks(43, 37, 5, 3, dx=3)
    m.area("lootbox", 60, 35, 1, 1); m.area("lootbox", 41, 44, 1, 1)
    # West and east wings.
    m.room(2, 16, 14, 16, "Classroom", doors=[("e", 6, 3)])
    m.desks(4, 18, 3, 5)
    m.area("lootbox", 3, 30, 1, 1)
    m.room(48, 16, 14, 16, "Classroom", doors=[("w", 6, 3)])
    m.desks(50, 18, 3, 5)
    m.area("lootbox", 60, 17, 1, 1)
    m.point("player", 32, 33)
    m.point("ally", 30, 33, hp=220)
    m.point("ally", 34, 33, hp=220)
    m.point("ally", 32, 35, hp=220)
    m.area("exit", 29, 40, 6, 3, extractTime=10.0)  # above the backpack bar's strip
    m.area("exit", 1, 14, 3, 2, extractTime=10.0)
    m.area("exit", 60, 14, 3, 2, extractTime=12.0)
    for i in range(4):
        m.scatter("enemy", 3 + i * 15, 3, 13, 10, 3)
    m.scatter("enemy", 3, 35, 20, 10, 3)
    m.scatter("enemy", 41, 35, 20, 10, 3)
    m.scatter("enemy", 3, 17, 12, 14, 2)
    m.scatter("enemy", 49, 17, 12, 14, 2)
    return m


def map3():
    """Gymnasium: the court hall with stands, locker rooms, the pool and the equipment store."""
    m = Level("Map3", 60, 46, 3)
    m.fill(0, 0, 60, 46, "Path")
    m.block(0, 0, 60, 1); m.block(0, 45, 60, 1); m.block(0, 0, 1, 46); m.block(59, 0, 1, 46)
    # The hall: court with stands along its long sides.
    m.room(10, 2, 40, 28, "Court", doors=[("s", 18, 4), ("w", 12, 3), ("e", 12, 3)])
    m.block(13, 4, 34, 1, "Bench"); m.block(13, 27, 14, 1, "Bench"); m.block(33, 27, 14, 1, "Bench")
    m.block(29, 15, 2, 1, "Bench")  # the scorer's table at centre court
    m.area("lootbox", 11, 3, 1, 1); m.area("lootbox", 48, 3, 1, 1)
    m.area("lootbox", 30, 6, 1, 1)
    # Locker rooms west and east of the hall.
    m.room(1, 2, 9, 28, "Lab", doors=[("e", 12, 3)])
    m.desks(3, 4, 1, 6, dx=3, dy=4, tile="Shelf", width=4)
    m.area("lootbox", 2, 28, 1, 1)
    m.room(50, 2, 9, 28, "Lab", doors=[("w", 12, 3)])
    m.desks(53, 4, 1, 6, dx=3, dy=4, tile="Shelf", width=4)
    m.area("lootbox", 57, 28, 1, 1)
    # The pool in the south-west, the equipment store in the south-east.
    m.room(1, 32, 28, 12, "Canteen", doors=[("n", 12, 4), ("e", 5, 3)])
    m.block(5, 35, 20, 6, "Water")
    m.area("lootbox", 2, 42, 1, 1); m.area("lootbox", 27, 33, 1, 1)
    m.room(31, 32, 28, 12, "Classroom", doors=[("n", 8, 4), ("w", 5, 3)])
    m.desks(34, 34, 6, 3, dx=4, dy=3, tile="Shelf", width=2)
    m.area("lootbox", 57, 42, 1, 1); m.area("lootbox", 32, 42, 1, 1)
    m.point("player", 30, 31)
    m.point("ally", 28, 31, hp=240)
    m.point("ally", 32, 31, hp=240)
    m.point("enemy", 30, 12, boss=True, weapon="棒球棍")
    m.area("exit", 1, 30, 4, 2, extractTime=10.0)
    m.area("exit", 55, 30, 4, 2, extractTime=10.0)
    m.area("exit", 28, 39, 4, 2, extractTime=14.0)  # above the backpack bar's strip
    m.scatter("enemy", 12, 6, 36, 20, 8)
    m.scatter("enemy", 2, 3, 7, 26, 2)
    m.scatter("enemy", 51, 3, 7, 26, 2)
    m.scatter("enemy", 2, 33, 26, 10, 3)
    m.scatter("enemy", 32, 33, 26, 10, 4)
    return m


def map4():
    """The big campus: leisure area, observatory, canteen, laboratory and high school."""
    m = Level("Map4", 100, 74, 4)
    m.fill(0, 0, 100, 74, "Grass")
    m.block(0, 0, 100, 1, "Tree"); m.block(0, 73, 100, 1, "Tree")
    m.block(0, 0, 1, 74, "Tree"); m.block(99, 0, 1, 74, "Tree")
    # Roads: a cross through the middle and a ring.
    m.fill(1, 34, 98, 5, "Path"); m.fill(47, 1, 5, 72, "Path")
    # Leisure area (north-west): lawns, trees, a pond and benches.
    for c, r in [(6, 6), (12, 10), (20, 5), (28, 12), (36, 6), (8, 22), (18, 26), (30, 24),
                 (40, 28), (24, 16)]:
        m.block(c, r, 2, 2, "Tree")
    m.block(14, 15, 6, 4, "Water")
    m.block(6, 30, 4, 1, "Bench"); m.block(30, 30, 4, 1, "Bench"); m.block(38, 16, 1, 4, "Bench")
    m.area("lootbox", 22, 14, 1, 1); m.area("lootbox", 42, 4, 1, 1); m.area("lootbox", 4, 31, 1, 1)
    # Observatory (north-east): a domed hall with telescopes round a central mount.
    m.room(58, 4, 36, 26, "Lab", doors=[("s", 16, 4), ("w", 11, 3)])
    m.room(70, 10, 12, 12, "Corridor", doors=[("s", 5, 2), ("n", 5, 2)])
    m.block(75, 15, 2, 2, "Bench")
    m.desks(61, 7, 3, 2, dx=4, dy=16, tile="Shelf", width=2)
    m.desks(85, 7, 2, 2, dx=4, dy=16, tile="Shelf", width=2)
    m.area("lootbox", 76, 12, 1, 1); m.area("lootbox", 92, 5, 1, 1); m.area("lootbox", 59, 28, 1, 1)
    # Canteen (south-west): long tables and the serving counter.
    m.room(4, 42, 38, 28, "Canteen", doors=[("n", 17, 4), ("e", 12, 3)])
    m.block(6, 45, 34, 1, "Shelf")
    m.desks(7, 49, 5, 6, dx=7, dy=3, tile="Desk", width=5)
    m.area("lootbox", 5, 43, 1, 1); m.area("lootbox", 40, 68, 1, 1); m.area("lootbox", 22, 60, 1, 1)
    # High school (south centre, between the roads): classrooms along a corridor.
    m.room(53, 42, 20, 28, "Corridor", doors=[("n", 8, 4), ("w", 12, 3), ("e", 12, 3)])
    m.room(54, 43, 9, 12, "Classroom", doors=[("e", 5, 2)])
    m.desks(55, 45, 2, 4, dx=3)
    m.room(63, 43, 9, 12, "Classroom", doors=[("w", 5, 2), ("s", 4, 2)])
    m.desks(65, 45, 2, 4, dx=3)
    m.room(54, 57, 18, 12, "Classroom", doors=[("n", 8, 2)])
    m.desks(56, 59, 5, 4, dx=3)
    m.area("lootbox", 55, 44, 1, 1); m.area("lootbox", 70, 44, 1, 1); m.area("lootbox", 62, 67, 1, 1)
    # Laboratory (south-east): benches and cabinets.
    m.room(76, 42, 20, 28, "Lab", doors=[("w", 12, 3), ("n", 8, 4)])
    m.desks(78, 45, 4, 7, dx=4, dy=3, tile="Bench", width=3)
    m.area("lootbox", 94, 43, 1, 1); m.area("lootbox", 77, 68, 1, 1); m.area("lootbox", 94, 68, 1, 1)
    m.point("player", 49, 36)
    for c, r in [(46, 35), (53, 35), (46, 38), (53, 38), (49, 39)]:
        m.point("ally", c, r, hp=220)
    m.point("enemy", 64, 67, boss=True, weapon="棒球棍")
    # The exits stand a little in from the corners, where the view held at the map's edge
    # would put them under the HUD's sticks and status blocks.
    m.area("exit", 1, 3, 4, 3, extractTime=10.0)
    m.area("exit", 95, 4, 4, 3, extractTime=10.0)
    m.area("exit", 1, 62, 3, 4, extractTime=12.0)
    m.area("exit", 96, 34, 3, 5, extractTime=15.0)
    m.scatter("enemy", 2, 2, 42, 30, 7)
    m.scatter("enemy", 59, 5, 34, 24, 7)
    m.scatter("enemy", 5, 46, 36, 23, 7)
    m.scatter("enemy", 54, 43, 18, 26, 6)
    m.scatter("enemy", 77, 43, 18, 26, 6)
    return m


# ---------------------------------------------------------------------------- reachability

def unreachable(width, height, blocked, objects):
    """Names of the objects not reachable on foot from the player's start.

    `blocked` is a set of (column, row) from the top left; `objects` are (kind, x, y, w, h) in
    tiles, a point object having w == h == 0. Loot boxes block their cell."""
    def cell(x, y):
        return int(x), int(y)

    boxes = {cell(x + w / 2, y + h / 2) for kind, x, y, w, h in objects if kind == "lootbox"}
    solid = blocked | boxes

    def free(c, r):
        return 0 <= c < width and 0 <= r < height and (c, r) not in solid

    start = next((cell(x, y) for kind, x, y, w, h in objects if kind == "player"), None)
    if start is None or not free(*start):
        return ["player (no free start)"]
    seen, queue = {start}, deque([start])
    while queue:
        c, r = queue.popleft()
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                n = (c + dc, r + dr)
                if n in seen or not free(*n):
                    continue
                if dc and dr and not (free(c + dc, r) and free(c, r + dr)):
                    continue
                seen.add(n)
                queue.append(n)
    bad = []
    for i, (kind, x, y, w, h) in enumerate(objects):
        if kind == "lootbox":
            c, r = cell(x + w / 2, y + h / 2)
            ok = any((c + dc, r + dr) in seen for dc in (-1, 0, 1) for dr in (-1, 0, 1))
        elif w or h:
            ok = any((c, r) in seen for c in range(int(x), int(x + w) + (w % 1 > 0))
                     for r in range(int(y), int(y + h) + (h % 1 > 0)))
        else:
            ok = cell(x, y) in seen
        if not ok:
            bad.append(f"{kind} #{i + 1} at ({x:g}, {y:g})")
    return bad


def level_problems(level):
    blocked = {(c, r) for r in range(level.h) for c in range(level.w) if level.walls[r][c]}
    return unreachable(level.w, level.h, blocked,
                       [(k, x, y, w, h) for k, x, y, w, h, _ in level.objects])


def file_problems(path):
    """Reads a saved .tmj the way the game does: colliding layers block, objects in pixels."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    width, height, tile = doc["width"], doc["height"], doc["tilewidth"]
    blocked, objects = set(), []
    for layer in doc["layers"]:
        props = {p["name"]: p["value"] for p in layer.get("properties", [])}
        if layer["type"] == "tilelayer" and props.get("collides"):
            for i, gid in enumerate(layer["data"]):
                if gid & 0x0FFFFFFF:
                    blocked.add((i % width, i // width))
        elif layer["type"] == "objectgroup":
            for o in layer["objects"]:
                kind = o.get("type") or o.get("class", "")
                w = 0 if o.get("point") else o["width"] / tile
                h = 0 if o.get("point") else o["height"] / tile
                objects.append((kind, o["x"] / tile, o["y"] / tile, w, h))
    return unreachable(width, height, blocked, objects)


def check_files():
    failed = False
    for name in ("Map1", "Map2", "Map3", "Map4"):
        problems = file_problems(os.path.join(OUT, name + ".tmj"))
        for problem in problems:
            print(f"{name}.tmj: unreachable {problem}")
        failed = failed or bool(problems)
    if not failed:
        print("every character, loot box and exit is reachable from the player's start")
    return 1 if failed else 0


def main():
    if "--check" in sys.argv[1:]:
        sys.exit(check_files())
    os.makedirs(OUT, exist_ok=True)
    write_tileset_picture()
    for make in (map1, map2, map3, map4):
        level = make()
        problems = level_problems(level)
        assert not problems, f"{level.name}: unreachable " + "; ".join(problems)
        level.write()
        print(f"{level.name}: {level.w}x{level.h}, {level.count('enemy')} enemies, "
              f"{level.count('ally')} allies, {level.count('lootbox')} loot boxes, "
              f"{level.count('exit')} exits")


if __name__ == "__main__":
    main()
