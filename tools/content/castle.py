"""The castle's content: buildings 0-7 with their levels, badges 0-19, the daily quests and chests, and the
castle's pictures (buildings by level, badges, sky by time of day, the ship, the daily chests)."""
from sprites import PALETTE

# Per building: names (English, Japanese, Korean, German), the main material (0 ore, 1 timber, 2 cloth), and
# one info line per level (index = level; the count minus one is the maximum level), each in four languages.
BUILDINGS = [
    (("Castle Keep", "城の天守", "성의 본성", "Burgfried"), 0, [
        ("Quest gold is paid as it stands. Half a run's gold is kept on a recall.", "クエストの金貨はそのまま。撤退時は遠征の金貨の半分。",
         "퀘스트 골드는 그대로. 귀환 시 원정 골드의 절반.", "Questgold wie angegeben. Beim Rückruf bleibt die Hälfte des Goldes."),
        ("Quest gold is doubled.", "クエストの金貨が二倍になる。", "퀘스트 골드가 두 배가 된다.", "Questgold wird verdoppelt."),
        ("70 % of a run's gold is kept on a recall.", "撤退時に遠征の金貨の70%を持ち帰る。", "귀환 시 원정 골드의 70%를 지킨다.",
         "Beim Rückruf bleiben 70 % des Goldes."),
        ("The tavern's recall keeps 80 % of a run's gold.", "酒場の呼び戻しで金貨の80%を持ち帰る。", "주점 소환 시 골드의 80%를 지킨다.",
         "Der Rückruf der Taverne behält 80 % des Goldes."),
    ]),
    (("Mage Tower", "魔術の塔", "마법사의 탑", "Magierturm"), 2, [
        ("Abilities cannot be raised yet.", "まだ技を鍛えられない。", "아직 기술을 올릴 수 없다.", "Fähigkeiten lassen sich noch nicht steigern."),
        ("Abilities can reach level 1.", "技をレベル1まで鍛えられる。", "기술을 레벨 1까지 올린다.", "Fähigkeiten bis Stufe 1."),
        ("Abilities can reach level 2.", "技をレベル2まで鍛えられる。", "기술을 레벨 2까지 올린다.", "Fähigkeiten bis Stufe 2."),
        ("Abilities can reach level 3.", "技をレベル3まで鍛えられる。", "기술을 레벨 3까지 올린다.", "Fähigkeiten bis Stufe 3."),
        ("Abilities can reach level 4.", "技をレベル4まで鍛えられる。", "기술을 레벨 4까지 올린다.", "Fähigkeiten bis Stufe 4."),
    ]),
    (("Siren Rock", "セイレーンの岩", "세이렌 바위", "Sirenenfels"), 1, [
        ("Chests at their full price.", "宝箱は定価。", "상자는 정가.", "Truhen zum vollen Preis."),
        ("Chests cost 10 % less.", "宝箱が10%安くなる。", "상자가 10% 싸진다.", "Truhen kosten 10 % weniger."),
        ("Chests cost 20 % less.", "宝箱が20%安くなる。", "상자가 20% 싸진다.", "Truhen kosten 20 % weniger."),
        ("Five chests in a multiple buy.", "まとめ買いで宝箱が五つ。", "묶음 구매 시 상자 다섯 개.", "Fünf Truhen beim Mehrfachkauf."),
    ]),
    (("Tavern", "酒場", "주점", "Taverne"), 1, [
        ("Healing costs 25 % less.", "回復が25%安い。", "치료비가 25% 싸다.", "Heilen kostet 25 % weniger."),
        ("Every hero heals 10 % of its health each day.", "毎日、英雄の体力が10%回復する。", "매일 영웅의 체력이 10% 회복된다.",
         "Jeder Held heilt täglich 10 % seiner Gesundheit."),
        ("Healing costs 50 % less.", "回復が50%安い。", "치료비가 50% 싸다.", "Heilen kostet 50 % weniger."),
        ("Every hero heals 25 % of its health each day.", "毎日、英雄の体力が25%回復する。", "매일 영웅의 체력이 25% 회복된다.",
         "Jeder Held heilt täglich 25 % seiner Gesundheit."),
    ]),
    (("Forge", "鍛冶場", "대장간", "Schmiede"), 0, [
        ("Weapons cannot evolve yet.", "武器はまだ進化できない。", "무기는 아직 진화할 수 없다.", "Waffen können sich noch nicht entwickeln."),
        ("Weapons can evolve once.", "武器が一度進化できる。", "무기가 한 번 진화할 수 있다.", "Waffen können sich einmal entwickeln."),
        ("Weapons can evolve twice.", "武器が二度進化できる。", "무기가 두 번 진화할 수 있다.", "Waffen können sich zweimal entwickeln."),
        ("Weapons can evolve three times.", "武器が三度進化できる。", "무기가 세 번 진화할 수 있다.", "Waffen können sich dreimal entwickeln."),
    ]),
    (("Farm Fence", "農場の柵", "농장 울타리", "Hofzaun"), 1, [
        ("Four farm plots.", "畑が四区画。", "밭 네 칸.", "Vier Beete."),
        ("Eight farm plots.", "畑が八区画。", "밭 여덟 칸.", "Acht Beete."),
        ("Twelve farm plots.", "畑が十二区画。", "밭 열두 칸.", "Zwölf Beete."),
        ("Sixteen farm plots.", "畑が十六区画。", "밭 열여섯 칸.", "Sechzehn Beete."),
    ]),
    (("Lighthouse", "灯台", "등대", "Leuchtturm"), 2, [
        ("Dark and quiet. Something is coming soon.", "暗く静か。何かが近いうちに。", "어둡고 조용하다. 곧 무언가가.",
         "Dunkel und still. Bald kommt etwas."),
        ("The light burns over the bay.", "湾に灯がともる。", "만 위로 불빛이 타오른다.", "Das Licht brennt über der Bucht."),
    ]),
    (("Castle Walls", "城壁", "성벽", "Burgmauern"), 0, [
        ("The castle holds 3 hearts in a defence.", "防衛戦で城の体力は3。", "방어전에서 성의 체력 3.", "Die Burg hat 3 Herzen in der Verteidigung."),
        ("The castle holds 4 hearts in a defence.", "防衛戦で城の体力は4。", "방어전에서 성의 체력 4.", "Die Burg hat 4 Herzen in der Verteidigung."),
        ("The castle holds 5 hearts in a defence.", "防衛戦で城の体力は5。", "방어전에서 성의 체력 5.", "Die Burg hat 5 Herzen in der Verteidigung."),
        ("The castle holds 6 hearts in a defence.", "防衛戦で城の体力は6。", "방어전에서 성의 체력 6.", "Die Burg hat 6 Herzen in der Verteidigung."),
    ]),
]

# Per badge: names, descriptions (four languages each), cumulative goals and the gold of each level, the
# colour of its ribbon and its symbol.
BADGES = [
    (("Slayer", "討伐者", "학살자", "Bezwinger"), ("Monsters defeated.", "倒した魔物の数。", "쓰러뜨린 몬스터 수.", "Besiegte Monster."),
     [10, 100, 500, 2000], [50, 200, 600, 1500], "red", "sword"),
    (("Heavy Hand", "剛腕", "강철 주먹", "Schwere Hand"), ("Damage dealt to monsters.", "魔物に与えたダメージ。", "몬스터에게 준 피해.",
     "Schaden an Monstern."), [500, 5000, 50000], [50, 300, 1000], "orange", "fist"),
    (("Medic", "衛生兵", "위생병", "Sanitäter"), ("Health restored.", "回復した体力。", "회복한 체력.", "Geheilte Gesundheit."),
     [100, 1000, 10000], [50, 300, 1000], "green", "cross"),
    (("Architect", "建築家", "건축가", "Baumeister"), ("Buildings upgraded.", "強化した建物の数。", "강화한 건물 수.",
     "Ausgebaute Gebäude."), [1, 5, 15, 26], [100, 300, 800, 2000], "brown", "house"),
    (("Recruiter", "勧誘者", "모집관", "Anwerber"), ("Heroes recruited.", "仲間にした英雄の数。", "모집한 영웅 수.", "Angeworbene Helden."),
     [2, 4, 8, 12], [100, 300, 800, 2000], "blue", "face"),
    (("Boss Hunter", "ボス狩り", "보스 사냥꾼", "Bossjäger"), ("Bosses defeated.", "倒したボスの数。", "쓰러뜨린 보스 수.",
     "Besiegte Bosse."), [1, 5, 20], [100, 500, 1500], "purple", "crown"),
    (("Smith", "鍛冶師", "대장장이", "Schmied"), ("Weapons fortified.", "強化に成功した武器の数。", "강화에 성공한 무기 수.",
     "Verstärkte Waffen."), [1, 10, 50], [50, 300, 1000], "grey", "hammer"),
    (("Wanderer", "放浪者", "방랑자", "Wanderer"), ("A badge for days to come.", "いつかのための勲章。", "언젠가를 위한 배지.",
     "Ein Abzeichen für kommende Tage."), [1], [100], "teal", "star"),
    (("Collector", "収集家", "수집가", "Sammler"), ("Items found after battles.", "戦いの後に拾った品の数。", "전투 후 얻은 물건 수.",
     "Nach Kämpfen gefundene Gegenstände."), [10, 100, 500], [50, 300, 1000], "gold", "bag"),
    (("Delver", "深淵探り", "심연 탐험가", "Tiefengänger"), ("The deepest dungeon floor reached.", "到達したダンジョンの最深階。",
     "도달한 던전 최하층.", "Das tiefste erreichte Stockwerk."), [5, 10, 25, 50], [100, 300, 800, 2000], "dark", "stairs"),
    (("Looter", "略奪者", "약탈자", "Plünderer"), ("Dungeon chests opened.", "開けたダンジョンの宝箱。", "연 던전 상자 수.",
     "Geöffnete Verliestruhen."), [5, 50, 200], [50, 300, 1000], "gold_d", "chest"),
    (("Wisp Seeker", "ウィスプ探し", "위스프 탐색자", "Irrlichtsucher"), ("Wisps found.", "見つけたウィスプ。", "찾은 위스프 수.",
     "Gefundene Irrlichter."), [1, 10, 50], [50, 300, 1000], "teal_d", "wisp"),
    (("Scholar", "学者", "학자", "Gelehrter"), ("Skill points spent.", "使ったスキルポイント。", "사용한 스킬 포인트.",
     "Ausgegebene Fertigkeitspunkte."), [5, 25, 100], [50, 300, 1000], "blue_d", "book"),
    (("Skillful", "達人", "달인", "Geschickt"), ("Hero skills used.", "使った英雄の技。", "사용한 영웅 기술.",
     "Eingesetzte Heldenfertigkeiten."), [10, 100, 500], [50, 300, 1000], "pink", "spark"),
    (("Guardian", "守護者", "수호자", "Wächter"), ("Damage guarded for allies.", "仲間をかばったダメージ。", "동료 대신 받은 피해.",
     "Für Gefährten abgefangener Schaden."), [100, 1000, 10000], [50, 300, 1000], "grey_d", "shield"),
    (("Pathfinder", "開拓者", "개척자", "Pfadfinder"), ("Tiles walked.", "歩いたマスの数。", "걸은 칸 수.", "Gegangene Felder."),
     [100, 1000, 10000], [50, 300, 1000], "lime", "boot"),
    (("Treasurer", "財務官", "재무관", "Schatzmeister"), ("Gold gained.", "手に入れた金貨。", "얻은 골드.", "Erhaltenes Gold."),
     [1000, 10000, 100000], [100, 500, 2000], "gold", "coin"),
    (("Siren's Friend", "セイレーンの友", "세이렌의 친구", "Sirenenfreund"), ("Treasure chests opened.", "開けた宝箱。",
     "연 보물 상자 수.", "Geöffnete Schatztruhen."), [1, 20, 100], [50, 300, 1000], "sky", "chest"),
    (("Defender", "防衛者", "방어자", "Verteidiger"), ("Defence stars won.", "獲得した防衛の星。", "획득한 방어 별.",
     "Errungene Verteidigungssterne."), [3, 30, 90], [100, 500, 1500], "green_d", "star"),
    (("Sailor", "船乗り", "선원", "Seefahrer"), ("Hours at sea.", "航海した時間。", "항해한 시간.", "Stunden auf See."),
     [1, 24, 100], [50, 300, 1000], "blue", "anchor"),
]

# The daily quests: goal, gold, items as (id, amount). Names come from the language tables.
DAILY_QUESTS = [
    (20, 20, []), (5, 0, [(1, 2)]), (1, 0, [(7, 3)]), (3, 0, [(5, 3)]), (3, 0, [(0, 2)]),
    (1, 0, [(9, 1), (12, 1), (15, 1)]), (5, 0, [(6, 3)]), (2, 0, [(8, 5)]), (3, 0, [(3, 3)]), (1, 0, [(40, 2)]),
]

# The daily chests: gold, gems, items as (id, amount).
DAILY_CHESTS = [
    (10, 1, [(9, 1), (12, 1)]),
    (20, 2, [(5, 3), (6, 3), (7, 3)]),
    (30, 3, [(61, 2), (54, 1), (27, 2)]),
]


def buildings_json():
    out = []
    for bid, (names, material, levels) in enumerate(BUILDINGS):
        rec = {"id": bid, "buildingNames": list(names), "mainUpgradeMaterial": material}
        for lang, field in enumerate(("buildingInfo", "buildingInfoJapan", "buildingInfoKorea", "buildingInfoGerman")):
            rec[field] = [line[lang] for line in levels]
        rec.update({
                    "mainBuildingImageIndex": f"bld_{bid}#0",
                    "upgradePictures": [f"bld_{bid}#{level}" for level in range(1, len(levels))]})
        out.append(rec)
    return {"buildings": out}


def badges_json():
    out = []
    for bid, (names, infos, goals, rewards, _, _) in enumerate(BADGES):
        out.append({"id": bid, "badgeNames": list(names), "badgeTexts": list(infos), "goalAmounts": goals,
                    "rewardAmounts": rewards, "badgeImage": f"badge_{bid}#0"})
    return {"badges": out}


def _items(pairs):
    return {"items": [i for i, _ in pairs], "itemAmounts": [n for _, n in pairs]}


def dailies_json():
    quests = [dict(id=qid, goal=goal, gold=gold, **_items(items)) for qid, (goal, gold, items) in enumerate(DAILY_QUESTS)]
    chests = [dict(id=cid, gold=gold, gems=gems, **_items(items)) for cid, (gold, gems, items) in enumerate(DAILY_CHESTS)]
    return {"quests": quests, "chests": chests}


# Pictures. Every castle picture is drawn here from small shapes in the shared palette.

def grid_text(name, width, height, frames, colours, pivot=None):
    """A sprite set of any size: frames of letter rows, colours letter -> palette name."""
    used = sorted({c for rows in frames for row in rows for c in row if c != "."})
    lines = [f"# {name}", f"size {width} {height}"]
    if pivot:
        lines.append(f"pivot {pivot[0]} {pivot[1]}")
    lines.append("colors")
    lines.extend(f"{c} {PALETTE[colours[c]]}" for c in used)
    for rows in frames:
        assert len(rows) == height and all(len(r) == width for r in rows), name
        lines.append("frame")
        lines.extend(rows)
    return "\n".join(lines) + "\n"


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [["."] * width for _ in range(height)]

    def rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                self.px[yy][xx] = c

    def box(self, x, y, w, h, fill, edge="k"):
        self.rect(x, y, w, h, edge)
        self.rect(x + 1, y + 1, w - 2, h - 2, fill)

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def roof(self, x, y, w, c):
        """A pointed roof over columns x..x+w-1 with its bottom row at y."""
        for row in range(w // 2 + 1):
            self.rect(x + row, y - row, w - 2 * row, 1, c)
        self.dot(x + w // 2, y - w // 2 - 1, "k")

    def rows(self):
        return ["".join(r) for r in self.px]


COLOURS = {"k": "outline", "w": "white", "g": "grey", "G": "grey_d", "b": "brown", "B": "brown_d", "t": "tan",
           "r": "red", "R": "red_d", "y": "gold", "Y": "gold_d", "u": "blue", "U": "blue_d", "s": "sky",
           "e": "green", "E": "green_d", "l": "lime", "p": "purple", "P": "purple_d", "o": "orange",
           "d": "dark", "D": "dark_d", "c": "teal", "C": "teal_d", "n": "pink"}

# Per building: wall, roof and the level ornament's colour.
BUILDING_LOOKS = [("g", "u", "y"), ("p", "P", "c"), ("G", "C", "c"), ("t", "r", "o"), ("G", "D", "o"),
                  ("b", "E", "l"), ("w", "r", "y"), ("g", "G", "r")]


def building_frame(bid, level):
    wall, roof, trim = BUILDING_LOOKS[bid]
    c = Canvas(32, 32)
    c.rect(0, 30, 32, 2, "E")
    if bid == 6:  # the lighthouse: a tall striped tower
        c.box(11, 8, 10, 23, wall)
        for y in range(12, 30, 6):
            c.rect(12, y, 8, 2, "r")
        c.box(10, 4, 12, 5, "y" if level else "G")
        c.roof(10, 3, 12, roof)
    elif bid == 5:  # the farm fence around a field
        c.rect(2, 22, 28, 8, "B")
        for x in range(2, 30, 4):
            c.rect(x, 18, 1, 12, "b")
        c.rect(2, 20, 28, 1, "b")
        c.rect(2, 25, 28, 1, "b")
    elif bid == 1:  # the mage tower: a tall round tower under a pointed hat
        c.box(10, 10, 12, 21, wall)
        c.roof(8, 10, 16, roof)
        c.box(13, 14, 6, 5, "c")
        c.box(13, 24, 6, 7, "B")
    elif bid == 2:  # Siren Rock: a rock out of the sea with a shell on top
        c.rect(0, 27, 32, 3, "u")
        for row in range(12):
            c.rect(10 - row // 2, 15 + row, 12 + row, 1, wall)
        c.rect(9, 15, 14, 1, "k")
        c.box(13, 10, 6, 6, "n")
        c.rect(15, 11, 2, 4, "w")
    elif bid == 4:  # the forge: a low house with a smoking chimney and the fire's glow
        c.box(4, 17, 24, 14, wall)
        c.roof(3, 16, 26, roof)
        c.box(21, 3, 4, 10, "G")
        c.rect(22, 0, 2, 2, "g")
        c.box(8, 22, 8, 9, "o")
        c.rect(10, 25, 4, 3, "y")
    elif bid == 7:  # the walls with their battlements
        c.box(1, 14, 30, 17, wall)
        for x in range(1, 31, 5):
            c.box(x, 10, 3, 5, wall)
        c.box(12, 20, 8, 11, "B")
    else:
        c.box(5, 14, 22, 17, wall)
        c.roof(4, 13, 24, roof)
        c.box(13, 22, 6, 9, "B")
        c.box(8, 17, 4, 4, "s")
        c.box(20, 17, 4, 4, "s")
    # Every level adds an ornament: a flag, then banners, then a golden crest.
    if level >= 1:
        c.rect(26, 2, 1, 10, "k")
        c.rect(27, 2, 4, 3, trim)
    if level >= 2:
        c.rect(2, 15, 2, 6, trim)
        c.rect(28, 15, 2, 6, trim)
    if level >= 3:
        c.box(14, 15, 4, 4, "y")
    if level >= 4:
        c.rect(2, 2, 1, 10, "k")
        c.rect(3, 2, 4, 3, trim)
    return c.rows()


BADGE_SYMBOLS = {
    "sword": ["...w", "..w.", "kw..", ".k.."], "fist": ["www.", "wwww", "wwww", ".ww."],
    "cross": [".w..", "www.", ".w..", "...."], "house": [".w..", "www.", "w.w.", "www."],
    "face": [".ww.", "w..w", ".ww.", "w..w"], "crown": ["w.w.w", "wwwww", "wwwww"],
    "hammer": ["www", ".w.", ".w."], "star": [".w.", "www", "w.w"], "bag": [".w.", "www", "www"],
    "stairs": ["...w", "..ww", ".www", "wwww"], "chest": ["wwww", "wkkw", "wwww"], "wisp": [".w.", "w.w", ".w."],
    "book": ["ww.ww", "ww.ww", "ww.ww"], "spark": ["w.w", ".w.", "w.w"], "shield": ["www", "www", ".w."],
    "boot": [".w..", ".w..", "www."], "coin": [".ww.", "wyyw", ".ww."], "anchor": [".w.", "www", ".w.", "w.w"],
}


def badge_frame(ribbon, symbol):
    c = Canvas(16, 16)
    c.rect(4, 0, 3, 6, ribbon)
    c.rect(9, 0, 3, 6, ribbon)
    c.box(2, 4, 12, 12, "y")
    c.rect(3, 5, 10, 1, "Y")
    shape = BADGE_SYMBOLS[symbol]
    ox, oy = 8 - len(shape[0]) // 2, 10 - len(shape) // 2
    for y, row in enumerate(shape):
        for x, ch in enumerate(row):
            if ch != ".":
                c.dot(ox + x, oy + y, ch)
    return c.rows()


def sky_frame(top, mid, low, stars):
    """Three bands with a dithered row between each pair, so the stretched sky reads as a gradient."""
    c = Canvas(32, 48)
    c.rect(0, 0, 32, 16, top)
    c.rect(0, 16, 32, 16, mid)
    c.rect(0, 32, 32, 16, low)
    for y, colour in ((14, mid), (15, top), (30, low), (31, mid)):
        for x in range(y % 2, 32, 2):
            c.dot(x, y, colour)
    for x, y in stars:
        c.dot(x, y, "w")
    return c.rows()


def ship_frame():
    c = Canvas(32, 24)
    c.rect(15, 1, 1, 16, "k")
    c.rect(8, 3, 7, 10, "w")
    c.rect(16, 4, 8, 9, "w")
    c.rect(16, 1, 4, 2, "r")
    c.rect(2, 16, 28, 5, "b")
    c.rect(4, 21, 24, 2, "B")
    c.rect(2, 16, 28, 1, "k")
    c.rect(0, 23, 32, 1, "u")
    return c.rows()


def chest_frame(body, trim, opened):
    c = Canvas(16, 16)
    c.box(2, 7, 12, 8, body)
    c.rect(2, 10, 12, 1, trim)
    if opened:
        c.box(2, 2, 12, 5, body)
        c.rect(4, 6, 8, 2, "y")
    else:
        c.box(2, 4, 12, 4, body)
        c.rect(7, 8, 2, 3, trim)
    return c.rows()


def coin_frame():
    c = Canvas(16, 16)
    c.box(3, 2, 10, 12, "y")
    c.rect(4, 3, 8, 1, "w")
    c.rect(7, 5, 2, 6, "Y")
    return c.rows()


def gem_frame():
    c = Canvas(16, 16)
    for row in range(5):
        c.rect(5 - row, 3 + row, 6 + 2 * row, 1, "c")
    for row in range(6):
        c.rect(1 + row, 8 + row, 14 - 2 * row, 1, "C")
    c.rect(6, 4, 2, 2, "w")
    return c.rows()


def hub_ground():
    c = Canvas(32, 16)
    c.rect(0, 0, 32, 16, "e")
    for x in range(0, 32, 3):
        c.dot(x, (x * 7) % 16, "E")
        c.dot((x * 5) % 32, (x * 3) % 16, "l")
    return c.rows()


def castle_sprites():
    sets = {}
    for bid, (_, _, levels) in enumerate(BUILDINGS):
        frames = [building_frame(bid, level) for level in range(len(levels))]
        sets[f"bld_{bid}"] = grid_text(f"bld_{bid}", 32, 32, frames, COLOURS, pivot=(0.5, 0))
    for bid, badge in enumerate(BADGES):
        sets[f"badge_{bid}"] = grid_text(f"badge_{bid}", 16, 16, [badge_frame(RIBBON[badge[4]], badge[5])], COLOURS)
    night = sky_frame("D", "d", "U", [(3, 3), (20, 7), (11, 12), (27, 2), (6, 20), (16, 25), (29, 18)])
    day = sky_frame("s", "s", "c", [])
    dusk = sky_frame("U", "o", "y", [(24, 4)])
    sets["castle_sky"] = grid_text("castle_sky", 32, 48, [night, day, dusk], COLOURS)
    sets["castle_ship"] = grid_text("castle_ship", 32, 24, [ship_frame()], COLOURS, pivot=(0.5, 0))
    sets["daily_chest"] = grid_text("daily_chest", 16, 16, [chest_frame("b", "Y", False), chest_frame("b", "Y", True)],
                                    COLOURS)
    sets["daily_chest_fancy"] = grid_text("daily_chest_fancy", 16, 16,
                                          [chest_frame("p", "y", False), chest_frame("p", "y", True)], COLOURS)
    sets["castle_coin"] = grid_text("castle_coin", 16, 16, [coin_frame()], COLOURS)
    sets["castle_gem"] = grid_text("castle_gem", 16, 16, [gem_frame()], COLOURS)
    sets["castle_ground"] = grid_text("castle_ground", 32, 16, [hub_ground()], COLOURS)
    return sets


# The letter of each palette name, for the badges' ribbons.
RIBBON = {name: letter for letter, name in COLOURS.items()}
