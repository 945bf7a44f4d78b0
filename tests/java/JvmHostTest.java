import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.corvale.glimmerhunt2.GameHelper;
import org.corvale.glimmerhunt2.GameLogicJNI;
import org.corvale.glimmerhunt2.GlimmerhuntII;
import org.corvale.glimmerhunt2.HostLog;
import org.corvale.glimmerhunt2.NativeInfo;

/**
 * Starts the game headless in this JVM as a phone's host would, calls every entry point and
 * callback, and checks what the library asked of the host. Prints "N passed, N failed".
 */
public final class JvmHostTest {
  private static final int FRAME_BOUND = 3000;
  private static int passed = 0;
  private static int failed = 0;

  private static void check(boolean ok, String what) {
    if (ok) {
      ++passed;
    } else {
      ++failed;
      System.out.println("FAILED: " + what);
    }
  }

  private static void checkEqual(long actual, long expected, String what) {
    check(actual == expected, what + ": expected " + expected + ", got " + actual);
  }

  private static void frames(int n) {
    for (int i = 0; i < n; ++i) GlimmerhuntII.nativeFrame();
  }

  /** Frames until the host log holds the line, at most the bound. */
  private static boolean framesUntil(String line) {
    for (int i = 0; i < FRAME_BOUND; ++i) {
      if (HostLog.count(line) > 0) return true;
      if (!GlimmerhuntII.nativeFrame()) return false;
    }
    return HostLog.count(line) > 0;
  }

  /** The build's settings file: a JSON object of strings. */
  private static void handOverSettings(String path) throws Exception {
    String text = new String(Files.readAllBytes(Paths.get(path)), StandardCharsets.UTF_8);
    Matcher m = Pattern.compile("\"([^\"]+)\"\\s*:\\s*\"([^\"]*)\"").matcher(text);
    while (m.find()) GlimmerhuntII.nativeSetSetting(m.group(1), m.group(2));
  }

  /** The save file's plain bytes: a key byte, then (byte + key, run length + key) pairs. */
  private static byte[] unscramble(byte[] saved) {
    ByteArrayOutputStream plain = new ByteArrayOutputStream();
    if (saved.length == 0) return plain.toByteArray();
    int key = saved[0] & 0xff;
    for (int i = 1; i + 1 < saved.length; i += 2) {
      int value = ((saved[i] & 0xff) - key) & 0xff;
      int run = ((saved[i + 1] & 0xff) - key) & 0xff;
      for (int r = 0; r < run; ++r) plain.write(value);
    }
    return plain.toByteArray();
  }

  private static boolean contains(byte[] haystack, byte[] needle) {
  outer:
    for (int i = 0; i + needle.length <= haystack.length; ++i) {
      for (int j = 0; j < needle.length; ++j)
        if (haystack[i + j] != needle[j]) continue outer;
      return true;
    }
    return false;
  }

  /** The thanks of a share, formatted with the coins it names. */
  private static String thanksForSharing(int coins) {
    return "Thanks for sharing the game\uFF0Csend you " + coins + " coins!";
  }

  private static int toasts(String text) {
    return HostLog.count("GameHelper.showAndroidToast(\"" + text + "\")");
  }

  /** Runs `call` on a second Java thread and answers its result. */
  private static int fromAnotherThread(java.util.function.IntSupplier call, boolean runFrames)
      throws InterruptedException {
    AtomicInteger answer = new AtomicInteger(Integer.MIN_VALUE);
    Thread thread = new Thread(() -> answer.set(call.getAsInt()), "second-host-thread");
    thread.start();
    while (runFrames && thread.isAlive()) GlimmerhuntII.nativeFrame();
    thread.join();
    return answer.get();
  }

  public static void main(String[] args) throws Exception {
    System.loadLibrary("glimmerhunt2");
    String packagePath = System.getProperty("gh.package");
    String settingsPath = System.getProperty("gh.settings");

    checkEqual(NativeInfo.getMyID(2), 0, "getMyID before the surface");

    Path docs = Files.createTempDirectory("glimmerhunt2-jvm");
    GlimmerhuntII.nativeSetPaths(docs.toString(), packagePath);
    handOverSettings(settingsPath);
    GlimmerhuntII.nativeSetSetting("fixedStep", "1");
    GlimmerhuntII.nativeSetSetting("seed", "7");
    GlimmerhuntII.nativeSetSetting("hostCallWaitSeconds", "0.5");
    GlimmerhuntII.nativeSurfaceCreated(1136, 640);
    check(framesUntil("GlimmerhuntII.initAndroidApp()"), "start-up reaches initAndroidApp");
    frames(10);
    checkEqual(HostLog.count("GlimmerhuntII.initAndroidApp()"), 1, "initAndroidApp calls");
    check(HostLog.count("GameLogicJNI.isCMCC()") > 0, "isCMCC asked (it threw, the game went on)");
    check(HostLog.count("AnalyticKit.getConfigString(\"FastBuyK\")") > 0, "FastBuyK asked");
    check(HostLog.count("AnalyticKit.getConfigString(\"RebornAutoCD\")") > 0, "RebornAutoCD asked");
    check(HostLog.count("GameHelper.getConfigString(\"dc2b\")") > 0, "dc2b asked");

    // Callbacks on the game thread.
    checkEqual(NativeInfo.getPlayerLevel(), 1, "getPlayerLevel");
    checkEqual(NativeInfo.getEndlessScore(), 0, "getEndlessScore");
    checkEqual(NativeInfo.getStateBigLevel(true), 1, "getStateBigLevel(true)");
    checkEqual(NativeInfo.getStateBigLevel(false), 101, "getStateBigLevel(false)");
    checkEqual(NativeInfo.getStateSmallLevel(true), 1, "getStateSmallLevel(true)");
    checkEqual(NativeInfo.getStateSmallLevel(false), 1, "getStateSmallLevel(false)");
    NativeInfo.addCoinFromRewardWall(100);
    HostLog.clear();
    checkEqual(NativeInfo.getMyID(2), 5600, "getMyID(2) after the offer wall");
    checkEqual(HostLog.count("GameHelper.saveConfigString(\"HasCharged\", \"1\")"), 1,
        "the first purchase is stored");
    // The dollar list: 6 bought this run, so 12 is the next tier.
    checkEqual(HostLog.count("GameHelper.saveConfigInt(\"MaxChargeNum\", 12)"), 1, "the recharge tier");
    checkEqual(NativeInfo.getMyID(9), 5600, "getMyID(9) pays nothing");
    HostLog.clear();
    checkEqual(NativeInfo.shareSuccess(1), 5650, "the first share of kind 1");
    checkEqual(toasts(thanksForSharing(50)), 1, "the first share's toast");
    HostLog.clear();
    checkEqual(NativeInfo.shareSuccess(1), 5650, "a second share of kind 1");
    checkEqual(HostLog.countStarting("GameHelper.showAndroidToast"), 0, "no toast for a second share");
    HostLog.clear();
    checkEqual(NativeInfo.shareSuccess(2), 5650, "a share of kind 2 pays nothing");
    checkEqual(toasts(thanksForSharing(2)), 1, "the toast of a share of kind 2");
    HostLog.clear();
    checkEqual(NativeInfo.bindSuccess(), 1, "bindSuccess");
    checkEqual(HostLog.count("GameHelper.saveConfigInt(\"hz2sbi32wb\", 1)"), 1, "the bind is stored");
    checkEqual(NativeInfo.getMyID(9), 10650, "the bind reward pays 5000 coins");
    NativeInfo.saveSocialAccessInfo("tok", "uid", null);
    NativeInfo.updateSocialFriendList();
    NativeInfo.saveSocialGameData();
    NativeInfo.pauseGame();
    NativeInfo.onPlayVideoOK();
    NativeInfo.onPlayVideoFail();
    frames(2);
    checkEqual(NativeInfo.getMyID(9), 10650, "the coins after the harmless callbacks");

    // From another thread: real answers while frames run, -1 while they do not.
    checkEqual(fromAnotherThread(NativeInfo::getPlayerLevel, true), 1, "getPlayerLevel from a second thread");
    checkEqual(
        fromAnotherThread(() -> NativeInfo.getMyID(2), true), 15650, "getMyID(2) from a second thread");
    checkEqual(fromAnotherThread(() -> NativeInfo.getMyID(2), false), -1, "getMyID(2) without frames");
    checkEqual(NativeInfo.getMyID(9), 15650, "not paid before the next frame");
    frames(1);
    checkEqual(NativeInfo.getMyID(9), 20650, "paid once at the next frame");
    frames(3);
    checkEqual(NativeInfo.getMyID(9), 20650, "paid only once");
    // Frames, surface changes, paths and settings: only the game thread's, only before the start.
    checkEqual(fromAnotherThread(() -> GlimmerhuntII.nativeFrame() ? 1 : 0, false), 0,
        "nativeFrame from another thread does nothing");
    GlimmerhuntII.nativeSurfaceChanged(1280, 720);
    GlimmerhuntII.nativeSetPaths("/nonexistent", "/nonexistent.zip");
    GlimmerhuntII.nativeSetSetting("fixedStep", "0");
    check(GlimmerhuntII.nativeFrame(), "frames go on after refused calls");
    // A store that answers later from its own thread.
    GameLogicJNI.answerLater = true;
    GameLogicJNI.buyCoin(0);
    for (int i = 0; i < 200 && HostLog.countStarting("answer getMyID") == 0; ++i) {
      GlimmerhuntII.nativeFrame();
      Thread.sleep(1);
    }
    checkEqual(HostLog.count("answer getMyID(21400)"), 1, "the store's answer from its own thread");
    GameLogicJNI.answerLater = false;

    // Lifecycle.
    GlimmerhuntII.nativeTouches(0, new int[] {1}, new float[] {568f}, new float[] {320f});
    frames(1);
    GlimmerhuntII.nativeTouches(1, new int[] {1}, new float[] {570f}, new float[] {322f});
    frames(1);
    GlimmerhuntII.nativeTouches(2, new int[] {1}, new float[] {570f}, new float[] {322f});
    GlimmerhuntII.nativeTouches(9, new int[] {1}, new float[] {0f}, new float[] {0f});
    frames(2);
    GlimmerhuntII.nativePause();
    byte[] saved = Files.readAllBytes(docs.resolve("player.rd"));
    check(saved.length > 0, "the pause leaves player.rd");
    check(contains(unscramble(saved), GameHelper.DEVICE_ID.getBytes(StandardCharsets.UTF_8)),
        "player.rd holds the device id's UTF-8, emoji included");
    // The player left for the rating offer: the return pays it once.
    GameHelper.strings.put("hasRate", "1");
    HostLog.clear();
    GlimmerhuntII.nativeResume();
    checkEqual(toasts("Thanks for your rating,Send you 100 coins"), 1, "the rating's toast");
    checkEqual(HostLog.count("GameHelper.saveConfigString(\"hasRate\", \"0\")"), 1, "the offer is taken");
    checkEqual(HostLog.count("GameHelper.saveConfigString(\"kRatedNotSendCoin\", \"1\")"), 1,
        "the rating is paid");
    checkEqual(NativeInfo.getMyID(9), 21500, "the rating pays 100 coins");
    check(GlimmerhuntII.nativeFrame(), "frames go on after the resume");
    // The main menu's back key ends the game: the host may finish.
    GlimmerhuntII.nativeBackKey();
    boolean ended = false;
    for (int i = 0; i < 10 && !ended; ++i) ended = !GlimmerhuntII.nativeFrame();
    check(ended, "nativeFrame answers false once the game has ended");

    try (java.util.stream.Stream<Path> files = Files.walk(docs)) {
      files.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
    }
    System.out.println(passed + " passed, " + failed + " failed");
    System.exit(failed == 0 ? 0 : 1);
  }
}
