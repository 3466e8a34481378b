"""The dungeon's pictures: one tile sheet per band of ten floors, the fog of war, the wisp and the ore finds.

The band sheets draw the island shapes of the story sheets in the band's colours, with the dungeon's own skull
(kind 20), monster lair (21) and stairs down (23). The fog set is indexed by the fog index: bit 8 bottom,
4 right, 2 left, 1 top set where that side is still unseen; a seen side lets the dark thin out towards it.
"""
import sprites as S
import tiles as T

SIZE = T.SIZE
KINDS = 43  # pictures 0 to 42: every kind a floor can hold

BANDS = {
    "dungeon_0": dict(T.BASE, g="green_d", G="dark", l="green", t="green_d", T="dark_d", w="dark", W="dark_d",
                      h="grey_d", s="grey_d", S="dark"),
    "dungeon_1": dict(T.BASE, g="grey", G="grey_d", l="white", t="teal_d", T="dark", w="blue_d", W="dark_d",
                      h="blue", s="grey_d", S="dark"),
    "dungeon_2": dict(T.BASE, g="brown_d", G="red_d", l="brown", t="red", T="red_d", w="red", W="red_d",
                      h="orange", s="dark", S="dark_d", r="dark", R="dark_d", q="grey_d"),
    "dungeon_3": dict(T.BASE, g="purple_d", G="dark_d", l="purple", t="teal_d", T="dark_d", w="dark_d",
                      W="outline", h="purple", s="dark", S="dark_d"),
}
FOG = dict(o="outline", k="dark_d")
WISP = dict(o="outline", a="teal", b="white", c="sky")
ORES = {  # band -> the ore's colours (light, body, shade)
    0: ("grey", "orange", "brown_d"),
    1: ("white", "grey", "grey_d"),
    2: ("gold", "gold_d", "brown"),
    3: ("teal", "sky", "blue_d"),
    4: ("pink", "purple", "purple_d"),
}

SKULL = ["....oooooo......", "...oqqqqqqo.....", "..oqqqqqqqqo....", "..oqooqqooqo....", "..oqooqqooqo....",
         "..oqqqqqqqqo....", "...oqqooqqo.....", "....oqqqqo......", "....oqoqoo......", ".....oooo......."]
LAIR = ["....oooooooo....", "...oRRRRRRRRo...", "..oRRooooooRRo..", ".oRRo......oRRo.", ".oRo..e..e..oRo.",
        ".oRo........oRo.", "oRRo........oRRo", "oooooooooooooooo"]
STAIRS = ["oooooooooooo....", "oyyyyyyyyyyo....", "ooooooooooooo...", ".oYyyyyyyyyyo...", ".ooooooooooooo..",
          "..oYYyyyyyyyyo..", "..ooooooooooooo.", "...oYYYyyyyyyyo.", "...oooooooooooo."]
WISP_FRAME = ["................", "......oooo......", ".....oaaaao.....", "....oaccccao....", "...oacbbbbcao...",
              "...oacbbbbcao...", "...oacbbbbcao...", "....oaccccao....", ".....oaaaao.....", "......oaao......",
              ".......oo.......", "......o..o......", "................", "................", "................",
              "................"]
ORE = ["................", "................", "................", "................", "................",
       "................", "......ooo.......", ".....oaboo......", "....oabbbco.....", "...oabbbcbco....",
       "...obbbccbbo....", "..oabbcbbbbco...", "..obbbbbbcbbo...", "..occcccccccco..", "...oooooooooo...",
       "................"]


def band_frames():
    outdoor = T.outdoor_frames("dungeon")
    pictures = {k: outdoor[k] for k in list(range(20)) + [42]}
    pictures.update({
        20: T.with_ground(SKULL, (3, 5)),
        21: T.with_ground(LAIR, (0, 7)),
        23: T.with_ground(STAIRS, (2, 4)),
    })
    return [pictures.get(k, outdoor[15]) for k in range(KINDS)]


def fog(index):
    """Solid dark, thinning out over four pixels towards each seen side."""
    rows = T.fill("k")
    seen = {"bottom": not index & 8, "right": not index & 4, "left": not index & 2, "top": not index & 1}
    for y in range(SIZE):
        for x in range(SIZE):
            edge = {"top": y, "bottom": SIZE - 1 - y, "left": x, "right": SIZE - 1 - x}
            near = min([edge[side] for side, open_ in seen.items() if open_], default=SIZE)
            if near < 4 and (x + y) % (near + 2) != 0:
                rows[y][x] = "."
    return rows


def dungeon_sprites():
    """The band sheets, the fog, the wisp and the ores, as sprite set texts by name."""
    sets = {name: T.text(band_frames(), name, theme, "frame k is the picture of tile kind k")
            for name, theme in BANDS.items()}
    sets["dungeon_fow"] = T.text([fog(i) for i in range(16)], "dungeon_fow", FOG,
                                 "frame i is the fog over a tile of fog index i")
    sets["dungeon_wisp"] = S.sprite_text("dungeon_wisp", [WISP_FRAME], WISP)
    for band, (light, body, shade) in ORES.items():
        name = f"dungeon_ore_{band}"
        sets[name] = S.sprite_text(name, [ORE], dict(o="outline", a=light, b=body, c=shade))
    return sets
