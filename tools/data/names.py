"""Invented names of every unit kind, era, boss, hero, relic, item and upgrade.

Shared by gen_balance.py (the `name` fields of the tables) and by the
names.md list for the text writer. Keep the order: the position in each list
is the row index of its table.
"""

ERAS = [
    ("Flint Age", "the first era: tribes of hunters, clubs, slings and fire"),
    ("Banner Age", "the second era: castles, knights, bows and siege engines"),
    ("Circuit Age", "the third era: rifles, drones, armour and energy weapons"),
]

# Ally soldier kinds. Role letters: M melee, R ranged, S splash (area damage).
# A '*' marks a special kind that is formed by recipe (dia + stone) instead of a
# plain two-into-one merge.
ALLY_STONE = [
    "Club Youngling", "Pebble Tosser", "Bone Spearman", "Sling Hunter",
    "Flint Axeman", "Torch Bearer", "Tusk Brawler", "Antler Archer",
    "Cave Shaman", "Boulder Lifter", "Sabre Tamer*", "Dart Blower",
    "Ember Caller", "Totem Guard", "Raptor Rider*", "Obsidian Slinger",
    "Ash Witch*", "Mammoth Chief", "Thunder Drummer*", "Glacier Warden",
    "Sky Eagle Lord*", "Earthshaker*", "Primal Colossus*", "Dawnfather*",
]

ALLY_MIDDLE = [
    "Peasant Pikeman", "Village Archer", "Squire", "Crossbowman",
    "Shield Bearer", "Torch Alchemist", "Man-at-Arms", "Longbowman",
    "Halberdier", "Hedge Mage", "Mounted Lancer", "Arbalest Crew",
    "Templar", "Ballista Crew", "Battle Priest", "Greatsword Knight",
    "Griffin Rider*", "Royal Marksman*", "Runeblade*", "Siege Engineer*",
    "Paladin*", "Storm Sorcerer*", "Iron Golem*", "Dragon Archer*",
    "Warlord*", "Archmage*", "Crown Champion*", "Sun Dragon Knight*",
]

ALLY_MODERN = [
    "Recruit", "Rifleman", "Brawler Cop", "Grenadier",
    "Riot Guard", "Scout Sniper", "Combat Medic Bot", "Machine Gunner",
    "Flamethrower", "Rocket Trooper", "Breacher", "Marksman",
    "Shock Trooper", "Mortar Team", "Exo Soldier", "Railgunner",
    "Drone Pilot*", "Plasma Lancer*", "Heavy Mech*", "Tesla Trooper*",
    "Stealth Operative*", "Arc Walker*", "Siege Walker*", "Laser Gunship*",
    "Cyber Samurai*", "Quantum Sniper*", "Titan Frame*", "Burst Sentinel*",
    "Nova Commander*", "Pulse Striker*", "Omega Juggernaut*", "Starfall Cannon*",
]

MONSTER_STONE = [
    "Mud Goblin", "Cave Rat", "Spitting Toad", "Bone Imp",
    "Thorn Boar", "Moss Troll", "Rock Crab", "Dire Wolf",
    "Tar Ogre", "Swamp Hag", "Horned Brute", "Lava Beetle",
]

MONSTER_MIDDLE = [
    "Skeleton Footman", "Bandit", "Ghoul", "Goblin Archer",
    "Orc Raider", "Cursed Monk", "Wight Knight", "Harpy",
    "Troll Bruiser", "Dark Crossbowman", "Gargoyle", "Wraith Lancer",
    "Stone Sentinel", "Bog Horror", "Ogre Executioner", "Shadow Knight",
]

MONSTER_MODERN = [
    "Scrap Drone", "Rogue Bot", "Street Thug", "Spider Mine",
    "Sentry Gun Bot", "Cyber Hound", "Raider Biker", "Hover Drone",
    "Riot Android", "Toxic Mutant", "Flame Bot", "Shield Android",
    "Assault Cyborg", "Rocket Drone", "Hunter Mech", "Plasma Cyborg",
    "Tank Crawler", "Stealth Android", "Heavy Cyborg", "Gatling Mech",
    "Swarm Carrier", "Siege Crawler", "Warden Mech", "Apex Cyborg",
]

# ObjectEnemySpecialName order, 0..19.
SPECIAL_MONSTER = [
    ("Log Barricade", "a wooden barricade that only takes hits"),
    ("Treasure Chest", "a chest that pays coin, dia or stone when broken"),
    ("Fortress Gate", "a gate that only takes hits"),
    ("Arrow Tower", "Banner Age tower that shoots arrows"),
    ("Catapult Tower", "Banner Age tower that hurls stones"),
    ("Summoning Spire", "Banner Age tower that calls monsters"),
    ("Turret Bunker", "Circuit Age tower with a heavy gun"),
    ("Drone Hive", "Circuit Age tower that releases monsters"),
    ("Mammoth King", "first Flint Age boss, tramples the front line"),
    ("Volcano Shaman", "second Flint Age boss, rains fire"),
    ("Ancient Behemoth", "third Flint Age boss, casts a great spell"),
    ("Straw Dummy", "Flint Age training doll of the damage trial"),
    ("Armour Dummy", "Banner Age training doll of the damage trial"),
    ("Target Robot", "Circuit Age training doll of the damage trial"),
    ("Black Knight", "first Banner Age boss, cleaves the front line"),
    ("Siege Warlord", "second Banner Age boss, fires volleys"),
    ("Lich Queen", "third Banner Age boss, casts a great spell"),
    ("War Mech", "first Circuit Age boss, walks and shoots"),
    ("Sky Dreadnought", "second Circuit Age boss, fires missile barrages"),
    ("Iron Citadel", "third Circuit Age boss, a fortress of guns, missiles and lasers"),
]

# ObjectAllySpecialName order, 0..5 (income workers).
WORKERS = [
    ("Gatherer", "Flint Age worker who carries coin home"),
    ("Hauler", "Flint Age worker who fills the statue"),
    ("Fisher", "Banner Age worker who fishes coin, dia or stone"),
    ("Miller", "Banner Age worker who grinds coin, dia or stone"),
    ("Miner Bot", "Circuit Age worker that digs coin, dia or stone"),
    ("Cargo Drone", "Circuit Age worker that delivers coin, dia or stone"),
]

# ObjectAllyHeroName order, 0..5 (legend heroes).
HEROES = [
    ("Warchief Ruga", "aura: raises the damage of nearby allies"),
    ("Stonehide Mora", "aura: nearby allies take less damage"),
    ("Saint Elwyn", "aura: heals nearby allies"),
    ("Necro Varn", "skill: brings fallen soldiers back"),
    ("Summoner Kaida", "skill: calls a legend-grade soldier"),
    ("Gravity Vex", "aura: slows nearby enemies"),
]

# StoreBagicItemContentType order, 0..15 (global upgrades).
GLOBAL_UPGRADES = [
    ("Auto Merge", "seconds between two automatic merge passes"),
    ("Auto Summon", "seconds between two automatic summons"),
    ("Dia Mine", "seconds between two free dia"),
    ("Iron Hide", "extra hit points of every soldier (fraction of base)"),
    ("Battle Fury", "extra damage of every soldier and of magic (fraction of base)"),
    ("Keen Eye", "extra critical chance of every soldier (percent points)"),
    ("Deadly Edge", "extra critical damage multiplier of every soldier"),
    ("Wide Flask", "reach of the healing potions"),
    ("Long Ward", "seconds of the shield magic"),
    ("Long Rage", "seconds of the power-up magic"),
    ("Doom Orb", "strength of the death ball (percent of magic damage)"),
    ("Bomb Run", "strength of each carpet bomb (percent of magic damage)"),
    ("Wildfire", "seconds a unit burns under the fire magic"),
    ("Deep Frost", "seconds a unit stays frozen under the ice magic"),
    ("Tempest", "strength of the storm (percent of magic damage)"),
    ("Mesmer", "seconds of the hypnosis magic"),
]

# StoreOrvantaContentType order, 0..9 (era-store upgrades, same names in every era).
ERA_UPGRADES = [
    ("Camp Size", "more soldiers on the field"),
    ("Barracks Size", "more soldiers waiting in the barracks"),
    ("Drill Sergeant", "fewer seconds per barracks soldier"),
    ("Veteran Call I", "chance that a summon comes one kind higher"),
    ("Veteran Call II", "chance that a summon comes two kinds higher"),
    ("Veteran Call III", "chance that a summon comes three kinds higher"),
    ("Veteran Call IV", "chance that a summon comes four kinds higher"),
    ("Gold Rush", "coin drops multiplied by one more per level"),
    ("Dia Luck", "extra chance of a dia drop (percent)"),
    ("Stone Luck", "extra chance of a stone drop (percent)"),
]

# Relics LegendItem_0..19, in draw-table order.
RELICS = [
    ("War Horn", "damage and hit points"),
    ("Hawk Feather", "damage and critical chance"),
    ("Lucky Coin Pouch", "coin and stone drops"),
    ("Grinding Stone", "damage and stone drops"),
    ("Dia Spring", "pays dia every day"),
    ("Gilded Blade", "coin drops and critical damage"),
    ("Blood Ruby", "damage and dia drops"),
    ("Dragon Hoard", "coin drops and critical damage"),
    ("Owl Eye", "critical chance and stone drops"),
    ("Fortune Dice", "coin drops and critical chance"),
    ("Stone Well", "pays stone every three hours"),
    ("Healer's Charm", "hit points and dia drops"),
    ("Iron Ring", "a little damage"),
    ("Executioner Mask", "critical damage"),
    ("Prospector Lamp", "dia and stone drops"),
    ("Reaper Sigil", "damage and critical damage"),
    ("Troll Heart", "hit points and critical chance"),
    ("Giant Belt", "hit points and critical chance"),
    ("Merchant Seal", "coin drops and hit points"),
    ("Dia Droplet", "pays a dia every hour"),
]

# UseItemKind order, 0..11 (battle items / magic).
SKILL_ITEMS = [
    ("Small Potion", "heals 25 % of max HP in a circle"),
    ("Potion", "heals 50 % of max HP in a circle"),
    ("Great Potion", "heals 100 % of max HP in a circle"),
    ("Aegis", "makes your whole side immortal for a while"),
    ("Aegis Draught", "immortal and healing over time in a circle"),
    ("War Cry", "raises the damage of your side for a while"),
    ("Death Ball", "a huge orb that crushes enemies in a circle"),
    ("Carpet Bombing", "a bomber drops bombs across the field"),
    ("Firestorm", "sets enemies on fire"),
    ("Frost Nova", "freezes enemies in place"),
    ("Thunderstorm", "lightning strikes enemies again and again"),
    ("Hypnosis", "turns enemies against their own side"),
]

COUPONS = [
    ("WELCOMEREALM", 50000, 300, 30),
    ("MERGEMANIA", 20000, 200, 20),
    ("FLINTSPARK", 10000, 100, 50),
    ("BANNERHIGH", 100000, 500, 100),
    ("CIRCUITON", 1000000, 1000, 200),
    ("IDLEHERO", 30000, 250, 25),
]

PVP_NAMES = [
    "StoneFist", "MammothRider", "QuietArcher", "NoctisPaw", "Brakka", "LunaGale",
    "IronMolar", "TinyTitan", "Vexa77", "Korbo", "SlingKing", "MossBeard",
    "RedBanner", "SirNibbles", "Pyrelle", "GlintWolf", "ZedHammer", "OrbWeaver",
    "Tarnak", "MiraSky", "BoltRunner", "CopperNeko", "Drumlin", "AshenKai",
    "FrostByte", "Quillon", "Rukka", "SableJin", "TorchPaw", "Valkar",
    "Wispy", "Yarrow", "ZiggyMech", "Brineheart", "CrumbleKing", "DuskRaven",
    "EmberLynx", "Fennick", "Grolt", "HollowOak",
]
