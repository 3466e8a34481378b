"""The title logo: the game's name, Lumino, on a banner, one frame per language (English, Japanese, Korean, German),
each in its own banner colours. The letters are pixel glyphs drawn at twice their size with a shadow."""

SIZE = (96, 40)
SCALE = 2

# Glyph rows, "X" a pixel of the letter.
GLYPHS = {
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "I": ["XXX", ".X.", ".X.", ".X.", ".X.", ".X.", "XXX"],
    "N": ["X...X", "XX..X", "X.X.X", "X.X.X", "X..XX", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "ル": ["..X...X...", "..X...X...", "..X...X...", "..X...X...", "..X...X...", "..X...X..X", ".X....X.X.",
          ".X....XX..", "X.....X..."],
    "ミ": [".XXX.....", "....XXX..", ".........", ".XXX.....", "....XXX..", ".........", ".XXXX....",
          ".....XXXX", "........."],
    "ノ": [".......XX", ".......X.", "......X..", "......X..", ".....X...", "....X....", "...X.....",
          ".XX......", "X........"],
    "루": [".XXXXXXX.", ".......X.", ".XXXXXXX.", ".X.......", ".XXXXXXX.", ".........", "XXXXXXXXX",
          "....X....", "....X...."],
    "미": ["XXXXX..X.", "X...X..X.", "X...X..X.", "X...X..X.", "X...X..X.", "XXXXX..X.", ".......X.",
          ".......X.", ".......X."],
    "노": [".X.......", ".X.......", ".X.......", ".XXXXXXX.", ".........", "....X....", "....X....",
          "XXXXXXXXX", "........."],
}

# Per language: the name as it is written, the banner's fill letter and the name's letter.
FRAMES = [("LUMINO", "A", "a"), ("ルミノ", "B", "b"), ("루미노", "C", "c"), ("LUMINO", "D", "d")]
COLOURS = {
    "k": "1a1c2c",  # outline
    "o": "5a3a1e",  # the letters' shadow
    "A": "2b4a9c", "a": "f2c14e",
    "B": "a8283a", "b": "f6f1e7",
    "C": "1f7a7a", "c": "f6f1e7",
    "D": "2f6b35", "d": "f2c14e",
}


def banner(fill):
    """A rounded banner of the fill colour inside a one-pixel outline, two pixels clear of the picture's edge."""
    width, height = SIZE
    rows = [["."] * width for _ in range(height)]
    left, right, top, bottom = 2, width - 3, 2, height - 3
    for y in range(top, bottom + 1):
        inset = max(0, 2 - min(y - top, bottom - y))  # the corners are cut back
        for x in range(left + inset, right - inset + 1):
            edge = x in (left + inset, right - inset) or y in (top, bottom)
            rows[y][x] = "k" if edge else fill
    return rows


def stamp(rows, glyph, x0, y0, letter):
    """Draws a glyph at SCALE with its shadow one pixel down and right."""
    for layer, shift in (("o", 1), (letter, 0)):
        for gy, line in enumerate(glyph):
            for gx, mark in enumerate(line):
                if mark != "X":
                    continue
                for dy in range(SCALE):
                    for dx in range(SCALE):
                        y, x = y0 + gy * SCALE + dy + shift, x0 + gx * SCALE + dx + shift
                        if layer == letter or rows[y][x] != letter:
                            rows[y][x] = layer


def frame(name, fill, letter):
    rows = banner(fill)
    glyphs = [GLYPHS[c] for c in name]
    gap = 2 * SCALE
    width = sum(len(g[0]) * SCALE for g in glyphs) + gap * (len(glyphs) - 1)
    height = max(len(g) for g in glyphs) * SCALE
    x = (SIZE[0] - width) // 2
    for glyph in glyphs:
        top = (SIZE[1] - height) // 2 + (height - len(glyph) * SCALE) // 2
        stamp(rows, glyph, x, top, letter)
        x += len(glyph[0]) * SCALE + gap
    return ["".join(r) for r in rows]


def sprite_text():
    lines = ["# The title logo, one frame per language: English, Japanese, Korean, German (the banner's colours).",
             f"size {SIZE[0]} {SIZE[1]}", "colors"]
    lines.extend(f"{letter} {hex_colour}" for letter, hex_colour in COLOURS.items())
    for name, fill, letter in FRAMES:
        lines.append("frame")
        lines.extend(frame(name, fill, letter))
    return "\n".join(lines) + "\n"
