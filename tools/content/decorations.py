"""The house decorations: two sets (wood and tree house) of the same fourteen pieces in two palettes.

Each piece: its kind (standing, floor, wall or topper), whether a topper may stand on it, the tiles it covers
((offset from the anchor tile, flag); flag 1: the tile may lie over a wall and does not block walking), the
base of its fancy points, its gold and the amounts of the six ingredients (iron nails 70, plank 69, rope 71,
glass pane 72, seashell 73, paint pot 74, in this order). Index 13 is the crate, the first one crafted.
"""
from castle import COLOURS, Canvas, grid_text

STANDING, FLOOR, WALL, TOPPER = "standing", "floor", "wall", "topper"

# name, kind, takes a topper, tiles, base points, gold, needs
PIECES = [
    ("chair", STANDING, False, [(0, 0)], 2, 20, (1, 2, 0, 0, 0, 0)),
    ("bed", STANDING, False, [(0, 0), (10, 0)], 6, 60, (2, 4, 2, 0, 0, 1)),
    ("rug", FLOOR, False, [(0, 1)], 1, 15, (0, 0, 2, 0, 0, 1)),
    ("bench", STANDING, True, [(0, 0), (1, 0)], 4, 40, (2, 4, 0, 0, 0, 0)),
    ("bookshelf", STANDING, False, [(0, 0), (-10, 1)], 5, 50, (2, 4, 0, 0, 0, 1)),
    ("table", STANDING, True, [(0, 0)], 3, 30, (2, 3, 0, 0, 0, 0)),
    ("wardrobe", STANDING, False, [(0, 0), (-10, 1)], 5, 55, (3, 5, 0, 0, 0, 1)),
    ("painting", WALL, False, [(0, 0)], 4, 35, (1, 1, 0, 0, 0, 2)),
    ("plant", STANDING, False, [(0, 0)], 2, 20, (0, 1, 0, 0, 2, 0)),
    ("carpet", FLOOR, False, [(0, 1), (1, 1), (10, 1), (11, 1)], 3, 45, (0, 0, 4, 0, 0, 2)),
    ("vase", TOPPER, False, [(0, 0)], 2, 25, (0, 0, 0, 1, 2, 0)),
    ("candle", TOPPER, False, [(0, 0)], 1, 15, (0, 0, 1, 0, 0, 0)),
    ("window", WALL, False, [(0, 0)], 3, 40, (1, 2, 0, 2, 0, 0)),
    ("crate", STANDING, True, [(0, 0)], 1, 10, (2, 3, 0, 0, 0, 0)),
]
CRATE = 13

# Per set: its name, its wood, dark wood and light trim, and how much dearer and finer its pieces are.
SETS = [("decos_Wood", {"b": "b", "B": "B", "t": "t"}, 0, 0),
        ("decos_TreeHouse", {"b": "e", "B": "E", "t": "l"}, 2, 20)]


def box_of(tiles):
    """Columns and rows of the tiles' bounding box, and the anchor's cell in it (rows run down the house)."""
    cells = []
    for dx, _ in tiles:
        column = (dx + 5) % 10 - 5
        cells.append((column, (dx - column) // 10))
    xs, ys = [c for c, _ in cells], [r for _, r in cells]
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, -min(xs), -min(ys)


def draw(name, c):
    """The piece in wood letters: b wood, B dark wood, t trim."""
    w, h = c.w, c.h
    if name == "chair":
        c.box(4, 2, 8, 6, "b", "B"); c.rect(4, 8, 8, 2, "t"); c.rect(4, 10, 2, 5, "B"); c.rect(10, 10, 2, 5, "B")
    elif name == "bed":
        c.box(1, 1, 14, 30, "b", "B"); c.box(2, 3, 12, 6, "w", "g"); c.box(2, 10, 12, 20, "u", "U")
        c.rect(2, 10, 12, 2, "s")
    elif name == "rug":
        c.box(1, 3, 14, 10, "r", "R"); c.rect(3, 5, 10, 6, "o"); c.rect(5, 7, 6, 2, "y")
    elif name == "bench":
        c.box(1, 4, 30, 6, "b", "B"); c.rect(2, 5, 28, 1, "t"); c.rect(3, 10, 2, 5, "B"); c.rect(27, 10, 2, 5, "B")
    elif name in ("bookshelf", "wardrobe"):
        c.box(2, 1, 12, 30, "b", "B")
        if name == "bookshelf":
            for y, colours in ((4, "ruey"), (12, "eyru"), (20, "yrue")):
                for i, col in enumerate(colours):
                    c.rect(4 + 2 * i, y, 2, 6, col)
                c.rect(3, y + 6, 10, 1, "B")
        else:
            c.rect(7, 2, 1, 28, "B"); c.dot(6, 16, "y"); c.dot(9, 16, "y"); c.rect(3, 3, 10, 2, "t")
    elif name == "table":
        c.box(1, 5, 14, 4, "b", "B"); c.rect(2, 6, 12, 1, "t"); c.rect(3, 9, 2, 6, "B"); c.rect(11, 9, 2, 6, "B")
    elif name == "painting":
        c.box(2, 3, 12, 10, "y", "Y"); c.rect(4, 5, 8, 6, "s"); c.rect(4, 9, 8, 2, "e"); c.dot(9, 6, "w")
    elif name == "plant":
        c.box(5, 10, 6, 5, "o", "R"); c.rect(7, 4, 2, 6, "E"); c.rect(3, 3, 4, 4, "e"); c.rect(9, 2, 4, 4, "e")
        c.rect(5, 1, 4, 3, "l")
    elif name == "carpet":
        c.box(1, 1, 30, 30, "p", "P"); c.rect(4, 4, 24, 24, "n"); c.rect(8, 8, 16, 16, "p"); c.rect(13, 13, 6, 6, "y")
    elif name == "vase":
        c.box(5, 6, 6, 9, "c", "C"); c.rect(6, 4, 4, 2, "C"); c.rect(6, 9, 4, 1, "w"); c.dot(5, 2, "r"); c.dot(10, 2, "n")
        c.rect(7, 1, 2, 3, "e")
    elif name == "candle":
        c.rect(5, 13, 6, 2, "Y"); c.box(6, 6, 4, 7, "w", "g"); c.rect(7, 3, 2, 3, "o"); c.dot(7, 2, "y")
    elif name == "window":
        c.box(2, 2, 12, 12, "s", "b"); c.rect(7, 2, 2, 12, "b"); c.rect(2, 7, 12, 2, "b"); c.dot(4, 4, "w")
        c.rect(1, 13, 14, 2, "B")
    elif name == "crate":
        c.box(2, 3, 12, 12, "b", "B"); c.rect(3, 4, 10, 1, "t"); c.rect(3, 8, 10, 1, "B")
        for i in range(10):
            c.dot(3 + i, 4 + i, "B")
    return c.rows()


def recolour(rows, palette):
    return ["".join(palette.get(ch, ch) for ch in row) for row in rows]


def sets_json():
    out = {}
    for set_name, _, extra_points, extra_gold in SETS:
        pieces = []
        for name, kind, takes, tiles, points, gold, needs in PIECES:
            pieces.append({
                "picture": f"{set_name.lower()}_{name}",
                "isWallDeco": kind == WALL, "isTopper": kind == TOPPER, "isFloorDeco": kind == FLOOR,
                "canPlaceTopper": takes,
                "tilesOccupied": [[dx, flag] for dx, flag in tiles],
                "decoType": points + extra_points, "decoCraftCost": gold + extra_gold,
                "itemsNeeded": list(needs),
            })
        out[set_name] = pieces
    return out


def decoration_sprites():
    sets = {}
    for set_name, palette, _, _ in SETS:
        for name, _, _, tiles, *_ in PIECES:
            cols, rows, ax, ay = box_of(tiles)
            picture = f"{set_name.lower()}_{name}"
            frame = recolour(draw(name, Canvas(16 * cols, 16 * rows)), palette)
            pivot = (round((ax + 0.5) / cols, 4), round(1 - (ay + 0.5) / rows, 4))
            sets[picture] = grid_text(picture, 16 * cols, 16 * rows, [frame], COLOURS, pivot=pivot)
    return sets
