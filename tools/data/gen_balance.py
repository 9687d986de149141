#!/usr/bin/env python3
"""Writes every balance table of the game to data/<assetName>.json.

Deterministic: no randomness, no clock. Every number is derived from a few
curves defined at the top of this file (see tools/data/README.md).

Usage:  python3 tools/data/gen_balance.py [--out DIR] [--names FILE]
"""
import argparse
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import names as N  # noqa: E402

ERA_KEYS = ["Stone", "Middle", "Modern"]
ALLY_COUNT = [24, 28, 32]
MONSTER_COUNT = [12, 16, 24]
ALLY_NAMES = [N.ALLY_STONE, N.ALLY_MIDDLE, N.ALLY_MODERN]
MONSTER_NAMES = [N.MONSTER_STONE, N.MONSTER_MIDDLE, N.MONSTER_MODERN]
# Recipe (special) ally kinds per era.
RECIPE_KINDS = [
    [10, 14, 16, 18, 20, 21, 22, 23],
    list(range(16, 28)),
    list(range(16, 32)),
]
INT32_MAX = 2**31 - 1
INT64_MAX = 2**63 - 1

# ---------------------------------------------------------------- helpers


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def rate_mul(r, scale=100):
    """trunc(r x scale) computed in single precision, as the game does."""
    return int(f32(f32(r) * scale))


def rnd(x, nd=4):
    return float(round(x, nd))


def big_growth(x, m, d, n, cap=None):
    """Compound growth on integers: x += max1(x*m//d), n times."""
    if x == 0:
        return 0
    for _ in range(max(0, n)):
        inc = (x * m) // d
        if inc == 0:
            inc = 1
        x += inc
        if cap is not None and x > cap:
            return cap
    return x


def big_growth_list(x, ms, ds, n, cap=None):
    if x == 0:
        return 0
    for i in range(max(0, n)):
        inc = (x * ms[i % len(ms)]) // ds[i % len(ms)]
        if inc == 0:
            inc = 1
        x += inc
        if cap is not None and x > cap:
            return cap
    return x


# Wave rate tables fixed in the game code (monster hp %, monster dmg per mille).
WAVE_HP = [1, 1, 1, 1, 1, 1, 1, 2, 3, 2]
WAVE_DMG = [5, 5, 5, 5, 5, 5, 5, 10, 15, 10]
BOSS_HP = [
    [15, 15, 15, 15, 15, 20, 20, 25, 15, 20],
    [15, 15, 15, 20, 20, 20, 30, 30, 25, 25],
    [35, 35, 45, 45, 45, 55, 55, 65, 65, 45],
]
BOSS_DMG = [
    [5, 5, 5, 5, 5, 10, 10, 15, 20, 10],
    [10, 10, 10, 15, 15, 15, 20, 20, 15, 10],
    [20, 20, 30, 30, 30, 40, 40, 50, 50, 20],
]


def monster_hp_at(base, w, cap=None):
    return big_growth_list(base, WAVE_HP, [100] * 10, min(w, 2000), cap)


def monster_dmg_at(base, w, cap=None):
    return big_growth_list(base, WAVE_DMG, [1000] * 10, min(w, 2000), cap)


def boss_hp_at(era, base, s, cap=None):
    return big_growth_list(base, BOSS_HP[era], [100] * 10, min(s, 2000), cap)


def boss_dmg_at(era, base, s, cap=None):
    return big_growth_list(base, BOSS_DMG[era], [100] * 10, min(s, 2000), cap)


# ---------------------------------------------------------------- curves

# Era scale: each era starts a fresh stage 1 but the player carries the global
# upgrades and relics over, so base stats double from era to era.
ERA_SCALE = [1, 2, 4]

# Ally kinds: power P0 * R^k, hit points 10x power.
ALLY_P0 = [12, 25, 60]
ALLY_R = [1.9, 1.8, 1.7]
RECIPE_BONUS = 1.3
# Per-level upgrade gains are int32 and multiplied by the level (up to 998) in
# 32-bit arithmetic: keep level x gain below 2^31.
MAX_UPGRADE_LEVEL = 998
MAX_LEVEL_GAIN = 2_000_000

# Soldier-level coin price: default * (1 + mul/div)^steps (+ flat surcharge).
UPGRADE_PRICE0 = [15, 25, 50]
UPGRADE_PRICE_R = [2.0, 2.0, 2.0]
UPGRADE_MUL = [10, 6, 6]  # over 100 per level
COIN_RATE_PERMILLE = [25, 15, 15]  # fixed in code, used here for the check only

# Monsters: base hp/power of kind k = H0 * Q^k with Q chosen so that the last
# kind is MON_SPREAD times the first.
MON_H0 = [30, 60, 120]
MON_P0 = [2, 5, 10]
MON_SPREAD = 20.0
MON_RANDOM = 1.25  # hpMax/powerMax over hp/power
# Band thresholds in overall wave numbers (stage*10), the same for every era.
BANDS = [0, 30, 100, 250, 500, 1000, 1800, 3000, 5000, 7500]
# A monster kind's hp/damage cap equals its growth at this overall wave
# number, linear from the first to the last kind of the era.
CAP_W_FIRST = 200
CAP_W_LAST = 1400

# Era level.
ERA_BAGIC_EXP = [50, 80, 120]
ERA_UPGRADE_EXP = 0.05


def q_ratio(n):
    return MON_SPREAD ** (1.0 / (n - 1))


def band_weights(n):
    """Per band (0..9) a list of n chances summing to exactly 1 (4 decimals)."""
    centers = [k * 9.0 / (n - 1) for k in range(n)]
    out = []
    for b in range(10):
        raw = [max(0.0, 1.6 - abs(c - b)) for c in centers]
        s = sum(raw)
        units = [int(round(10000 * r / s)) for r in raw]
        # make the integer units sum to exactly 10000 (fix on the largest)
        diff = 10000 - sum(units)
        j = max(range(n), key=lambda i: units[i])
        units[j] += diff
        out.append([u / 10000.0 for u in units])
    return out


def split_units(weights, total=10000):
    s = sum(weights)
    units = [int(round(total * w / s)) for w in weights]
    diff = total - sum(units)
    j = max(range(len(units)), key=lambda i: units[i])
    units[j] += diff
    return units


# ---------------------------------------------------------------- tables


def stat_row(key, hp, power, re_attack, dist, splash, cri, miss, move, aspeed,
             defr, ani_end=0.0, dmg_wait=0.35):
    return {
        "key": key,
        "hp": int(hp),
        "power": int(power),
        "reAttackTime": rnd(re_attack),
        "attackDist": rnd(dist),
        "splashRadius": rnd(splash),
        "criPercent": rnd(cri),
        "missPercent": rnd(miss),
        "moveSpeed": rnd(move),
        "attackSpeed": rnd(aspeed),
        "defRadius": rnd(defr),
        "attackAniEndTime": rnd(ani_end),
        "attackDmgWaitTime": rnd(dmg_wait),
    }


RANGED_WORDS = ["Tosser", "Sling", "Archer", "Bow", "Dart", "Marksman", "Sniper",
                "Rifle", "Gunner", "Crossbow", "Arbalest", "Ballista", "Railgun",
                "Cannon", "Gunship", "Eagle", "Drone", "Sentinel", "Striker"]
SPLASH_WORDS = ["Shaman", "Witch", "Caller", "Mage", "Sorcer", "Drummer", "Alchemist",
                "Mortar", "Grenadier", "Flame", "Rocket", "Tesla", "Arc ", "Priest",
                "Engineer", "Archmage", "Earthshaker", "Plasma", "Dragon", "Nova"]


def ally_role_of(name):
    if any(w in name for w in SPLASH_WORDS):
        return "S"
    if any(w in name for w in RANGED_WORDS):
        return "R"
    return "M"


def ally_role(k, era=0):
    return ally_role_of(ALLY_NAMES[era][k])


def ally_stats(era, k):
    p = ALLY_P0[era] * ALLY_R[era] ** k
    if k in RECIPE_KINDS[era]:
        p *= RECIPE_BONUS
    return int(round(p * 10)), int(round(p))


def gen_allies(era):
    rows = []
    for k in range(ALLY_COUNT[era]):
        hp, power = ally_stats(era, k)
        role = ally_role(k, era)
        tier = k / (ALLY_COUNT[era] - 1)
        if role == "M":
            dist, splash, move, defr, hp_mul = 1.1, 0.0, 1.0, 2.5, 1.5
        elif role == "R":
            dist, splash, move, defr, hp_mul = 4.5, 0.0, 0.8, 5.0, 0.8
        else:
            dist, splash, move, defr, hp_mul = 3.8, 1.2 + 0.6 * tier, 0.75, 4.5, 0.9
        rows.append(stat_row(
            k, int(hp * hp_mul), power,
            re_attack=1.2 - 0.2 * tier,
            dist=dist, splash=splash,
            cri=5 + 10 * tier, miss=5 - 3 * tier,
            move=move, aspeed=1.0, defr=defr,
            ani_end=0.0, dmg_wait=0.35))
    return rows


def gen_ally_upgrades(era):
    rows = []
    for k in range(ALLY_COUNT[era]):
        hp, power = ally_stats(era, k)
        price0 = int(round(UPGRADE_PRICE0[era] * UPGRADE_PRICE_R[era] ** k))
        add_hp = max(1, min(MAX_LEVEL_GAIN, int(round(hp * 0.1))))
        add_dmg = max(1, min(MAX_LEVEL_GAIN, int(round(power * 0.1))))
        row = {
            "key": k,
            "defaultCoinUpgradeNum": price0,
            "coinUpgradeNumMul": UPGRADE_MUL[era],
            "coinUpgradeNumDevide": 100,
            "coinAddUpgradeNum": price0 * 2,
            "addUpgradeHp": add_hp,
            "addUpgradeDamage": add_dmg,
            "coolTimeReduce": 0.0005,
            "coolTimeMinReduce": rnd(0.6 - 0.1 * k / (ALLY_COUNT[era] - 1)),
        }
        for i in range(10):
            # enhanced-stone price of the 1st..10th rune stone
            row["runeStoneUpgradePrice%d" % (i + 1)] = int(
                (5 + 3 * k) * ERA_SCALE[era] ** 2 * (i + 1) ** 2)
        rows.append(row)
    return rows


def monster_base(era, k):
    q = q_ratio(MONSTER_COUNT[era])
    hp = int(round(MON_H0[era] * q ** k))
    power = int(round(MON_P0[era] * q ** k))
    return hp, power


def cap_w(era, k):
    n = MONSTER_COUNT[era]
    return int(round(CAP_W_FIRST + (CAP_W_LAST - CAP_W_FIRST) * k / (n - 1)))


def gen_monsters(era):
    rows, add = [], []
    weights = band_weights(MONSTER_COUNT[era])
    for k in range(MONSTER_COUNT[era]):
        hp, power = monster_base(era, k)
        hp_max = int(round(hp * MON_RANDOM))
        pw_max = int(round(power * MON_RANDOM))
        ranged = (k % 4 == 3)
        tier = k / (MONSTER_COUNT[era] - 1)
        rows.append(stat_row(
            k, hp, power,
            re_attack=1.6 - 0.3 * tier,
            dist=4.0 if ranged else 1.0,
            splash=0.0,
            cri=3 + 5 * tier, miss=5.0,
            move=0.55 + 0.15 * tier, aspeed=1.0,
            defr=4.5 if ranged else 2.5,
            ani_end=0.0, dmg_wait=0.35))
        w = cap_w(era, k)
        coin = int(round((4 + 2 * k) * ERA_SCALE[era]))
        dia_base = [2, 10, 100][era]
        stone_base = [2, 8, 60][era]
        dia = int(round(dia_base * (1 + 0.5 * k)))
        stone = int(round(stone_base * (1 + 0.5 * k)))
        a = {
            "key": k,
            "name": MONSTER_NAMES[era][k],
            "hpMax": hp_max,
            "powerMax": pw_max,
            "speedMax": rnd(0.55 + 0.15 * tier + 0.35),
            "rewardCoin": coin,
            "rewardDia": dia,
            "rewardStone": stone,
            "rewardCoinMax": 0,  # coin is unbounded (big integer), no cap
            "rewardDiaMax": dia * 3,
            "rewardStoneMax": stone * 3,
            "hpMaxLimit": monster_hp_at(hp_max, w),
            "dmgMaxLimit": monster_dmg_at(pw_max, w),
        }
        for b in range(10):
            a["summonPercentLv%d" % (b + 1)] = weights[b][k]
        add.append(a)
    return rows, add


def top_monster_caps(era):
    n = MONSTER_COUNT[era]
    hp, power = monster_base(era, n - 1)
    w = cap_w(era, n - 1)
    return (monster_hp_at(int(round(hp * MON_RANDOM)), w),
            monster_dmg_at(int(round(power * MON_RANDOM)), w))


# Towers: per band chances among the era's towers (must sum to 1).
TOWER_BANDS_MIDDLE = [
    [1, 0, 0], [1, 0, 0], [0.7, 0.3, 0], [0.5, 0.35, 0.15], [0.4, 0.35, 0.25],
    [0.35, 0.35, 0.3], [0.3, 0.35, 0.35], [0.3, 0.3, 0.4], [0.25, 0.3, 0.45],
    [0.2, 0.3, 0.5],
]
TOWER_BANDS_MODERN = [
    [1, 0], [0.8, 0.2], [0.7, 0.3], [0.6, 0.4], [0.55, 0.45],
    [0.5, 0.5], [0.45, 0.55], [0.4, 0.6], [0.35, 0.65], [0.3, 0.7],
]


def gen_special_monsters():
    rows, add = [], []
    mid_caps = top_monster_caps(1)
    mod_caps = top_monster_caps(2)
    stone_caps = top_monster_caps(0)
    caps_by_era = [stone_caps, mid_caps, mod_caps]

    def addrow(key, hp_max, pw_max, coin, dia, stone, coin_max, dia_max,
               stone_max, hp_lim, dmg_lim, chances=None, speed_max=0.0):
        r = {
            "key": key, "name": N.SPECIAL_MONSTER[key][0],
            "hpMax": int(hp_max), "powerMax": int(pw_max),
            "speedMax": rnd(speed_max),
            "rewardCoin": int(coin), "rewardDia": int(dia), "rewardStone": int(stone),
            "rewardCoinMax": int(coin_max), "rewardDiaMax": int(dia_max),
            "rewardStoneMax": int(stone_max),
            "hpMaxLimit": int(hp_lim), "dmgMaxLimit": int(dmg_lim),
        }
        for b in range(10):
            r["summonPercentLv%d" % (b + 1)] = float(chances[b]) if chances else 0.0
        add.append(r)

    # 0 barricade, 1 treasure box, 2 gate: only take hits
    rows.append(stat_row(0, 600, 1, 2.0, 0.5, 0, 0, 0, 0, 1.0, 0.5))
    addrow(0, 600, 1, 10, 1, 1, 0, 10, 5, stone_caps[0] * 5, 1)
    rows.append(stat_row(1, 150, 1, 2.0, 0.5, 0, 0, 0, 0, 1.0, 0.5))
    addrow(1, 150, 1, 50, 5, 2, 0, 50, 20, stone_caps[0] * 2, 1)
    rows.append(stat_row(2, 1500, 1, 2.0, 0.5, 0, 0, 0, 0, 1.0, 0.5))
    addrow(2, 1500, 1, 10, 1, 1, 0, 10, 5, stone_caps[0] * 10, 1)
    # 3..5 Banner Age towers
    for i in range(3):
        key = 3 + i
        hp = 800 + 400 * i
        pw = 30 + 15 * i
        rows.append(stat_row(key, hp, pw, 2.5 - 0.3 * i, 6.5, 0.0 if i != 1 else 1.5,
                             5, 0, 0, 1.0, 6.5, 0.0, 0.4))
        addrow(key, hp, pw, 40, 20, 10, 0, 60, 30, mid_caps[0] * 15, mid_caps[1] * 3,
               [b[i] for b in TOWER_BANDS_MIDDLE])
    # 6..7 Circuit Age towers
    for i in range(2):
        key = 6 + i
        hp = 3000 + 1500 * i
        pw = 120 + 60 * i
        rows.append(stat_row(key, hp, pw, 2.0 - 0.4 * i, 7.0, 0.0, 5, 0, 0, 1.0, 7.0,
                             0.0, 0.4))
        addrow(key, hp, pw, 80, 200, 100, 0, 600, 300, mod_caps[0] * 15, mod_caps[1] * 3,
               [b[i] for b in TOWER_BANDS_MODERN])

    def boss(key, era, idx):
        s = ERA_SCALE[era]
        hp = int(1500 * s * (1 + 0.5 * idx))
        pw = int(120 * s * (1 + 0.25 * idx))
        rows.append(stat_row(key, hp, pw, 3.0, 5.5 + idx, 2.0, 10, 0, 0.0, 1.0, 6.0,
                             0.0, 0.6))
        hp_cap, dmg_cap = caps_by_era[era]
        addrow(key, hp, pw,
               coin=10 * s * (1 + idx), dia=[3, 30, 300][era] * (1 + idx),
               stone=[1, 10, 80][era] * (1 + idx),
               coin_max=10**15 * s,
               dia_max=[300, 3000, 30000][era] * (1 + idx),
               stone_max=[60, 600, 6000][era] * (1 + idx),
               hp_lim=hp_cap * (25 + 10 * idx), dmg_lim=dmg_cap * (4 + 2 * idx))

    # 8..10 Flint Age bosses
    for i in range(3):
        boss(8 + i, 0, i)
    # 11..13 training dolls (hit count set on the template)
    for i in range(3):
        key = 11 + i
        rows.append(stat_row(key, 100, 1, 2.0, 0.5, 0, 0, 0, 0, 1.0, 0.5))
        addrow(key, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0)
    # 14..16 Banner Age bosses, 17..19 Circuit Age bosses
    for i in range(3):
        boss(14 + i, 1, i)
    for i in range(3):
        boss(17 + i, 2, i)
    return rows, add


def gen_workers():
    rows = []
    for k in range(6):
        rows.append(stat_row(k, 100, 1, 3.0, 0.5, 0.0, 0, 0, 0.9 + 0.1 * (k % 2),
                             1.0, 0.5, 0.0, 0.5))
    return rows


def gen_heroes():
    rows = []
    for k in range(6):
        # heroes never attack nor get attacked; the row gives movement and the
        # cool time of their per-second actions
        rows.append(stat_row(k, 1000 * (k + 1), 100 * (k + 1), 10.0, 3.0, 0.0, 0, 0,
                             0.9, 1.0, 3.0, 0.0, 0.5))
    return rows


def gen_orvanta():
    rows = []
    for e in range(3):
        r = {
            "key": e, "name": N.ERAS[e][0], "startLv": 1,
            "bagicExp": ERA_BAGIC_EXP[e], "upgradeExp": ERA_UPGRADE_EXP,
            "upgradeCoin": 0.02, "upgradeDia": 0.02, "upgradeStone": 0.02,
            "allyDmgUp": 0.02,
            "enemyHpUp": 0.015, "enemyDmgUp": 0.01,
            "enemyBossHpUp": 0.015, "enemyBossDmgUp": 0.01,
        }
        for i in range(10):
            r["stageEnemyLv%d" % (i + 1)] = BANDS[i]
        rows.append(r)
    return rows


def gen_item_upgrades():
    # (defaultNum, upgradeIncraseAmount, limit, diaFirst, diaRate, stoneFirst, stoneRate)
    table = [
        (30.05, -0.05, 5.0, 50, 0.03, 2, 0.02),     # auto merge period
        (20.05, -0.05, 2.0, 50, 0.03, 2, 0.02),     # auto summon period
        (60.05, -0.05, 10.0, 80, 0.03, 3, 0.02),    # auto dia period
        (0.0, 0.01, 0.0, 30, 0.04, 3, 0.03),        # hp fraction
        (0.0, 0.01, 0.0, 30, 0.04, 3, 0.03),        # damage fraction
        (0.0, 0.02, 0.0, 40, 0.04, 4, 0.03),        # crit chance points
        (0.0, 0.002, 0.0, 40, 0.04, 4, 0.03),       # crit damage
        (0.0, 0.1, 0.0, 20, 0.03, 2, 0.02),         # potion reach
        (2.99, 0.01, 0.0, 25, 0.03, 2, 0.02),       # shield seconds
        (4.98, 0.02, 0.0, 25, 0.03, 2, 0.02),       # power-up seconds
        (95.0, 5.0, 0.0, 30, 0.03, 3, 0.02),        # death ball percent
        (18.0, 2.0, 0.0, 30, 0.03, 3, 0.02),        # carpet bomb percent
        (2.98, 0.02, 0.0, 25, 0.03, 2, 0.02),       # burn seconds
        (1.99, 0.01, 0.0, 25, 0.03, 2, 0.02),       # freeze seconds
        (28.0, 2.0, 0.0, 30, 0.03, 3, 0.02),        # storm percent
        (1.99, 0.01, 0.0, 25, 0.03, 2, 0.02),       # hypnosis seconds
    ]
    rows = []
    for k, (d, inc, lim, jf, jr, sf, sr) in enumerate(table):
        rows.append({
            "key": k, "name": N.GLOBAL_UPGRADES[k][0],
            "defaultNum": d, "upgradeIncraseAmount": inc, "limitUpgradeTime": lim,
            "jewelryFirstUpgradeNum": jf, "jewelryUpgradeNum": jr,
            "stoneFirstUpgradeNum": sf, "stoneUpgradeNum": sr,
        })
    return rows


def gen_orvanta_upgrades(era):
    s = ERA_SCALE[era]
    # (maxLv, default, inc, diaFirst, diaRate, diaAdd, stoneFirst, stoneRate, stoneAdd)
    table = [
        (40 + 10 * era, 10.0, 1.0, 5, 0.12, 0.1, 2, 0.12, 0.1),   # field capacity
        (25 + 5 * era, 5.0, 1.0, 5, 0.12, 0.1, 2, 0.12, 0.1),     # barracks capacity
        (35, 8.0, -0.2, 20, 0.15, 0.1, 3, 0.15, 0.1),              # seconds per soldier
        (60, 0.0, 0.5, 30, 0.08, 0.05, 3, 0.08, 0.05),             # +1 kind chance
        (50, 0.0, 0.4, 60, 0.1, 0.05, 6, 0.1, 0.05),               # +2 kinds chance
        (40, 0.0, 0.3, 120, 0.12, 0.05, 12, 0.12, 0.05),           # +3 kinds chance
        (25, 0.0, 0.2, 250, 0.15, 0.05, 25, 0.15, 0.05),           # +4 kinds chance
        (10 + 5 * era, 0.0, 1.0, 100, 0.35, 0.2, 10, 0.35, 0.2),   # coin multiplier
        (50, 0.0, 0.1, 50, 0.08, 0.05, 5, 0.08, 0.05),             # dia chance
        (40, 0.0, 0.05, 50, 0.08, 0.05, 5, 0.08, 0.05),            # stone chance
    ]
    rows = []
    for k, (mx, d, inc, jf, jr, ja, sf, sr, sa) in enumerate(table):
        rows.append({
            "key": k, "name": N.ERA_UPGRADES[k][0], "startLv": 0, "maxLv": mx,
            "defaultNum": d, "upgradeIncraseAmount": inc,
            "jewelryFirstUpgradeNum": jf * s, "jewelryUpgradeNum": jr,
            "jewelryAddUpgradeNum": ja,
            "stoneFirstUpgradeNum": sf * s, "stoneUpgradeNum": sr,
            "stoneAddUpgradeNum": sa,
        })
    return rows


def gen_income(era):
    s = ERA_SCALE[era]
    names = ["coin income", "dia income", "stone income", "workers"]
    rows = []
    coin = {"key": 0, "name": names[0], "defaultNum": float(20 * s),
            "upgradeIncraseAmount": float(10 * s), "limitUpgradeLv": 200,
            "coinFirstUpgradeNum": 500 * s, "coinUpgradeNum": 0.12,
            "jewelryFirstUpgradeNum": 0, "jewelryUpgradeNum": 0.0,
            "stoneFirstUpgradeNum": 0, "stoneUpgradeNum": 0.0}
    if era == 0:
        # statue thresholds: defaultNum * (1 - level * inc), falling with level
        dia = (100.0, 0.01, 50)
        stone = (200.0, 0.01, 50)
    else:
        # chance in percent: defaultNum + level * inc
        dia = (1.0, 0.2, 20)
        stone = (0.5, 0.1, 20)
    dia_row = {"key": 1, "name": names[1], "defaultNum": dia[0],
               "upgradeIncraseAmount": dia[1], "limitUpgradeLv": dia[2],
               "coinFirstUpgradeNum": 0, "coinUpgradeNum": 0.0,
               "jewelryFirstUpgradeNum": 50 * s, "jewelryUpgradeNum": 0.1,
               "stoneFirstUpgradeNum": 0, "stoneUpgradeNum": 0.0}
    stone_row = dict(dia_row, key=2, name=names[2], defaultNum=stone[0],
                     upgradeIncraseAmount=stone[1], limitUpgradeLv=stone[2],
                     jewelryFirstUpgradeNum=80 * s)
    workers = {"key": 3, "name": names[3], "defaultNum": 1.0,
               "upgradeIncraseAmount": 1.0, "limitUpgradeLv": 6 + 2 * era,
               "coinFirstUpgradeNum": 0, "coinUpgradeNum": 0.0,
               "jewelryFirstUpgradeNum": 0, "jewelryUpgradeNum": 0.0,
               "stoneFirstUpgradeNum": 5 * s * s, "stoneUpgradeNum": 0.5}
    rows = [coin, dia_row, stone_row, workers]
    return rows


def gen_pieces(era):
    rows = []
    for i in range(10):
        wait = 600 * (i + 1) * (era + 1)          # 10 min .. 100 min (x era)
        minutes = wait // 60
        rows.append({
            "key": i,
            "bagicStone": int([20, 300, 5000][era] * (i + 1)),
            "waitTime": wait,
            "consumeDia": int(minutes * [5, 40, 400][era]),
        })
    return rows


# Quest effects of the fixed quest table: list of (kind, value).
# Kinds: 0 piece, 1 hero, 2 income, 3 coin, 4 barracks, 5 capacity,
# 6 stone per hour, 7 dia per 30 min.
QUEST_ERA = [0] * 10 + [1] * 12 + [2] * 12
QUEST_EFFECTS = {
    0: [(3, 10)], 1: [(4, 2)], 2: [(5, 3)], 3: [(1, 0), (3, 10)], 4: [(2, 0)],
    5: [(6, 3)], 6: [(7, 25)], 7: [(3, 10)], 8: [(1, 1), (7, 25)], 9: [(6, 3)],
    10: [(3, 10)], 11: [(3, 10)], 12: [(1, 2), (4, 2)], 13: [(6, 25)], 14: [(5, 3)],
    15: [(1, 3), (7, 100)], 16: [(3, 10)], 17: [(2, 1), (3, 10)], 18: [(6, 25)],
    19: [(3, 10)], 20: [(7, 100)], 21: [(6, 25)],
    22: [(3, 10)], 23: [(7, 10000)], 24: [(1, 4), (4, 2)], 25: [(7, 10000)],
    26: [(5, 3)], 27: [(3, 10)], 28: [(1, 5), (6, 75)], 29: [(2, 2), (3, 10)],
    30: [(7, 10000)], 31: [(6, 75)], 32: [(3, 10)], 33: [(3, 10)],
}
QUEST_FIELDS = ["pieceNum", "heroNum", "incomeOpen", "coinAmount", "barrackInc",
                "soldiersHaveInc", "stone1hour", "dia30minute"]


def gen_quests():
    rows = []
    for q in range(34):
        eff = list(QUEST_EFFECTS[q])
        r = {"key": q, "orvantaNum": -1}
        for f in QUEST_FIELDS:
            r[f] = -1
        if len(eff) == 1:
            # every row names two reward kinds: single-effect quests also show
            # one era piece of their era
            eff.insert(0, (0, 1))
        for kind, val in eff:
            r[QUEST_FIELDS[kind]] = val
            if kind == 0:
                r["orvantaNum"] = QUEST_ERA[q]
        rows.append(r)
    return rows


RELIC_WEIGHTS = [6, 6, 6, 6, 2, 5, 4, 3, 6, 4, 2, 6, 8, 5, 4, 3, 5, 4, 5, 3]


def gen_relics():
    units = split_units(RELIC_WEIGHTS)
    return [{"key": k, "name": N.RELICS[k][0], "percent": u / 10000.0}
            for k, u in enumerate(units)]


def gen_slot_items():
    base = [10, 20, 40, 30, 50, 30, 60, 80, 40, 40, 70, 90]
    return [{"key": k, "name": N.SKILL_ITEMS[k][0], "bagicDia": base[k],
             "upgradeDia": 0.1} for k in range(12)]


def gen_combine(era):
    rows = []
    for k in range(ALLY_COUNT[era]):
        if k in RECIPE_KINDS[era]:
            tier = RECIPE_KINDS[era].index(k)
            rows.append({
                "key": k, "charactorNum": k,  # kind k-1, counted from 1
                "charactorConsumNum": 3 + tier // 3,
                "diaConsumNum": int([50, 300, 2000][era] * (tier + 1)),
                "stoneConsumNum": int([5, 50, 500][era] * (tier + 1)),
                "incrementValue": 0,
            })
        else:
            # not a recipe kind: plain merge; the row only keeps the table dense
            rows.append({"key": k, "charactorNum": k, "charactorConsumNum": 2,
                         "diaConsumNum": 0, "stoneConsumNum": 0, "incrementValue": 0})
    return rows


def gen_coupons():
    return [{"key": k, "couponName": c, "rewardCoin": co, "rewardDia": d,
             "rewardStone": s} for k, (c, co, d, s) in enumerate(N.COUPONS)]


def gen_pvp_names():
    return [{"key": k, "word": w} for k, w in enumerate(N.PVP_NAMES)]


# ---------------------------------------------------------------- output


def all_tables():
    t = {}
    t["itemUpgradeData"] = gen_item_upgrades()
    for e, ek in enumerate(ERA_KEYS):
        t["charactor%sData" % ek] = gen_allies(e)
        t["charactorUpgrade%sData" % ek] = gen_ally_upgrades(e)
    t["orvantaData"] = gen_orvanta()
    t["slotItemData"] = gen_slot_items()
    sm, sa = gen_special_monsters()
    t["monsterSpeicalData"] = sm
    t["monsterSpeicalAddInfoData"] = sa
    t["charactorSpeicalData"] = gen_workers()
    t["charactorAllyHeroData"] = gen_heroes()
    t["relicGetPercentData"] = gen_relics()
    t["couponInfoData"] = gen_coupons()
    t["pvpAiplayerNameData"] = gen_pvp_names()
    for e, ek in enumerate(ERA_KEYS):
        t["income%sData" % ek] = gen_income(e)
    t["questRewardInfoData"] = gen_quests()
    for e, ek in enumerate(ERA_KEYS):
        t["orvantaUpgrade%sData" % ek] = gen_orvanta_upgrades(e)
        m, a = gen_monsters(e)
        t["monster%sData" % ek] = m
        t["monster%sAddInfoData" % ek] = a
        t["combinecharactor%sData" % ek] = gen_combine(e)
        t["orvanltaPiece%sData" % ek] = gen_pieces(e)
    return t


def write_names_md(path):
    L = ["# Invented names", "",
         "Written by tools/data/gen_balance.py from tools/data/names.py; the row",
         "index of each list is the row of its table. Role letters of soldiers:",
         "M melee, R ranged, S splash. A `*` marks a recipe kind (made from the",
         "kind below with dia and stone). Translate the names, not the notes.", ""]

    def section(title, items):
        L.append("## " + title)
        L.append("")
        for i, (n, d) in enumerate(items):
            L.append("%d. **%s** - %s" % (i, n, d))
        L.append("")

    section("Eras", N.ERAS)
    for e, ek in enumerate(["Flint Age", "Banner Age", "Circuit Age"]):
        items = []
        for k, n in enumerate(ALLY_NAMES[e]):
            hp, p = ally_stats(e, k)
            role = {"M": "melee", "R": "ranged", "S": "splash"}[ally_role(k, e)]
            star = " (recipe kind)" if n.endswith("*") else ""
            items.append((n.rstrip("*"), "%s soldier, kind %d%s" % (role, k + 1, star)))
        section("Soldiers of the %s" % ek, items)
    for e, ek in enumerate(["Flint Age", "Banner Age", "Circuit Age"]):
        items = [(n, "%s monster %d" % (ek, k + 1)) for k, n in enumerate(MONSTER_NAMES[e])]
        section("Monsters of the %s" % ek, items)
    section("Special monsters (walls, chest, gate, towers, bosses, dolls)", N.SPECIAL_MONSTER)
    section("Income workers", N.WORKERS)
    section("Legend heroes", N.HEROES)
    section("Global upgrades", N.GLOBAL_UPGRADES)
    section("Era-store upgrades (same in every era)", N.ERA_UPGRADES)
    section("Relics", N.RELICS)
    section("Battle items (skill items)", N.SKILL_ITEMS)
    section("Coupon codes (typed by the player, not translated)",
            [(c, "%d coin, %d dia, %d stone" % (a, b, s)) for c, a, b, s in N.COUPONS])
    section("Computer opponent names (the same in every language)",
            [(n, "PvP opponent") for n in N.PVP_NAMES])
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(L))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "data"))
    ap.add_argument("--names", default=os.path.join(here, "names.md"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tables = all_tables()
    for name, rows in tables.items():
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump({"list": rows}, f, indent=1, ensure_ascii=False)
            f.write("\n")
    write_names_md(args.names)
    print("wrote %d tables to %s" % (len(tables), args.out))


if __name__ == "__main__":
    main()
