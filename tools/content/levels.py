"""The story levels: data/story_levels.json.

A level is 10 by 10 tiles drawn in letters (LEGEND gives each letter's tile kind). The house (3), the farm (4)
and the castle meadow (0) are drawn by hand; the road from level 1 to level 25 is laid out by `road_level`
from its theme with a fixed seed, so the same level always comes out the same. Every level of the road has a
west exit back (exit 0, tile 40) and an east exit on (tile 49), joined by a path; a party arriving from the
west stands on tile 41, from the east on tile 48. The farm is left downward (tile 90), so that a hero turned
back before the day's planting steps back up onto the farm.

Order of the walk: house 3 <-> farm 4 <-> castle meadow 0 <-> 1 <-> 2 <-> 5 <-> 6 <-> ... <-> 25.
"""
import random

LEGEND = {
    ".": 15, ",": 16, ";": 104, "=": 25, "T": 24, "P": 27, "M": 18, "h": 17, "R": 28, "e": 21, "u": 22,
    "~": 37, "s": 38, "f": 66, "l": 67, "C": 42, "G": 32, "t": 19, "v": 23, "|": 44, "-": 45, "o": 46,
    "H": 30, "D": 48, "<": 39, "^": 40, ">": 41, "[": 43, "]": 47, "F": 29, "0": 0, "c": 86, "k": 122,
    # inside the house
    "#": 26, "w": 35, "_": 0, "r": 5, "m": 20, "b": 31, "a": 33, "2": 2, "4": 4, "6": 6, "8": 8,
}
PASSABLE = set(range(0, 18)) | set(range(19, 24)) | {25, 32, 38, 42, 44, 45, 46, 48, 65, 66, 67, 71, 73, 74, 76,
                                                       78, 86, 87, 88, 89, 90, 91, 93, 95, 104, 113, 122, 123}
INSIDE = {0, 5, 20}
WATER, GRASS = 37, 15
WEST, EAST, FROM_WEST, FROM_EAST = 40, 49, 41, 48
FISH, SEAWEED, BOOT, CAN, SHELL = 64, 48, 37, 38, 73

HOUSE = """
##w####w##
#b____a__#
#_______r#
#__rrr___#
#________#
#________#
#a_______#
#________#
#________#
####m#####
"""
# The house from quest 49 on, furnished by its placed decorations: top wall 2, side edges 4 and 6, bottom 8.
DECORATED_HOUSE = """
4222222226
4________6
4________6
4________6
4________6
4________6
4________6
4________6
4________6
8888m88888
"""
FARM = """
TTTTTTTTTT
T..<^>...T
T..[D]..eT
T........T
==========
=.F0000F.T
=.F0000F.T
=.F0000F.T
=.F0000F.T
=TF....FTT
"""
CASTLE_MEADOW = """
TTPTTTPTTT
T..e..,,.T
T.....,,,T
T.G....,.T
=.C=======
=====,,..T
T..,,,...T
T.~~~s.,.T
T.~f~s...T
TTTTPTTTTT
"""

# Themes of the road: tile sheet, battle ground and backdrop, the letters of its encounter grass, border and
# scattered obstacles.
THEMES = {
    "meadow": ("tiles_meadow", "Grass", ["Clouds", "Trees"], ",", "TP", "TRhe"),
    "forest": ("tiles_forest", "Forest", ["Forest", "Trees"], ",", "TP", "TPue"),
    "snow": ("tiles_snow", "Snow", ["Clouds", "Mountains"], ",", "PM", "PRh"),
    "cave": ("tiles_cave", "Gravel", ["Cave"], ";", "MR", "RMc"),
    "coast": ("tiles_coast", "Desert", ["Clouds", "Mountains"], ",", "TR", "Ru~"),
    "fairy": ("tiles_fairy", "DarkForest", ["Forest"], ";", "TP", "Tue"),
}

# The road: level, name, theme, chapter, encounter monsters, and extras (town id, fishing, dark, ...).
ROAD = [
    (1, "Old Meadow", "meadow", 0, [1, 2, 3], {}),
    (2, "RiverRun Fields", "meadow", 1, [4, 5, 6], {"town": 0, "fish": [FISH, BOOT, CAN]}),
    (5, "Wolf Den", "forest", 1, [8, 9, 7], {"zoom": True}),
    (6, "Goblin Hold", "meadow", 1, [4, 5, 10], {}),
    (7, "Troll Bridge", "meadow", 1, [7, 10, 11], {"river": True, "fish": [FISH, SEAWEED, BOOT]}),
    (8, "Everdawn Monastery", "forest", 1, [8, 10, 11], {}),
    (9, "Boulder Pass", "snow", 2, [12, 13, 14], {}),
    (10, "Creepling Nest", "forest", 2, [16, 17, 14], {}),
    (11, "Webbed Glade", "forest", 2, [16, 17, 18], {}),
    (12, "Thornwick", "forest", 2, [16, 18, 19], {"town": 1}),
    (13, "Kobold Mine", "cave", 2, [12, 13, 14], {"dark": True}),
    (14, "Creeper Hollow", "forest", 2, [17, 18, 20], {"dark": True}),
    (15, "Raft Landing", "coast", 3, [21, 24, 25], {"fish": [FISH, SEAWEED, SHELL], "dock": True}),
    (16, "Saltend Harbor", "coast", 3, [21, 22, 23], {"town": 2, "fish": [FISH, SEAWEED, BOOT]}),
    (17, "Gull Cliffs", "coast", 3, [24, 25, 26], {}),
    (18, "Wreck Beach", "coast", 3, [26, 27, 28], {"fish": [FISH, SHELL, CAN]}),
    (19, "Frozen Reef", "snow", 3, [27, 28, 26], {}),
    (20, "Coral Shallows", "coast", 3, [27, 28, 25], {"fish": [FISH, SEAWEED, SHELL], "dock": True}),
    (21, "Glimmerwood Edge", "fairy", 4, [29, 30, 33], {}),
    (22, "Fairy Ring", "fairy", 4, [32, 33, 34], {}),
    (23, "Nightshade Isle", "fairy", 4, [35, 36, 34], {"dark": True}),
    (24, "Everglow Isle", "coast", 4, [29, 30, 31], {"fish": [FISH, SHELL, SEAWEED], "dock": True, "landing": 85}),
    (25, "Shadow Keep", "fairy", 4, [37, 38, 39], {"dark": True}),
]
ORDER = [3, 4, 0] + [level for level, *_ in ROAD]


def rows_of(drawing):
    rows = [list(line) for line in drawing.strip("\n").split("\n")]
    assert len(rows) == 10 and all(len(r) == 10 for r in rows), drawing
    return rows


def kinds_of(rows):
    return [LEGEND[c] for row in rows for c in row]


def shape_shores(kinds):
    """Grass beside water takes the land shape of its sides (8 below, 4 right, 2 left, 1 above are land)."""
    out = list(kinds)
    for tile, kind in enumerate(kinds):
        if kind != GRASS:
            continue
        col, row = tile % 10, tile // 10
        sides = [(8, row < 9 and kinds[tile + 10] == WATER), (4, col < 9 and kinds[tile + 1] == WATER),
                 (2, col > 0 and kinds[tile - 1] == WATER), (1, row > 0 and kinds[tile - 10] == WATER)]
        if any(wet for _, wet in sides):
            out[tile] = sum(bit for bit, wet in sides if not wet)
    return out


def road_rows(level, theme, extras):
    """A path from the west exit to the east one, with borders, encounter grass, obstacles and a pond."""
    _, _, _, grass, border, scatter = THEMES[theme]
    rnd = random.Random(level * 7919)
    rows = [["." for _ in range(10)] for _ in range(10)]
    for x in range(10):
        rows[0][x] = rnd.choice(border)
        rows[9][x] = rnd.choice(border)
    for y in range(10):
        rows[y][0] = rnd.choice(border)
        rows[y][9] = rnd.choice(border)
    if theme == "cave":
        rows = [[c if c in "MR" else "c" for c in row] for row in rows]
    path = set()
    y = 4
    for x in range(10):
        path.add((x, y))
        if 1 <= x <= 7 and rnd.random() < 0.45:
            target = max(2, min(7, y + rnd.choice((-2, -1, 1, 2))))
            while y != target:
                y += 1 if target > y else -1
                path.add((x, y))
        if x == 7:
            while y != 4:
                y += 1 if 4 > y else -1
                path.add((x, y))
    for x, y in path:
        rows[y][x] = "="
    if "river" in extras:
        # A river from the top edge to the bottom one, crossed where the path crosses it once, on a bridge.
        x = next(x for x in range(3, 7) if sum(1 for px, _ in path if px == x) == 1)
        for y in range(10):
            rows[y][x] = "-" if (x, y) in path else "~"
    free = [(x, y) for y in range(1, 9) for x in range(1, 9) if (x, y) not in path and rows[y][x] != "~"]
    rnd.shuffle(free)
    if "dock" in extras or "fish" in extras:
        x, y = next((x, y) for x, y in free if y >= 6 and x <= 6)
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (2, 0), (2, 1)):
            if (x + dx, y + dy) not in path and 1 <= x + dx <= 8 and y + dy <= 8:
                rows[y + dy][x + dx] = "~"
        # The spot is a water tile the party can step onto from the land beside it.
        wet = [(wx, wy) for wy in range(1, 9) for wx in range(1, 9) if rows[wy][wx] == "~" and
               any(rows[wy + dy][wx + dx] in ".=," for dx, dy in ((0, 1), (1, 0), (-1, 0), (0, -1)))]
        if wet:
            fx, fy = wet[0]
            rows[fy][fx] = "k" if "dock" in extras else "f"
    if "town" in extras:
        # The town stands just above the path: a party put beside it (one row down) is back on the road.
        x, y = next((x, y) for x, y in free if y >= 1 and rows[y][x] == "." and (x, y + 1) in path)
        rows[y][x] = "t" if extras["town"] != 1 else "v"
    if "landing" in extras:
        # The ferry's landing stage: plain ground where the ferry puts the party ashore.
        rows[extras["landing"] // 10][extras["landing"] % 10] = "="
    placed = 0
    for x, y in free:
        if rows[y][x] not in ".c" or placed >= 14:
            continue
        if placed < 8:
            rows[y][x] = grass
        elif not beside_town(rows, x, y):
            rows[y][x] = rnd.choice(scatter)
        placed += 1
    return rows


def beside_town(rows, x, y):
    return rows[y - 1][x] in "tv"


def level_record(name, rows, sheet, exits, chapter, monsters=(), land="Grass", decos=("Clouds",), **more):
    kinds = kinds_of(rows)
    if not sheet.startswith("tiles_house") and sheet != "tiles_farm":
        kinds = shape_shores(kinds)
    record = {"name": name, "map": kinds,
              "currExitPoints": [tile for tile, _, _ in exits],
              "nextLevels": [level for _, level, _ in exits],
              "nextEntryPoints": [entry for _, _, entry in exits],
              "battleLandType": land, "battleDecoTypes": list(decos), "chapter": chapter, "texture": sheet}
    if monsters:
        record["levelMonsters"] = list(monsters)
    record.update(more)
    return record


def house(name, sheet, drawing=HOUSE):
    return level_record(name, rows_of(drawing), sheet, [(94, 4, 34)], 0, land="CobbleStone",
                        decos=["House", "InBuilding"], isHouse=True)


def road_record(index, level, name, theme, chapter, monsters, extras):
    sheet, land, decos, *_ = THEMES[theme]
    previous = ORDER[index - 1]
    exits = [(WEST, previous, FROM_EAST)]
    if index + 1 < len(ORDER):
        exits.append((EAST, ORDER[index + 1], FROM_WEST))
    more = {}
    if extras.get("zoom"):
        more["zoomMap"] = True
    if extras.get("dark"):
        more["darken"] = True
    if "town" in extras:
        more["townID"] = extras["town"]
        more["spawnPlayerNextTileDir"] = 10
    if "fish" in extras:
        more["fishingItems"] = extras["fish"]
    return level_record(name, road_rows(level, theme, extras), sheet, exits, chapter, monsters, land, decos, **more)


def story_levels():
    levels = {
        0: level_record("Castle Meadow", rows_of(CASTLE_MEADOW), "tiles_meadow",
                        [(EAST, 1, FROM_WEST), (WEST, 4, 80), (42, 0, 43)], 0, [0, 1, 2],
                        fishingItems=[FISH, BOOT, CAN]),
        3: house("Hero's House", "tiles_house_wood"),
        4: level_record("Farm", rows_of(FARM), "tiles_farm", [(90, 0, FROM_WEST), (24, 3, 84)], 0),
    }
    for index, (level, name, theme, chapter, monsters, extras) in enumerate(ROAD, start=3):
        levels[level] = road_record(index, level, name, theme, chapter, monsters, extras)
    return [levels[i] for i in range(len(levels))]


def house_maps():
    return [house("Hero's House", "tiles_house_wood"), house("Tree House", "tiles_house_tree", DECORATED_HOUSE)]


def passable(kind, inside):
    return kind in (INSIDE if inside else PASSABLE)


def check(levels, houses):
    """Every entry tile can be walked to every exit of its level; the loader checks the rest at start."""
    for level in levels + houses:
        kinds, inside = level["map"], level.get("isHouse", False)
        for target, entry in zip(level["nextLevels"], level["nextEntryPoints"]):
            other = levels[target]
            assert passable(other["map"][entry], other.get("isHouse", False)), (level["name"], entry)
            seen, todo = {entry}, [entry]
            while todo:
                tile = todo.pop()
                for step, ok in ((10, tile < 90), (-10, tile >= 10), (1, tile % 10 < 9), (-1, tile % 10 > 0)):
                    nxt = tile + step
                    if ok and nxt not in seen and passable(other["map"][nxt], other.get("isHouse", False)) \
                            and other["map"][nxt] != 42:
                        seen.add(nxt)
                        todo.append(nxt)
            for exit_tile in other["currExitPoints"]:
                near = exit_tile in seen or any(exit_tile + s in seen for s in (10, -10, 1, -1))
                assert near, (other["name"], "exit", exit_tile, "unreachable from", entry)
        assert passable(kinds[level["nextEntryPoints"][0]], inside), (level["name"], "own arrival")


def story_levels_json():
    levels, houses = story_levels(), house_maps()
    check(levels, houses)
    return {"storyLevels": levels, "houseMaps": houses}
