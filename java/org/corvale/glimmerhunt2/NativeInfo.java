package org.corvale.glimmerhunt2;

/** The library's callbacks, which a host calls when something happened on its side. */
public final class NativeInfo {
  private NativeInfo() {}

  public static native void addCoinFromRewardWall(int coins);

  public static native int getMyID(int pack);

  public static native void saveSocialAccessInfo(String token, String uid, String type);

  public static native void updateSocialFriendList();

  public static native void saveSocialGameData();

  public static native int bindSuccess();

  public static native int getPlayerLevel();

  public static native int getEndlessScore();

  public static native int getStateBigLevel(boolean story);

  public static native int getStateSmallLevel(boolean story);

  public static native void pauseGame();

  public static native void onPlayVideoOK();

  public static native void onPlayVideoFail();

  public static native int shareSuccess(int kind);
}
