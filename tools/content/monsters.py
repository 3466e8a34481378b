"""Monsters: the story list (id = index), the special list, the dungeon list (entry k meets floors k to k + 2)
and the dungeon's checkpoint bosses (floors 10, 20, 30, 40). Stats come from class and level; what matters
here is the class, the level, the drop and the sprite (a body shape and a palette, see sprites.py).
"""
MELEE, RANGED, MAGICAL, MIXED, HEALER = range(5)


def mon(mid, name, cls, level, drop, shape, colours, *, phys=None, kill=-1, boss=False, abilities=(),
        agility=1.0, luck=1, voice=2):
    return dict(id=mid, actorName=name, classType=cls, level=level, item=drop, shape=shape, colours=colours,
                physOrMag=(cls in (MELEE, RANGED, MIXED)) if phys is None else phys, questKillIndex=kill,
                isBoss=boss, abilities=list(abilities), agility=agility, luck=luck, boyGirlMonster=voice)


def N(en, ja, ko, de):
    return (en, ja, ko, de)


# Monster abilities (monster kinds read only their first ability).
ABILITIES = {
    "mon_venom": dict(kind="A_EnemyAlter", aNames=N("Venom Bite", "毒の牙", "독니", "Giftbiss"),
                      infos=N("Poisons a hero for three turns.", "英雄を三ターンの間、毒にする。",
                              "영웅을 세 턴 동안 중독시킨다.", "Vergiftet einen Helden drei Züge lang."),
                      attribute=0, aAlterPercent=[-6], attributePercBasedOn=1, aTeamOrEnemy=True,
                      isRecurring=True, turns=3, everyTurnOrOnce=True, CoolDown=(4, 4), icon="mab_venom"),
    "mon_ooze": dict(kind="A_EnemyAlter", aNames=N("Sticky Ooze", "ねばねば", "끈적임", "Klebriger Schleim"),
                     infos=N("Slows a hero down for three turns.", "三ターンの間、英雄を鈍らせる。",
                             "세 턴 동안 영웅을 느리게 한다.", "Verlangsamt einen Helden drei Züge lang."),
                     attribute=2, aAlterPercent=[-20], aTeamOrEnemy=True, isRecurring=True, turns=3,
                     everyTurnOrOnce=False, CoolDown=(4, 4), icon="mab_ooze"),
    "mon_howl": dict(kind="A_EnemyAlter", aOneOrMany=False, aNames=N("Pack Howl", "群れの遠吠え", "무리의 울부짖음",
                                                                      "Rudelgeheul"),
                     infos=N("Raises the damage of every monster for three turns.", "三ターンの間、魔物全員の攻撃力を上げる。",
                             "세 턴 동안 모든 몬스터의 공격력을 올린다.", "Erhöht drei Züge lang den Schaden aller Monster."),
                     attribute=4, aAlterPercent=[20], aTeamOrEnemy=False, isRecurring=True, turns=3,
                     everyTurnOrOnce=False, CoolDown=(5, 5), icon="mab_howl"),
    "mon_web": dict(kind="A_EnemyAlter", aNames=N("Web Shot", "糸吐き", "거미줄 발사", "Netzschuss"),
                    infos=N("Wraps a hero in silk, slowing it badly.", "糸で英雄を包み、大きく鈍らせる。",
                            "실로 영웅을 감싸 크게 느리게 한다.", "Umwickelt einen Helden mit Seide und bremst ihn stark."),
                    attribute=2, aAlterPercent=[-30], aTeamOrEnemy=True, isRecurring=True, turns=2,
                    everyTurnOrOnce=False, CoolDown=(4, 4), icon="mab_web"),
    "mon_mend": dict(kind="A_EnemyAlter", aNames=N("Mend", "手当て", "치료", "Flicken"),
                     infos=N("Heals a monster by a share of its maximum health.", "魔物一体の体力を最大値の割合分回復する。",
                             "몬스터 하나의 체력을 최대치의 일정 비율만큼 회복한다.", "Heilt ein Monster um einen Teil seiner Lebenspunkte."),
                     attribute=0, aAlterPercent=[15], attributePercBasedOn=1, aTeamOrEnemy=False, CoolDown=(4, 4),
                     icon="mab_mend"),
    "mon_curse": dict(kind="A_EnemyAlter", aOneOrMany=False, aNames=N("Dark Curse", "闇の呪い", "어둠의 저주", "Dunkler Fluch"),
                      infos=N("Lowers the magic defence of every hero for three turns.", "三ターンの間、英雄全員の魔法防御を下げる。",
                              "세 턴 동안 모든 영웅의 마법 방어를 낮춘다.", "Senkt drei Züge lang die Magieabwehr aller Helden."),
                      attribute=7, aAlterPercent=[-20], aTeamOrEnemy=True, isRecurring=True, turns=3,
                      everyTurnOrOnce=False, CoolDown=(5, 5), icon="mab_curse"),
    "mon_harden": dict(kind="A_EnemyAlter", aOneOrMany=False, aNames=N("Harden", "硬化", "경화", "Verhärten"),
                       infos=N("Raises the physical defence of every monster for three turns.", "三ターンの間、魔物全員の物理防御を上げる。",
                               "세 턴 동안 모든 몬스터의 물리 방어를 올린다.", "Erhöht drei Züge lang die Verteidigung aller Monster."),
                       attribute=5, aAlterPercent=[30], aTeamOrEnemy=False, isRecurring=True, turns=3,
                       everyTurnOrOnce=False, CoolDown=(5, 5), icon="mab_harden"),
    "mon_stun": dict(kind="A_EnemyAlter", aNames=N("Stunning Blow", "気絶の一撃", "기절 일격", "Betäubender Schlag"),
                     infos=N("May make a hero lose its next turn.", "英雄の次の行動を奪うことがある。",
                             "영웅의 다음 차례를 빼앗을 수 있다.", "Kann einen Helden seinen nächsten Zug kosten."),
                     attribute=11, aAlterAmount=[35], aTeamOrEnemy=True, CoolDown=(4, 4), icon="mab_stun"),
    "mon_raise": dict(kind="A_EnemyUniques", abilityType=2, uniqueID=0,
                      aNames=N("Call of the Grave", "墓の呼び声", "무덤의 부름", "Ruf des Grabes"),
                      infos=N("When it stands alone, it raises its fallen allies.", "ひとり残ると、倒れた仲間を蘇らせる。",
                              "홀로 남으면 쓰러진 동료들을 되살린다.", "Steht es allein, erweckt es seine gefallenen Gefährten."),
                      attribute=0, aAlterAmount=[0], CoolDown=(0, 0), icon="mab_raise"),
}

# Colours name entries of the shared palette of sprites.py: (body, shade, accent, eye).
BROWN = ("brown", "brown_d", "tan", "eye")
GREY = ("grey", "grey_d", "white", "eyer")
GREEN = ("green", "green_d", "lime", "eye")
BLUE = ("blue", "blue_d", "sky", "eye")
RED = ("red", "red_d", "orange", "gold")
PURPLE = ("purple", "purple_d", "pink", "gold")
GOLD = ("gold", "gold_d", "white", "eye")
WHITE = ("white", "grey", "sky", "eyer")
DARK = ("dark", "dark_d", "grey", "eyer")
TEAL = ("teal", "teal_d", "white", "eye")
ORANGE = ("orange", "red", "gold", "eye")
PINK = ("pink", "purple", "white", "eye")

STORY = [
    mon(0, N("House Rat", "家ネズミ", "집쥐", "Hausratte"), MELEE, 1, 39, "rat", GREY, kill=0),
    mon(1, N("Wild Boar", "イノシシ", "멧돼지", "Wildschwein"), MELEE, 2, 39, "boar", BROWN),
    mon(2, N("Grass Snake", "草ヘビ", "풀뱀", "Grasnatter"), RANGED, 3, 35, "snake", GREEN),
    mon(3, N("Meadow Slime", "草原スライム", "초원 슬라임", "Wiesenschleim"), MAGICAL, 3, 41, "slime", GREEN,
        abilities=["mon_ooze"]),
    mon(4, N("Goblin Scout", "ゴブリン斥候", "고블린 척후병", "Goblinspäher"), MELEE, 8, 33, "goblin", GREEN, kill=11),
    mon(5, N("Goblin Slinger", "ゴブリン投石兵", "고블린 투석병", "Goblinschleuderer"), RANGED, 9, 33, "goblin",
        BROWN, kill=11),
    mon(6, N("Goblin Shaman", "ゴブリン呪術師", "고블린 주술사", "Goblinschamane"), MAGICAL, 10, 22, "goblin",
        PURPLE, kill=11, abilities=["mon_mend"]),
    mon(7, N("Giant Bee", "大蜂", "왕벌", "Riesenbiene"), RANGED, 11, 34, "bee", GOLD, abilities=["mon_venom"]),
    mon(8, N("Grey Wolf", "灰色狼", "회색 늑대", "Grauwolf"), MELEE, 12, 44, "wolf", GREY),
    mon(9, N("Wolf Alpha", "狼の頭", "우두머리 늑대", "Leitwolf"), MIXED, 14, 44, "wolf", DARK, abilities=["mon_howl"]),
    mon(10, N("Goblin Brute", "ゴブリン荒くれ", "고블린 난폭자", "Goblinschläger"), MELEE, 14, 22, "goblin", RED,
        abilities=["mon_stun"]),
    mon(11, N("Goblin Archer", "ゴブリン弓兵", "고블린 궁수", "Goblinbogner"), RANGED, 15, 23, "goblin", TEAL),
    mon(12, N("Kobold Digger", "コボルト鉱夫", "코볼트 광부", "Koboldgräber"), MELEE, 21, 5, "kobold", BROWN, kill=23),
    mon(13, N("Kobold Sparker", "コボルト火花術師", "코볼트 불꽃술사", "Koboldfunker"), MAGICAL, 22, 54, "kobold",
        ORANGE, kill=23),
    mon(14, N("Cave Bat", "洞窟コウモリ", "동굴 박쥐", "Höhlenfledermaus"), RANGED, 21, 45, "bat", PURPLE),
    mon(15, N("Rock Crab", "岩ガニ", "바위 게", "Felskrabbe"), MELEE, 23, 5, "crab", GREY, abilities=["mon_harden"]),
    mon(16, N("Creepling", "這い蜘蛛", "기어 거미", "Krabbler"), MELEE, 25, 36, "spider", DARK),
    mon(17, N("Creepling Spitter", "毒吐き這い蜘蛛", "독침 기어 거미", "Spuckkrabbler"), RANGED, 26, 36, "spider", GREEN,
        abilities=["mon_web"]),
    mon(18, N("Web Weaver", "巣織り", "거미줄 직공", "Netzweberin"), MAGICAL, 28, 36, "spider", PURPLE,
        abilities=["mon_web"]),
    mon(19, N("Bog Toad", "沼ガエル", "늪 두꺼비", "Sumpfkröte"), HEALER, 25, 35, "toad", GREEN, abilities=["mon_mend"]),
    mon(20, N("Forest Wisp", "森の鬼火", "숲의 도깨비불", "Waldirrlicht"), MAGICAL, 27, 15, "wisp", TEAL),
    mon(21, N("Sea Raider", "海賊", "바다 약탈자", "Seeräuber"), MELEE, 34, 51, "raider", RED, kill=34),
    mon(22, N("Raider Gunner", "海賊砲手", "약탈자 포수", "Räuberschütze"), RANGED, 35, 59, "raider", BLUE, kill=34),
    mon(23, N("Deck Witch", "甲板の魔女", "갑판 마녀", "Deckhexe"), MAGICAL, 36, 1, "witch", PURPLE, kill=34,
        abilities=["mon_curse"]),
    mon(24, N("Shore Crab", "浜ガニ", "해변 게", "Strandkrabbe"), MELEE, 35, 73, "crab", ORANGE,
        abilities=["mon_harden"]),
    mon(25, N("Gull Harpy", "カモメの怪鳥", "갈매기 하피", "Möwenharpyie"), RANGED, 36, 68, "harpy", WHITE),
    mon(26, N("Drowned Sailor", "溺れた水夫", "익사한 선원", "Ertrunkener Matrose"), MIXED, 38, 59, "skeleton", TEAL),
    mon(27, N("Sea Serpent", "海蛇", "바다뱀", "Seeschlange"), MAGICAL, 40, 48, "serpent", BLUE, kill=43),
    mon(28, N("Reef Eel", "珊瑚ウナギ", "산호 뱀장어", "Riffaal"), RANGED, 39, 62, "serpent", TEAL,
        abilities=["mon_stun"]),
    mon(29, N("Thorn Sprite", "いばら精", "가시 정령", "Dornengeist"), HEALER, 44, 49, "sprite", GREEN, kill=47,
        abilities=["mon_mend"]),
    mon(30, N("Glimmer Moth", "煌めき蛾", "반짝 나방", "Glimmermotte"), MAGICAL, 44, 26, "bee", PINK,
        abilities=["mon_ooze"]),
    mon(31, N("Mushroom Knight", "キノコの騎士", "버섯 기사", "Pilzritter"), MELEE, 46, 67, "mushroom", RED,
        abilities=["mon_harden"]),
    # The Fairy Ring's hounds and hares carry the planks and nails of the house's decorations.
    mon(32, N("Bramble Hound", "茨の猟犬", "가시 사냥개", "Dornenhund"), MIXED, 47, 69, "wolf", GREEN,
        abilities=["mon_howl"]),
    mon(33, N("Pixie Trickster", "いたずらピクシー", "장난꾸러기 픽시", "Koboldfee"), RANGED, 46, 24, "sprite", PINK,
        abilities=["mon_stun"]),
    mon(34, N("Moon Hare", "月ウサギ", "달토끼", "Mondhase"), HEALER, 48, 70, "rat", WHITE, abilities=["mon_mend"]),
    mon(35, N("Shadow Sprite", "影の精", "그림자 정령", "Schattengeist"), MAGICAL, 49, 56, "sprite", DARK, kill=53,
        abilities=["mon_curse"]),
    mon(36, N("Shadow Stalker", "影の追跡者", "그림자 추적자", "Schattenpirscher"), MIXED, 52, 57, "wolf", PURPLE,
        abilities=["mon_stun"]),
    mon(37, N("Fortress Guard", "砦の衛兵", "요새 경비병", "Festungswache"), MELEE, 54, 51, "goblin", GREY, kill=56,
        abilities=["mon_harden"]),
    mon(38, N("Fortress Archer", "砦の弓兵", "요새 궁수", "Festungsbogner"), RANGED, 54, 55, "goblin", BLUE, kill=56),
    mon(39, N("Goblin Warmage", "ゴブリン戦術師", "고블린 전투마법사", "Goblinkriegsmagier"), MAGICAL, 56, 56, "goblin",
        PURPLE, kill=56, abilities=["mon_curse"]),
]

SPECIAL = [
    mon(100, N("Lair Champion", "巣穴の覇者", "소굴의 패자", "Höhlenchampion"), MIXED, 1, 5, "ogre", RED,
        abilities=["mon_stun"]),
    mon(101, N("Unicorn", "ユニコーン", "유니콘", "Einhorn"), HEALER, 20, 49, "unicorn", WHITE, abilities=["mon_mend"]),
    mon(102, N("Goblin Chieftain", "ゴブリン族長", "고블린 족장", "Goblinhäuptling"), MIXED, 19, 22, "goblin_boss", GREEN,
        boss=True, abilities=["mon_howl"]),
    mon(103, N("Goblin Warlord", "ゴブリン将軍", "고블린 장군", "Goblinkriegsherr"), MELEE, 22, 4, "goblin_boss", RED,
        boss=True, abilities=["mon_stun"]),
    mon(104, N("Kobold Foreman", "コボルト親方", "코볼트 감독", "Koboldvorarbeiter"), MIXED, 30, 27, "kobold", GOLD,
        boss=True, abilities=["mon_harden"]),
    mon(105, N("Giant Creeper", "巨大這い蜘蛛", "거대 기어 거미", "Riesenkrabbler"), MAGICAL, 34, 36, "spider", RED,
        boss=True, abilities=["mon_web"]),
    mon(106, N("Raider Captain", "海賊船長", "약탈자 선장", "Räuberkapitän"), MIXED, 42, 51, "raider", GOLD, boss=True,
        abilities=["mon_howl"]),
    mon(107, N("Coral Guardian", "珊瑚の守護者", "산호 수호자", "Korallenwächter"), MELEE, 48, 56, "golem", PINK,
        boss=True, abilities=["mon_harden"]),
    mon(108, N("Bramble King", "茨の王", "가시덤불 왕", "Dornenkönig"), HEALER, 52, 57, "treant", GREEN, boss=True,
        abilities=["mon_mend"]),
    mon(109, N("Dark Fairy", "闇の妖精", "어둠의 요정", "Dunkle Fee"), MAGICAL, 50, 49, "sprite", PURPLE, boss=True,
        abilities=["mon_curse"]),
    mon(110, N("Nightshade", "ナイトシェード", "나이트셰이드", "Nachtschatten"), MAGICAL, 59, 57, "wraith", DARK,
        boss=True, abilities=["mon_raise"]),
    mon(111, N("Castle Guard", "城の衛兵", "성 경비병", "Burgwache"), MELEE, 14, 0, "raider", GREY),
]

# The dungeon: entry k is met on floors k to k + 2 and levelled to the floor. Four bands of ten floors.
_DUNGEON_BANDS = [
    [("Cave Rat", "洞窟ネズミ", "동굴 쥐", "Höhlenratte", MELEE, "rat", BROWN, 45),
     ("Cave Bat", "洞窟コウモリ", "동굴 박쥐", "Höhlenfledermaus", RANGED, "bat", PURPLE, 45),
     ("Green Slime", "グリーンスライム", "초록 슬라임", "Grüner Schleim", MAGICAL, "slime", GREEN, 41),
     ("Skeleton", "スケルトン", "해골 병사", "Skelett", MELEE, "skeleton", WHITE, 25),
     ("Kobold Miner", "コボルト坑夫", "코볼트 갱부", "Koboldbergmann", MIXED, "kobold", BROWN, 5),
     ("Cave Spider", "洞窟グモ", "동굴 거미", "Höhlenspinne", RANGED, "spider", GREY, 36),
     ("Blue Slime", "ブルースライム", "파랑 슬라임", "Blauer Schleim", HEALER, "slime", BLUE, 54),
     ("Bone Archer", "骨の弓兵", "뼈 궁수", "Knochenbogner", RANGED, "skeleton", GREY, 45),
     ("Goblin Looter", "ゴブリン盗掘者", "고블린 도굴꾼", "Goblinplünderer", MELEE, "goblin", BROWN, 50),
     ("Dark Acolyte", "闇の侍祭", "어둠의 사제", "Dunkler Akolyth", MAGICAL, "witch", DARK, 53),
     ("Mud Golem", "泥ゴーレム", "진흙 골렘", "Schlammgolem", MELEE, "golem", BROWN, 21)],
    [("Forest Wolf", "森の狼", "숲 늑대", "Waldwolf", MELEE, "wolf", BROWN, 44),
     ("Treant Sapling", "若木のトレント", "어린 트렌트", "Jungent", HEALER, "treant", GREEN, 58),
     ("Poison Toad", "毒ガエル", "독두꺼비", "Giftkröte", MAGICAL, "toad", PURPLE, 35),
     ("Forest Goblin", "森のゴブリン", "숲 고블린", "Waldgoblin", MIXED, "goblin", GREEN, 33),
     ("Hornet", "スズメバチ", "말벌", "Hornisse", RANGED, "bee", ORANGE, 34),
     ("Fungus Beast", "キノコ獣", "버섯 짐승", "Pilzbestie", MELEE, "mushroom", ORANGE, 67),
     ("Boar Rider", "イノシシ騎兵", "멧돼지 기수", "Keilerreiter", MIXED, "boar", RED, 44),
     ("Thicket Witch", "茂みの魔女", "덤불 마녀", "Dickichthexe", MAGICAL, "witch", GREEN, 15),
     ("Moss Crab", "苔ガニ", "이끼 게", "Mooskrabbe", MELEE, "crab", GREEN, 6),
     ("Elder Wisp", "古の鬼火", "고대 도깨비불", "Uraltes Irrlicht", HEALER, "wisp", GOLD, 54),
     ("Old Treant", "老トレント", "늙은 트렌트", "Alter Ent", MELEE, "treant", BROWN, 6)],
    [("Frost Bat", "氷のコウモリ", "서리 박쥐", "Frostfledermaus", RANGED, "bat", BLUE, 27),
     ("Ice Slime", "アイススライム", "얼음 슬라임", "Eisschleim", MAGICAL, "slime", TEAL, 27),
     ("Snow Wolf", "雪狼", "설원 늑대", "Schneewolf", MELEE, "wolf", WHITE, 44),
     ("Frost Skeleton", "氷のスケルトン", "서리 해골", "Frostskelett", MIXED, "skeleton", BLUE, 55),
     ("Yeti Cub", "イエティの子", "아기 예티", "Yetijunges", MELEE, "ogre", WHITE, 7),
     ("Ice Witch", "氷の魔女", "얼음 마녀", "Eishexe", MAGICAL, "witch", BLUE, 60),
     ("Frozen Knight", "凍てつく騎士", "얼어붙은 기사", "Gefrorener Ritter", MELEE, "raider", TEAL, 55),
     ("Crystal Golem", "水晶ゴーレム", "수정 골렘", "Kristallgolem", HEALER, "golem", TEAL, 27),
     ("Snow Harpy", "雪の怪鳥", "눈 하피", "Schneeharpyie", RANGED, "harpy", BLUE, 7),
     ("Frost Wyrmling", "氷の幼竜", "서리 새끼용", "Frostlindwurm", MIXED, "serpent", WHITE, 55),
     ("Glacier Crab", "氷河ガニ", "빙하 게", "Gletscherkrabbe", MELEE, "crab", BLUE, 27)],
    [("Lava Slime", "溶岩スライム", "용암 슬라임", "Lavaschleim", MAGICAL, "slime", ORANGE, 28),
     ("Fire Imp", "火の小悪魔", "불꽃 임프", "Feuerkobold", RANGED, "imp", RED, 56),
     ("Magma Golem", "マグマゴーレム", "마그마 골렘", "Magmagolem", MELEE, "golem", ORANGE, 28),
     ("Ash Wraith", "灰の亡霊", "잿빛 망령", "Aschegespenst", MAGICAL, "wraith", GREY, 56),
     ("Hellhound", "地獄の猟犬", "지옥견", "Höllenhund", MIXED, "wolf", RED, 28),
     ("Cinder Mage", "燃えさし術師", "잿불 마법사", "Glutmagier", MAGICAL, "witch", RED, 17),
     ("Obsidian Knight", "黒曜の騎士", "흑요석 기사", "Obsidianritter", MELEE, "raider", DARK, 56),
     ("Flame Harpy", "炎の怪鳥", "불꽃 하피", "Flammenharpyie", RANGED, "harpy", ORANGE, 28),
     ("Salamander", "サラマンダー", "샐러맨더", "Salamander", MIXED, "serpent", RED, 56),
     ("Pit Fiend", "奈落の悪魔", "나락의 악마", "Grubenteufel", HEALER, "imp", PURPLE, 57),
     ("Void Walker", "虚無の歩行者", "공허의 방랑자", "Leerenwanderer", MIXED, "wraith", PURPLE, 29)],
]

_DUNGEON_ABILITIES = {"slime": "mon_ooze", "spider": "mon_web", "wolf": "mon_howl", "golem": "mon_harden",
                      "witch": "mon_curse", "toad": "mon_venom", "bee": "mon_venom", "treant": "mon_mend",
                      "wisp": "mon_mend", "ogre": "mon_stun"}

DUNGEON = []
for band, entries in enumerate(_DUNGEON_BANDS):
    for k, (en, ja, ko, de, cls, shape, colours, drop) in enumerate(entries):
        index = len(DUNGEON)
        abil = [_DUNGEON_ABILITIES[shape]] if shape in _DUNGEON_ABILITIES else []
        DUNGEON.append(mon(300 + index, N(en, ja, ko, de), cls, max(1, index + 1), drop, shape, colours,
                           abilities=abil))

BOSSES = [
    mon(400, N("Bone Lord", "骨の王", "뼈의 군주", "Knochenfürst"), MIXED, 30, 55, "skeleton_boss", GOLD, boss=True,
        abilities=["mon_raise"]),
    mon(401, N("Thornheart", "いばらの心臓", "가시심장", "Dornenherz"), HEALER, 60, 55, "treant", DARK, boss=True,
        abilities=["mon_mend"]),
    mon(402, N("Frost Wyrm", "氷竜", "서리용", "Frostwurm"), MAGICAL, 90, 56, "serpent", BLUE, boss=True,
        abilities=["mon_curse"]),
    mon(403, N("Inferno Demon", "業火の悪魔", "업화의 악마", "Infernodämon"), MIXED, 120, 57, "imp_boss", RED, boss=True,
        abilities=["mon_raise"]),
]

assert [m["id"] for m in STORY] == list(range(len(STORY)))
assert len(DUNGEON) >= 42
assert STORY[35]["questKillIndex"] == 53
