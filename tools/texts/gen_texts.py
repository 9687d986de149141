#!/usr/bin/env python3
"""Writes the localized text tables data/<table>_<lang>Data.json from the
source files beside this script (src_*.py). Run from anywhere:
    python3 tools/texts/gen_texts.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import src_names as N      # noqa: E402
import src_tables as T     # noqa: E402
import src_inapp as I      # noqa: E402
import src_speech as S     # noqa: E402
import src_local_a as LA   # noqa: E402
import src_local_b as LB   # noqa: E402
import src_local_c as LC   # noqa: E402

LANGS = N.LANGS
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
LOCAL_LAST_KEY = 551

# ---------------------------------------------------------------- templates
# Each template: one format string per language, in LANGS order.
T_ERA_STORE_UP = ("{n} 업그레이드 완료!", "{n} upgraded!", "{n}を強化しました！", "{n}已升级！",
                  "Улучшено: {n}!", "อัปเกรด {n} แล้ว!", "{n} verbessert!")
T_ITEM_UP = T_ERA_STORE_UP
T_SKILL_USED = ("{n} 사용!", "{n} used!", "{n}を使用！", "使用了{n}！",
                "Применено: {n}!", "ใช้ {n}!", "{n} eingesetzt!")
T_HERO_JOINS = ("{n} 참전!", "{n} joins the battle!", "{n}、参戦！", "{n}加入战斗！",
                "{n} вступает в бой!", "{n} เข้าร่วมการรบ!", "{n} zieht in die Schlacht!")
T_RELIC_FOUND = ("유물 획득: {n}!", "Relic found: {n}!", "遺物獲得：{n}！", "获得遗物：{n}！",
                 "Найдена реликвия: {n}!", "ได้รับวัตถุโบราณ: {n}!", "Relikt gefunden: {n}!")
T_SOLDIER_MAX = ("{n} 최대 레벨 달성!", "{n}: max level reached!", "{n}：最大レベル到達！",
                 "{n}：已达最高等级！", "{n}: достигнут максимальный уровень!",
                 "{n}: ถึงเลเวลสูงสุดแล้ว!", "{n}: Maximallevel erreicht!")
T_SOLDIER_NEW = ("새로운 병사: {n}!", "New soldier: {n}!", "新しい兵士：{n}！", "新士兵：{n}！",
                 "Новый солдат: {n}!", "ทหารใหม่: {n}!", "Neuer Soldat: {n}!")

# Quest rewards, quests 0-33: list of (kind, value) with kind one of
# coin/barracks/capacity (value = era), hero (value = hero), income (era),
# stone (amount per 60 min), dia (amount per 30 min).
QUESTS = [
    [("coin", 0)], [("barracks", 0)], [("capacity", 0)], [("coin", 0), ("hero", 0)],
    [("income", 0)], [("stone", 3)], [("dia", 25)], [("coin", 0)],
    [("hero", 1), ("dia", 25)], [("stone", 3)],
    [("coin", 1)], [("coin", 1)], [("hero", 2), ("barracks", 1)], [("stone", 25)],
    [("capacity", 1)], [("hero", 3), ("dia", 100)], [("coin", 1)], [("coin", 1), ("income", 1)],
    [("stone", 25)], [("coin", 1)], [("dia", 100)], [("stone", 25)],
    [("coin", 2)], [("dia", 10000)], [("hero", 4), ("barracks", 2)], [("dia", 10000)],
    [("capacity", 2)], [("coin", 2)], [("hero", 5), ("stone", 75)], [("coin", 2), ("income", 2)],
    [("dia", 10000)], [("stone", 75)], [("coin", 2)], [("coin", 2)],
]
Q_PART = {
    "coin": ("{era} 코인 획득량 증가", "more coin drops in the {era}", "{era}のコイン獲得量アップ",
             "{era}金币掉落提升", "больше монет в эпохе «{era}»", "เหรียญเพิ่มขึ้นใน{era}",
             "mehr Münzen in der {era}"),
    "barracks": ("{era} 막사 수용량 +2", "barracks capacity +2 in the {era}", "{era}の兵舎上限+2",
                 "{era}兵营容量+2", "вместимость казарм +2 в эпохе «{era}»", "ความจุโรงทหาร +2 ใน{era}",
                 "Kasernenplätze +2 in der {era}"),
    "capacity": ("{era} 병사 수용량 +3", "soldier capacity +3 in the {era}", "{era}の兵士上限+3",
                 "{era}士兵容量+3", "вместимость солдат +3 в эпохе «{era}»", "ความจุทหาร +3 ใน{era}",
                 "Soldatenplätze +3 in der {era}"),
    "hero": ("전설 영웅 {hero} 합류", "the legend hero {hero} joins you", "伝説の英雄{hero}が仲間に",
             "传说英雄{hero}加入", "к вам присоединяется герой {hero}", "ฮีโร่ตำนาน {hero} เข้าร่วม",
             "der legendäre Held {hero} schließt sich an"),
    "income": ("{era} 수입 장면 개방", "the income scene of the {era} opens", "{era}の収入シーン解放",
               "开启{era}收入场景", "открыта сцена дохода эпохи «{era}»", "เปิดฉากรายได้ของ{era}",
               "die Einkommensszene der {era} öffnet sich"),
    "stone": ("60분마다 강화석 {n}개", "{n} stone every 60 minutes", "60分ごとに強化石{n}個",
              "每60分钟{n}个强化石", "{n} камн. каждые 60 минут", "หินตีบวก {n} ชิ้นทุก 60 นาที",
              "{n} Steine alle 60 Minuten"),
    "dia": ("30분마다 다이아 {n}개", "{n} dia every 30 minutes", "30分ごとにダイヤ{n}個",
            "每30分钟{n}颗钻石", "{n} алм. каждые 30 минут", "เพชร {n} เม็ดทุก 30 นาที",
            "{n} Diamanten alle 30 Minuten"),
}
Q_ONE = ("보상: {a}!", "Reward: {a}!", "報酬：{a}！", "奖励：{a}！", "Награда: {a}!", "รางวัล: {a}!", "Belohnung: {a}!")
Q_TWO = ("보상: {a}, {b}!", "Reward: {a} and {b}!", "報酬：{a}、{b}！", "奖励：{a}，{b}！",
         "Награда: {a} и {b}!", "รางวัล: {a} และ {b}!", "Belohnung: {a} und {b}!")


def quest_text(q, li):
    parts = []
    for kind, val in QUESTS[q]:
        fmt = Q_PART[kind][li]
        if kind in ("coin", "barracks", "capacity", "income"):
            parts.append(fmt.format(era=N.ERAS[val][li]))
        elif kind == "hero":
            parts.append(fmt.format(hero=N.HEROES[val][li]))
        else:
            parts.append(fmt.format(n=f"{val:,}"))
    if len(parts) == 1:
        return Q_ONE[li].format(a=parts[0])
    return Q_TWO[li].format(a=parts[0], b=parts[1])


def tmpl(t, names):
    return [tuple(t[li].format(n=name[li]) for li in range(len(LANGS))) for name in names]


# Families of the general table that are built from the shared names,
# as (first key, rows). Their keys are listed in KEYS.md.
def local_families():
    soldiers = N.STONE + N.MIDDLE + N.MODERN
    return [
        (273, tmpl(T_ERA_STORE_UP, [r[0] for r in T.ERA_STORE])),   # 273-282
        (283, tmpl(T_ITEM_UP, [r[0] for r in T.ITEMS])),            # 283-298
        (299, tmpl(T_SKILL_USED, [r[0] for r in T.SKILLS])),        # 299-310
        (311, tmpl(T_HERO_JOINS, N.HEROES)),                        # 311-316
        (317, tmpl(T_RELIC_FOUND, [r[0] for r in T.RELICS])),       # 317-336
        (337, tmpl(T_SOLDIER_MAX, soldiers)),                       # 337-420
        (421, tmpl(T_SOLDIER_NEW, soldiers)),                       # 421-504
    ]


def build_local():
    texts = {}
    for src in (LA.L, LB.L, LC.L):
        for k, v in src.items():
            assert k not in texts, k
            texts[k] = v
    for q in range(34):
        texts[227 + q] = tuple(quest_text(q, li) for li in range(len(LANGS)))
    for first, rows in local_families():
        for i, row in enumerate(rows):
            assert first + i not in texts, first + i
            texts[first + i] = row
    missing = [k for k in range(1, LOCAL_LAST_KEY + 1) if k not in texts]
    assert not missing, missing
    return [texts[k] for k in range(1, LOCAL_LAST_KEY + 1)]


def one_rows(rows, li, first_key):
    return [{"key": first_key + r, "word": row[li]} for r, row in enumerate(rows)]


def two_rows(rows, li):
    return [{"key": r, "word1": a[li], "word2": b[li]} for r, (a, b) in enumerate(rows)]


def tables():
    """name -> (kind, rows, first key); kind 'one' or 'two'."""
    return {
        "localFile": ("one", build_local(), 1),
        "itemName": ("two", T.ITEMS, 0),
        "legendItemName": ("two", T.RELICS, 0),
        "orvantaName": ("two", T.ERA_STORE, 0),
        "legendHeroName": ("two", list(zip(N.HEROES, T.HERO_DESC)), 0),
        "skillItemName": ("two", T.SKILLS, 0),
        "charactorNameStone": ("one", N.STONE, 0),
        "charactorNameMiddle": ("one", N.MIDDLE, 0),
        "charactorNameModern": ("one", N.MODERN, 0),
        "questReward": ("one", T.ACHIEVEMENTS, 0),
        "giftbox": ("two", T.GIFTS, 0),
        "inappInfo": ("one", I.INAPP, 1),
        "tipInfo": ("one", T.TIPS, 0),
        "charactorTextScriptStone": ("one", S.STONE, 0),
        "charactorTextScriptMiddle": ("one", S.MIDDLE, 0),
        "charactorTextScriptModern": ("one", S.MODERN, 0),
    }


def main():
    count = 0
    for name, (kind, rows, first) in tables().items():
        for li, lang in enumerate(LANGS):
            for row in rows:
                flat = row if kind == "one" else row[0] + row[1]
                assert len(flat) == (7 if kind == "one" else 14), (name, row)
            lst = one_rows(rows, li, first) if kind == "one" else two_rows(rows, li)
            path = os.path.join(DATA, f"{name}_{lang}Data.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"list": lst}, f, ensure_ascii=False, indent=1)
                f.write("\n")
            count += 1
    print(f"wrote {count} text tables to {DATA}")


if __name__ == "__main__":
    main()
