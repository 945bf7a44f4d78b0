package org.corvale.glimmerhunt2;

/** The application class: told when native start-up has finished; the library's entry points. */
public final class GlimmerhuntII {
  private GlimmerhuntII() {}

  public static void initAndroidApp() { HostLog.record("GlimmerhuntII.initAndroidApp"); }

  public static native void nativeSetPaths(String documentDir, String packagePath);

  public static native void nativeSetSetting(String name, String value);

  public static native void nativeSurfaceCreated(int width, int height);

  public static native void nativeSurfaceChanged(int width, int height);

  public static native boolean nativeFrame();

  /** Phase 0 began, 1 moved, 2 ended, 3 cancelled; surface pixels, origin top-left. */
  public static native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);

  public static native void nativeBackKey();

  public static native void nativePause();

  public static native void nativeResume();
}
