package org.corvale.platform;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import org.corvale.glimmerhunt2.HostLog;

/** The test host's analytics (recorded) and online parameters (what the test sets). */
public final class AnalyticKit {
  public static final Map<String, String> onlineParams = new ConcurrentHashMap<>();

  private AnalyticKit() {}

  public static void logEvent(String name) { HostLog.record("AnalyticKit.logEvent", name); }

  public static void logEventWithLabelAndAcc(String name, String label, int value) {
    HostLog.record("AnalyticKit.logEventWithLabelAndAcc", name, label, value);
  }

  public static void addParam(String key, String value) {
    HostLog.record("AnalyticKit.addParam", key, value);
  }

  public static void logParam(String name) { HostLog.record("AnalyticKit.logParam", name); }

  public static void startLevel(String label) { HostLog.record("AnalyticKit.startLevel", label); }

  public static void finishLevel(String label) { HostLog.record("AnalyticKit.finishLevel", label); }

  public static void failLevel(String label) { HostLog.record("AnalyticKit.failLevel", label); }

  public static String getConfigString(String key) {
    HostLog.record("AnalyticKit.getConfigString", key);
    return onlineParams.getOrDefault(key, "");
  }
}
