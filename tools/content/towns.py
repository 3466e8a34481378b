"""The three towns and the stage-series spots of the story levels, with their pictures.

towns.json: per town its name, the levels its side quests are drawn from, its taxes and the quest before which
it cannot be freed; where a town stands and where a party standing on it is put are fields of its level
(story_levels.json). stage_series.json: per spot its level, tile, stages (up to three story monsters each, -1 an
empty place), repeat rules and rewards, and its two story lines (before the first stage, after the last) in
each language with their speakers. See data/README.md.
"""
from castle import COLOURS, Canvas, grid_text

TOWNS = [
    dict(townID=0, townName="RiverRun", mapsToDecideQuest=[1, 2, 5], taxAmount=120, questNumTownAvailable=12),
    dict(townID=1, townName="Thornwick", mapsToDecideQuest=[10, 11, 12], taxAmount=300, questNumTownAvailable=29),
    dict(townID=2, townName="Saltend Harbor", mapsToDecideQuest=[15, 16, 17], taxAmount=520,
         questNumTownAvailable=35),
]


def lines(before, after):
    """The two story lines, each (speaker, English, Japanese, Korean, German)."""
    return [before, after]


def spot(level, name, sprite, tile, stages, repeat_level, kingdom, rewards, quest, ready, land, decos, story,
         remove=False, levelled=False):
    rec = dict(level=level, nickName=name, modeSprite=sprite, spawnTile=tile, monLevelForRepeat=repeat_level,
               defModeUnlockId=kingdom, repeatItems=rewards, levelMonsters=stages, questReadyToEnter=ready,
               landType=land, decoTypes=decos)
    if quest is not None:
        rec["questIndex"] = quest
    if remove:
        rec["removeAfterComplete"] = True
    if levelled:
        rec["useLevelAlgo"] = True
    rec["storySpeakers"] = [line[0] for line in story]
    for k, field in enumerate(["storyEnglish", "storyJapanese", "storyKorean", "storyGerman"]):
        rec[field] = [line[k + 1] for line in story]
    return rec


# Backdrops: 0 clouds, 1 trees, 2 mountains, 3 forest, 4 cave.
STAGE_SERIES = [
    spot(2, "Goblin Camp", "stage_camp", 63, [[4, -1, 4], [5, 4, -1], [6, 5, 4]], 30, 0, [5, 6, 3], 10, 10,
         "Grass", [0, 1],
         lines(("hero0", "Goblins, and they have dug in. We take the camp one tent at a time.",
                "ゴブリンが陣を張っている。テントを一つずつ落としていくぞ。",
                "고블린들이 진을 쳤군. 천막을 하나씩 무너뜨리자.",
                "Goblins, und sie haben sich eingegraben. Wir nehmen das Lager Zelt für Zelt."),
               ("guide", "The camp is ours! The goblins ran off towards RiverRun.",
                "野営地は取り戻したよ！ゴブリンはリバーランの方へ逃げていった。",
                "야영지를 되찾았어! 고블린들은 리버런 쪽으로 도망쳤어.",
                "Das Lager gehört uns! Die Goblins sind Richtung RiverRun geflohen."))),
    spot(5, "Wolf Den", "stage_den", 52, [[8, -1, 8], [8, 9, -1], [9, 8, 9]], 32, 0, [6, 7, 3], 17, 17,
         "Forest", [3, 1],
         lines(("guide", "Howling from the den... the pack leader must be inside.",
                "巣穴から遠吠えが…群れのボスが中にいるはず。",
                "굴에서 울음소리가... 무리의 우두머리가 안에 있을 거야.",
                "Heulen aus dem Bau... der Leitwolf muss drinnen sein."),
               ("hero0", "The pack is scattered. The road east is safe again.",
                "群れは散った。東への道はまた安全だ。",
                "무리는 흩어졌다. 동쪽 길은 다시 안전해.",
                "Das Rudel ist zerstreut. Der Weg nach Osten ist wieder sicher."))),
    spot(8, "Monastery", "stage_gate", 65, [[10, 11, -1], [11, 10, 7], [10, 11, 10]], 36, 1, [7, 5, 52], None, 20,
         "Forest", [3, 1],
         lines(("hero6", "Goblins have taken the inner cloister. Help me drive them out.",
                "ゴブリンに中庭を奪われました。追い出すのを手伝ってください。",
                "고블린들이 안뜰을 차지했어요. 쫓아내는 걸 도와주세요.",
                "Goblins haben den inneren Kreuzgang besetzt. Hilf mir, sie zu vertreiben."),
               ("hero6", "The cloister is quiet again. The brothers thank you.",
                "中庭に静けさが戻りました。修道士たちが感謝しています。",
                "안뜰이 다시 조용해졌어요. 수도사들이 감사하고 있어요.",
                "Im Kreuzgang ist wieder Ruhe. Die Brüder danken euch."))),
    spot(10, "Creepling Nest", "stage_nest", 35, [[16, -1, 16], [16, 17, -1], [17, 18, 17]], 40, 1, [6, 7, 52],
         30, 30, "Forest", [3, 1],
         lines(("guide", "Eww, eggs everywhere! The creeplings hatch out of this nest.",
                "うわ、卵だらけ！クリープリングはこの巣から生まれてるんだ。",
                "으, 알 천지야! 크리플링들이 이 둥지에서 태어나는 거야.",
                "Igitt, überall Eier! Die Kriechlinge schlüpfen aus diesem Nest."),
               ("hero0", "The nest is cleared. Whatever laid those eggs is still out there.",
                "巣は片付いた。卵を産んだ奴はまだどこかにいる。",
                "둥지는 정리됐다. 알을 낳은 녀석은 아직 어딘가에 있어.",
                "Das Nest ist geräumt. Was auch immer die Eier gelegt hat, ist noch da draußen."))),
    spot(18, "Sunken Wreck", "stage_wreck", 44, [[26, -1, 28], [28, 26, -1], [26, 27, 28]], 50, 2, [5, 7, 61],
         None, 38, "Boat", [0, 2],
         lines(("guide", "A raider ship, stuck on the rocks. Its crew never left.",
                "岩に乗り上げた海賊船。乗組員は一人も降りていない。",
                "바위에 걸린 약탈선이야. 선원들은 아무도 떠나지 못했어.",
                "Ein Räuberschiff, auf den Felsen gestrandet. Seine Mannschaft ist nie gegangen."),
               ("hero0", "Let them rest now. The wreck is quiet.",
                "もう眠らせてやろう。難破船は静かになった。",
                "이제 편히 쉬게 하자. 난파선은 조용해졌어.",
                "Lass sie jetzt ruhen. Das Wrack ist still."))),
    spot(22, "Moonlit Circle", "stage_circle", 74, [[32, 33, -1], [34, 32, 33], [33, 34, 32]], 60, 3, [6, 5, 61],
         None, 47, "DarkForest", [3],
         lines(("guide", "The mushrooms glow in a ring... the fairies dance here when the shadows allow it.",
                "キノコが輪になって光ってる…影がいなければ妖精たちがここで踊るんだ。",
                "버섯이 둥글게 빛나고 있어... 그림자가 없을 때 요정들이 여기서 춤춰.",
                "Die Pilze leuchten im Kreis... hier tanzen die Feen, wenn die Schatten es zulassen."),
               ("guide", "The ring shines again. The fairies will be back tonight!",
                "輪がまた輝いてる。今夜は妖精たちが戻ってくるよ！",
                "고리가 다시 빛나. 오늘 밤엔 요정들이 돌아올 거야!",
                "Der Ring leuchtet wieder. Heute Nacht kommen die Feen zurück!")), levelled=True),
]


def camp_frame():
    c = Canvas(16, 16)
    c.rect(1, 14, 14, 2, "E")
    c.roof(2, 13, 12, "r")
    c.rect(7, 9, 2, 5, "k")
    c.rect(7, 2, 1, 4, "B")
    c.rect(8, 2, 3, 2, "y")
    return c.rows()


def den_frame():
    c = Canvas(16, 16)
    c.rect(1, 13, 14, 3, "E")
    c.rect(2, 6, 12, 8, "G")
    c.rect(3, 5, 10, 1, "G")
    c.rect(4, 4, 8, 1, "g")
    c.rect(5, 9, 6, 5, "D")
    c.rect(6, 8, 4, 1, "D")
    c.dot(6, 11, "y")
    c.dot(9, 11, "y")
    return c.rows()


def gate_frame():
    c = Canvas(16, 16)
    c.rect(0, 14, 16, 2, "E")
    c.box(2, 5, 12, 10, "w")
    c.roof(1, 5, 14, "u")
    c.rect(6, 9, 4, 6, "b")
    c.rect(7, 2, 2, 1, "y")
    c.rect(7, 1, 2, 3, "y")
    c.dot(4, 8, "s")
    c.dot(11, 8, "s")
    return c.rows()


def nest_frame():
    c = Canvas(16, 16)
    c.rect(1, 11, 14, 4, "b")
    c.rect(2, 10, 12, 1, "B")
    c.rect(0, 12, 16, 1, "B")
    for x in (3, 6, 9, 12):
        c.rect(x, 8, 2, 3, "w")
        c.dot(x, 8, "l")
    c.rect(1, 3, 14, 1, "w")
    c.rect(3, 1, 1, 3, "w")
    c.rect(12, 1, 1, 3, "w")
    return c.rows()


def wreck_frame():
    c = Canvas(16, 16)
    c.rect(0, 13, 16, 3, "u")
    c.rect(1, 9, 13, 4, "B")
    c.rect(2, 13, 11, 1, "B")
    c.rect(0, 8, 15, 1, "b")
    c.rect(7, 1, 1, 8, "b")
    c.rect(8, 2, 5, 4, "w")
    c.dot(10, 3, "k")
    c.dot(4, 11, "k")
    c.dot(9, 11, "k")
    return c.rows()


def circle_frame():
    c = Canvas(16, 16)
    c.rect(1, 10, 14, 4, "P")
    for x, y in ((2, 9), (6, 7), (10, 7), (13, 9), (4, 12), (11, 12), (7, 13)):
        c.rect(x, y, 2, 1, "n")
        c.dot(x, y + 1, "w")
    c.dot(8, 3, "c")
    c.dot(3, 4, "c")
    c.dot(12, 2, "c")
    return c.rows()


def board_frame():
    c = Canvas(16, 16)
    c.rect(3, 10, 1, 6, "B")
    c.rect(12, 10, 1, 6, "B")
    c.box(1, 2, 14, 10, "b")
    c.rect(3, 4, 4, 3, "w")
    c.rect(9, 5, 4, 4, "t")
    c.dot(5, 4, "r")
    c.dot(11, 5, "r")
    return c.rows()


def stall_frame():
    c = Canvas(16, 16)
    c.rect(2, 8, 1, 8, "B")
    c.rect(13, 8, 1, 8, "B")
    for x in range(1, 15):
        c.rect(x, 4, 1, 4, "r" if x % 4 < 2 else "w")
    c.box(1, 11, 14, 4, "b")
    c.dot(4, 10, "o")
    c.dot(7, 10, "e")
    c.dot(10, 10, "y")
    return c.rows()


def bag_frame():
    c = Canvas(16, 16)
    c.rect(6, 2, 4, 2, "t")
    c.rect(7, 4, 2, 1, "B")
    c.box(3, 5, 10, 10, "t")
    c.rect(5, 8, 6, 4, "y")
    c.rect(7, 7, 2, 6, "Y")
    return c.rows()


def town_frame():
    """A row of houses behind a market square, the town screen's backdrop."""
    c = Canvas(48, 24)
    c.rect(0, 0, 48, 14, "s")
    c.rect(0, 18, 48, 6, "t")
    c.rect(0, 17, 48, 1, "b")
    for x, wall, roof in ((1, "w", "r"), (12, "t", "C"), (23, "w", "u"), (35, "g", "r")):
        c.box(x, 9, 11, 9, wall)
        c.roof(x, 9, 11, roof)
        c.rect(x + 4, 13, 3, 4, "B")
        c.dot(x + 2, 11, "s")
        c.dot(x + 8, 11, "s")
    c.rect(40, 2, 5, 2, "w")
    c.rect(5, 3, 6, 2, "w")
    return c.rows()


def town_sprites():
    sets = {}
    for name, frame in (("stage_camp", camp_frame), ("stage_den", den_frame), ("stage_gate", gate_frame),
                        ("stage_nest", nest_frame), ("stage_wreck", wreck_frame), ("stage_circle", circle_frame),
                        ("town_board", board_frame), ("town_stall", stall_frame), ("town_bag", bag_frame)):
        sets[name] = grid_text(name, 16, 16, [frame()], COLOURS)
    sets["town_square"] = grid_text("town_square", 48, 24, [town_frame()], COLOURS)
    return sets


def towns_json():
    return {"towns": TOWNS}


def stage_series_json():
    return {"stageSeries": STAGE_SERIES}
