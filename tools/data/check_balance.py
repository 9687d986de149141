#!/usr/bin/env python3
"""Checks the balance tables in data/ (row counts, field sets, chances, rates,
number ranges and a few game-play sanity bounds).

Usage: python3 tools/data/check_balance.py [--data DIR]
Prints one line per failed check and a final "N passed, M failed" line; the
exit status is 1 when anything failed.
"""
import argparse
import json
import os
import struct
import sys

INT32 = (-2**31, 2**31 - 1)
INT64 = (-2**63, 2**63 - 1)
ERAS = ["Stone", "Middle", "Modern"]
ALLY_N = [24, 28, 32]
MON_N = [12, 16, 24]

STAT = {"key": "int", "hp": "long", "power": "long", "reAttackTime": "float",
        "attackDist": "float", "splashRadius": "float", "criPercent": "float",
        "missPercent": "float", "moveSpeed": "float", "attackSpeed": "float",
        "defRadius": "float", "attackAniEndTime": "float", "attackDmgWaitTime": "float"}
UPG = {"key": "int", "defaultCoinUpgradeNum": "long", "coinUpgradeNumMul": "long",
       "coinUpgradeNumDevide": "long", "coinAddUpgradeNum": "long",
       "addUpgradeHp": "int", "addUpgradeDamage": "int", "coolTimeReduce": "float",
       "coolTimeMinReduce": "float"}
UPG.update({"runeStoneUpgradePrice%d" % i: "long" for i in range(1, 11)})
ADD = {"key": "int", "name": "string", "hpMax": "int", "powerMax": "int",
       "speedMax": "float", "rewardCoin": "int", "rewardDia": "int",
       "rewardStone": "int", "rewardCoinMax": "long", "rewardDiaMax": "long",
       "rewardStoneMax": "long", "hpMaxLimit": "long", "dmgMaxLimit": "long"}
ADD.update({"summonPercentLv%d" % i: "float" for i in range(1, 11)})
INCOME = {"key": "int", "name": "string", "defaultNum": "float",
          "upgradeIncraseAmount": "float", "limitUpgradeLv": "int",
          "coinFirstUpgradeNum": "int", "coinUpgradeNum": "float",
          "jewelryFirstUpgradeNum": "int", "jewelryUpgradeNum": "float",
          "stoneFirstUpgradeNum": "int", "stoneUpgradeNum": "float"}
ITEM = {"key": "int", "name": "string", "defaultNum": "float",
        "upgradeIncraseAmount": "float", "limitUpgradeTime": "float",
        "jewelryFirstUpgradeNum": "int", "jewelryUpgradeNum": "float",
        "stoneFirstUpgradeNum": "int", "stoneUpgradeNum": "float"}
ORV = {"key": "int", "name": "string", "startLv": "int", "bagicExp": "int",
       "upgradeExp": "float", "upgradeCoin": "float", "upgradeDia": "float",
       "upgradeStone": "float", "allyDmgUp": "float", "enemyHpUp": "float",
       "enemyDmgUp": "float", "enemyBossHpUp": "float", "enemyBossDmgUp": "float"}
ORV.update({"stageEnemyLv%d" % i: "int" for i in range(1, 11)})
ORVUP = {"key": "int", "name": "string", "startLv": "int", "maxLv": "int",
         "defaultNum": "float", "upgradeIncraseAmount": "float",
         "jewelryFirstUpgradeNum": "int", "jewelryUpgradeNum": "float",
         "jewelryAddUpgradeNum": "float", "stoneFirstUpgradeNum": "int",
         "stoneUpgradeNum": "float", "stoneAddUpgradeNum": "float"}
PIECE = {"key": "int", "bagicStone": "int", "waitTime": "int", "consumeDia": "int"}
QUEST = {"key": "int", "orvantaNum": "int", "pieceNum": "int", "heroNum": "int",
         "incomeOpen": "int", "coinAmount": "int", "barrackInc": "int",
         "soldiersHaveInc": "int", "stone1hour": "int", "dia30minute": "int"}
RELIC = {"key": "int", "name": "string", "percent": "float"}
SLOT = {"key": "int", "name": "string", "bagicDia": "int", "upgradeDia": "float"}
COMB = {"key": "int", "charactorNum": "int", "charactorConsumNum": "int",
        "diaConsumNum": "int", "stoneConsumNum": "int", "incrementValue": "int"}
COUPON = {"key": "int", "couponName": "string", "rewardCoin": "long",
          "rewardDia": "long", "rewardStone": "long"}
LOCAL = {"key": "int", "word": "string"}

ASSETS = {
    "itemUpgradeData": (ITEM, 16),
    "orvantaData": (ORV, 3),
    "slotItemData": (SLOT, 12),
    "monsterSpeicalData": (STAT, 20),
    "monsterSpeicalAddInfoData": (ADD, 20),
    "charactorSpeicalData": (STAT, 6),
    "charactorAllyHeroData": (STAT, 6),
    "relicGetPercentData": (RELIC, 20),
    "couponInfoData": (COUPON, None),
    "pvpAiplayerNameData": (LOCAL, None),
    "questRewardInfoData": (QUEST, 34),
}
for e, ek in enumerate(ERAS):
    ASSETS["charactor%sData" % ek] = (STAT, ALLY_N[e])
    ASSETS["charactorUpgrade%sData" % ek] = (UPG, ALLY_N[e])
    ASSETS["income%sData" % ek] = (INCOME, 4)
    ASSETS["orvantaUpgrade%sData" % ek] = (ORVUP, 10)
    ASSETS["monster%sData" % ek] = (STAT, MON_N[e])
    ASSETS["monster%sAddInfoData" % ek] = (ADD, MON_N[e])
    ASSETS["combinecharactor%sData" % ek] = (COMB, ALLY_N[e])
    ASSETS["orvanltaPiece%sData" % ek] = (PIECE, 10)

# The fixed quest rules of the game: (kind, value) per quest.
# kinds: 1 hero, 2 income (value = era), 3 coin, 4 barracks, 5 capacity,
# 6 stone per hour, 7 dia per 30 min
FIXED_QUESTS = {
    0: {3}, 1: {4}, 2: {5}, 3: {1, 3}, 4: {2}, 5: {6}, 6: {7}, 7: {3}, 8: {1, 7},
    9: {6}, 10: {3}, 11: {3}, 12: {1, 4}, 13: {6}, 14: {5}, 15: {1, 7}, 16: {3},
    17: {3, 2}, 18: {6}, 19: {3}, 20: {7}, 21: {6}, 22: {3}, 23: {7}, 24: {1, 4},
    25: {7}, 26: {5}, 27: {3}, 28: {1, 6}, 29: {3, 2}, 30: {7}, 31: {6}, 32: {3},
    33: {3},
}
QUEST_HERO = {3: 0, 8: 1, 12: 2, 15: 3, 24: 4, 28: 5}
QUEST_STONE = {5: 3, 9: 3, 13: 25, 18: 25, 21: 25, 28: 75, 31: 75}
QUEST_DIA = {6: 25, 8: 25, 15: 100, 20: 100, 23: 10000, 25: 10000, 30: 10000}
QUEST_FIELDS = ["pieceNum", "heroNum", "incomeOpen", "coinAmount", "barrackInc",
                "soldiersHaveInc", "stone1hour", "dia30minute"]
WAVE_HP = [1, 1, 1, 1, 1, 1, 1, 2, 3, 2]
WAVE_DMG = [5, 5, 5, 5, 5, 5, 5, 10, 15, 10]


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def rate_mul(r, scale=100):
    return int(f32(f32(r) * scale))


def growth_list(x, ms, d, n, cap=None):
    if x == 0:
        return 0
    for i in range(n):
        inc = x * ms[i % 10] // d
        x += inc if inc else 1
        if cap and x > cap:
            return cap
    return x


def growth(x, m, d, n):
    if x == 0:
        return 0
    for _ in range(max(0, n)):
        inc = x * m // d
        x += inc if inc else 1
    return x


class Checker:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def ok(self, cond, msg):
        if cond:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL:", msg)
        return cond


def type_ok(v, t):
    if t == "string":
        return isinstance(v, str)
    if isinstance(v, bool):
        return False
    if t == "int":
        return isinstance(v, int) and INT32[0] <= v <= INT32[1]
    if t == "long":
        return isinstance(v, int) and INT64[0] <= v <= INT64[1]
    if t == "float":
        return isinstance(v, (int, float)) and abs(v) < 3.4e38
    return False


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default=os.path.join(here, "..", "..", "data"))
    args = ap.parse_args()
    c = Checker()
    T = {}

    # ---- presence, form, counts, field sets, types, keys
    for name, (schema, count) in ASSETS.items():
        path = os.path.join(args.data, name + ".json")
        if not c.ok(os.path.exists(path), "%s missing" % name):
            continue
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        if not c.ok(isinstance(doc, dict) and list(doc.keys()) == ["list"],
                    "%s: top level must be {\"list\": [...]}" % name):
            continue
        rows = doc["list"]
        T[name] = rows
        if count is not None:
            c.ok(len(rows) == count, "%s: %d rows, expected %d" % (name, len(rows), count))
        else:
            c.ok(len(rows) >= 1, "%s: empty" % name)
        bad_fields = [i for i, r in enumerate(rows) if set(r.keys()) != set(schema)]
        c.ok(not bad_fields, "%s: rows %s do not have exactly the record fields" % (name, bad_fields[:5]))
        bad_types = [(i, k) for i, r in enumerate(rows) for k, t in schema.items()
                     if k in r and not type_ok(r[k], t)]
        c.ok(not bad_types, "%s: wrong types %s" % (name, bad_types[:5]))
        c.ok(all(r.get("key") == i for i, r in enumerate(rows)), "%s: key != row index" % name)
    if c.failed:
        print("%d passed, %d failed" % (c.passed, c.failed))
        return 1

    # ---- stat rows: positive rates and divisors
    for name, (schema, _) in ASSETS.items():
        if schema is not STAT:
            continue
        for r in T[name]:
            tag = "%s[%d]" % (name, r["key"])
            c.ok(r["attackSpeed"] > 0, tag + ": attackSpeed must be > 0 (divides the cool-down)")
            c.ok(r["reAttackTime"] > 0, tag + ": reAttackTime must be > 0")
            c.ok(r["hp"] > 0 and r["power"] >= 0, tag + ": hp > 0, power >= 0")
            c.ok(r["attackDist"] > 0 and r["defRadius"] > 0, tag + ": distances > 0")
            c.ok(r["splashRadius"] >= 0 and r["moveSpeed"] >= 0, tag + ": non-negative")
            c.ok(0 <= r["criPercent"] <= 100 and 0 <= r["missPercent"] <= 100,
                 tag + ": percents in 0..100")
            c.ok(r["attackDmgWaitTime"] >= 0 and r["attackAniEndTime"] >= 0, tag + ": times >= 0")

    # ---- allies and their upgrades
    for e, ek in enumerate(ERAS):
        A, U = T["charactor%sData" % ek], T["charactorUpgrade%sData" % ek]
        c.ok(all(A[k]["power"] < A[k + 1]["power"] for k in range(len(A) - 1)),
             "%s allies: power must rise with the kind" % ek)
        for u in U:
            tag = "charactorUpgrade%sData[%d]" % (ek, u["key"])
            c.ok(u["coinUpgradeNumDevide"] > 0, tag + ": divisor must be > 0")
            c.ok(u["coinUpgradeNumMul"] > 0, tag + ": price rate must be > 0")
            c.ok(u["defaultCoinUpgradeNum"] > 0, tag + ": first price > 0")
            c.ok(998 * u["addUpgradeHp"] <= INT32[1] and 998 * u["addUpgradeDamage"] <= INT32[1],
                 tag + ": level x gain overflows 32 bits at level 998")
            c.ok(u["coolTimeMinReduce"] > 0, tag + ": minimum cool time must be > 0")
            p = growth(u["defaultCoinUpgradeNum"], u["coinUpgradeNumMul"],
                       u["coinUpgradeNumDevide"], 998)
            c.ok(len(str(p)) < 150, tag + ": price at level 998 has %d digits" % len(str(p)))
            runes = [u["runeStoneUpgradePrice%d" % i] for i in range(1, 11)]
            c.ok(all(x > 0 for x in runes) and runes == sorted(runes), tag + ": rune prices rising")
        coin0 = T["monster%sAddInfoData" % ek][0]["rewardCoin"]
        c.ok(U[0]["defaultCoinUpgradeNum"] <= 20 * coin0,
             "%s: first upgrade of kind 0 must cost at most a few waves of coin" % ek)

    # ---- era rows and bands
    O = T["orvantaData"]
    for r in O:
        tag = "orvantaData[%d]" % r["key"]
        b = [r["stageEnemyLv%d" % i] for i in range(1, 11)]
        c.ok(b[0] <= 1 and all(b[i] < b[i + 1] for i in range(9)),
             tag + ": band thresholds must start at <= 1 and rise")
        c.ok(r["bagicExp"] > 0, tag + ": bagicExp > 0")
        for f in ["upgradeExp", "upgradeCoin"]:
            c.ok(rate_mul(r[f]) >= 1, tag + ": %s gives a zero percent multiplier" % f)
        for f in ["upgradeExp", "upgradeCoin", "upgradeDia", "upgradeStone", "allyDmgUp",
                  "enemyHpUp", "enemyDmgUp", "enemyBossHpUp", "enemyBossDmgUp"]:
            c.ok(0 <= r[f] < 1, tag + ": %s out of range" % f)

    # ---- monsters
    for e, ek in enumerate(ERAS):
        M, A = T["monster%sData" % ek], T["monster%sAddInfoData" % ek]
        for b in range(1, 11):
            s = sum(a["summonPercentLv%d" % b] for a in A)
            c.ok(abs(s - 1) <= 1e-6, "monster%sAddInfoData: band %d chances sum to %r" % (ek, b, s))
        for m, a in zip(M, A):
            tag = "monster%s[%d]" % (ek, m["key"])
            c.ok(0 < m["hp"] <= INT32[1] and 0 < m["power"] <= INT32[1],
                 tag + ": base hp/power must fit 32 bits")
            c.ok(a["hpMax"] >= m["hp"] and a["powerMax"] >= m["power"], tag + ": max below min")
            c.ok(a["speedMax"] >= m["moveSpeed"], tag + ": speedMax below moveSpeed")
            c.ok(all(0 <= a["summonPercentLv%d" % b] <= 1 for b in range(1, 11)), tag + ": chance range")
            c.ok(a["rewardDiaMax"] >= a["rewardDia"] and a["rewardStoneMax"] >= a["rewardStone"],
                 tag + ": drop caps below the base")
            hp = growth_list(a["hpMax"], WAVE_HP, 100, 2000, a["hpMaxLimit"] or None)
            dm = growth_list(a["powerMax"], WAVE_DMG, 1000, 2000, a["dmgMaxLimit"] or None)
            c.ok(0 < a["hpMaxLimit"] < 10**15 and hp <= a["hpMaxLimit"],
                 tag + ": hit points must be capped below 1e15")
            c.ok(0 < a["dmgMaxLimit"] < 10**12 and dm <= a["dmgMaxLimit"],
                 tag + ": damage must be capped")
        # caps rise with the kind (later bands are harder)
        c.ok(all(A[k]["hpMaxLimit"] < A[k + 1]["hpMaxLimit"] for k in range(len(A) - 1)),
             "%s: hp caps must rise with the kind" % ek)
        # coin at the last wave of stage 1000 stays displayable
        rate = [25, 15, 15][e]
        coin = growth(max(a["rewardCoin"] for a in A), rate, 1000, 10000)
        c.ok(len(str(coin)) < 140, "%s: coin drop at stage 1000 has %d digits" % (ek, len(str(coin))))

    # ---- special monsters
    S, SA = T["monsterSpeicalData"], T["monsterSpeicalAddInfoData"]
    for lo, hi, label in [(3, 6, "Banner towers"), (6, 8, "Circuit towers")]:
        for b in range(1, 11):
            s = sum(SA[k]["summonPercentLv%d" % b] for k in range(lo, hi))
            c.ok(abs(s - 1) <= 1e-6, "%s: band %d chances sum to %r" % (label, b, s))
    for k in list(range(0, 3)) + list(range(8, 20)):
        c.ok(all(SA[k]["summonPercentLv%d" % b] == 0 for b in range(1, 11)),
             "special %d: only towers have wave chances" % k)
    for k in list(range(8, 11)) + list(range(14, 20)):
        c.ok(SA[k]["hpMaxLimit"] > 0 and SA[k]["dmgMaxLimit"] > 0, "boss %d: needs caps" % k)
        c.ok(0 < SA[k]["rewardCoinMax"] < INT64[1], "boss %d: coin cap" % k)
        c.ok(S[k]["power"] > 40, "boss %d: pattern bases subtract up to 40" % k)
    for k in range(20):
        c.ok(S[k]["hp"] <= INT32[1] and S[k]["power"] <= INT32[1], "special %d: base fits 32 bits" % k)

    # ---- global upgrades
    for r in T["itemUpgradeData"]:
        tag = "itemUpgradeData[%d]" % r["key"]
        v1 = f32(r["defaultNum"] + 1 * r["upgradeIncraseAmount"])
        v1000 = f32(r["defaultNum"] + 1000 * r["upgradeIncraseAmount"])
        if r["upgradeIncraseAmount"] < 0:
            c.ok(r["limitUpgradeTime"] > 0, tag + ": a falling value needs a limit")
            first_max = next((f32(r["defaultNum"] + L * r["upgradeIncraseAmount"])
                              for L in range(1001)
                              if f32(r["defaultNum"] + L * r["upgradeIncraseAmount"])
                              <= r["limitUpgradeTime"]), v1000)
            c.ok(first_max > 0 and v1 > r["limitUpgradeTime"],
                 tag + ": period must stay positive and start above its limit")
        else:
            c.ok(r["limitUpgradeTime"] == 0, tag + ": a rising value must not have a limit")
        for f, g in [("jewelryFirstUpgradeNum", "jewelryUpgradeNum"),
                     ("stoneFirstUpgradeNum", "stoneUpgradeNum")]:
            if r[f] > 0:
                c.ok(rate_mul(r[g]) == round(r[g] * 100) and rate_mul(r[g]) >= 1,
                     tag + ": %s does not survive the single-precision percent" % g)
        c.ok(r["jewelryFirstUpgradeNum"] > 0 or r["stoneFirstUpgradeNum"] > 0, tag + ": free upgrade")

    # ---- era-store upgrades
    for e, ek in enumerate(ERAS):
        R = T["orvantaUpgrade%sData" % ek]
        for r in R:
            tag = "orvantaUpgrade%sData[%d]" % (ek, r["key"])
            c.ok(r["maxLv"] > 0, tag + ": maxLv > 0")
            for f in ["jewelryUpgradeNum", "jewelryAddUpgradeNum", "stoneUpgradeNum",
                      "stoneAddUpgradeNum"]:
                c.ok(rate_mul(r[f]) == round(r[f] * 100) and rate_mul(r[f]) >= 1,
                     tag + ": %s not a whole positive percent in single precision" % f)
        spd = R[2]
        c.ok(all(f32(spd["defaultNum"] + L * spd["upgradeIncraseAmount"]) > 0
                 for L in range(spd["maxLv"] + 1)),
             ek + ": seconds per barracks soldier must stay positive")
        top = sum(R[k]["defaultNum"] + R[k]["maxLv"] * R[k]["upgradeIncraseAmount"] for k in (3, 4, 5, 6))
        c.ok(top <= 100, ek + ": higher-summon chances sum to %.1f > 100" % top)
        c.ok(R[0]["defaultNum"] >= 1 and R[1]["defaultNum"] >= 1, ek + ": capacities")

    # ---- income
    for e, ek in enumerate(ERAS):
        I = T["income%sData" % ek]
        c.ok(I[0]["defaultNum"] >= 1 and rate_mul(I[0]["coinUpgradeNum"]) >= 1, ek + ": coin income")
        for k in (1, 2):
            c.ok(rate_mul(I[k]["jewelryUpgradeNum"]) >= 1 and I[k]["jewelryFirstUpgradeNum"] > 0,
                 ek + ": income row %d price" % k)
        c.ok(rate_mul(I[3]["stoneUpgradeNum"]) >= 1 and I[3]["stoneFirstUpgradeNum"] > 0 and
             I[3]["limitUpgradeLv"] > 0, ek + ": worker price and cap")
        if e == 0:
            for k in (1, 2):
                d, u, L = I[k]["defaultNum"], I[k]["upgradeIncraseAmount"], I[k]["limitUpgradeLv"]
                c.ok(int(d - d * (L * u)) > 0, ek + ": statue threshold row %d not positive at cap" % k)
        else:
            d = I[1]["defaultNum"] + I[1]["limitUpgradeLv"] * I[1]["upgradeIncraseAmount"]
            s = I[2]["defaultNum"] + I[2]["limitUpgradeLv"] * I[2]["upgradeIncraseAmount"]
            c.ok(99 - d - s >= 0, ek + ": income coin chance negative at cap")

    # ---- era pieces
    for e, ek in enumerate(ERAS):
        for r in T["orvanltaPiece%sData" % ek]:
            tag = "orvanltaPiece%sData[%d]" % (ek, r["key"])
            c.ok(r["waitTime"] >= 60, tag + ": waitTime / 60 must not be 0")
            c.ok(r["consumeDia"] // (r["waitTime"] // 60) >= 1, tag + ": dia per minute is 0")
            c.ok(r["bagicStone"] > 0, tag + ": stone price")

    # ---- quests
    for r in T["questRewardInfoData"]:
        q = r["key"]
        kinds = [i for i, f in enumerate(QUEST_FIELDS) if r[f] != -1]
        c.ok(len(kinds) == 2, "quest %d: names %d reward kinds, expected 2" % (q, len(kinds)))
        c.ok(FIXED_QUESTS[q] <= set(kinds) and set(kinds) - FIXED_QUESTS[q] <= {0},
             "quest %d: kinds %s disagree with the fixed rules %s" % (q, kinds, FIXED_QUESTS[q]))
        if r["heroNum"] != -1:
            c.ok(QUEST_HERO.get(q) == r["heroNum"], "quest %d: hero %d" % (q, r["heroNum"]))
        if r["stone1hour"] != -1:
            c.ok(QUEST_STONE.get(q) == r["stone1hour"], "quest %d: stone amount" % q)
        if r["dia30minute"] != -1:
            c.ok(QUEST_DIA.get(q) == r["dia30minute"], "quest %d: dia amount" % q)
        if r["barrackInc"] != -1:
            c.ok(r["barrackInc"] == 2, "quest %d: barracks +2" % q)
        if r["soldiersHaveInc"] != -1:
            c.ok(r["soldiersHaveInc"] == 3, "quest %d: capacity +3" % q)
        if r["pieceNum"] != -1:
            c.ok(r["orvantaNum"] in (0, 1, 2) and r["pieceNum"] > 0, "quest %d: piece reward" % q)
        else:
            c.ok(r["orvantaNum"] == -1, "quest %d: orvantaNum without pieces" % q)

    # ---- relics, slot items, combine, coupons, names
    s = sum(r["percent"] for r in T["relicGetPercentData"])
    c.ok(abs(s - 1) <= 1e-6, "relic chances sum to %r" % s)
    c.ok(all(r["percent"] > 0 for r in T["relicGetPercentData"]), "every relic can be drawn")
    for r in T["slotItemData"]:
        c.ok(r["bagicDia"] > 0 and rate_mul(r["upgradeDia"]) >= 1, "slot item %d price" % r["key"])
    for e, ek in enumerate(ERAS):
        for r in T["combinecharactor%sData" % ek]:
            c.ok(r["charactorNum"] == r["key"] and r["charactorConsumNum"] >= 2 and
                 r["incrementValue"] >= 0, "combine %s[%d]" % (ek, r["key"]))
    names = [r["couponName"] for r in T["couponInfoData"]]
    c.ok(len(set(names)) == len(names) and len(names) <= 120, "coupon codes unique, at most 120")
    c.ok(all(r["word"] for r in T["pvpAiplayerNameData"]), "PvP names not empty")

    # ---- first wave of stage 1: the starting soldiers win it
    for e, ek in enumerate(ERAS):
        a = T["charactor%sData" % ek][0]
        M, A = T["monster%sData" % ek], T["monster%sAddInfoData" % ek]
        n = [5, 4, 5][e]  # wave size at the first wave

        def fight(soldiers, mhp, mdmg, mre):
            # soldiers focus one monster at a time; every living monster hits
            hits = -(-mhp // (a["power"] * soldiers))
            kill_t = hits * a["reAttackTime"]
            return sum((n - i) * mdmg / mre * kill_t for i in range(n))

        worst = [k for k in range(len(A)) if A[k]["summonPercentLv1"] > 0][-1]
        mhp = growth_list(A[worst]["hpMax"] - 1, WAVE_HP, 100, 1)
        taken = fight(5, mhp, max(1, A[worst]["powerMax"] - 1), M[worst]["reAttackTime"])
        c.ok(taken < a["hp"] * 5, "%s: five starting soldiers do not survive wave 1" % ek)
        w = [A[k]["summonPercentLv1"] for k in range(len(A))]
        ehp = sum(wi * (M[k]["hp"] + A[k]["hpMax"]) / 2 for k, wi in enumerate(w)) + 1
        edm = sum(wi * (M[k]["power"] + A[k]["powerMax"] - 1) / 2 for k, wi in enumerate(w))
        ere = sum(wi * M[k]["reAttackTime"] for k, wi in enumerate(w))
        taken1 = fight(1, int(ehp), edm, ere)
        c.ok(taken1 < a["hp"], "%s: one starting soldier loses a typical wave 1 (%.0f > %d)"
             % (ek, taken1, a["hp"]))
        # a new player owns no soldier: one kind-0 soldier beats the worst first wave alone
        # (one hit per cool time over 30 s, less the misses; as tests/balance/ checks in C++)
        hits = int(30.0 / f32(a["reAttackTime"]))
        dealt = a["power"] * hits * (1 - a["missPercent"] / 100.0)
        c.ok(dealt > mhp * n, "%s: one kind-0 soldier deals %.0f in 30 s, wave 1 has %d hit points"
             % (ek, dealt, mhp * n))
        # the first level costs less than wave 1 pays if one monster drops dia or stone
        cheapest = min(growth(A[k]["rewardCoin"], [25, 15, 15][e], 1000, 1)
                       for k in range(len(A)) if A[k]["summonPercentLv1"] > 0)
        price = T["charactorUpgrade%sData" % ek][0]["defaultCoinUpgradeNum"]
        c.ok(price < cheapest * (n - 1), "%s: first level costs %d, wave 1 pays %d"
             % (ek, price, cheapest * (n - 1)))

    print("%d passed, %d failed" % (c.passed, c.failed))
    return 1 if c.failed else 0


if __name__ == "__main__":
    sys.exit(main())
