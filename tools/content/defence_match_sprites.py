"""Pixel art of a defence match: the castle marker, hearts, health bars, the match's buttons, the results emblems,
the towers' range box, shots, bursts and placement sparkles, and the effects over a tower (hit, fainted, poisoned,
skill ready). Drawn from letter templates in the text-grid format of defence_sprites."""
from defence_sprites import canvas, rows, sprite_text, stamp

INK = "1a1c2c"


def art(template, w=16, h=16, x=0, y=0):
    c = canvas(w, h)
    stamp(c, template, x, y)
    return rows(c)


CASTLE = """
..k..........k..
.kck........kck.
.kck.k.kk.k.kck.
.kckkckcckckkck.
.kcccccccccccck.
.kcCcccccccccCk.
.kcccckkkkcccck.
.kcccckddkcccck.
.kcCcckddkcccCk.
.kcccckddkcccck.
.kkkkkkkkkkkkkk.
"""

HEART = """
.kk.kk..
krrkrrk.
krRrrrk.
krrrrrk.
.krrrk..
..krk...
...k....
"""

PAUSE = """
..kkk..kkk..
..kwk..kwk..
..kwk..kwk..
..kwk..kwk..
..kwk..kwk..
..kwk..kwk..
..kwk..kwk..
..kkk..kkk..
"""

PLAY = """
..kk........
..kwkk......
..kwwwkk....
..kwwwwwkk..
..kwwwwwkk..
..kwwwkk....
..kwkk......
..kk........
"""

HOME = """
.....kk.....
....kwwk....
...kwwwwk...
..kwwwwwwk..
.kwwwwwwwwk.
..kwwkkwwk..
..kwwkdkwk..
..kwwkdkwk..
..kkkkkkkk..
"""

SWORD = """
.......kk.......
......kvvk......
......kvVk......
......kvVk......
......kvVk......
......kvVk......
......kvVk......
......kvVk......
......kvVk......
....kkkkkkkk....
....kggggggk....
.....kkbbkk.....
......kbbk......
......kbbk......
......kggk......
.......kk.......
"""

WAVE_FLAG = """
..kkkkkkk...
..kfffffk...
..kfFfffk...
..kffffk....
..kfffk.....
..kkkk......
..k.........
..k.........
..k.........
.kkk........
"""

SLOT = """
kk............kk
k..............k
................
................
................
................
................
................
................
................
................
................
................
................
k..............k
kk............kk
"""

ARROW = """
..........
..........
.k......k.
kbbbbbbbvk
.k......k.
..........
"""

ORB = """
..cccc..
.cCCCCc.
cCwwCCCc
cCwCCCCc
cCCCCCCc
cCCCCCCc
.cCCCCc.
..cccc..
"""

ROCK_SHOT = """
.kkk.
kCcck
kcCck
kccck
.kkk.
"""


def burst(f):
    """An explosion's frame f of three: a ring that grows and fades."""
    c = canvas(16, 16)
    r = 3 + 2.5 * f
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if abs(d - r) < 1.2:
                c[y][x] = "o" if f < 2 else "y"
            elif d < r - 1.2 and f == 0:
                c[y][x] = "y"
    return rows(c)


def range_box():
    """A square outline the renderer scales to a tower's range."""
    c = canvas(16, 16)
    for i in range(16):
        for x, y in ((i, 0), (i, 15), (0, i), (15, i)):
            c[y][x] = "s"
    return rows(c)


def skill_aim(shot):
    """The aim of a skill: a ring the renderer scales over an area, or an arrow pointing up for a shot."""
    c = canvas(16, 16)
    if shot:
        for y in range(2, 16):
            c[y][7] = c[y][8] = "s"
        for i in range(5):
            c[2 + i][7 - i] = c[2 + i][8 + i] = "s"
        return rows(c)
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if d <= 7.5:
                c[y][x] = "s" if d > 6.2 else "f"
    return rows(c)


def aim_shot():
    """A shot's aim: a long dashed arrow pointing up from its foot, which stands on the hero (the renderer tints
    and turns it)."""
    c = canvas(16, 48)
    for y in range(10, 48):
        if (y // 4) % 2 == 0:
            for x in range(6, 10):
                c[y][x] = "k" if x in (6, 9) else "s"
    for i in range(8):
        for x in range(7 - i, 9 + i):
            c[1 + i][x] = "k" if x in (7 - i, 8 + i) or i == 7 else "s"
    return rows(c)


def aim_finger():
    """The mark under the finger while a shot is aimed: a ring with a cross."""
    c = canvas(16, 16)
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if 5.6 < d <= 7.3:
                c[y][x] = "y"
            elif 4.6 < d <= 5.6:
                c[y][x] = "k"
    for i in range(16):
        if i < 5 or i > 10:
            c[i][7] = c[i][8] = c[7][i] = c[8][i] = "y"
    return rows(c)


def aim_front():
    """The area in front of the hero: a filled disc with a bright rim (tinted by the renderer)."""
    c = canvas(12, 12)
    for y in range(12):
        for x in range(12):
            d = ((x - 5.5) ** 2 + (y - 5.5) ** 2) ** 0.5
            if d <= 5.9:
                c[y][x] = "s" if d > 4.8 else "f"
    return rows(c)


def cancel_mark():
    """The cancel bar's mark: a cross in a ring."""
    c = canvas(16, 16)
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if 6.0 < d <= 7.5:
                c[y][x] = "w"
    for i in range(4, 12):
        for w in (0, 1):
            c[i][i + w if i + w < 12 else i] = "w"
            c[i][15 - i - w if 15 - i - w > 3 else 15 - i] = "w"
    return rows(c)


def sparkle(f):
    c = canvas(16, 16)
    for i in range(8):
        a = i * 0.785 + f * 0.4
        r = 3 + 2 * f
        x, y = round(7.5 + r * __import__("math").cos(a)), round(7.5 + r * __import__("math").sin(a))
        if 0 <= x < 16 and 0 <= y < 16:
            c[y][x] = "y"
    return rows(c)


COLOURS = {"k": INK, "c": "9badb7", "C": "596775", "d": "5b3a29", "r": "e43b44", "R": "f4f4f4", "w": "f4f4f4",
           "v": "f4f4f4", "V": "9badb7", "g": "ffcd75", "b": "8f563b", "f": "3b5dc9", "F": "73eff7", "s": "f4f4f4"}


def swords():
    """Two swords crossed: one leaning each way, drawn on a 32 by 32 grid."""
    c = canvas(32, 32)
    blade = SWORD.strip("\n").split("\n")
    for n, lean in enumerate((1, -1)):
        for j, line in enumerate(blade):
            for i, ch in enumerate(line):
                if ch == ".":
                    continue
                # Shear the upright sword into a diagonal.
                x = 8 + i + lean * (j - 8) + (0 if n == 0 else 0)
                y = 8 + j
                if 0 <= x < 32 and 0 <= y < 32:
                    c[y][x] = ch
    return rows(c)


def bar():
    """A plain strip the renderer colours by the health left."""
    return ["ssssssssssss", "ssssssssssss"]


def heart_frames():
    full = art(HEART, 8, 7)
    empty = art(HEART.replace("r", "e").replace("R", "e"), 8, 7)
    return [full, empty]


def slash(f):
    """A hit: a blade's streak drawn corner to corner over three frames, then fading."""
    c = canvas(16, 16)
    reach = (7, 15, 15)[f]
    for i in range(1, reach):
        x, y = 15 - i, i
        if f == 2 and i < 6:
            continue  # the streak's tail has faded
        c[y][x] = "w"
        if x + 1 < 16:
            c[y][x + 1] = "r"
        if y + 1 < 16 and f > 0:
            c[y + 1][x] = "r"
    return rows(c)


def dizzy(f):
    """A fainted hero: three stars circling over its head."""
    import math
    c = canvas(16, 8)
    for n in range(3):
        a = f * 0.52 + n * 2.09
        x, y = round(7.5 + 6 * math.cos(a)), round(3.5 + 2 * math.sin(a))
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            if 0 <= x + dx < 16 and 0 <= y + dy < 8:
                c[y + dy][x + dx] = "y" if (dx, dy) == (0, 0) else "g"
    return rows(c)


def poison(f):
    """A poisoned hero: bubbles of venom, pale green in a purple skin, rising around it."""
    c = canvas(16, 16)
    for n, (x, y0) in enumerate(((3, 13), (12, 9), (7, 4), (13, 15))):
        y = (y0 - 3 * f - n) % 16
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if 0 <= y + dy < 16 and 0 <= x + dx < 16 and abs(dx) + abs(dy) < 2:
                    c[y + dy][x + dx] = "P" if (dx, dy) == (0, 0) else "p"
    return rows(c)


def ready(f):
    """A skill ready to cast: a four-pointed spark that pulses."""
    c = canvas(9, 9)
    arm = 4 if f == 0 else 3
    for i in range(-arm, arm + 1):
        c[4][4 + i] = c[4 + i][4] = "F" if abs(i) > 1 else "w"
    if f == 0:
        for d in (-1, 1):
            c[4 + d][4 + d] = c[4 + d][4 - d] = "F"
    return rows(c)


def sprite_files():
    files = {
        "defm_castle.txt": sprite_text("defm_castle", [art(CASTLE, 16, 16, 0, 3)], COLOURS),
        "defm_heart.txt": sprite_text("defm_heart", heart_frames(), {**COLOURS, "e": "333c57"}),
        "defm_bar.txt": sprite_text("defm_bar", [bar()], COLOURS, pivot=(0, 0.5)),
        "defm_pause.txt": sprite_text("defm_pause", [art(PAUSE, 12, 12, 0, 2)], COLOURS),
        "defm_play.txt": sprite_text("defm_play", [art(PLAY, 12, 12, 0, 2)], COLOURS),
        "defm_home.txt": sprite_text("defm_home", [art(HOME, 12, 12, 0, 1)], COLOURS),
        "defm_sword.txt": sprite_text("defm_sword", [art(SWORD)], COLOURS),
        "defm_swords.txt": sprite_text("defm_swords", [swords()], COLOURS),
        "defm_wave.txt": sprite_text("defm_wave", [art(WAVE_FLAG, 12, 12, 0, 1)], COLOURS),
        "defm_slot.txt": sprite_text("defm_slot", [art(SLOT)], {"k": "ffcd75"}),
        "defm_arrow.txt": sprite_text("defm_arrow", [art(ARROW, 10, 6)], {**COLOURS, "b": "8f563b", "v": "f4f4f4"}),
        "defm_orb.txt": sprite_text("defm_orb", [art(ORB, 8, 8)], {"c": "3b5dc9", "C": "73eff7", "w": "f4f4f4"}),
        "defm_rock.txt": sprite_text("defm_rock", [art(ROCK_SHOT, 5, 5)], {"k": INK, "c": "596775", "C": "9badb7"}),
        "defm_boom.txt": sprite_text("defm_boom", [burst(f) for f in range(3)], {"o": "ef7d57", "y": "ffcd75"}),
        "defm_range.txt": sprite_text("defm_range", [range_box()], {"s": "e43b44"}),  # the guide's "red square"
        "defm_aim.txt": sprite_text("defm_aim", [skill_aim(False), skill_aim(True)], {"s": "f4f4f4", "f": "ef7d57"}),
        "defm_aimshot.txt": sprite_text("defm_aimshot", [aim_shot()], {"s": "f4f4f4", "k": INK}, pivot=(0.5, 0)),
        "defm_aimfinger.txt": sprite_text("defm_aimfinger", [aim_finger()], {"y": "ffcd75", "k": INK}),
        "defm_aimfront.txt": sprite_text("defm_aimfront", [aim_front()], {"s": "f4f4f4", "f": "ef7d57"}),
        "defm_fader.txt": sprite_text("defm_fader", [["s" * 16] * 16], {"s": "f4f4f4"}),
        "defm_cancel.txt": sprite_text("defm_cancel", [cancel_mark()], {"w": "f4f4f4"}),
        "defm_sparkle.txt": sprite_text("defm_sparkle", [sparkle(f) for f in range(3)], {"y": "ffcd75"}),
        "defm_slash.txt": sprite_text("defm_slash", [slash(f) for f in range(3)], COLOURS),
        "defm_dizzy.txt": sprite_text("defm_dizzy", [dizzy(f) for f in range(4)], {"y": "ffcd75", "g": "ef7d57"}),
        "defm_poison.txt": sprite_text("defm_poison", [poison(f) for f in range(3)], {"p": "5d275d", "P": "a7f070"}),
        "defm_ready.txt": sprite_text("defm_ready", [ready(f) for f in range(2)], COLOURS),
    }
    return files
