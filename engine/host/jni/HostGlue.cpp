// The library's doors for a JVM host: JNI_OnLoad, the natives of the
// application class (paths, settings, surface, frames, touches, keys, pause
// and resume) and the NativeInfo callbacks. Java values become plain C++
// values here; the game is reached only through its entry table.

#include <EGL/egl.h>
#include <jni.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/host/HostCallGate.h"
#include "engine/host/HostEntryTable.h"
#include "engine/host/HostMethods.h"
#include "engine/host/HostSession.h"
#include "engine/host/jni/JniHostBackend.h"
#include "engine/host/jni/JniSupport.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/ApplicationDelegate.h"
#include "engine/scene/Director.h"
#include "engine/scene/LocaleLanguage.h"

namespace {

using engine::HostCallGate;

// Class paths in the slash-separated form FindClass takes, resolved while JNI_OnLoad runs. A host
// class that the library calls from a natively attached thread belongs in this list: left out, it
// is first looked up on whichever thread calls it, and a failed lookup is kept as missing.
constexpr const char* kHostClasses[] = {
    "org/corvale/glimmerhunt2/GameHelper",
    "org/corvale/glimmerhunt2/GameLogicJNI",
    "org/corvale/glimmerhunt2/GlimmerhuntII",
    "org/corvale/platform/AnalyticKit",
};
// The step used for every frame under the `fixedStep` setting, and otherwise in place of a
// measured gap that is zero, negative or too long.
constexpr double kFixedStep = 1.0 / 60;
// A longer gap between frames (a debugger, a stalled host) is taken as one step.
constexpr double kLongestFrame = 0.25;

// The JVM host's run: set up by the first surface, on the game thread.
struct JvmRun {
  // It is not recursive, so no code holding it may call isRunning() or startGame(), which lock it
  // themselves.
  std::mutex mutex;  // guards the paths and `running` against the host's other threads
  // Set once by the first surface and never reset here; from then on nativeSetPaths and
  // nativeSetSetting refuse changes.
  bool running = false;
  std::string docDir;
  std::string packagePath;

  // Game thread only, once running.
  engine::HostSession session;
  // Stays null when the game's entry table has no createApplication, so lifecycle() checks it
  // before use.
  std::unique_ptr<engine::ApplicationDelegate> delegate;
  bool fixedStep = false;
  // Completed mainLoop calls. It is also the time source of the fixed-step clock, so it advances
  // after a frame and holds still during one.
  long long frames = 0;
  std::chrono::steady_clock::time_point lastFrame;
  bool inBackground = false;
};

// Initialisation of a function-local static is thread-safe, so the first native to arrive may come
// from any thread. The object is never deleted, so no destructor runs at exit while another host
// thread still uses the mutex.
JvmRun& run() {
  static JvmRun* instance = new JvmRun();  // lives as long as the process
  return *instance;
}

// Any entry may be null when the game does not offer it, so each caller tests the pointer before
// using it.
const engine::HostEntryTable& entries() { return engine::hostEntryTable(); }

bool isRunning() {
  std::lock_guard<std::mutex> lock(run().mutex);
  return run().running;
}

// The surface and frame natives run only on the game thread.
bool onGameThread(const char* native) {
  if (HostCallGate::isGameThread()) return true;
  ENGINE_LOG_ERROR("%s: called off the game thread, ignored", native);
  return false;
}

// Runs once, on the game thread, after nativeSurfaceCreated has set `running` and released the
// mutex. Settings, language and seed are applied first, then the session starts, and only then is
// the application created, so the game's launch code finds all of them in place.
void startGame(int width, int height) {
  JvmRun& r = run();
  engine::Settings& settings = engine::Settings::getInstance();
  r.fixedStep = settings.getString("fixedStep") == "1";
  const std::string language = settings.getString("language");
  engine::ApplicationDelegate::setCurrentLanguage(
      language.empty() ? engine::LanguageType::English : engine::languageFromLocaleName(language.c_str()));
  // Without a `seed` setting the game's own seeding is left alone. The cast keeps the low 32 bits:
  // 4294967297 becomes 1, and -1 becomes 4294967295.
  if (settings.has("seed") && entries().setFixedSeed != nullptr)
    entries().setFixedSeed(static_cast<uint32_t>(settings.getInt64("seed", 0)));

  engine::HostLaunch launch;
  {
    // Held only while the strings are copied, so that session.start() and the game's launch run
    // without the lock and natives on other threads can still call isRunning().
    std::lock_guard<std::mutex> lock(r.mutex);
    launch.docDir = r.docDir;
    launch.packagePath = r.packagePath;
  }
  launch.archivePassword = settings.getString("archivePassword");
  launch.debugLog = settings.getBool("engineDebugLog", false);
  launch.fixedStep = r.fixedStep;
  // Game time then depends on the frame count alone: during the first mainLoop it reads 0, and
  // after 90 frames it reads 90 / 60 = 1.5 seconds, however long they really took.
  if (r.fixedStep) launch.clock = [] { return static_cast<double>(run().frames) * kFixedStep; };
  launch.frameWidth = width;
  launch.frameHeight = height;
  // EGL contexts are current per thread, so this answers for the thread that delivered the
  // surface, which is the game thread.
  launch.hasGl = eglGetCurrentContext() != EGL_NO_CONTEXT;
  r.session.start(launch);
  // Gives the first nativeFrame a start to measure from. The launch below counts towards that gap;
  // if it takes longer than kLongestFrame, the first step is simply 1/60.
  r.lastFrame = std::chrono::steady_clock::now();

  if (entries().createApplication == nullptr) {
    ENGINE_LOG_ERROR("the game registered no application: nothing runs");
    // `running` stays true, but an ended director makes each later nativeFrame answer JNI_FALSE,
    // which tells the host that there is nothing left to draw.
    engine::Director::getInstance()->end();
    return;
  }
  r.delegate.reset(entries().createApplication());
  if (!r.delegate->applicationDidFinishLaunching()) {
    ENGINE_LOG_ERROR("the game did not launch");
    engine::Director::getInstance()->end();
  }
}

engine::InputQueue& input() { return *engine::Director::getInstance()->getInputQueue(); }

// Pause and resume: what the host posted before applies first.
void lifecycle(bool pause) {
  JvmRun& r = run();
  // Draining first keeps the order the host reported. A touch-began still queued when the pause
  // arrives is delivered here and then cancelled below; left in the queue, it would begin after
  // the cancel and stay down through the background time.
  engine::Director::getInstance()->getGameThreadQueue().drain();
  // A repeated pause or resume changes nothing, so the delegate sees strictly alternating calls,
  // beginning with a pause.
  if (!r.delegate || r.inBackground == pause) return;
  r.inBackground = pause;
  if (pause) {
    // Touches are cancelled before the delegate is told, so no finger is still held when the game
    // enters the background.
    input().cancelAllTouches();
    r.delegate->applicationDidEnterBackground();
  } else {
    r.delegate->applicationWillEnterForeground();
  }
}

std::string utf8(JNIEnv* env, jstring text) {
  // Drops any local reference the conversion makes. The result is a std::string and owns its
  // bytes, so nothing returned depends on the frame.
  engine::JniLocalFrame frame(env, 8);
  return engine::utf8FromJava(env, text);
}

}  // namespace

extern "C" {

ENGINE_EXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  // Stored first because attachedEnv(), which the backend uses for its calls, answers null without
  // a VM.
  engine::setJavaVM(vm);
  // A failure does not stop the load: the library still runs, with Java strings read as empty and
  // C++ strings passed as null.
  if (!engine::initJniStrings(env))
    ENGINE_LOG_ERROR("JNI: java.lang.String is not usable; strings pass empty");
  auto backend = std::make_shared<engine::JniHostBackend>();
  // This thread's class loader sees the host's classes; a thread attached later may not.
  for (const char* classPath : kHostClasses) backend->preloadClass(env, classPath);
  engine::HostMethods::setBackend(backend);
  return JNI_VERSION_1_6;
}

// --- org.corvale.glimmerhunt2.GlimmerhuntII ---

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeSetPaths(JNIEnv* env, jclass,
                                                                                      jstring documentDir,
                                                                                      jstring packagePath) {
  // Both strings are converted before the lock is taken, which keeps calls into the JVM out of the
  // locked section.
  const std::string doc = utf8(env, documentDir);
  const std::string package = utf8(env, packagePath);
  std::lock_guard<std::mutex> lock(run().mutex);
  if (run().running) {
    ENGINE_LOG_ERROR("nativeSetPaths: the game runs already; the paths stay");
    return;
  }
  run().docDir = doc;
  run().packagePath = package;
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeSetSetting(JNIEnv* env, jclass,
                                                                                        jstring name,
                                                                                        jstring value) {
  const std::string key = utf8(env, name);
  // startGame() reads the settings once, so a later change could not reach the values it has
  // already used.
  if (isRunning()) {
    ENGINE_LOG_ERROR("nativeSetSetting %s: the game runs already; the setting stays", key.c_str());
    return;
  }
  if (key.empty()) {
    ENGINE_LOG_ERROR("nativeSetSetting: a setting without a name");
    return;
  }
  engine::Settings::getInstance().set(key, utf8(env, value));  // values are never logged
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeSurfaceCreated(JNIEnv*, jclass,
                                                                                            jint width,
                                                                                            jint height) {
  {
    // Testing and setting `running` under one lock lets exactly one surface start the game, even
    // if two arrive together. The thread that wins becomes the game thread for the rest of the
    // run.
    std::lock_guard<std::mutex> lock(run().mutex);
    if (!run().running) {
      run().running = true;
      HostCallGate::setGameThread();
    } else if (!onGameThread("nativeSurfaceCreated")) {
      return;
    } else {
      ENGINE_LOG_INFO("nativeSurfaceCreated again: taken as a size change to %dx%d", width, height);
      run().session.resize(width, height);
      return;
    }
  }
  // Called after the block above has released the mutex, because startGame() locks it again to
  // copy the paths and would otherwise block on itself.
  startGame(width, height);
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                            jint width,
                                                                                            jint height) {
  if (!isRunning() || !onGameThread("nativeSurfaceChanged")) return;
  run().session.resize(width, height);
}

ENGINE_EXPORT jboolean JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeFrame(JNIEnv*, jclass) {
  if (!isRunning()) {
    ENGINE_LOG_ERROR("nativeFrame: no surface yet");
    return JNI_FALSE;
  }
  if (!onGameThread("nativeFrame")) return JNI_FALSE;
  JvmRun& r = run();
  engine::Director* director = engine::Director::getInstance();
  if (director->isEnded()) return JNI_FALSE;
  const auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - r.lastFrame).count();
  // Updated even when the measured gap is then replaced, so one long stall affects one frame only.
  r.lastFrame = now;
  // A gap of 0.016 s passes unchanged and exactly 0.25 s is still accepted; 0.3 s becomes 1/60, so
  // animations do not leap after a stall.
  if (r.fixedStep || dt <= 0 || dt > kLongestFrame) dt = kFixedStep;
  director->mainLoop(static_cast<float>(dt));
  ++r.frames;
  return director->isEnded() ? JNI_FALSE : JNI_TRUE;
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeTouches(
    JNIEnv* env, jclass, jint phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
  if (!isRunning()) return;
  // Phases 0 to 3 are began, moved, ended and cancelled. The check here is what lets the switch
  // below treat its default as cancelled.
  if (phase < 0 || phase > 3 || ids == nullptr || xs == nullptr || ys == nullptr) {
    ENGINE_LOG_ERROR("nativeTouches: phase %d or its arrays are not a touch report, ignored", phase);
    return;
  }
  const jsize count = env->GetArrayLength(ids);
  // The arrays are parallel, one index per finger, so unequal lengths would leave an id without a
  // position.
  if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
    ENGINE_LOG_ERROR("nativeTouches: ids, xs and ys differ in length, ignored");
    return;
  }
  // The touches are copied out because a JNIEnv and its local array references belong to this
  // thread and this call, while the task passed to HostCallGate must be able to run elsewhere. It
  // captures the vectors by value and needs nothing from Java.
  std::vector<jint> id(static_cast<size_t>(count));
  std::vector<jfloat> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
  if (count > 0) {
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
  }
  // All fingers of one report travel in a single task, so they reach the queue together and in
  // array order.
  HostCallGate::run([phase, id, x, y] {
    engine::InputQueue& queue = input();
    for (size_t i = 0; i < id.size(); ++i) {
      switch (phase) {
        case 0: queue.touchBegan(id[i], x[i], y[i]); break;
        case 1: queue.touchMoved(id[i], x[i], y[i]); break;
        case 2: queue.touchEnded(id[i], x[i], y[i]); break;
        default: queue.touchCancelled(id[i], x[i], y[i]); break;
      }
    }
  });
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeBackKey(JNIEnv*, jclass) {
  if (!isRunning()) return;
  HostCallGate::run([] { input().backKey(); });
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativePause(JNIEnv*, jclass) {
  if (!isRunning()) return;
  HostCallGate::runAndWait([] { lifecycle(true); }, "nativePause");
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_GlimmerhuntII_nativeResume(JNIEnv*, jclass) {
  if (!isRunning()) return;
  HostCallGate::runAndWait([] { lifecycle(false); }, "nativeResume");
}

// --- org.corvale.glimmerhunt2.NativeInfo ---

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_addCoinFromRewardWall(JNIEnv*, jclass,
                                                                                          jint coins) {
  // The NativeInfo natives do not test isRunning(); they depend only on whether the game filled in
  // the entry. Without one, a notification is dropped and a query answers 0.
  if (auto fn = entries().addCoinFromRewardWall) HostCallGate::run([fn, coins] { fn(coins); });
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_getMyID(JNIEnv*, jclass, jint pack) {
  auto fn = entries().getMyID;
  // A 0 can therefore mean either that the entry is missing or that the game itself answered 0;
  // the host cannot tell them apart.
  return fn ? HostCallGate::runForResult([fn, pack] { return fn(pack); }, "getMyID") : 0;
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_saveSocialAccessInfo(JNIEnv* env, jclass,
                                                                                         jstring token,
                                                                                         jstring uid,
                                                                                         jstring type) {
  auto fn = entries().saveSocialAccessInfo;
  if (fn == nullptr) return;
  // The captures are evaluated here, on the calling thread, where `env` and the jstrings are
  // valid. The task owns the three strings, and the pointers handed to `fn` last only for that
  // call, so the game must copy what it keeps.
  HostCallGate::run([fn, t = utf8(env, token), u = utf8(env, uid), k = utf8(env, type)] {
    fn(t.c_str(), u.c_str(), k.c_str());
  });
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_updateSocialFriendList(JNIEnv*, jclass) {
  if (auto fn = entries().updateSocialFriendList) HostCallGate::run(fn);
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_saveSocialGameData(JNIEnv*, jclass) {
  if (auto fn = entries().saveSocialGameData) HostCallGate::run(fn);
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_bindSuccess(JNIEnv*, jclass) {
  auto fn = entries().bindSuccess;
  return fn ? HostCallGate::runForResult(fn, "bindSuccess") : 0;
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_getPlayerLevel(JNIEnv*, jclass) {
  auto fn = entries().getPlayerLevel;
  return fn ? HostCallGate::runForResult(fn, "getPlayerLevel") : 0;
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_getEndlessScore(JNIEnv*, jclass) {
  auto fn = entries().getEndlessScore;
  return fn ? HostCallGate::runForResult(fn, "getEndlessScore") : 0;
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_getStateBigLevel(JNIEnv*, jclass,
                                                                                     jboolean story) {
  auto fn = entries().getStateBigLevel;
  // Only the value 1 counts as true. Converting to a plain bool here also keeps Java types out of
  // the game's entry.
  const bool s = story == JNI_TRUE;
  return fn ? HostCallGate::runForResult([fn, s] { return fn(s); }, "getStateBigLevel") : 0;
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_getStateSmallLevel(JNIEnv*, jclass,
                                                                                       jboolean story) {
  auto fn = entries().getStateSmallLevel;
  const bool s = story == JNI_TRUE;
  return fn ? HostCallGate::runForResult([fn, s] { return fn(s); }, "getStateSmallLevel") : 0;
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_pauseGame(JNIEnv*, jclass) {
  if (auto fn = entries().pauseGame) HostCallGate::run(fn);
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_onPlayVideoOK(JNIEnv*, jclass) {
  if (auto fn = entries().onPlayVideoOK) HostCallGate::run(fn);
}

ENGINE_EXPORT void JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_onPlayVideoFail(JNIEnv*, jclass) {
  if (auto fn = entries().onPlayVideoFail) HostCallGate::run(fn);
}

ENGINE_EXPORT jint JNICALL Java_org_corvale_glimmerhunt2_NativeInfo_shareSuccess(JNIEnv*, jclass, jint kind) {
  auto fn = entries().shareSuccess;
  return fn ? HostCallGate::runForResult([fn, kind] { return fn(kind); }, "shareSuccess") : 0;
}

}  // extern "C"
