package org.corvale.glimmerhunt2;

import java.util.ArrayList;
import java.util.List;

/** Every call the library made into the test host, with its arguments, in order. */
public final class HostLog {
  private static final List<String> calls = new ArrayList<>();

  private HostLog() {}

  /** Records "Class.method(arg, arg)"; strings are quoted. */
  public static synchronized void record(String classAndMethod, Object... arguments) {
    StringBuilder line = new StringBuilder(classAndMethod).append('(');
    for (int i = 0; i < arguments.length; ++i) {
      if (i > 0) line.append(", ");
      Object a = arguments[i];
      line.append(a instanceof String ? "\"" + a + "\"" : String.valueOf(a));
    }
    calls.add(line.append(')').toString());
  }

  public static synchronized List<String> calls() { return new ArrayList<>(calls); }

  public static synchronized int count(String line) {
    int n = 0;
    for (String call : calls)
      if (call.equals(line)) ++n;
    return n;
  }

  public static synchronized int countStarting(String prefix) {
    int n = 0;
    for (String call : calls)
      if (call.startsWith(prefix)) ++n;
    return n;
  }

  public static synchronized void clear() { calls.clear(); }
}
