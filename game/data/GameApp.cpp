/*
 * Connects the application's life cycle to the game: launch, background, foreground and end.
 * Launch sets up the screen and analytics and runs the first scene, which does the loading. Going
 * to the background writes a snapshot and the player record, and coming back undoes the pause and
 * drops the snapshot. The destructor takes down the game before the audio player and the social
 * engine.
 */
#include "game/data/GameApp.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "framework/DeviceServices.h"
#include "framework/GameSettings.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/data/DataInit.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/OneOffRewards.h"
#include "game/panels/ResultLayer.h"
#include "game/play/GameWorld.h"
#include "platform/AnalyticsKit.h"
#include "platform/SocialGameEngine.h"

GameApp::~GameApp() {
  destroyGame();
  engine::AudioPlayer::destroyInstance();
  // The process ends with the delegate: what lives for the whole run goes too.
  if (GlobalSchedule::m_pSchedule != nullptr) GlobalSchedule::stop();
  Corvale::SocialGameEngine::destroy();
}

bool GameApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  setScreenProfileByFrame();
  // phoneSize is read only after setScreenProfileByFrame has run; the first scene lays itself out
  // by the same size.
  director->getOpenGLView().setDesignResolutionSize(phoneSize.width, phoneSize.height);
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);
  Corvale::AnalyticsKit::create(Corvale::GameSettings::getAnalyticsAppKey());
  Corvale::AnalyticsKit::checkUpdate();
  ENGINE_LOG_INFO("launch: design %.0fx%.0f, the first scene runs", phoneSize.width, phoneSize.height);
  director->runWithScene(Corvale::GameResCopyLayer::scene());
  Corvale::setEnableMultiTouch(false);
  Corvale::clearAllLocalNotification();
  return true;
}

void GameApp::applicationDidEnterBackground() {
  ENGINE_LOG_INFO("background: the game pauses and saves");
  engine::Director::getInstance()->stopAnimation();
  engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  // One snapshot at most: a running level goes before an open result screen, and on any other
  // screen none is written.
  if (Corvale::GameWorld* world = Corvale::GameWorld::getWorld()) {
    world->saveSnapshot();
  } else if (Corvale::ResultLayer::s_resultLayer != nullptr) {
    Corvale::ResultLayer::saveSnapshot();
  }
  std::string reminder;
  // The record is created by the first scene, so it may not exist yet. Then nothing is saved and
  // the reminder text stays empty.
  if (Corvale::GameRecord* game = Corvale::GameRecord::getSingletonPtr()) {
    game->getPlayerRecord().save();
    reminder = game->getPlayerRecord().getNotificationString();
  }
  Corvale::presentLocalNotification(reminder.c_str(), getRandomInt(1, 5), "玩精彩游戏", nullptr, nullptr);
}

void GameApp::applicationWillEnterForeground() {
  ENGINE_LOG_INFO("foreground: the game goes on");
  engine::Director::getInstance()->startAnimation();
  engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
  // The process came back with its level or result screen still in memory, so the snapshot written
  // for it is no longer needed. The order of the cases matches the background handler.
  if (Corvale::GameWorld* world = Corvale::GameWorld::getWorld()) {
    if (world->hasSnapshot()) world->deleteSnapShot();
  } else if (Corvale::ResultLayer::s_resultLayer != nullptr && Corvale::ResultLayer::haveSnapshot()) {
    Corvale::ResultLayer::deleteSnapshot();
  }
  Corvale::clearAllLocalNotification();
  Corvale::checkBeginSendCoin();
}
