"""Sprite sets in the text-grid format of data/sprites/, all drawn in one shared palette."""
import sprite_shapes as S

PALETTE = {
    "outline": "1a1c2c", "eye": "1a1c2c", "eyer": "e43b44", "white": "f4f4f4",
    "grey": "9badb7", "grey_d": "596775", "dark": "333c57", "dark_d": "222034",
    "brown": "8f563b", "brown_d": "5b3a29", "tan": "d9a066",
    "green": "38b764", "green_d": "257179", "lime": "a7f070",
    "blue": "3b5dc9", "blue_d": "29366f", "sky": "41a6f6",
    "red": "b13e53", "red_d": "5d275d", "orange": "ef7d57",
    "purple": "7b3fa0", "purple_d": "45283c", "pink": "f29bc4",
    "gold": "ffcd75", "gold_d": "c28a3c", "teal": "73eff7", "teal_d": "1f8a8a",
    "skin": "f2c9a0", "skin_d": "c98d6b",
}


def grid(template):
    return [row for row in template.strip("\n").split("\n")]


def render(rows, roles):
    """Rows of role letters and a role -> palette name map: a sprite frame and the palette it uses."""
    for row in rows:
        assert len(row) == 16, row
    return rows, roles


def sprite_text(name, frames, roles, pivot=None, size=(16, 16)):
    """The text of a sprite set: frames share one palette; every role letter used is listed."""
    used = sorted({c for rows in frames for row in rows for c in row if c != "."})
    lines = [f"# {name}", f"size {size[0]} {size[1]}"]
    if pivot:
        lines.append(f"pivot {pivot[0]} {pivot[1]}")
    lines.append("colors")
    for letter in used:
        lines.append(f"{letter} {PALETTE[roles[letter]]}")
    for rows in frames:
        lines.append("frame")
        lines.extend(rows)
    return "\n".join(lines) + "\n"


def overlay(base, top, at=0):
    """Draws the non-transparent letters of top over base from row at."""
    rows = list(base)
    for i, row in enumerate(top):
        target = list(rows[at + i])
        for x, c in enumerate(row):
            if c != ".":
                target[x] = c
        rows[at + i] = "".join(target)
    return rows


# ---------------------------------------------------------------- on-screen controls

MOVE_ARROW_UP = grid("""
................
.......kk.......
......kwwk......
.....kwwwwk.....
....kwwwwwwk....
...kwwwwwwwgk...
..kwwwwwwwwwgk..
..kkkkwwwgkkkk..
.....kwwwgk.....
.....kwwwgk.....
.....kwwwgk.....
.....kwwwgk.....
.....kwwwgk.....
.....kggggk.....
.....kkkkkk.....
................
""")


def turned(rows):
    """The frame turned a quarter clockwise."""
    return ["".join(rows[len(rows) - 1 - y][x] for y in range(len(rows))) for x in range(len(rows[0]))]


def move_arrow_sprite():
    """The map's four move buttons: frames left, right, down, up, as MoveInput numbers the directions."""
    up = MOVE_ARROW_UP
    right = turned(up)
    down = turned(right)
    left = turned(down)
    return sprite_text("ui_move", [left, right, down, up], dict(k="outline", w="white", g="grey"))


# ---------------------------------------------------------------- heroes and speakers

HERO_LOOKS = {
    # head style, roles (c hat, h hair, b outfit, a accent)
    0: ("helmet", dict(c="grey", h="brown", b="blue", a="gold")),
    1: ("hood", dict(c="green", h="tan", b="green_d", a="brown")),
    2: ("jester", dict(c="purple", h="red", b="red", a="gold")),
    3: ("hood", dict(c="dark", h="dark_d", b="purple_d", a="white")),
    4: ("fairy", dict(c="pink", h="pink", b="teal_d", a="teal")),
    5: ("bandana", dict(c="red", h="dark", b="dark", a="red")),
    6: ("monk", dict(c="orange", h="skin", b="orange", a="brown")),
    7: ("scholar", dict(c="teal", h="orange", b="purple", a="teal")),
    8: ("antlers", dict(c="brown", h="green", b="green", a="tan")),
    9: ("tricorn", dict(c="dark", h="red", b="red_d", a="gold")),
    10: ("wizard", dict(c="blue", h="white", b="blue_d", a="gold")),
    11: ("beanie", dict(c="blue_d", h="brown", b="sky", a="grey")),
}

SPEAKER_LOOKS = {
    "face_king": ("crown", dict(c="gold", h="white", b="red", a="red")),
    "face_villager": ("hair", dict(c="brown", h="brown", b="green", a="tan")),
    "face_oldman": ("hair", dict(c="white", h="white", b="blue_d", a="grey")),
}


def figure_roles(look):
    roles = dict(o="outline", e="eye", s="skin", k="dark", g="gold", w="white")
    roles.update(look)
    return roles


def figure_frames(style):
    head = grid(S.HEROES_HEADS[style])
    return [head + grid(body) for body in (S.BODY, S.BODY_STEP_A, S.BODY, S.BODY_STEP_B)]


def portrait(style):
    """The figure's head and shoulders at twice the size."""
    rows = grid(S.HEROES_HEADS[style]) + grid(S.BODY)[:1]
    out = []
    for row in rows:
        wide = "".join(c * 2 for c in row[4:12])
        out.extend([wide, wide])
    return out[:16]


def hero_sprites():
    sets = {}
    for hid, (style, look) in HERO_LOOKS.items():
        roles = figure_roles(look)
        frames = figure_frames(style)
        sets[f"hero{hid}_full"] = sprite_text(f"hero {hid}, standing", [frames[0]], roles, (0.5, 0))
        sets[f"hero{hid}_walk"] = sprite_text(f"hero {hid}, walk cycle", frames, roles, (0.5, 0))
        sets[f"hero{hid}_face"] = sprite_text(f"hero {hid}, portrait", [portrait(style)], roles)
    for name, (style, look) in SPEAKER_LOOKS.items():
        sets[name] = sprite_text(name, [portrait(style)], figure_roles(look))
    wisp = grid(S.MONSTERS["wisp"])
    sets["face_lumino"] = sprite_text("Lumino, the guide", [wisp, overlay(wisp, ["......oaao......"], 13)],
                                      dict(o="gold_d", a="gold", b="gold", w="white", e="sky"))
    return sets


# ---------------------------------------------------------------- monsters

def monster_frames(shape):
    crowned = shape.endswith("_boss")
    rows = grid(S.MONSTERS[shape[:-5] if crowned else shape])
    if crowned:
        rows = overlay(rows, grid(S.CROWN), 0)
    # second frame: a one-pixel bob for idle animations
    bob = rows[1:] + ["." * 16]
    return [rows, bob]


def monster_sprite(name, shape, colours):
    body, shade, accent, eye = colours
    roles = dict(o="outline", b=body, s=shade, a=accent, e=eye, w="white", k="dark", g="gold")
    return sprite_text(name, monster_frames(shape), roles, (0.5, 0))


# ---------------------------------------------------------------- items

ICONS = {
    # icon name: (template, primary, secondary, highlight)
    "potion_red": ("potion", "red", "red_d", "pink"), "potion_blue": ("potion", "blue", "blue_d", "sky"),
    "potion_gold": ("potion", "gold", "gold_d", "white"), "pouch_green": ("pouch", "green", "green_d", "lime"),
    "feather": ("feather", "orange", "red", "gold"), "ore_iron": ("ore", "grey", "grey_d", "white"),
    "timber": ("timber", "tan", "brown", "gold"), "cloth": ("cloth", "sky", "blue", "white"),
    "bread": ("bread", "tan", "brown", "gold"), "seed_orange": ("seed", "orange", "green", "gold"),
    "seed_red": ("seed", "red", "green", "pink"), "seed_yellow": ("seed", "gold", "green", "white"),
    "flask_red": ("flask", "red", "red_d", "pink"), "flask_red2": ("flask", "red", "purple_d", "gold"),
    "flask_red3": ("flask", "pink", "red", "white"), "flask_blue": ("flask", "blue", "blue_d", "sky"),
    "flask_blue2": ("flask", "blue", "purple", "teal"), "flask_blue3": ("flask", "sky", "blue", "white"),
    "carrot": ("leaf", "orange", "red", "gold"), "tomato": ("fruit", "red", "red_d", "pink"),
    "pumpkin": ("fruit", "orange", "brown", "gold"),
    "token_knight": ("token", "grey", "blue", "white"), "token_monk": ("token", "brown", "brown_d", "tan"),
    "token_archer": ("token", "green", "green_d", "lime"), "token_jester": ("token", "gold", "purple", "white"),
    "token_necro": ("token", "dark", "purple_d", "grey"), "token_fairy": ("token", "pink", "purple", "white"),
    "ore_silver": ("ore", "white", "grey", "sky"), "ore_gold": ("ore", "gold", "gold_d", "white"),
    "ore_mythril": ("ore", "teal", "teal_d", "white"), "rod_simple": ("rod", "tan", "brown", "white"),
    "rod_silk": ("rod", "sky", "blue", "white"), "stick": ("stick", "tan", "brown", "gold"),
    "twine": ("rope", "tan", "brown", "gold"), "honeycomb": ("jar", "gold", "gold_d", "white"),
    "herb_green": ("leaf", "green", "green_d", "lime"), "silk": ("rope", "white", "grey", "white"),
    "boot": ("boot", "brown", "brown_d", "tan"), "can": ("jar", "grey", "grey_d", "white"),
    "meat": ("meat", "red", "red_d", "pink"), "horn": ("horn", "tan", "brown", "white"),
    "jelly": ("potion", "green", "green_d", "lime"), "skull": ("skull", "white", "grey", "white"),
    "torch": ("torch", "orange", "red", "gold"), "pelt": ("cloth", "grey", "grey_d", "white"),
    "bone": ("bone", "white", "grey", "white"), "hammer": ("tool", "grey", "grey_d", "white"),
    "axe": ("axe", "grey", "grey_d", "white"), "seaweed": ("leaf", "teal_d", "green_d", "green"),
    "dust": ("pouch", "pink", "purple", "white"), "token_rogue": ("coin", "gold", "gold_d", "white"),
    "coin_old": ("coin", "tan", "brown", "gold"), "tome": ("book", "purple", "purple_d", "pink"),
    "token_alchemist": ("flask", "purple", "teal_d", "teal"), "stone_ember": ("gem", "orange", "red", "gold"),
    "stone_storm": ("gem", "sky", "blue", "white"), "stone_star": ("gem", "gold", "purple", "white"),
    "stone_dragon": ("gem", "red", "red_d", "orange"), "token_druid": ("token", "green", "brown", "lime"),
    "token_corsair": ("coin", "gold", "red_d", "white"), "token_sage": ("feather", "white", "blue", "sky"),
    "feast": ("meat", "gold", "gold_d", "white"), "token_harpoon": ("token", "sky", "blue_d", "white"),
    "raft": ("raft", "tan", "brown", "gold"), "fish": ("fish", "grey", "blue", "white"),
    "bag_small": ("bag", "tan", "brown", "gold"), "bag_large": ("bag", "red", "red_d", "gold"),
    "acorn": ("fruit", "gold_d", "brown", "lime"), "driftwood": ("stick", "grey", "grey_d", "white"),
    "plank": ("timber", "gold_d", "brown_d", "tan"), "nails": ("tool", "grey_d", "dark", "white"),
    "rope": ("rope", "brown", "brown_d", "tan"), "glass": ("gem", "teal", "sky", "white"),
    "shell": ("shell", "pink", "orange", "white"), "paint": ("jar", "purple", "blue", "pink"),
}


def item_sprite(icon):
    template, p, q, h = ICONS[icon]
    roles = dict(o="outline", p=p, q=q, h=h, w="white", k="dark", g="gold", a="red", l="green")
    return sprite_text(f"item {icon}", [grid(S.ITEMS[template])], roles)


# ---------------------------------------------------------------- weapons

WEAPON_SHAPES = {"sword": "sword", "bow": "bow", "sceptre": "staff", "staff": "staff", "wand": "wand",
                 "dagger": "dagger", "oakstaff": "staff", "retort": "retort", "cudgel": "club",
                 "cutlass": "sword", "tome": "book", "harpoon": "harpoon"}
# Evolve stages: stone, iron, runed, legendary (primary, secondary, highlight, grip).
STAGES = [("grey_d", "dark", "grey", "brown"), ("grey", "grey_d", "white", "brown_d"),
          ("sky", "blue", "teal", "purple_d"), ("gold", "orange", "white", "red")]


def weapon_sprite(image):
    kind, stage = image[2:].rsplit("_", 1)
    p, q, h, k = STAGES[int(stage)]
    roles = dict(o="outline", p=p, q=q, h=h, k=k, g="gold", w="white")
    return sprite_text(image, [grid(S.WEAPONS[WEAPON_SHAPES[kind]])], roles)


# ---------------------------------------------------------------- ability icons

ABILITY_ICONS = {
    "ab_guard": "shield", "ab_bash": "fist", "ab_rally": "star", "ab_pierce": "arrow", "ab_rain": "arrow",
    "ab_wind": "swirl", "ab_flames": "flame", "ab_dance": "star", "ab_befuddle": "swirl", "ab_raise": "skull",
    "ab_drain": "eye", "ab_chill": "drop", "ab_light": "heart", "ab_ward": "shield", "ab_moon": "moon",
    "ab_backstab": "claw", "ab_poison": "drop", "ab_pickpocket": "coin", "ab_heal": "heart",
    "ab_meditate": "swirl", "ab_palm": "fist", "ab_acid": "drop", "ab_mist": "heart", "ab_volatile": "burst",
    "ab_bark": "leaf", "ab_thorn": "leaf", "ab_bear": "claw", "ab_noquarter": "burst", "ab_plunder": "coin",
    "ab_shanty": "wave", "ab_arcane": "star", "ab_warp": "swirl", "ab_clarity": "eye", "ab_harpoon": "arrow",
    "ab_net": "wave", "ab_whale": "wave",
    "mab_venom": "drop", "mab_ooze": "drop", "mab_howl": "claw", "mab_web": "swirl", "mab_mend": "heart",
    "mab_curse": "eye", "mab_harden": "shield", "mab_stun": "fist", "mab_raise": "skull",
}
ICON_FRAMES = {  # frame colour, symbol colour
    "ab_": ("blue_d", "gold"), "mab_": ("red_d", "orange"),
}


def ability_frame(symbol):
    rows = ["oooooooooooooooo"] + ["offffffffffffffo"] * 14 + ["oooooooooooooooo"]
    rows = overlay(rows, ["f" * 14], 1)
    sym = [("." + r[1:15] + ".") for r in grid(S.ICON_SYMBOLS[symbol])]
    rows = overlay(rows, sym, 3)
    return rows


def ability_sprite(icon, hero_colour=None):
    prefix = "mab_" if icon.startswith("mab_") else "ab_"
    frame_colour, symbol_colour = ICON_FRAMES[prefix]
    if hero_colour:
        frame_colour = hero_colour
    rows = ability_frame(ABILITY_ICONS[icon])
    bright = dict(o="outline", f=frame_colour, w="white", p=symbol_colour)
    glow = [row.replace("w", "x") for row in rows]
    bright["x"] = symbol_colour
    return sprite_text(f"ability {icon}", [rows, glow], bright)

