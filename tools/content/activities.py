"""The castle's side activities: the ship's destinations and its pool of found items, and their pictures (the
destinations, the Siren Rock chests, the balloon and its confetti)."""
from castle import COLOURS, Canvas, chest_frame, grid_text

# Per destination: names (English, Japanese, Korean, German), minutes at sea, power needed, materials, gold and
# items brought back (min, max), experience for each sailor, and the picture's sea and land colours.
VOYAGES = [
    (("Calm Shallows", "穏やかな浅瀬", "잔잔한 여울", "Ruhige Untiefen"), 30, 0, (3, 6), (50, 120), (1, 2), 20, "s", "t"),
    (("Coral Reef", "珊瑚礁", "산호초", "Korallenriff"), 90, 400, (6, 10), (150, 300), (1, 3), 60, "c", "n"),
    (("Stormy Isles", "嵐の島々", "폭풍의 섬", "Sturminseln"), 240, 1200, (10, 16), (400, 700), (2, 4), 150, "U", "e"),
    (("Dragon's Deep", "竜の深淵", "용의 심연", "Drachentiefe"), 600, 3000, (18, 28), (900, 1500), (3, 5), 400, "D", "r"),
]

# What a ship may bring home besides materials: potions, bread, flasks, ores, a tome, a forge stone, a shell.
VOYAGE_ITEMS = [0, 1, 8, 12, 15, 27, 28, 52, 54, 73]


# The farm's plants: the seed and the crop (item ids) and the days to ripen; the picture's leaf and fruit colours.
# The first plant grows from the first seed the tutorial hands out (item 10).
PLANTS = [
    ("Tomato", 10, 19, 3, "e", "r"),
    ("Carrot", 9, 18, 2, "l", "o"),
    ("Pumpkin", 11, 20, 4, "E", "y"),
]


def plant_frame(age, days, leaf, fruit):
    c = Canvas(16, 16)
    height = 2 + (age * 10) // days
    c.rect(7, 15 - height, 2, height, leaf)
    if age >= 1:
        for k in range(min(age, 3)):
            c.rect(3 + 6 * (k % 2), 14 - height + 3 * k, 4, 2, leaf)
    if age >= days:
        c.box(4, 1, 8, 6, fruit)
    elif age == 0:
        c.rect(6, 13, 4, 2, "B")
    return c.rows()


def soil_frame(wet):
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, "B" if wet else "b")
    for y in range(2, 16, 4):
        c.rect(1, y, 14, 1, "D" if wet else "B")
    return c.rows()


def can_frame():
    c = Canvas(16, 16)
    c.box(2, 6, 9, 8, "g")
    c.rect(10, 7, 5, 2, "g")
    c.rect(14, 5, 2, 3, "G")
    c.rect(4, 3, 5, 3, "G")
    return c.rows()


def drops_frame(shift):
    c = Canvas(16, 16)
    for k in range(6):
        c.rect((k * 5 + shift) % 14, (k * 3 + shift * 4) % 14, 2, 2, "s")
    return c.rows()


def slash_frame(step):
    c = Canvas(16, 16)
    for k in range(step * 4, step * 4 + 8):
        if k < 16:
            c.dot(k, 15 - k, "w")
            c.dot(k, 14 - k, "y")
    return c.rows()


def bobber_frame():
    c = Canvas(16, 16)
    for row, width in enumerate([4, 8, 10, 12, 12, 12, 12, 12, 12, 10, 8, 4]):
        c.rect(8 - width // 2, 2 + row, width, 1, "r" if row < 6 else "w")
    c.rect(7, 0, 2, 2, "k")
    return c.rows()


def ripple_frame(wide):
    c = Canvas(32, 8)
    for ring, colour in ((wide, "w"), (wide - 4, "s")):
        c.rect(16 - ring, 3, 2 * ring, 1, colour)
        c.rect(18 - ring, 2, 2 * ring - 4, 1, colour)
        c.rect(18 - ring, 4, 2 * ring - 4, 1, colour)
    return c.rows()


def splash_frame():
    c = Canvas(16, 16)
    for k in range(9):
        c.rect(1 + (k * 7) % 14, 2 + (k * 5) % 11, 2, 2, "w" if k % 2 else "s")
    return c.rows()


def plants_json():
    return [dict(id=pid, plantName=name, plantID=crop, plantSproutDays=days, yieldAmount=1, plantSeedItem=seed,
                 plantItem=crop, plantImages=[f"farm_plant_{pid}#{age}" for age in range(days + 1)])
            for pid, (name, seed, crop, days, _, _) in enumerate(PLANTS)]


def activities_json():
    voyages = []
    for vid, (names, minutes, power, materials, gold, items, exp, _, _) in enumerate(VOYAGES):
        voyages.append(dict(id=vid, voyageNames=list(names), voyageTimeAmt=minutes, powerNeeded=power,
                            materialAmt=list(materials), goldAmt=list(gold), itemAmt=list(items), expAmt=exp,
                            voyageImage=f"voyage_dest#{vid}"))
    return {"voyages": voyages, "randomItemRewards": VOYAGE_ITEMS, "plants": plants_json()}


def destination_frame(sea, land):
    c = Canvas(32, 24)
    c.rect(0, 0, 32, 24, sea)
    for x in range(1, 32, 4):
        c.dot(x, 5 + (x % 3) * 6, "w")
    c.rect(9, 12, 14, 6, land)
    c.rect(11, 10, 10, 2, land)
    c.rect(8, 18, 16, 1, "t")
    c.rect(16, 4, 1, 7, "B")
    c.rect(13, 3, 7, 2, "e")
    return c.rows()


def balloon_frame():
    c = Canvas(24, 32)
    for row, width in enumerate([8, 12, 14, 16, 18, 18, 18, 18, 16, 14, 12, 10, 8, 6]):
        c.rect(12 - width // 2, 2 + row, width, 1, "r" if row % 4 < 2 else "y")
    c.rect(11, 2, 2, 14, "w")
    for x in (8, 15):
        c.rect(x, 16, 1, 7, "B")
    c.box(7, 23, 10, 6, "b")
    return c.rows()


def confetti_frame():
    c = Canvas(32, 32)
    for k in range(40):
        c.dot((k * 13) % 32, (k * 7 + k // 3) % 32, "ryencp"[k % 6])
    return c.rows()


def hourglass_frame():
    c = Canvas(16, 16)
    c.rect(3, 1, 10, 2, "B")
    c.rect(3, 13, 10, 2, "B")
    for row in range(5):
        c.rect(4 + row, 3 + row, 8 - 2 * row, 1, "w")
        c.rect(4 + row, 12 - row, 8 - 2 * row, 1, "y" if row < 3 else "w")
    return c.rows()


def sword_frame():
    c = Canvas(16, 16)
    for k in range(9):
        c.dot(4 + k, 11 - k, "g")
        c.dot(5 + k, 11 - k, "w")
    c.rect(2, 10, 5, 2, "Y")
    c.rect(3, 12, 2, 3, "B")
    return c.rows()


def star_frame():
    c = Canvas(16, 16)
    c.rect(7, 1, 2, 14, "y")
    c.rect(1, 6, 14, 3, "y")
    c.rect(4, 4, 8, 8, "y")
    c.rect(6, 6, 4, 3, "w")
    return c.rows()


# The three chests of Siren Rock: body and trim colours.
CHESTS = [("b", "Y"), ("C", "y"), ("p", "y")]


def activity_sprites():
    sea_land = [(sea, land) for *_, sea, land in VOYAGES]
    chests = [chest_frame(b, t, False) for b, t in CHESTS] + [chest_frame(b, t, True) for b, t in CHESTS]
    sets = {f"farm_plant_{pid}": grid_text(f"farm_plant_{pid}", 16, 16,
                                           [plant_frame(age, days, leaf, fruit) for age in range(days + 1)], COLOURS)
            for pid, (_, _, _, days, leaf, fruit) in enumerate(PLANTS)}
    sets["farm_soil"] = grid_text("farm_soil", 16, 16, [soil_frame(False), soil_frame(True)], COLOURS)
    sets["fish_bobber"] = grid_text("fish_bobber", 16, 16, [bobber_frame()], COLOURS)
    sets["fish_ripple"] = grid_text("fish_ripple", 32, 8, [ripple_frame(10), ripple_frame(14)], COLOURS)
    sets["fish_splash"] = grid_text("fish_splash", 16, 16, [splash_frame()], COLOURS)
    sets["farm_can"] = grid_text("farm_can", 16, 16, [can_frame()], COLOURS)
    sets["farm_drops"] = grid_text("farm_drops", 16, 16, [drops_frame(k) for k in range(3)], COLOURS)
    sets["farm_slash"] = grid_text("farm_slash", 16, 16, [slash_frame(k) for k in range(3)], COLOURS)
    return sets | {
        "voyage_icons": grid_text("voyage_icons", 16, 16, [hourglass_frame(), sword_frame(), star_frame()], COLOURS),
        "siren_chest": grid_text("siren_chest", 16, 16, chests, COLOURS),
        "voyage_dest": grid_text("voyage_dest", 32, 24, [destination_frame(s, l) for s, l in sea_land], COLOURS),
        "castle_balloon": grid_text("castle_balloon", 24, 32, [balloon_frame()], COLOURS),
        "fx_confetti": grid_text("fx_confetti", 32, 32, [confetti_frame()], COLOURS),
    }
