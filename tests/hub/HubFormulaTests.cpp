/*
 * Checks hub calculations that need little or no scene: the camera size for a screen aspect, the
 * language suffix and the rating tier. The camera and tier tests use a DataManager on the stack
 * instead of the singleton, and the static functions need no hub at all. The main camera test
 * changes engine-wide state, so it resets the application at both ends and puts the screen size
 * back.
 */
#include <gtest/gtest.h>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {

TEST(CameraSize, StepsAtTheAspectBoundaries) {
    struct Case {
        float aspect;
        float size;
    };
    const float scene = 4.2f; // what the scene gave its camera
    // The pairs straddle the steps at 1.5, 1.58 and 1.7. A value on a boundary belongs to the
    // wider band, and from 1.7 up the scene's own size is kept.
    const Case cases[] = {
        {4.0f / 3.0f, 6.5f}, {1.4999f, 6.5f}, {1.5f, 6.1f},          {1.5799f, 6.1f},  {1.58f, 5.7f},
        {1.6999f, 5.7f},     {1.7f, scene},   {16.0f / 9.0f, scene}, {2.2222f, scene},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DataManager::CameraSizeForAspect(c.aspect, scene), c.size) << c.aspect;
}

TEST(CameraSize, TheMainCameraTakesTheSizeOfTheScreensAspect) {
    engine::Application::Reset();
    DataManager hub;
    hub.SetCameraVeiwPosition(); // no camera: nothing to do

    auto* holder = new engine::GameObject("Main Camera");
    holder->tag = "MainCamera";
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.2f;
    struct Case {
        int width, height;
        float size;
    };
    // The aspects are about 1.78, 1.58, 1.5 and 1.33. The widest comes first, while the camera
    // still holds the scene's 4.2, because the later cases overwrite it.
    for (Case c : {Case{1920, 1080, 4.2f}, Case{1580, 1000, 5.7f}, Case{1500, 1000, 6.1f}, Case{1024, 768, 6.5f}}) {
        engine::Screen::width = c.width;
        engine::Screen::height = c.height;
        hub.SetCameraVeiwPosition();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width << "x" << c.height;
    }
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Application::Reset();
}

TEST(DeviceLanguage, SuffixesWithEnglishOutsideTheEnum) {
    EXPECT_EQ(DataManager::LanguageSuffix(PhoneLanguage::Korea), "kr");
    EXPECT_EQ(DataManager::LanguageSuffix(PhoneLanguage::Thai), "tai");
    EXPECT_EQ(DataManager::LanguageSuffix(PhoneLanguage::German), "ger");
    EXPECT_EQ(DataManager::LanguageSuffix(static_cast<PhoneLanguage>(9)), "eng");
    EXPECT_EQ(DataManager::LanguageSuffix(static_cast<PhoneLanguage>(-1)), "eng");
}

TEST(PvpTierAtStartUp, ThresholdsAndNegativePoints) {
    DataManager hub;
    hub.savePlayerData = std::make_unique<SavePlayerData>();
    struct Case {
        int rating;
        int delta;
        PvpRatingType tier;
    };
    // The last row gives 501 - 600 = -99, which still reads as Bronze.
    const Case cases[] = {
        {1499, 0, PvpRatingType::Bronze},      {1500, 0, PvpRatingType::Silver},   {2500, 0, PvpRatingType::Gold},
        {4800, 0, PvpRatingType::Platinum},    {7500, 0, PvpRatingType::Diamond},  {14999, 0, PvpRatingType::Master},
        {15000, 0, PvpRatingType::Challenger}, {501, -600, PvpRatingType::Bronze},
    };
    for (const Case& c : cases) {
        hub.savePlayerData->pvpRating = c.rating;
        EXPECT_EQ(hub.GetPvpRating(c.delta), c.tier) << c.rating;
    }
}

} // namespace
