"""The scripted objects of the story levels: data/map_summons.json and their pictures.

Each template is one object with its story record (its progress is saved per level and summon index): a map
monster ("Enemy", fights when touched), a townsperson or story object ("NPC", runs the script of its English
name) or a map item. A level lists its summons in order; the scripts name some by their place ("the first
summon of level 22"), so the order of a level's list matters. A template named on two levels shares its record.
A line is (English, Japanese, Korean); German players read the English lines under the German name.
"""
import sprites as S

# Townsfolk figures: head style and roles, as the heroes are drawn.
FOLK = {
    "npc_guard": ("helmet", dict(c="grey_d", h="brown", b="red", a="gold")),
    "npc_troll": ("bandana", dict(c="green_d", h="green_d", b="brown", a="green")),
    "npc_villager": ("hair", dict(c="brown", h="brown", b="green", a="tan")),
    "npc_gatekeeper": ("helmet", dict(c="grey", h="dark", b="blue_d", a="grey")),
    "npc_queen": ("fairy", dict(c="gold", h="gold", b="purple", a="pink")),
    "npc_monk": ("monk", dict(c="orange", h="skin", b="orange", a="brown")),
}

OBJECTS = {
    "map_boulder": ("""
................
................
................
.....oooooo.....
...oobbbbbbo....
..obbbabbbbbo...
..obbbbbbbsbo...
.obabbbbbbbsso..
.obbbbbbbbbsso..
.obbbbbbabssso..
.osbbbbbbbssso..
..ossbbbbsssso..
..oossssssssoo..
...oooooooooo...
................
................""", dict(o="outline", b="grey", s="grey_d", a="white")),
    "map_stump": ("""
................
................
................
................
....oooooooo....
...oaaaaaaaao...
...oabbaaabao...
...oaaaaaaaao...
...obbbbsbbbo...
...obbsbbbsbo...
...obbbsbbbbo...
..oobsbbbbsboo..
.obbbo.oo.obbbo.
.oooo......oooo.
................
................""", dict(o="outline", b="brown", s="brown_d", a="tan")),
    "map_web": ("""
w......w......w.
.w.....w.....w..
..w....w....w...
...wwwwwwwwww...
...w...w...ww...
...ww..w..w.w...
...w.w.w.w..w...
wwwwwwwwwwwwwwww
...w.w.w.w..w...
...ww..w..w.w...
...w...w...ww...
...wwwwwwwwww...
..w....w....w...
.w.....w.....w..
w......w......w.
................""", dict(w="white")),
    "map_chest": ("""
................
................
................
................
...oooooooooo...
..obbbbbbbbbbo..
..obsssssssbbo..
..oggggggggggo..
..obbbbggbbbbo..
..obbbbggbbbbo..
..obbbbbbbbbbo..
..osssssssssso..
..oooooooooooo..
................
................
................""", dict(o="outline", b="brown", s="brown_d", g="gold")),
    "map_ferry": ("""
................
................
.......o........
.......oa.......
.......oaa......
.......oaaa.....
.......oaaaa....
.......o........
.oooooooooooooo.
.obbbbbbbbbbbbo.
..obbbbbbbbbbo..
...osssssssso...
....oooooooo....
.ww..ww..ww..ww.
ww.ww..ww..ww..w
................""", dict(o="outline", b="brown", s="brown_d", a="white", w="sky")),
    "map_fairy_glow": ("""
................
................
......w..w......
.......ww.......
....aa.pp.aa....
...aaaappaaaa...
....aapwwpaa....
......pwwp......
......pppp......
.......pp.......
......w..w......
................
................
................
................
................""", dict(w="white", a="teal", p="pink")),
    "map_raft": ("""
................
................
................
................
................
................
................
................
.oooooooooooooo.
.obababababababo
.obababababababo
.oooooooooooooo.
..ss.ss.ss.ss...
.ww..ww..ww..ww.
ww.ww..ww..ww..w
................""", dict(o="outline", b="brown", a="tan", s="brown_d", w="sky")),
}


def summon_sprites():
    sets = {}
    for name, (style, look) in FOLK.items():
        roles = S.figure_roles(look)
        sets[name] = S.sprite_text(name, S.figure_frames(style)[:2], roles, (0.5, 0))
        sets[name + "_face"] = S.sprite_text(name + " portrait", [S.portrait(style)], roles)
    for name, (drawing, roles) in OBJECTS.items():
        rows = S.grid(drawing)
        sets[name] = S.sprite_text(name, [rows], roles, (0.5, 0))
    return sets


def lines(*triples):
    return {"message": [en for en, _, _ in triples], "message_Japan": [ja for _, ja, _ in triples],
            "message_Korea": [ko for _, _, ko in triples]}


def monster(names, actor, picture, **more):
    record = {"tag": "Enemy", "picture": picture, "nickNames": list(names), "actor": list(actor)}
    record.update(more)
    return record


def npc(names, picture, face, said, **more):
    record = {"tag": "NPC", "picture": picture, "nickNames": list(names)}
    if face:
        record["npcFace"] = face
    record.update(lines(*said))
    record.update(more)
    return record


TEMPLATES = {
    "HouseRat": monster(("House Rat", "家ネズミ", "집쥐", "Hausratte"), [0], "mon_0", verticalMove=True,
                        horizontalMove=True, waitSecondsToMove=1.5, maxQuestGoal=1000),
    "ForestProwler": monster(("Forest Prowler", "森の徘徊者", "숲의 배회자", "Waldstreicher"), [8], "mon_8",
                             useLevelAlgo=True, moveTowards=True, waitSecondsToMove=1.2),
    "Guard": npc(("Guard", "衛兵", "경비병", "Wache"), "npc_guard", "npc_guard_face", [
        ("Halt! The road east is closed by order of King Covid.", "止まれ!王の命により東の道は閉鎖中だ。",
         "멈춰라! 코비드 왕의 명으로 동쪽 길은 막혀 있다."),
        ("You again? The king says no one passes. Not even you!", "またお前か?王は誰も通すなと。お前もだ!",
         "또 너냐? 왕께서 아무도 못 지나가게 하셨다. 너도!")], actor=[111]),
    "Treasure_0_1": dict(npc(("Treasure_0_1", "宝箱", "보물 상자", "Schatztruhe"), "map_chest", "", []),
                         mapItemType=1, itemNeeded=50),
    "GoblinChieftain": monster(("Goblin Chieftain", "ゴブリン族長", "고블린 족장", "Goblinhäuptling"), [102],
                               "mon_102", questID=18, horizontalMove=True, waitSecondsToMove=2.0),
    "GoblinWarlord": monster(("Goblin Warlord", "ゴブリン将軍", "고블린 장군", "Goblinkriegsherr"), [103],
                             "mon_103", questID=22),
    "Unicorn": npc(("Unicorn", "ユニコーン", "유니콘", "Einhorn"), "mon_101", "mon_101", [
        ("A unicorn! It only shows itself at dawn and dusk.", "ユニコーンだ!夜明けと夕暮れにしか現れない。",
         "유니콘이다! 새벽과 해질녘에만 나타나."),
        ("Its horn glows. It lowers its head...", "角が光っている。頭を下げた...", "뿔이 빛난다. 고개를 숙였어..."),
        ("It wants to test you!", "君を試したいみたい!", "너를 시험하려나 봐!"),
        ("The unicorn bows and gallops into the light.", "ユニコーンはお辞儀をして光の中へ駆けていった。",
         "유니콘이 고개 숙여 인사하고 빛 속으로 달려갔다."),
        ("A druid steps out from behind the unicorn and joins you.", "ユニコーンの後ろからドルイドが現れ、仲間になった。",
         "유니콘 뒤에서 드루이드가 나와 동료가 되었다.")], actor=[101], useLevelAlgo=True),
    "Troll": npc(("Troll", "トロル", "트롤", "Troll"), "npc_troll", "npc_troll_face", [
        ("Bridge closed. Troll is hungry. Go away.", "橋は閉鎖。トロルは腹ぺこ。帰れ。", "다리 닫힘. 트롤 배고픔. 꺼져."),
        ("You want to cross? Troll wants honey.", "渡りたい?トロルははちみつが欲しい。", "건너고 싶어? 트롤은 꿀을 원해."),
        ("Golden honey. From the giant bees. Two pieces.", "黄金のはちみつ。大きな蜂から。二つ。",
         "황금 꿀. 거대한 벌한테서. 두 개."),
        ("No honey, no bridge.", "はちみつなし、橋なし。", "꿀 없으면 다리도 없어."),
        ("Honey! Troll is happy. Bridge is open.", "はちみつ!トロルはうれしい。橋は開いた。",
         "꿀이다! 트롤 기뻐. 다리 열렸어.")]),
    "RiverRunVillager": npc(("Villager", "村人", "마을 사람", "Dorfbewohner"), "npc_villager", "npc_villager_face", [
        ("The king's taxes took our grain. And now goblins too!", "王の税で麦を取られ、今度はゴブリンまで!",
         "왕의 세금에 곡식을 빼앗기고, 이젠 고블린까지!"),
        ("The goblin camp is by the old mill, west of town.", "ゴブリンの野営地は町の西、古い水車小屋のそばだ。",
         "고블린 야영지는 마을 서쪽 옛 물레방앗간 옆이야.")], onlyTalk=True),
    "BoulderStop": npc(("BoulderStop", "大岩", "큰 바위", "Felsbrocken"), "map_boulder", "", [
        ("This boulder is far too heavy. Only a monk's strength could move it.",
         "この岩は重すぎる。修道僧の力でなければ動かせない。", "이 바위는 너무 무거워. 수도승의 힘이라야 움직일 수 있어.")],
        maxQuestGoal=2),
    "MineEnemy": monster(("Mine Enemy", "鉱山の敵", "광산의 적", "Minenfeind"), [12, 13], "mon_12",
                         verticalMove=True, horizontalMove=True, waitSecondsToMove=1.5),
    "MineBoulder": dict(npc(("Boulder", "岩", "바위", "Felsen"), "map_boulder", "", [
        ("A boulder blocks the mine shaft.", "岩が坑道をふさいでいる。", "바위가 갱도를 막고 있어.")]),
        mapItemType=0, itemNeeded=46, itemToGive=5),
    "KoboldForeman": monster(("Kobold Foreman", "コボルト親方", "코볼트 감독", "Koboldvorarbeiter"), [104],
                             "mon_104", questID=26),
    "Stump": dict(npc(("Stump", "切り株", "그루터기", "Baumstumpf"), "map_stump", "", [
        ("An old stump blocks the way.", "古い切り株が道をふさいでいる。", "오래된 그루터기가 길을 막고 있어.")]),
        mapItemType=0, itemNeeded=47, itemToGive=6),
    "Creeplings": monster(("Creeplings", "這い蜘蛛", "기어 거미", "Kriechlinge"), [16, 17], "map_web"),
    "Web": npc(("Web", "巨大な巣", "거대한 거미줄", "Riesennetz"), "map_web", "", [
        ("A huge web. Something big lives behind it... clear the smaller webs first.",
         "巨大な巣だ。奥に何か大きなものが...まず小さな巣を片付けよう。",
         "거대한 거미줄이다. 뒤에 뭔가 큰 게 살아... 먼저 작은 거미줄을 치우자.")],
        actor=[105], questID=31),
    "SaltendGate": npc(("Saltend Gate", "ソルテンド門", "솔텐드 성문", "Tor von Saltend"), "npc_gatekeeper",
                       "npc_gatekeeper_face", [
        ("The gate is shut. Raiders roam the coast.", "門は閉まっている。海賊が海岸をうろついている。",
         "성문은 닫혔다. 약탈자들이 해안을 떠돈다."),
        ("Only a monk of Everdawn may vouch for strangers.", "よそ者の身元を保証できるのは永暁の修道僧だけだ。",
         "낯선 이의 신원은 영새벽의 수도승만 보증할 수 있다."),
        ("Find the monk in the harbour and bring his word.", "港の修道僧を見つけて言葉をもらってこい。",
         "항구의 수도승을 찾아 그의 말을 가져와라."),
        ("The monk vouched for you. Wait while we open up.", "修道僧が保証した。開けるまで待て。",
         "수도승이 보증했다. 열 때까지 기다려라."),
        ("Defend the border first; then the gate is yours.", "まず国境を守れ。それから門を通してやる。",
         "먼저 국경을 지켜라. 그러면 성문을 열어 주마."),
        ("The border holds. Pass, heroes.", "国境は守られた。通れ、英雄たち。", "국경이 지켜졌다. 지나가라, 영웅들."),
        ("Saltend thanks you.", "ソルテンドは感謝している。", "솔텐드가 감사하고 있다.")], maxQuestGoal=2),
    "Monk": npc(("Monk", "修道僧", "수도승", "Mönch"), "npc_monk", "npc_monk_face", [
        ("Peace be with you, traveller.", "旅の方に平安を。", "여행자여, 평안하시길."),
        ("The gate wants my word? Then you have it.", "門番が私の言葉を?ならば差し上げよう。",
         "성문지기가 내 말을 원한다고? 그럼 드리지.")]),
    "RaiderCaptain": monster(("Raider Captain", "海賊船長", "약탈자 선장", "Räuberkapitän"), [106], "mon_106",
                             questID=38),
    "ReefBoulder": dict(npc(("Boulder", "岩", "바위", "Felsen"), "map_boulder", "", [
        ("Rocks piled up on the beach.", "浜に岩が積み重なっている。", "해변에 바위가 쌓여 있어.")]),
        mapItemType=0, itemNeeded=46, itemToGive=5),
    "CoralGuardian": monster(("Coral Guardian", "珊瑚の守護者", "산호 수호자", "Korallenwächter"), [107], "mon_107",
                             questID=45),
    "FairyGlow": npc(("FairyGlow", "光る妖精", "빛나는 요정", "Leuchtfee"), "map_fairy_glow", "hero4_face", [
        ("You followed me all the way! I am a fairy of Glimmerwood.", "ずっとついて来てくれたね!煌めきの森の妖精だよ。",
         "끝까지 따라와 줬구나! 나는 반짝숲의 요정이야."),
        ("Let me travel with you.", "一緒に旅をさせて。", "너희와 함께 여행할래.")], maxQuestGoal=8),
    "DarkFairy": monster(("Dark Fairy", "闇の妖精", "어둠의 요정", "Dunkelfee"), [109], "mon_109"),
    "BrambleKing": monster(("Bramble King", "茨の王", "가시덤불 왕", "Dornenkönig"), [108], "mon_108", questID=48),
    "Everglow": npc(("Everglow", "エバーグロウの渡し舟", "에버글로우 나룻배", "Everglow-Fähre"), "map_ferry", "", []),
    "Nightshade": monster(("Nightshade", "ナイトシェード", "나이트셰이드", "Nachtschatten"), [110], "mon_110",
                          questID=54),
    "FairyQueen": npc(("Fairy Queen", "妖精の女王", "요정 여왕", "Feenkönigin"), "npc_queen", "npc_queen_face", [
        ("Welcome, heroes of the Random Kingdom.", "ランダム王国の英雄たち、ようこそ。", "랜덤 왕국의 영웅들이여, 어서 오세요."),
        ("Shadows creep through my forest.", "影が私の森を蝕んでいます。", "그림자가 내 숲을 잠식하고 있어요."),
        ("They are born of the warlord's greed.", "あれは将軍の欲から生まれたもの。", "그건 장군의 탐욕에서 태어났죠."),
        ("Banish them, and my court will reward you.", "追い払えば宮廷が報いましょう。", "몰아내 주면 궁정이 보답하겠어요."),
        ("Shadow sprites still haunt the keep ", "影の精がまだ城に残っています", "그림자 정령이 아직 성에 남아 있어요"),
        ("The shadows are gone. Take our fairy style for your house!", "影は消えました。妖精の飾りを家にどうぞ!",
         "그림자가 사라졌어요. 요정 장식을 집에 쓰세요!"),
        ("Glimmerwood is at peace.", "煌めきの森は平和です。", "반짝숲은 평화로워요.")], maxQuestGoal=1000),
}

# Each level's summons in order, with their tiles.
LEVELS = {
    0: [("GoblinWarlord", 12)],
    1: [("Guard", 31), ("Treasure_0_1", 27)],
    2: [("RiverRunVillager", 32)],
    6: [("GoblinChieftain", 53)],
    7: [("Unicorn", 75), ("Troll", 57)],
    9: [("BoulderStop", 48)],
    10: [("Stump", 31)],
    11: [("Creeplings", 53), ("Creeplings11", 63)],
    12: [("Creeplings12a", 61), ("Creeplings12b", 57)],
    13: [("MineEnemy", 53), ("MineBoulder", 65), ("KoboldForeman", 77)],
    14: [("Creeplings14a", 52), ("Creeplings14b", 63), ("Web", 73)],
    16: [("SaltendGate", 47), ("Monk", 35)],
    17: [("RaiderCaptain", 44)],
    18: [("ReefBoulder", 36), ("ReefBoulder18", 31)],
    20: [("CoralGuardian", 45)],
    21: [("FairyGlow", 11), ("Everglow", 77)],
    22: [("FairyGlow", 72), ("DarkFairy", 34), ("BrambleKing", 48)],
    23: [("Nightshade", 45)],
    25: [("FairyQueen", 46)],
}
# Every web is its own record; so are the two rocks of the reef.
for copy in ("Creeplings11", "Creeplings12a", "Creeplings12b", "Creeplings14a", "Creeplings14b"):
    TEMPLATES[copy] = TEMPLATES["Creeplings"]
TEMPLATES["ReefBoulder18"] = TEMPLATES["ReefBoulder"]


def map_summons_json():
    levels = [{"level": level, "templates": [name for name, _ in summons], "tiles": [tile for _, tile in summons]}
              for level, summons in sorted(LEVELS.items())]
    return {"templates": TEMPLATES, "mapEnemies": ["HouseRat", "ForestProwler"], "levels": levels}
