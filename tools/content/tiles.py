"""The tile sheets of the story levels: one sprite set per sheet, frame k is the picture of tile kind k.

Every sheet draws the same shapes in the letters below; a sheet's theme says which colour of the shared
palette each letter takes, so a snowy sheet is the meadow sheet in other colours. Kinds a sheet has no picture
of show its plain ground. The water of every sheet but "Dungeon" is also drawn as a three-frame animation
(set "<sheet>_water").
"""
import sprites as S

SIZE = 16
KINDS = 124  # pictures 0 to 123: every kind the walker knows

# Letter -> palette colour, per theme. Letters: g ground, G ground shade, l ground light, w water, W deep water,
# h water light, s sand, S sand shade, p path, P path shade, t leaves, T leaves shade, k trunk, r rock,
# R rock shade, q rock light, m mountain, M mountain shade, n peak, c stone wall, C stone shade, f flag,
# b roof, B roof shade, x plaster, d door, y wood, Y wood shade, e flower, E flower heart, o outline.
BASE = dict(w="blue", W="blue_d", h="sky", s="tan", S="gold_d", p="tan", P="brown", k="brown_d", r="grey",
            R="grey_d", q="white", m="grey_d", M="dark", n="white", c="grey", C="grey_d", f="red", b="red",
            B="red_d", x="white", d="brown_d", y="brown", Y="brown_d", e="pink", E="gold", o="outline")
THEMES = {
    "tiles_meadow": dict(BASE, g="green", G="green_d", l="lime", t="green", T="green_d"),
    "tiles_farm": dict(BASE, g="green", G="green_d", l="lime", t="green", T="green_d"),
    "tiles_forest": dict(BASE, g="green_d", G="dark", l="green", t="green_d", T="dark_d", p="brown", P="brown_d",
                         e="purple", E="pink"),
    "tiles_snow": dict(BASE, g="white", G="grey", l="white", t="teal_d", T="dark", p="grey", P="grey_d",
                       s="grey", S="grey_d", e="sky", E="white", w="blue_d", W="dark_d", h="blue"),
    "tiles_coast": dict(BASE, g="gold", G="gold_d", l="white", t="green", T="teal_d", p="tan", P="gold_d",
                        w="sky", W="blue", h="teal", e="orange", E="gold"),
    "tiles_fairy": dict(BASE, g="purple", G="purple_d", l="pink", t="teal", T="teal_d", p="pink", P="purple",
                        w="teal_d", W="blue_d", h="teal", e="gold", E="white", b="teal_d", B="dark"),
    "tiles_cave": dict(BASE, g="dark", G="dark_d", l="grey_d", t="grey_d", T="dark_d", p="grey_d", P="dark",
                       w="blue_d", W="dark_d", h="blue", e="teal", E="white"),
    "tiles_house_wood": dict(BASE, g="tan", G="brown", l="gold", c="brown", C="brown_d", x="tan", e="red",
                             E="gold", b="red", B="red_d"),
    "tiles_house_tree": dict(BASE, g="green", G="green_d", l="lime", c="brown_d", C="dark_d", x="tan",
                             e="pink", E="gold", b="green_d", B="dark"),
}
HOUSE_SHEETS = ("tiles_house_wood", "tiles_house_tree")


def noise(x, y, seed):
    """A fixed scatter: the same tile always looks the same."""
    return (x * 73856093 ^ y * 19349663 ^ seed * 83492791) % 97


def fill(letter):
    return [[letter] * SIZE for _ in range(SIZE)]


def speckle(rows, letter, seed, every=13):
    for y in range(SIZE):
        for x in range(SIZE):
            if noise(x, y, seed) % every == 0:
                rows[y][x] = letter
    return rows


def ground(seed=1):
    return speckle(speckle(fill("g"), "G", seed, 11), "l", seed + 7, 17)


def water(frame=0):
    rows = fill("w")
    for y in range(SIZE):
        for x in range(SIZE):
            wave = (x + 2 * frame + (y // 4) * 5) % 8
            if y % 4 == 1 and wave in (0, 1, 2):
                rows[y][x] = "h"
            elif y % 4 == 3 and wave == 5:
                rows[y][x] = "W"
    return rows


def shore(kind):
    """A land shape: 8 land below, 4 right, 2 left, 1 above; a side without land shows sand and water."""
    rows = ground(kind + 3)
    sides = {"bottom": kind & 8, "right": kind & 4, "left": kind & 2, "top": kind & 1}
    for y in range(SIZE):
        for x in range(SIZE):
            edge = {"top": y, "bottom": SIZE - 1 - y, "left": x, "right": SIZE - 1 - x}
            for side, land in sides.items():
                if land:
                    continue
                if edge[side] < 2:
                    rows[y][x] = "w"
                elif edge[side] < 4 and rows[y][x] != "w":
                    rows[y][x] = "s"
    return rows


def stamp(rows, art, at=(0, 0)):
    """Draws the letters of art (a list of strings, '.' see-through) onto rows."""
    ox, oy = at
    for y, line in enumerate(art):
        for x, c in enumerate(line):
            if c != "." and 0 <= oy + y < SIZE and 0 <= ox + x < SIZE:
                rows[oy + y][ox + x] = c
    return rows


TREE = ["....oooooo......", "...otttttTo.....", "..ottlttttTo....", ".ottltttttTTo...", ".otttttttTTTo...",
        ".ottttttTTTTo...", "..oTTtTTTTTo....", "...ooTTTTooo....", ".....okko.......", ".....okko.......",
        "....ookkoo......"]
PINE = ["......oo........", ".....otto.......", "....ottTTo......", ".....otTo.......", "....ottTTo......",
        "...otttTTTo.....", "....otTTTo......", "...ottTTTTo.....", "..otttTTTTTo....", "..ooooookooo.....",
        "......oko......."]
ROCK = ["....oooooo......", "...oqqrrrRo.....", "..oqrrrrrRRo....", "..orrrrrRRRo....", "..oRrrrRRRRo....",
        "...ooooooooo...."]
MOUNTAIN = ["........o.......", ".......ono......", "......onnMo.....", ".....onnmMMo....", "....onmmmMMMo...",
            "...ommmmmMMMMo..", "..ommmmmmMMMMo..", ".ommmmmmmMMMMMo.", "ommmmmmmmMMMMMMo", "oooooooooooooooo"]
HILL = ["......oooo......", "....ooGGGGoo....", "...oGGggggGGo...", "..oGggggggggGo..", ".oGggglggggggGo."]
CASTLE = ["..f.............", "..ff....f.......", "..o.....ff......", ".oco....o.......", ".oCo..ooooo.....",
          "ococooccccco....", "occccocCccco....", "occcccccCCco.oo.", "occcocddcCcooco.", "occccoddocCccco.",
          "occccoddocCCcco.", "ooooooooooooooo."]
GATE = ["oooooooooooooooo", "occcccccccccCCCo", "occcooooooooCCCo", "occo.dddddd.oCCo", "occo.dddddd.oCCo",
        "occo.dddddd.oCCo"]
TOWN = ["...oo.......oo..", "..obbo.....obbo.", ".obbbBo...obbbBo", "oooooooo.oooooo.", ".oxxdxo...oxdxo.",
        ".oxxdxo...oxdxo.", ".oooooo...ooooo.", "......oo........", ".....obbo.......", "....obbbBo......",
        "...ooooooo......", "....oxxdxo......", "....oooooo......"]
VILLAGE = ["................", "....oo....oo....", "...oyyo..oyyo...", "..oyyYYooyyYYo..", ".oyyyYYYoyyyYYo.",
           ".ooooooooooooooo", "..oxdxo..oxdxo..", "..oxdxo..oxdxo..", "..ooooo..ooooo.."]
HOUSE = ["...oooooooooo...", "..obbbbbbbbBBo..", ".obbbbbbbbbBBBo.", "oooooooooooooooo", ".oxxxxxxxxxxxxo.",
         ".oxoooxxxxxxxxo.", ".oxohoxxxxxxxxo.", ".oxoooxxxxxxxxo.", ".oxxxxxxxxxxxxo.", ".oxxxxxxxxxxxxo.",
         ".oooooooooooooo."]
FENCE = ["................", "................", "................", "..o....o....o...", ".oyo..oyo..oyo..",
         "oooooooooooooooo", "yyyyyyyyyyyyyyyy", "oooooooooooooooo", ".oyo..oyo..oyo..", ".oYo..oYo..oYo..",
         ".ooo..ooo..ooo.."]
FLOWERS = ["................", "..e.......e.....", ".eEe.....eEe....", "..e...e...e.....", "..G..eEe..G..e..",
           "......e......eEe", "......G.......e."]
BED = ["................", ".oooooooooooooo.", ".oxxxoyyyyyyyyo.", ".oxxxobbbbbbbbo.", ".oxxxobbbbbbbBo.",
       ".ooooobbbbbbBBo.", ".oyyyobbbbbBBBo.", ".oooooooooooooo."]
TABLE = ["................", "................", "..oooooooooooo..", "..oyyyyyyyyyyo..", "..oYYYYYYYYYYo..",
         "..oooooooooooo..", "...oYo....oYo...", "...oYo....oYo...", "...ooo....ooo..."]
STUMP = ["................", "................", "................", "................", "....oooooo......",
         "...oyyyyyyo.....", "...oyYyyYyo.....", "...okyyyyko.....", "...okkkkkko.....", "...oooooooo....."]


# The hero's house on the farm, three tiles wide and two high: roof over kinds 39, 40, 41, walls over 43, 48
# (the door, which is walked onto) and 47.
FARMHOUSE = [
    "......................ooo.......................",
    ".....................oCCCo......................",
    "...............ooooooocCcoooooooo...............",
    ".............oobbbbbbbocobbbbbbbboo.............",
    "...........oobbbbbbbbbbbbbbbbbbbbbboo...........",
    ".........oobbBbbbbbbbbBbbbbbbbbbBbbbboo.........",
    ".......oobbbBbbbbbbbbbBbbbbbbbbbBbbbbbboo.......",
    ".....oobbbbBbbbbbbbbbbBbbbbbbbbbbBbbbbbbboo.....",
    "...oobbbbbbBbbbbbbbbbbBbbbbbbbbbbBbbbbbbbbboo...",
    ".oobbbbbbbbBbbbbbbbbbbBbbbbbbbbbbBbbbbbbbbbbboo.",
    "oBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBo",
    "oooooooooooooooooooooooooooooooooooooooooooooooo",
    "..oxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxo..",
    "..oxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxo..",
    "..oxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxo..",
    "..oxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxo..",
]
FARMHOUSE_WALLS = [
    "..oxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxo..",
    "..oxxooooooxxxxxxxooooooooooxxxxxxxooooooxxxxo..",
    "..oxxohhwhoxxxxxxxoddddddddoxxxxxxxohhwhoxxxxo..",
    "..oxxowhhhoxxxxxxxoddddddddoxxxxxxxowhhhoxxxxo..",
    "..oxxooooooxxxxxxxoddddddddoxxxxxxxooooooxxxxo..",
    "..oxxyyyyyyxxxxxxxoddddddEdoxxxxxxxyyyyyyxxxxo..",
    "..oxxxxxxxxxxxxxxxoddddddddoxxxxxxxxxxxxxxxxxo..",
    "..oxxxxxxxxxxxxxxxoddddddddoxxxxxxxxxxxxxxxxxo..",
    "..oxxxxxxxxxxxxxxxoddddddddoxxxxxxxxxxxxxxxxxo..",
    "..oCCCCCCCCCCCCCCCoddddddddoCCCCCCCCCCCCCCCCCo..",
    "..oooooooooooooooooooooooooooooooooooooooooooo..",
    "..................pppppppp......................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
]


def farmhouse(part):
    """One of the house's six tiles: 0 to 2 the roof from the left, 3 to 5 the walls."""
    art = FARMHOUSE if part < 3 else FARMHOUSE_WALLS
    left = (part % 3) * SIZE
    return stamp(ground(part + 11), [row[left:left + SIZE] for row in art])


def tufts(rows, letter, seed):
    for y in range(1, SIZE, 4):
        for x in range((y * 3 + seed) % 5, SIZE - 1, 5):
            rows[y][x] = letter
            rows[y + 1][x] = letter
            rows[y + 1][x + 1] = letter
    return rows


def path(seed=5):
    return speckle(speckle(fill("p"), "P", seed, 9), "s", seed + 3, 23)


def bridge(vertical):
    rows = water(0)
    for y in range(SIZE):
        for x in range(SIZE):
            across, along = (x, y) if vertical else (y, x)
            if 2 <= across <= 13:
                rows[y][x] = "o" if across in (2, 13) else ("Y" if along % 4 == 3 else "y")
    return rows


def floor():
    rows = fill("g")
    for y in range(SIZE):
        for x in range(SIZE):
            if y % 4 == 3 or (x + (y // 4) * 7) % 16 == 0:
                rows[y][x] = "G"
    return rows


def wall():
    rows = fill("c")
    for y in range(SIZE):
        for x in range(SIZE):
            if y % 5 == 4 or (x + (y // 5) * 4) % 8 == 0:
                rows[y][x] = "C"
    for x in range(SIZE):
        rows[SIZE - 1][x] = "o"
    return rows


def rug():
    rows = floor()
    for y in range(2, 14):
        for x in range(2, 14):
            rows[y][x] = "b" if (x + y) % 4 else "e"
            if y in (2, 13) or x in (2, 13):
                rows[y][x] = "B"
    return rows


def mat():
    rows = floor()
    for y in range(10, 16):
        for x in range(4, 12):
            rows[y][x] = "E" if y % 2 else "e"
    return rows


def soil(watered):
    rows = fill("P" if watered else "p")
    for y in range(SIZE):
        for x in range(SIZE):
            if y % 4 == 1:
                rows[y][x] = "Y" if watered else "P"
            elif noise(x, y, 9) % 19 == 0:
                rows[y][x] = "s"
    return rows


def with_ground(art, at=(0, 0), seed=2):
    return stamp(ground(seed), art, at)


def outdoor_frames(sheet):
    pictures = {k: shore(k) for k in range(15)}
    pictures.update({
        15: ground(),
        16: tufts(ground(4), "T", 1),
        17: with_ground(HILL, (0, 9)),
        18: with_ground(MOUNTAIN, (0, 6)),
        19: with_ground(TOWN, (0, 2)),
        20: with_ground(ROCK, (3, 8)),
        21: with_ground(FLOWERS, (0, 6)),
        22: with_ground(STUMP, (2, 3)),
        23: with_ground(VILLAGE, (0, 5)),
        24: with_ground(TREE, (2, 4)),
        25: path(),
        27: with_ground(PINE, (2, 4)),
        28: with_ground(ROCK, (3, 8)),
        29: with_ground(FENCE, (0, 4)),
        30: with_ground(HOUSE, (0, 4)),
        32: with_ground(GATE, (0, 10)),
        37: water(0),
        38: speckle(fill("s"), "S", 3, 7),
        42: with_ground(CASTLE, (1, 4)),
        44: bridge(True),
        45: bridge(False),
        46: speckle(speckle(fill("r"), "R", 2, 5), "q", 8, 19),
        39: farmhouse(0), 40: farmhouse(1), 41: farmhouse(2), 43: farmhouse(3), 48: farmhouse(4), 47: farmhouse(5),
        66: stamp(water(0), ["..oooo..", ".o....o.", "o..hh..o", ".o....o.", "..oooo.."], (4, 5)),
        67: stamp(water(0), ["..ttt...", ".tttTt..", ".ttTTte.", "..TTT..."], (4, 6)),
        86: speckle(fill("G"), "g", 4, 7),
        104: tufts(ground(6), "o", 2),
        122: stamp(water(0), ["yyyyyyyyyyyyyyyy", "YYYYYYYYYYYYYYYY"] * 3 + ["oooooooooooooooo"], (0, 4)),
        123: stamp(water(0), ["..oYo.....oYo...", "..oyo.....oyo...", "..oyo.....oyo..."], (0, 8)),
    })
    if sheet == "tiles_farm":
        pictures[0], pictures[1] = soil(False), soil(True)
    return pictures


def inner_wall(arms):
    """A wall built inside the house: a brick post in the middle, reaching to the sides named in arms (udlr)."""
    rows, brick = floor(), wall()
    lo, hi = 4, 12
    reach = {"u": (0, lo, lo, hi), "d": (hi, SIZE, lo, hi), "l": (lo, hi, 0, lo), "r": (lo, hi, hi, SIZE)}
    boxes = [(lo, hi, lo, hi)] + [reach[a] for a in arms]
    for top, bottom, left, right in boxes:
        for y in range(top, bottom):
            for x in range(left, right):
                rows[y][x] = brick[y][x]
    return rows


# The house's walls by kind: the top row (2, and 19 with a shelf for hangings), the plain edges (4, 6, 8), the
# edges joined to an inner wall (13, 12, 10, 16), and the six inner wall choices.
WALL_KINDS = {2: wall(), 4: wall(), 6: wall(), 8: wall(), 10: wall(), 12: wall(), 13: wall(), 16: wall(),
              19: stamp(wall(), ["oooooooooo", "hhhhhhhhhh"], (3, 11)),
              18: inner_wall("d"), 17: inner_wall("u"), 11: inner_wall("r"), 14: inner_wall("l"),
              15: inner_wall("ud")}


def house_frames():
    return {0: floor(), 5: rug(), 20: mat(), 26: wall(), 31: stamp(floor(), BED, (0, 2)),
            33: stamp(floor(), TABLE, (0, 4)), 35: stamp(wall(), ["oooooo", "ohhhho", "ohwwho", "oooooo"], (5, 4)),
            **WALL_KINDS}


def frames_of(sheet):
    pictures = house_frames() if sheet in HOUSE_SHEETS else outdoor_frames(sheet)
    plain = pictures[0 if sheet in HOUSE_SHEETS else 15]
    return [pictures.get(k, plain) for k in range(KINDS)]


def text(rows_list, name, roles, note):
    frames = [["".join(r) for r in rows] for rows in rows_list]
    return S.sprite_text(name, frames, roles).replace(f"# {name}\n", f"# {name}: {note}\n", 1)


def sheet_sprites():
    """Every tile sheet and its water animation, as sprite set texts by name."""
    sets = {}
    for sheet, theme in THEMES.items():
        sets[sheet] = text(frames_of(sheet), sheet, theme, "frame k is the picture of tile kind k")
        if sheet not in HOUSE_SHEETS:
            sets[sheet + "_water"] = text([water(f) for f in range(3)], sheet + "_water", theme,
                                          "the water's animation")
    return sets
