"""The tower-defence content: enemy templates, the kingdoms with their grids, levels and waves (data/defence.json),
and the pictures of the defence world map, its kingdom flags, tiles and level panel (data/sprites/def*)."""
import json
import re

# Tile kinds the match gives a meaning to, and the ones the preview draws.
GRASS, TREE, ROCK, WATER = 15, 16, 17, 37
SLOT, SLOT_B, SLOT_C = 25, 88, 90  # hero slots
ROAD, ROAD_B, GATE, CASTLE = 46, 89, 45, 113  # the walkers' table: entry, road, castle
TILE_FRAMES = 114

# Enemy templates: (monster id, flies, seconds per step, defence skill or None).
ENEMIES = [
    (0, False, 1.2, None),   # 0 House Rat
    (1, False, 1.4, None),   # 1 Wild Boar
    (3, False, 1.6, None),   # 2 Meadow Slime
    (4, False, 1.1, None),   # 3 Goblin Scout
    (5, False, 1.3, 0),      # 4 Goblin Slinger: shoots back
    (7, True, 0.9, 2),       # 5 Giant Bee: flies
    (8, False, 0.8, None),   # 6 Grey Wolf
    (14, True, 0.8, 2),      # 7 Cave Bat: flies
    (18, False, 1.5, 1),     # 8 Web Weaver: summons
    (16, False, 1.2, None),  # 9 Creepling (the spiderlings the weaver calls)
    (19, False, 1.4, 4),     # 10 Bog Toad: poisons
    (35, False, 1.0, 3),     # 11 Shadow Sprite: hides from ranged heroes
    (37, False, 1.3, None),  # 12 Fortress Guard
    (25, True, 0.9, 2),      # 13 Gull Harpy: flies
]

# Summoners and the template each one calls onto its own tile.
SUMMONS = {8: 9}

# Kingdoms: (theme, team size, unlock quest, road waypoints (row, col) from the entry to the castle,
#            enemy pools per level, present (items, amounts, gold)). The road runs straight between waypoints.
KINGDOMS = [
    ("meadow", 3, None, [(0, 2), (4, 2), (4, 5), (7, 5), (7, 8), (9, 8)],
     [[0], [0, 1], [1, 2], [2, 0], [0, 1, 2]], ([0, 8, 9], [3, 3, 2], 60)),
    ("meadow", 3, 8, [(0, 7), (3, 7), (3, 2), (6, 2), (6, 6), (9, 6)],
     [[0, 1], [1, 2], [2, 3], [3, 1], [1, 3, 2]], ([12, 1, 10], [2, 2, 2], 90)),
    ("forest", 4, 14, [(0, 0), (2, 0), (2, 8), (5, 8), (5, 1), (8, 1), (8, 4), (9, 4)],
     [[3], [3, 4], [4, 6], [6, 3], [4, 6, 3]], ([13, 15, 11], [2, 2, 2], 120)),
    ("forest", 4, 20, [(0, 9), (4, 9), (4, 4), (1, 4), (1, 1), (7, 1), (7, 6), (9, 6)],
     [[6, 5], [5, 3], [6, 4, 5], [3, 5], [6, 5, 4]], ([16, 27, 36], [2, 3, 3], 150)),
    ("desert", 4, 26, [(0, 4), (3, 4), (3, 8), (7, 8), (7, 2), (11, 2), (11, 7), (14, 7)],
     [[7], [7, 8], [8, 9], [7, 9, 8], [8, 7], [9, 8, 7]], ([14, 28, 49], [1, 3, 2], 200)),
    ("desert", 5, 32, [(0, 1), (5, 1), (5, 6), (2, 6), (2, 8), (9, 8), (9, 3), (13, 3), (13, 5), (14, 5)],
     [[8, 9], [9, 10], [10, 7], [8, 10], [7, 10, 9], [10, 8, 7], [9, 10, 8], [7, 8, 10]], ([17, 29, 53], [1, 2, 1], 260)),
    ("snow", 5, 40, [(0, 8), (4, 8), (4, 1), (8, 1), (8, 8), (12, 8), (12, 3), (14, 3)],
     [[11], [11, 12], [12, 13], [11, 13], [13, 12, 11], [12, 11, 13]], ([54, 55, 52], [1, 1, 1], 320)),
    ("snow", 5, None, [(0, 5), (2, 5), (2, 0), (6, 0), (6, 9), (10, 9), (10, 2), (14, 2)],
     [[12, 13], [11, 12], [13, 11], [12, 11, 13], [11, 13, 12], [13, 12, 11]], ([56, 57, 61], [1, 1, 1], 400)),
]
# The first tutorial match stands its heroes on these tiles of kingdom 0.
TUTORIAL_SLOTS = [23, 46, 53]
# Rewards: the three first-time star rewards and the main raid item per kingdom, then a fifth raid extra.
REWARDS = [[8, 0, 3, 39, 18], [12, 1, 3, 44, 9], [13, 15, 4, 5, 6], [13, 16, 52, 36, 27],
           [14, 17, 4, 28, 49], [14, 17, 52, 29, 53], [54, 55, 61, 56, 51], [56, 57, 61, 29, 59]]


def rows_of(k):
    return 10 if k < 4 else 15


def road_tiles(points):
    """The tiles of a road through the waypoints, in walking order."""
    tiles = [points[0]]
    for (r0, c0), (r1, c1) in zip(points, points[1:]):
        r, c = r0, c0
        while (r, c) != (r1, c1):
            r += (r1 > r) - (r1 < r)
            c += (c1 > c) - (c1 < c)
            tiles.append((r, c))
    return tiles


def grid_of(k, points):
    rows = rows_of(k)
    grid = [[GRASS] * 10 for _ in range(rows)]
    road = road_tiles(points)
    on_road = set(road)
    for r, c in road:
        grid[r][c] = ROAD if (r + c) % 5 else ROAD_B
    grid[road[0][0]][road[0][1]] = GATE
    grid[road[-1][0]][road[-1][1]] = CASTLE
    # Hero slots beside every fourth step of the road; kingdom 0 has the tutorial's own.
    slots = []
    if k == 0:
        slots = [(t // 10, t % 10) for t in TUTORIAL_SLOTS]
    else:
        for i, (r, c) in enumerate(road[2:-1], 2):
            if i % 4:
                continue
            for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
                n = (r + dr, c + dc)
                if 0 <= n[0] < rows and 0 <= n[1] < 10 and n not in on_road and n not in slots:
                    slots.append(n)
                    break
    for i, (r, c) in enumerate(slots):
        assert (r, c) not in on_road, (k, r, c)
        grid[r][c] = (SLOT, SLOT_B, SLOT_C)[i % 3]
    # Scenery on the tiles left: trees, rocks and a pond, placed by a fixed pattern.
    for r in range(rows):
        for c in range(10):
            if grid[r][c] != GRASS:
                continue
            v = (r * 7 + c * 13 + k * 5) % 17
            grid[r][c] = TREE if v in (0, 5) else ROCK if v == 9 else WATER if v == 12 and k % 2 else GRASS
    return grid, road


def fly_path(road, rows):
    """Flyers cross straight from the entry's column down, then sideways to the castle."""
    (r0, c0), (r1, c1) = road[0], road[-1]
    path = [(r, c0) for r in range(r0, r1 + 1)]
    step = 1 if c1 > c0 else -1
    path += [(r1, c) for c in range(c0 + step, c1 + step, step)] if c1 != c0 else []
    return [r * 10 + c for r, c in path]


def level_of(k, l, pool):
    waves = []
    for w in range(2 + min(l, 3)):
        enemy = pool[w % len(pool)]
        waves.append({"waveStartTime": w * 12, "waveTotalTime": 8 + 2 * w,
                      "enemy": enemy, "totalEnemies": 3 + k + l + w})
    rewards = REWARDS[k][:4] if l % 2 else REWARDS[k]
    return {"startGold": 120 + 10 * k + 5 * l, "raidItemNum": 3, "defItems": rewards, "waves": waves}


def defence_json():
    enemies = []
    for i, (monster, flies, speed, skill) in enumerate(ENEMIES):
        rec = {"id": i, "monster": monster, "moveSpeed": speed}
        if flies:
            rec["canFly"] = True
        if skill is not None:
            rec["defSkill"] = skill
        if i in SUMMONS:
            rec["summons"] = SUMMONS[i]
        enemies.append(rec)
    kingdoms = []
    for k, (theme, team, quest, points, pools, (items, amounts, gold)) in enumerate(KINGDOMS):
        grid, road = grid_of(k, points)
        start, end = road[0], road[-1]
        rec = {"id": k, "texture": "deftiles_" + theme, "heroesAllowed": team,
               "startTile": start[0] * 10 + start[1], "endTile": end[0] * 10 + end[1]}
        if quest is not None:
            rec["unlockQuestNum"] = quest
        levels = [level_of(k, l, pool) for l, pool in enumerate(pools)]
        if any(ENEMIES[w["enemy"]][1] for lv in levels for w in lv["waves"]):
            rec["flyPath"] = fly_path(road, rows_of(k))
        rec.update(presentItems=items, totalItemsAmt=amounts, totalPresentGold=gold, grid=grid, levels=levels)
        kingdoms.append(rec)
    return {"enemies": enemies, "kingdoms": kingdoms}


def write(out, sprites):
    text = json.dumps(defence_json(), ensure_ascii=False, indent=1)
    # Lists of numbers on one line each, so a grid reads as its rows.
    text = re.sub(r"\[\s+([-\d.,\s]+?)\s+\]", lambda m: "[" + " ".join(m.group(1).split()) + "]", text)
    (out / "defence.json").write_text(text + "\n", encoding="utf-8")
    import defence_sprites
    for name, body in sorted(defence_sprites.sprite_files().items()):
        (sprites / name).write_text(body, encoding="utf-8")
