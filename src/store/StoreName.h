#pragma once

// The store tabs; each value is one tab controller of the store window.
enum class StoreName {
    NULL_ = -1,
    Upgrade = 0,
    RuneStone = 1,
    Hero = 2,
    LegendHero = 3,
    Orvanta = 4,
    LegendItem = 5,
    Item = 6,
    SkillItem = 7,
    Pet = 8,
    InAppHit = 9,
    InApp1 = 10,
    TestCreateUnit = 11,
    TestEnemyCreateUnit = 12,
    IllustratedBook = 13,
    Questitem = 14,
    GiftBox = 15,
    Map = 16,
    InApp2 = 17,
    InApp3 = 18,
    InApp4 = 19,
};

constexpr int kStoreNameCount = 20;
