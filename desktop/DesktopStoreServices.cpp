/*
 * Answers the game's store, share, login and video requests without a real service behind them. A
 * handler returns to its caller at once; a result that a phone would report later is posted to the
 * game thread through the director, so the NativeInfo callback runs after the request has
 * returned. The values a posted callback needs are captured by copy, since the handler holds its
 * arguments by reference.
 */
#include "desktop/DesktopStoreServices.h"

#include <functional>
#include <memory>

#include "desktop/HostRegistration.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/Director.h"
#include "game/data/HostCallbacks.h"

namespace desktop {

namespace {

constexpr int kVideoFrames = 60;

void nextFrame(std::function<void()> fn) { engine::Director::getInstance()->postToGameThread(std::move(fn)); }

// Runs `fn` after `frames` frames: each drain posts the rest to the next one.
void afterFrames(int frames, std::function<void()> fn) {
  // With 60, the first drain calls this with 59 and the sixtieth with 0, which runs fn; a count of
  // 0 at the start runs fn at once, inside the caller.
  if (frames <= 0) {
    fn();
    return;
  }
  nextFrame([frames, fn = std::move(fn)]() mutable { afterFrames(frames - 1, std::move(fn)); });
}

void logOnly(engine::NativeHostBackend& backend, const Corvale::HostMethodName& method) {
  const char* name = method.name;
  registerHostMethod(backend, method, [name](const HostArguments&) {
    ENGINE_LOG_INFO("desktop host: %s", name);
    return engine::HostValue();
  });
}

}  // namespace

void registerDesktopStoreServices(engine::NativeHostBackend& backend) {
  namespace M = Corvale::HostMethod;
  registerHostMethod(backend, M::kBuyCoin, [](const HostArguments& arguments) {
    const int pack = arguments[0].asInt();
    ENGINE_LOG_INFO("desktop host: buyCoin %d succeeds", pack);
    nextFrame([pack] { NativeInfo::getMyID(pack); });
    return engine::HostValue();
  });
  registerHostMethod(backend, M::kShareTo, [](const HostArguments& arguments) {
    const int kind = arguments[2].asInt();
    ENGINE_LOG_INFO("desktop host: shareTo \"%s\" kind %d succeeds", arguments[0].asString().c_str(), kind);
    nextFrame([kind] { NativeInfo::shareSuccess(kind); });
    return engine::HostValue();
  });
  registerHostMethod(backend, M::kLoginWithWeiBo, [](const HostArguments&) {
    ENGINE_LOG_INFO("desktop host: loginWithWeiBo as desktop-user");
    nextFrame([] {
      // The account is saved before the friend list is refreshed and the binding is reported; a
      // single post keeps the three together and in this order.
      NativeInfo::saveSocialAccessInfo("desktop-token", "desktop-user", "weibo");
      NativeInfo::updateSocialFriendList();
      NativeInfo::bindSuccess();
    });
    return engine::HostValue();
  });
  registerHostMethod(backend, M::kPlayVideo, [](const HostArguments&) {
    // Read when the request arrives, so a change of the setting during the 60 frames does not
    // alter how this video ends.
    const bool fails = engine::Settings::getInstance().getBool("desktopVideoFails", false);
    ENGINE_LOG_INFO("desktop host: playVideo, %s in %d frames", fails ? "fails" : "watched", kVideoFrames);
    afterFrames(kVideoFrames,
                [fails] { fails ? NativeInfo::onPlayVideoFail() : NativeInfo::onPlayVideoOK(); });
    return engine::HostValue();
  });
  registerHostMethod(backend, M::kShowAds, [](const HostArguments&) { return engine::HostValue(false); });
  for (const Corvale::HostMethodName* method :
       {&M::kServiceGotoURL, &M::kCustomRate, &M::kFeedBack, &M::kShowRewardWall, &M::kShowExitAlert})
    logOnly(backend, *method);
}

}  // namespace desktop
