package org.corvale.glimmerhunt2;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/** The test host's key-value store, toasts, device id, offer wall, rate prompt, ads and web pages. */
public final class GameHelper {
  /** An id with a character beyond the Basic Multilingual Plane. */
  public static final String DEVICE_ID = "jvm-device-\uD83D\uDE00-7";

  public static final Map<String, Integer> ints = new ConcurrentHashMap<>();
  public static final Map<String, String> strings = new ConcurrentHashMap<>();

  private GameHelper() {}

  public static String getConfigString(String key) {
    HostLog.record("GameHelper.getConfigString", key);
    return strings.getOrDefault(key, "");
  }

  public static void saveConfigString(String key, String value) {
    HostLog.record("GameHelper.saveConfigString", key, value);
    strings.put(key, value);
  }

  public static int getConfigInt(String key) {
    HostLog.record("GameHelper.getConfigInt", key);
    return ints.getOrDefault(key, 0);
  }

  public static void saveConfigInt(String key, int value) {
    HostLog.record("GameHelper.saveConfigInt", key, value);
    ints.put(key, value);
  }

  public static void showAndroidToast(String text) { HostLog.record("GameHelper.showAndroidToast", text); }

  public static String getDeviceId() {
    HostLog.record("GameHelper.getDeviceId");
    return DEVICE_ID;
  }

  public static void showRewardWall() { HostLog.record("GameHelper.showRewardWall"); }

  public static void customRate() { HostLog.record("GameHelper.customRate"); }

  public static boolean showAds(int kind) {
    HostLog.record("GameHelper.showAds", kind);
    return false;
  }

  public static void serviceGotoURL(String address) { HostLog.record("GameHelper.serviceGotoURL", address); }
}
