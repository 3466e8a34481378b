"""The battle screen's sprite sets: backdrops, scenery bands, attack effects and markers, in the shared palette.

Backdrops are wide grids that the battle window stretches over its bands; every pixel stays a square block.
"""
import sprites as S


def sized_text(name, width, height, frames, roles):
    """A sprite set of any size in the shared palette."""
    for rows in frames:
        assert len(rows) == height and all(len(row) == width for row in rows), name
    return S.sprite_text(name, frames, roles, size=(width, height))


W, H = 36, 24  # sky and ground frames


def bands(spec):
    """Rows from (letter, count) bands top to bottom."""
    rows = []
    for letter, count in spec:
        rows += [letter * W] * count
    assert len(rows) == H
    return rows


def dots(rows, points, letter):
    rows = [list(r) for r in rows]
    for x, y in points:
        rows[y][x] = letter
    return ["".join(r) for r in rows]


def disc(rows, cx, cy, r, letter):
    rows = [list(x) for x in rows]
    for y in range(len(rows)):
        for x in range(len(rows[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                rows[y][x] = letter
    return ["".join(x) for x in rows]


SKY_ROLES = dict(n="dark_d", m="dark", b="blue_d", s="sky", t="teal", w="white", g="gold", o="orange",
                 p="purple_d", r="red_d", k="outline", d="grey_d", e="brown_d", h="brown", a="tan", y="gold_d")


def skies():
    night = bands([("n", 10), ("m", 8), ("b", 6)])
    night = dots(night, [(3, 2), (9, 5), (15, 1), (22, 4), (28, 2), (33, 6), (6, 9), (19, 8), (26, 10), (12, 12)], "w")
    night = disc(night, 29, 5, 2, "w")
    day = bands([("b", 3), ("s", 13), ("t", 8)])
    day = disc(day, 7, 5, 3, "g")
    dusk = bands([("p", 5), ("r", 5), ("o", 8), ("g", 6)])
    dusk = disc(dusk, 30, 8, 2, "g")
    cave = bands([("k", 6), ("n", 10), ("m", 8)])
    cave = dots(cave, [(4, 8), (12, 11), (20, 9), (31, 12), (8, 15), (25, 16)], "d")
    house = bands([("e", 4), ("h", 16), ("e", 4)])
    house = [r[:6] + "a" * 8 + r[14:22] + "a" * 8 + r[30:] if 6 <= i < 14 else r for i, r in enumerate(house)]
    house = [r[:9] + "e" * 2 + r[11:25] + "e" * 2 + r[27:] if 6 <= i < 14 else r for i, r in enumerate(house)]
    hall = bands([("m", 4), ("d", 16), ("m", 4)])
    hall = [("d" * 5 + "y") * 6 if i in (4, 5) else r for i, r in enumerate(hall)]
    return sized_text("battle sky: night, day, dawn and dusk, cave, house, hall", W, H,
                      [night, day, dusk, cave, house, hall], SKY_ROLES)


LAND_ROLES = dict(w="white", v="grey", h="tan", e="brown", b="brown_d", d="grey_d", k="dark", n="dark_d",
                  g="green_d", m="dark")


def grounds():
    # The open ground is light so that the battle's tint gives grass, gravel, sand or snow.
    open_ground = bands([("w", 24)])
    open_ground = dots(open_ground, [(x, y) for y in range(1, H, 3) for x in range((y * 7) % 5, W, 6)], "v")
    deck = [("e" * 11 + "b") * 3 if y % 4 == 3 else ("h" * 11 + "b") * 3 for y in range(H)]
    cobble = [("dvvvvv" if (y // 3) % 2 == 0 else "vvvdvv") * 6 if y % 3 else "d" * W for y in range(H)]
    dark = bands([("n", 24)])
    dark = dots(dark, [(x, y) for y in range(0, H, 2) for x in range((y * 5) % 7, W, 7)], "g")
    dark = dots(dark, [(x, y) for y in range(1, H, 4) for x in range((y * 3) % 9, W, 9)], "k")
    return sized_text("battle ground: open ground, deck, cobblestones, dark forest floor", W, H,
                      [open_ground, deck, cobble, dark], LAND_ROLES)


BW, BH = 36, 12  # scenery bands


def ridge(heights, letter, shade=None):
    rows = []
    for y in range(BH):
        row = ""
        for x in range(BW):
            top = BH - heights[x]
            if y < top:
                row += "."
            elif shade and y == top:
                row += shade
            else:
                row += letter
        rows.append(row)
    return rows


def mountains():
    peaks = [[min(11, max(0, 10 - abs((x % 12) - 6) * 2 + (x // 12) % 2)) for x in range(BW)],
             [min(11, max(0, 9 - abs((x % 18) - 9))) for x in range(BW)]]
    frames = [ridge(h, "d", "w") for h in peaks]
    return sized_text("battle mountains", BW, BH, frames, dict(d="grey_d", w="white"))


def trees():
    def forest(step, height):
        rows = [["."] * BW for _ in range(BH)]
        for base in range(0, BW, step):
            for y in range(BH - height, BH):
                width = (y - (BH - height)) // 2 + 1
                for x in range(base + step // 2 - width, base + step // 2 + width):
                    if 0 <= x < BW:
                        rows[y][x] = "g" if (x + y) % 4 else "G"
            for y in range(BH - 2, BH):
                rows[y][base + step // 2] = "b"
        return ["".join(r) for r in rows]
    return sized_text("battle trees", BW, BH, [forest(6, 11), forest(9, 12)],
                      dict(g="green_d", G="green", b="brown_d"))


def sky_deco():
    clouds = [["."] * BW for _ in range(BH)]
    for cx, cy, r in ((6, 4, 3), (10, 3, 3), (24, 6, 2), (27, 5, 3), (31, 6, 2)):
        for y in range(BH):
            for x in range(BW):
                if (x - cx) ** 2 + ((y - cy) * 2) ** 2 <= r * r * 2:
                    clouds[y][x] = "w"
    clouds = ["".join(r) for r in clouds]
    canopy = ["".join("g" if y < 3 + (x * 7 % 5) // 2 else ("G" if y < 4 + (x * 7 % 5) // 2 else ".")
                      for x in range(BW)) for y in range(BH)]
    ceiling = ["".join("k" if y < 2 + abs((x % 6) - 3) * (1 if (x // 6) % 2 else 2) else "." for x in range(BW))
               for y in range(BH)]
    return sized_text("battle sky decoration: clouds, forest canopy, cave ceiling", BW, BH, [clouds, canopy, ceiling],
                      dict(w="white", g="green_d", G="green", k="outline"))


def slash():
    frames = []
    for step in range(3):
        rows = [["."] * 16 for _ in range(16)]
        for i in range(16):
            x, y = 15 - i, i
            if step * 4 <= i <= step * 4 + 9:
                rows[y][x] = "w"
                if x + 1 < 16:
                    rows[y][x + 1] = "s"
        frames.append(["".join(r) for r in rows])
    return S.sprite_text("melee slash", frames, dict(w="white", s="teal"))


def arrow():
    rows = ["." * 16] * 6 + ["..b.........w...", ".bbbbbbbbbbbwww.", "..b.........w..."] + ["." * 16] * 7
    return S.sprite_text("missile", [rows], dict(b="brown", w="white"))


def spell():
    frames = []
    for r in (5, 6):
        rows = disc(["." * 16] * 16, 8, 8, r, "p")
        rows = disc(rows, 8, 8, r - 2, "t")
        rows = disc(rows, 8, 8, 1, "w")
        frames.append(rows)
    return S.sprite_text("spell", frames, dict(p="purple", t="teal", w="white"))


def marker():
    corner = ["kkkkk...........", "kwwwk...........", "kwk.............", "kwk.............", "kk.............."]
    rows = ["." * 16 for _ in range(16)]
    rows = S.overlay(rows, corner, 0)
    rows = [r if i < 5 else r for i, r in enumerate(rows)]
    mirrored = [r[:8] + r[:8][::-1] for r in rows[:8]]
    full = mirrored + mirrored[::-1]
    return S.sprite_text("target marker", [full], dict(k="outline", w="white"))


def turn_arrow():
    rows = ["." * 16] * 3 + [".." + "k" * 12 + "..", "..kggggggggggk..", "...kggggggggk...", "....kggggggk....",
                             ".....kggggk.....", "......kggk......", ".......kk......."] + ["." * 16] * 6
    return S.sprite_text("turn marker", [rows], dict(k="outline", g="gold"))


def attack_icons():
    sword = ["." * 16] * 2 + ["...........www..", "..........wwwk..", ".........wwwk...", "........wwwk....",
                              ".......wwwk.....", "..g...wwwk......", "...g.wwwk.......", "....gwwk........",
                              "....bgk.........", "...bbbg.........", "..bbb..g........", ".bb.............",
                              "." * 16, "." * 16]
    orb = disc(["." * 16] * 16, 8, 8, 6, "p")
    orb = disc(orb, 8, 8, 4, "t")
    orb = disc(orb, 7, 7, 1, "w")
    return S.sprite_text("attack command: physical, magical", [sword, orb],
                         dict(w="white", k="grey_d", g="gold", b="brown", p="purple", t="teal"))


def coin():
    rows = disc(["." * 12] * 12, 6, 6, 5, "k")
    rows = disc(rows, 6, 6, 4, "g")
    rows = dots(rows, [(6, 4), (6, 5), (6, 6), (6, 7), (3, 4), (4, 3)], "d")
    return sized_text("gold coin of the battle result", 12, 12, [rows], dict(k="outline", g="gold", d="gold_d"))


def level_up():
    rows = [".....kk.....", "....kggk....", "...kggggk...", "..kggggggk..", ".kggggggggk.", "kkkkggggkkkk",
            "...kggddk...", "...kggddk...", "...kggddk...", "...kggddk...", "...kddddk...", "...kkkkkk..."]
    return sized_text("level-up arrow over a hero", 12, 12, [rows], dict(k="outline", g="lime", d="green"))


def battle_sprites():
    return {"battle_sky": skies(), "battle_land": grounds(), "battle_mountains": mountains(),
            "battle_trees": trees(), "battle_skydeco": sky_deco(), "fx_slash": slash(), "fx_arrow": arrow(),
            "fx_spell": spell(), "battle_marker": marker(), "battle_turn": turn_arrow(),
            "battle_attack": attack_icons(), "battle_coin": coin(), "battle_levelup": level_up()}
