package org.corvale.glimmerhunt2;

/**
 * The test host's game logic calls. On purpose it has no getDeviceMemorySize, and its isCMCC
 * throws. With answerLater set, purchases, shares and videos answer from another thread, as a
 * store, a share sheet and a video player would.
 */
public final class GameLogicJNI {
  public static volatile boolean answerLater = false;

  private GameLogicJNI() {}

  private static void later(Runnable answer) {
    if (!answerLater) return;
    Thread thread = new Thread(answer, "host-answer");
    thread.setDaemon(true);
    thread.start();
  }

  public static boolean isCMCC() {
    HostLog.record("GameLogicJNI.isCMCC");
    throw new RuntimeException("isCMCC is not offered by this build");
  }

  public static boolean isCMCCEnableMusic() {
    HostLog.record("GameLogicJNI.isCMCCEnableMusic");
    return false;
  }

  public static boolean isDX() {
    HostLog.record("GameLogicJNI.isDX");
    return false;
  }

  public static boolean is91Market() {
    HostLog.record("GameLogicJNI.is91Market");
    return false;
  }

  public static boolean shouldEnableJumpURL() {
    HostLog.record("GameLogicJNI.shouldEnableJumpURL");
    return false;
  }

  public static boolean hasLoginedWeibo() {
    HostLog.record("GameLogicJNI.hasLoginedWeibo");
    return false;
  }

  public static void feedBack() { HostLog.record("GameLogicJNI.feedBack"); }

  public static void showExitAlert() { HostLog.record("GameLogicJNI.showExitAlert"); }

  public static void onCMCCMoreGame() { HostLog.record("GameLogicJNI.onCMCCMoreGame"); }

  public static void hide91ToolBar() { HostLog.record("GameLogicJNI.hide91ToolBar"); }

  public static void feedback91() { HostLog.record("GameLogicJNI.feedback91"); }

  public static void loginWithWeiBo() { HostLog.record("GameLogicJNI.loginWithWeiBo"); }

  public static void buyCoin(int pack) {
    HostLog.record("GameLogicJNI.buyCoin", pack);
    later(() -> HostLog.record("answer getMyID", NativeInfo.getMyID(pack)));
  }

  public static void shareTo(String text, String picture, int kind) {
    HostLog.record("GameLogicJNI.shareTo", text, picture, kind);
    later(() -> HostLog.record("answer shareSuccess", NativeInfo.shareSuccess(kind)));
  }

  public static void playVideo(int extraSeconds) {
    HostLog.record("GameLogicJNI.playVideo", extraSeconds);
    later(NativeInfo::onPlayVideoOK);
  }
}
