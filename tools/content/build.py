#!/usr/bin/env python3
"""Writes the first content pack: data/*.json records and data/sprites/*.txt pictures.

Run from anywhere: python3 tools/content/build.py [FOLDER]. It writes into data/, or into FOLDER (laid out as
data/ is) when one is given. Uses the Python standard library only; the output is committed, so the game never
needs Python. tools/content/check.py tells whether the committed files are what this writes.
"""
import json
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import battle_sprites as B  # noqa: E402
import activities as ACT  # noqa: E402
import castle as C  # noqa: E402
import heroes as H  # noqa: E402
import defence as DEF  # noqa: E402
import items as I  # noqa: E402
import levels as L  # noqa: E402
import monsters as M  # noqa: E402
import quests as Q  # noqa: E402
import smith as SM  # noqa: E402
import sprites as S  # noqa: E402
import tiles as T  # noqa: E402
import towns as TW  # noqa: E402
import dungeon_tiles as D  # noqa: E402
import summons as SU  # noqa: E402
import decorations as DECO  # noqa: E402
import defence_match_sprites as DM  # noqa: E402
import defence_tutorial_sprites as DT  # noqa: E402
import tower as TOWER  # noqa: E402
import title_logo as LOGO  # noqa: E402

DATA = HERE.parent.parent / "data"
SPRITES = DATA / "sprites"
CLASSES = ["Melee", "Ranged", "Magical", "Mixed", "Healer"]
ITEM_TYPES = ["healthItem", "magicItem", "expItem", "sellItem", "seed", "craft", "material", "misc", "repel",
              "revive", "forge", "tool", "token", "defEnergy"]


def number(v):
    """Whole numbers without a point, as the record format asks."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def items_json():
    out = []
    for it in I.ITEMS:
        rec = {"itemID": it["itemID"], "itemName": list(it["itemName"]), "itemInfos": list(it["itemInfos"]),
               "itemImage": "item_" + it["icon"], "type": ITEM_TYPES[it["type"]]}
        if it["type"] in (I.HEALTH, I.MAGIC, I.TOKEN) or it["itemSpecialID"] != -1:
            rec["itemSpecialID"] = it["itemSpecialID"]
        for field, default in (("itemAmount", 0), ("itemWorth", 0), ("itemRarity", 0), ("useWhere", -1),
                               ("questItemIndex", -1)):
            if it[field] != default:
                rec[field] = it[field]
        if it["recipe"]:
            start, parts, cost = it["recipe"]
            rec.update(isCraftable=True, questIDStartCraft=start, itemsToCraft=[p for p, _ in parts],
                       itemAmtToCraft=[n for _, n in parts], craftCost=cost)
        if it["toolDurability"] != (0, 0):
            rec["toolDurability"] = list(it["toolDurability"])
        out.append(rec)
    return {"items": out}


def ability_record(aid, a):
    rec = {"id": aid, "kind": a["kind"], "aNames": list(a["aNames"]), "infos": list(a["infos"]),
           "aSprite": [a["icon"]], "CoolDown": [number(float(c)) for c in a.get("CoolDown", (0, 0))]}
    for field, default in (("aOneOrMany", True), ("turns", 0), ("isRecurring", False), ("everyTurnOrOnce", True),
                           ("manaCost", 0), ("physOrMag", False), ("aTeamOrEnemy", True),
                           ("alterSelfOrEnemy", True), ("abilityType", 0), ("attribute", 0),
                           ("attributePercBasedOn", 0), ("uniqueID", -1), ("heroOrEnemyTurns", False),
                           ("soundType", 0), ("def_SkillType", 0), ("def_subSkillType", 0), ("def_SkillSize", 0)):
        if field in a and a[field] != default:
            rec[field] = a[field]
    if a.get("aAlterAmount"):
        rec["aAlterAmount"] = [number(float(v)) for v in a["aAlterAmount"]]
    if a.get("aAlterPercent"):
        rec["aAlterPercent"] = [number(float(v)) for v in a["aAlterPercent"]]
    if a.get("isRecurring"):
        rec["aSpriteRecurIcon"] = a["icon"]
    return rec


def hero_ability_id(hid, a):
    return f"hero{hid}_{a['icon'][3:]}"


def abilities_json():
    out = []
    for h in H.HEROES:
        for a in h["abilities"]:
            out.append(ability_record(hero_ability_id(h["id"], a), a))
    for aid, a in M.ABILITIES.items():
        out.append(ability_record(aid, a))
    return {"abilities": out}


def weapons_json():
    out = []
    for h in H.HEROES:
        w = h["weapon"]
        out.append({"id": f"weapon_hero{h['id']}", "name": w["name"], "classType": CLASSES[h["classType"]],
                    "isMagical": w["isMagical"], "statIncreaseAmounts": [number(v) for v in w["statIncreaseAmounts"]],
                    "weapImages": w["weapImages"], "legendParticleColor": [number(v) for v in w["legendParticleColor"]]})
    return {"weapons": out}


def heroes_json():
    out = []
    for h in H.HEROES:
        rec = {"id": h["id"], "actorName": list(h["actorName"]), "classType": CLASSES[h["classType"]],
               "physOrMag": h["physOrMag"], "attackType": h["attackType"], "isMelee": h["isMelee"],
               "baseStats": h["baseStats"], "boyGirlMonster": h["boyGirlMonster"],
               "heroImage": f"hero{h['id']}_full", "heroFace": f"hero{h['id']}_face",
               "weapon": f"weapon_hero{h['id']}", "abilities": [hero_ability_id(h["id"], a) for a in h["abilities"]],
               "heroToken": h["token"], "skillTree": [list(n) for n in h["skillTree"]],
               "unlockTexts": list(h["unlockTexts"]), "howTexts": list(h["howTexts"])}
        if h["id"] == 0:
            rec["level"] = 1
        if h["tokensNeededToUnlock"]:
            rec["tokensNeededToUnlock"] = h["tokensNeededToUnlock"]
        out.append(rec)
    return {"heroes": out}


def monster_record(m, special_elite=False):
    level = m["level"]
    exp = level * level + 10 if m["isBoss"] else math.floor(0.2 * level * level + 1)
    gold = max(1, (level * 3) if m["isBoss"] else math.ceil(level * 0.8))
    if special_elite:
        exp, gold = 3, 2
    rec = {"id": m["id"], "actorName": list(m["actorName"]), "classType": CLASSES[m["classType"]],
           "physOrMag": m["physOrMag"], "level": level, "heroImage": f"mon_{m['id']}", "heroFace": f"mon_{m['id']}",
           "agility": [m["agility"], m["agility"]], "luck": m["luck"], "exp": exp, "gold": gold}
    if m["item"] is not None:
        rec["item"] = m["item"]
    if m["isBoss"]:
        rec["isBoss"] = True
    if m["abilities"]:
        rec["abilities"] = m["abilities"]
    if m["questKillIndex"] != -1:
        rec["questKillIndex"] = m["questKillIndex"]
    if m["classType"] in (1, 2, 4):
        rec["attackType"] = 1 if m["classType"] == 1 else 2
    return rec


def monsters_json():
    return {"story": [monster_record(m) for m in M.STORY],
            "dungeon": [monster_record(m) for m in M.DUNGEON],
            "special": [monster_record(m, special_elite=(i == 0)) for i, m in enumerate(M.SPECIAL)],
            "bosses": [monster_record(m) for m in M.BOSSES]}


def quests_json():
    out = []
    for qu in Q.QUESTS:
        rec = {"id": qu["id"], "questType": qu["questType"], "itemId": qu["itemId"], "goal": qu["goal"],
               "goldAmount": qu["goldAmount"], "items": qu["items"], "summaryTexts": list(qu["summaryTexts"]),
               "qSprite": [], "qName": [], "qSentence": [], "qSentenceJapanese": [], "qSentenceKorean": []}
        for speaker, en, ja, ko in qu["lines"]:
            face, name = Q.SPEAKERS[speaker]
            rec["qSprite"].append(face)
            rec["qName"].append(name)
            rec["qSentence"].append(en)
            rec["qSentenceJapanese"].append(ja)
            rec["qSentenceKorean"].append(ko)
        out.append(rec)
    return {"quests": out}


DEFENCE_SKILLS = [
    (0, "defskill_shoot", ("Shoots back at the closest ranged hero.", "一番近い遠距離の英雄に撃ち返す。",
                           "가장 가까운 원거리 영웅에게 반격한다.", "Schießt auf den nächsten Fernkämpfer zurück."),
     dict(skillPrefab="def_shot_rock", isActiveSkill=True, skillDelay=3)),
    (1, "defskill_summon", ("Summons spiderlings as it walks.", "歩きながら子蜘蛛を呼び出す。",
                            "걸으면서 새끼 거미를 불러낸다.", "Ruft beim Gehen Jungspinnen herbei."),
     dict(skillPrefab="def_enemy_spiderling", isActiveSkill=True, skillDelay=4)),
    (2, "defskill_flying", ("Flies: no hero can stop it in melee.", "飛行する:近接の英雄には止められない。",
                            "비행한다: 근접 영웅이 막을 수 없다.", "Fliegt: kein Nahkämpfer kann es aufhalten."), {}),
    (3, "defskill_shadow", ("Hides in shadow: ranged heroes cannot target it.", "影に潜む:遠距離の英雄は狙えない。",
                            "그림자에 숨는다: 원거리 영웅은 노릴 수 없다.", "Verbirgt sich im Schatten: Fernkämpfer treffen es nicht."),
     {}),
    (4, "defskill_poison", ("Its touch poisons the heroes that block it.", "触れると、行く手を阻む英雄を毒にする。",
                            "닿으면 길을 막는 영웅을 중독시킨다.", "Seine Berührung vergiftet die Helden, die es aufhalten."),
     {}),
]
DEFENCE_TYPES = {0: 0, 1: 1, 2: 2, 3: 3, 4: 4}
DEFENCE_ICONS = {"defskill_shoot": "arrow", "defskill_summon": "claw", "defskill_flying": "wave",
                 "defskill_shadow": "eye", "defskill_poison": "drop"}


def defence_json():
    out = []
    for sid, image, info, extra in DEFENCE_SKILLS:
        rec = {"id": sid, "skillType": DEFENCE_TYPES[sid], "skillImage": image, "skillInfo": list(info)}
        rec.update(extra)
        out.append(rec)
    return {"defenceSkills": out}


def sprite_sets():
    sets = dict(S.hero_sprites())
    sets["ui_move"] = S.move_arrow_sprite()
    for m in M.STORY + M.SPECIAL + M.DUNGEON + M.BOSSES:
        sets[f"mon_{m['id']}"] = S.monster_sprite(f"mon_{m['id']}", m["shape"], m["colours"])
    for it in I.ITEMS:
        sets["item_" + it["icon"]] = S.item_sprite(it["icon"])
    for h in H.HEROES:
        for image in h["weapon"]["weapImages"]:
            sets[image] = S.weapon_sprite(image)
        outfit = S.HERO_LOOKS[h["id"]][1]["b"]
        for a in h["abilities"]:
            sets[a["icon"]] = S.ability_sprite(a["icon"], outfit)
    for a in M.ABILITIES.values():
        sets[a["icon"]] = S.ability_sprite(a["icon"])
    for image, symbol in DEFENCE_ICONS.items():
        S.ABILITY_ICONS[image] = symbol
        sets[image] = S.ability_sprite(image, "dark")
    sets.update(B.battle_sprites())
    sets.update(C.castle_sprites())
    sets.update(TW.town_sprites())
    sets.update(ACT.activity_sprites())
    sets.update(SM.smith_sprites())
    sets.update(DECO.decoration_sprites())
    sets.update(T.sheet_sprites())
    sets.update(D.dungeon_sprites())
    sets.update(SU.summon_sprites())
    sets.update(TOWER.tower_sprites())
    return sets


def write_json(out, name, value):
    text = json.dumps(value, ensure_ascii=False, indent=1)
    (out / name).write_text(text + "\n", encoding="utf-8")


def levels_text(value):
    """The level file with each level's grid written as ten rows of ten kinds."""
    def record(level):
        fields = [f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}" for k, v in level.items() if k != "map"]
        rows = [", ".join(f"{kind:3d}" for kind in level["map"][r:r + 10]) for r in range(0, 100, 10)]
        grid = ' "map": [\n   ' + ",\n   ".join(rows) + "]"
        return "{\n" + ",\n".join([fields[0], grid] + fields[1:]) + "}"
    lists = [f'"{name}": [\n' + ",\n".join(record(level) for level in levels) + "]" for name, levels in value.items()]
    return "{" + ",\n".join(lists) + "}\n"


def main(out=DATA):
    sprites = out / SPRITES.relative_to(DATA)
    sprites.mkdir(parents=True, exist_ok=True)
    write_json(out, "items.json", items_json())
    write_json(out, "abilities.json", abilities_json())
    write_json(out, "weapons.json", weapons_json())
    write_json(out, "heroes.json", heroes_json())
    write_json(out, "monsters.json", monsters_json())
    write_json(out, "quests.json", quests_json())
    write_json(out, "defence_skills.json", defence_json())
    write_json(out, "buildings.json", C.buildings_json())
    write_json(out, "badges.json", C.badges_json())
    write_json(out, "dailies.json", C.dailies_json())
    write_json(out, "towns.json", TW.towns_json())
    write_json(out, "stage_series.json", TW.stage_series_json())
    write_json(out, "decorations.json", DECO.sets_json())
    write_json(out, "activities.json", ACT.activities_json())
    (out / "story_levels.json").write_text(levels_text(L.story_levels_json()), encoding="utf-8")
    write_json(out, "map_summons.json", SU.map_summons_json())
    DEF.write(out, sprites)
    for name, text in sorted(DM.sprite_files().items()):
        (sprites / name).write_text(text, encoding="utf-8")
    for name, text in sorted(DT.sprite_files().items()):
        (sprites / name).write_text(text, encoding="utf-8")
    for name, text in sorted(sprite_sets().items()):
        (sprites / f"{name}.txt").write_text(text, encoding="utf-8")
    (sprites / "title_logo.txt").write_text(LOGO.sprite_text(), encoding="utf-8")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DATA)
