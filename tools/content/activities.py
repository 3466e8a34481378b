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


def activities_json():
    voyages = []
    for vid, (names, minutes, power, materials, gold, items, exp, _, _) in enumerate(VOYAGES):
        voyages.append(dict(id=vid, voyageNames=list(names), voyageTimeAmt=minutes, powerNeeded=power,
                            materialAmt=list(materials), goldAmt=list(gold), itemAmt=list(items), expAmt=exp,
                            voyageImage=f"voyage_dest#{vid}"))
    return {"voyages": voyages, "randomItemRewards": VOYAGE_ITEMS}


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
    return {
        "voyage_icons": grid_text("voyage_icons", 16, 16, [hourglass_frame(), sword_frame(), star_frame()], COLOURS),
        "siren_chest": grid_text("siren_chest", 16, 16, chests, COLOURS),
        "voyage_dest": grid_text("voyage_dest", 32, 24, [destination_frame(s, l) for s, l in sea_land], COLOURS),
        "castle_balloon": grid_text("castle_balloon", 24, 32, [balloon_frame()], COLOURS),
        "fx_confetti": grid_text("fx_confetti", 32, 32, [confetti_frame()], COLOURS),
    }
