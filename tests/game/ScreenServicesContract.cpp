// The services the meta-game screens, the bosses and the other play modes call
// on the framework, the host bridge, the UI toolkit, the player record, the
// data tables, the progress managers and the level world: every one by the
// name and with the arguments those callers use. This file only has to build;
// nothing in it runs. A renamed service, a dropped overload or a slot that is
// no longer virtual stops the build here, before a screen is written against
// it.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/io/HttpRequest.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/KeywordStringVerifier.h"
#include "framework/LocaleManager.h"
#include "framework/Octets.h"
#include "framework/OctetsStream.h"
#include "framework/PimSingleton.h"
#include "framework/Protocol.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "framework/TextureGlobals.h"
#include "framework/TextureHelpers.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/data/AdHelper.h"
#include "game/data/BuffManager.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DataInit.h"
#include "game/data/DivPointInfo.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/GetRewardHelper.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/GuideManager.h"
#include "game/data/HostCallbacks.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/LevelTalkInfo.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/MissionFrame.h"
#include "game/data/MissionManager.h"
#include "game/data/NotifyAlert.h"
#include "game/data/OneOffRewards.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SkillInfoManager.h"
#include "game/data/SocialLogicHelper.h"
#include "game/data/StoreItemInfo.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrame.h"
#include "game/data/TalkFrameDelegate.h"
#include "game/data/TipsManager.h"
#include "game/modes/MultiPlayDelegate.h"
#include "game/modes/MultiPlayerMatchKit.h"
#include "game/modes/Protocols.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/BombEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/EyePicObjEffect.h"
#include "game/play/GameBossLoadingEffect.h"
#include "game/play/GameCommonEffect.h"
#include "game/play/GameCommonLoadingLayer.h"
#include "game/play/GameEffectDelegate.h"
#include "game/play/GameFrame.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameResource.h"
#include "game/play/GameWorld.h"
#include "game/play/MainGameState.h"
#include "game/play/PicInfo.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "game/play/UINormalSkillButton.h"
#include "platform/AnalyticsKit.h"
#include "platform/CloudCode.h"
#include "platform/HostBridge.h"
#include "platform/HttpGetImg.h"
#include "platform/SocialGameEngine.h"
#include "ui/AlertViewUI.h"
#include "ui/CVMenu.h"
#include "ui/CVScrollLabelTTF.h"
#include "ui/CVUIMenuItemSingleImage.h"
#include "ui/CVUIMenuItemToggeImage.h"
#include "ui/ClipLayer.h"
#include "ui/DarkFrame.h"
#include "ui/EllipseOrbitBy.h"
#include "ui/FlyTailAction.h"
#include "ui/GameAssistant.h"
#include "ui/ModuleUI.h"
#include "ui/MoveToDisapper.h"
#include "ui/MyUIButton.h"
#include "ui/RotateWithAction.h"
#include "ui/ScaleLabelTTFHelper.h"
#include "ui/SpriteWithTailHelper.h"
#include "ui/StateEnableModuleUI.h"
#include "ui/UIAdjustLabelAltasHelper.h"

namespace screenservices {

using namespace Corvale;

// Demands the exact same type, with no conversion allowed: int against uint32_t is false, and so
// is T against const T or T&. The type checks below rely on that strictness, because an ordinary
// assignment would accept many near misses.
template <class A, class B>
constexpr bool same = std::is_same_v<A, B>;

// ---------------------------------------------------------------------------
// Slots the screens, worlds and HUDs override. Each class only declares its
// overrides: `override` fails to compile when the base has no such virtual
// with that signature. None of them is ever made.

struct MessageSlots final : Protocol {
  using Protocol::Protocol;
  // The overrides in these structs have no bodies. That is enough for the signature checks, but
  // making an object of one would need the missing definitions and fail at link time.
  void process(int sender) override;
  // An override may only return the same type or a covariant pointer, so this also fixes what
  // clone hands back: a base change to void or to a smart pointer no longer matches.
  Protocol* clone() const override;
  // The const placement is part of the signature. marshal leaves the message untouched and writes
  // to the stream, while unmarshal changes the message and takes the stream as const; dropping
  // either const in the base makes the matching override fail.
  void marshal(OctetsStream& os) const override;
  void unmarshal(const OctetsStream& os) override;
};

// An override matches a virtual from the direct base or from any base above it, so these slots may
// move up the ModuleUI hierarchy without breaking this struct. Moving one down into a derived
// class does break it.
struct PanelSlots final : ModuleUI {
  void keyBackClicked() override;
  void enableUItouch(bool enabled) override;
  void onFinishAdd() override;
  void onFinishRemove() override;
};

// The enable and disable pair is needed by whoever derives from StateEnableModuleUI; Screen below
// fills in the same two with empty bodies.
struct HostSlots final : StateEnableModuleUI {
  void enableLayerTouch() override;
  void disableLayerTouch() override;
};

// Several of these slots repeat those of ListenerSlots, such as endPlayBossEffect and
// getPicObjFromRandomPos, since a world is itself a BossDelegate. This struct checks only that the
// slots are virtual with these signatures. Overriding works even on a private virtual, so whether
// callers may use them is settled by the direct calls in useLevelPlay.
struct WorldSlots final : GameWorld {
  void enableLayerTouch() override;
  void disableLayerTouch() override;
  void loadingOver() override;
  void getGiftFromLoadingLayer() override;
  // The string is taken by value, and that is part of the signature: a base that switches to const
  // std::string& no longer matches, although its callers would still compile.
  void endPlayEffect(std::string name) override;
  void endPlayBossEffect() override;
  void addWrongPic() override;
  void talkOver() override;
  void showStoryTalk() override;
  void giveUp() override;
  void setStoryMode() override;
  PicObject* getPicObjFromRandomPos() override;
  void buttonClick(MissionFrame* card) override;
  void initGameFrame() override;
  void initGameScreen() override;
  void updateBossSkill(float dt) override;
  void addSkillAddtionalTime() override;
  void addGameLoadingLayer() override;
  // No default arguments are checked here, because they are not part of a virtual's signature. A
  // default that callers depend on has to be exercised by a call that leaves the argument out.
  void getRandomObjective(bool start, int count) override;
  void endGameAnimation(float dt) override;
  void computeEndGame(bool win) override;
  void addPicOk() override;
  void preGameFinish(bool win) override;
  void gameFinish(bool win) override;
  void pauseGameMenu() override;
  void resumeGameMenu() override;
  bool eyeSkillItemDown() override;
  bool checkStoryFinish() override;
  bool showStory() override;
  void showGuideHelp() override;
  void onFindObj(PicObject* picture) override;
  void onScrollTouchDown(int x, int y) override;
  bool throwClickDownObj() override;
  bool throwClickUpObj() override;
  void onScrollTouchUp(int x, int y) override;
  void onScrollTouchMove(int x, int y) override;
  float getMoveDelaySpeed() override;
};

struct FrameSlots final : GameFrame {
  // useLevelPlay calls the same init directly on a frame and also goes through
  // GameFrame::create(world), so both ways of attaching a frame to a world are held in place.
  bool init(GameWorld* world) override;
  void createButtonItem() override;
  void updateEyeSkillItemNumber() override;
  void updateTimeSkillItemNumber() override;
  void updateCleanSkillItemNumber() override;
  void pauseGame() override;
  void resumeGame() override;
  void onOKBtnClick(engine::Ref* object, int tag) override;
  void onCancelBtnClick(engine::Ref* object, int tag) override;
  void changeRecord(int code) override;
  void changeTime() override;
  void updateStage() override;
  void createStage() override;
  void updateGoalLabel() override;
  // The click handlers share one shape, a single Ref pointer and no result, which lets them be
  // passed as member function pointers. useLevelPlay passes &GameFrame::onAddTimeSkillBtnClick
  // that way; because the slot is virtual, a call through that pointer still reaches the override
  // of a derived frame.
  void onAddTimeSkillBtnClick(engine::Ref* sender) override;
  void onEyeSkillBtnClick(engine::Ref* sender) override;
  void onClearDirtSkillBtnClick(engine::Ref* sender) override;
  void onBombBtnClick(engine::Ref* sender) override;
  void onBossBtnClick(engine::Ref* sender) override;
  void createGoalLabel() override;
  void changeGoalBoard() override;
  engine::Sprite* createFrame(bool top) override;
  void createTime() override;
  void createCoinNumber() override;
  // type is a plain int, so callers can pass an enumerator such as ITEM_EYE only while that enum
  // converts to int implicitly. Making it a scoped enum would leave this override valid but break
  // the call in useLevelPlay.
  void createSkillMenuItem(int type, engine::Node* target, const engine::Size& size,
                           const engine::Point& point, GameFrame* listener) override;
  void createBossMenuItem(int iconId, engine::Node* target, const engine::Size& size,
                          const engine::Point& point) override;
  void createCoin() override;
  void createPauseMenuItem() override;
  void createStageBoard() override;
};

// Inherits the seven listener interfaces together, which also shows that they can be combined in
// one class. If two of them declare the same signature, one function here overrides both; if they
// shared a name and parameters but differed in return type, the struct would not compile.
struct ListenerSlots final : PlayerRecordDelegate,
                             MissionFrameDelegate,
                             TalkFrameDelegate,
                             AlertViewDelegate,
                             RotationDelegate,
                             GameEffectDelegate,
                             BossDelegate {
  void changeRecord(int code) override;
  void buttonClick(MissionFrame* card) override;
  void talkOver() override;
  void onOKBtnClick(engine::Ref* object, int tag) override;
  void onCancelBtnClick(engine::Ref* object, int tag) override;
  // Comes from the rotation listener. RotateWithAction::create takes a Screen below, which
  // implements this same slot.
  void endAction(engine::Node* node) override;
  void endPlayEffect(std::string name) override;
  PicObject* getPicObjFromRandomPos() override;
  void endPlayBossEffect() override;
};

// These three must keep at least one pure virtual function. Giving the last one a default body
// would let the bare base be created, and this check then fails.
static_assert(std::is_abstract_v<Protocol> && std::is_abstract_v<ModuleUI> &&
              std::is_abstract_v<StateEnableModuleUI>);
// The constructor arrives through the inherited constructors. The trait is also false for an
// abstract class, so it proves that the four overrides in MessageSlots cover each pure virtual
// function of Protocol. Nothing is constructed to find out.
static_assert(std::is_constructible_v<MessageSlots, unsigned, bool>, "type and register flag");
// is_base_of is true for private and ambiguous bases as well, so it shows derivation but not that
// a pointer converts. Passing a world where a base pointer is expected, as useLevelPlay does, is
// the stronger test.
static_assert(std::is_base_of_v<StateEnableModuleUI, GameWorld> &&
              std::is_base_of_v<BossDelegate, GameWorld> &&
              std::is_base_of_v<TouchScrollDelegate, GameWorld>);
static_assert(std::is_base_of_v<GameFrame, SingleGameFrame> && std::is_base_of_v<ModuleUI, AlertViewUI>);
// The skill button takes part of its interface from the image item: setCanTouch is called on both
// kinds further down.
static_assert(std::is_base_of_v<CVUIMenuItemSingleImage, UINormalSkillButton>);
static_assert(std::is_base_of_v<engine::Node, CleanEffect> &&
              std::is_base_of_v<engine::Node, GameCommonEffect>);
// Missions are held by value. useRecordAndManagers keeps one in a local variable and copies a
// whole map of them, so a member that cannot be copied would break those callers.
static_assert(std::is_copy_constructible_v<Mission> && std::is_copy_assignable_v<Mission>);
// A negative check: making a function of this interface pure would force each listener to
// implement it, and the build stops here first.
static_assert(!std::is_abstract_v<MissionFrameDelegate>, "the card's button has a default: the card leaves");

// The listener and menu target that the calls below hand over.
struct Screen : StateEnableModuleUI, AlertViewDelegate, RotationDelegate {
  // Unlike the slot structs above, this one gives its functions empty bodies. The functions below
  // only receive a pointer to it, so it is not constructed here either.
  void enableLayerTouch() override {}
  void disableLayerTouch() override {}
  void onOKBtnClick(engine::Ref*, int) override {}
  void onCancelBtnClick(engine::Ref*, int) override {}
  void endAction(engine::Node*) override {}
  // Neither virtual nor an override: it exists to have its address taken, for menu items and,
  // through widgetHandler, for button events. Pointers to members do not convert their parameter
  // types, so the single Ref pointer has to match what those callbacks expect.
  void onButton(engine::Ref*) {}
  // The reply callback for callCloudCode. Its two parameters are pointers, so a forward
  // declaration of the client and response classes is enough here.
  void onReply(engine::HttpClient*, engine::HttpResponse*) {}
};

// ---------------------------------------------------------------------------
// Framework, platform services and UI toolkit.

void useFrameworkAndToolkit(Screen* screen, engine::Sprite* sprite, engine::Touch* touch,
                            engine::ActionInterval* inner, engine::Node* parent, engine::Layer* layer) {
  // Singletons.
  LocaleManager& locale = Singleton<LocaleManager>::getSingleton();
  // The singleton template offers two ways in: a reference, used for the locale above, and a
  // pointer, used here. Callers use both, so neither may be dropped.
  AudioEngine* audio = Singleton<AudioEngine>::getSingletonPtr();
  // init and destroy are called on the class without an object and must therefore stay static. The
  // order of the statements in this function carries no meaning and is no start-up or shutdown
  // sequence to copy.
  LocaleManager::init();
  LocaleManager::destroy();

  // Screen profile.
  engine::Size sizes[] = {phoneSize, spDPhoneSize, worldSize};
  int cell = WORLD_CELL_SIZE;
  float scale = artScale;
  std::string storeUrl = CV2_APP_URL;
  // Joining the calls with || checks that each result converts to bool. The compiler checks all
  // three even though a real run would stop at the first true one.
  bool profile = isPhone() || isPad() || isWideScreen();
  setWideScreenSizeResource();
  setIphoneScreenSizeResource();
  setIPadScreenSizeResource();
  setWideScreenSpDSize();
  setIphoneSpDSize();
  setIPadSpDSize();

  // Random numbers and texts.
  int drawn = getRandomInt(1, 6) + static_cast<int>(lrand48());
  float between = getRandomFloat(0.5f, 2.0f);
  bool chance = getRandomBoolean(30);
  std::string text = createStringFromFormat("%d", drawn);
  // Called once on the class and once through an object. Only a static function accepts the first
  // form, and C++ allows the second for static functions too. The + needs at least one side to be
  // a string object, since two character pointers cannot be added.
  std::string translated = LocaleManager::getLocalizedString("Notice") + locale.getLocalizedString("Rate");
  // text is passed as a plain variable and any result is dropped, here and in ToLowerString, so
  // both can take it by reference and edit it in place. A temporary or a const string would not
  // fit such a parameter.
  replaceString(text, '_', ' ');
  ToLowerString(text);
  std::string clock = getCommonTimeStr(75) + getCommonTimeStrHMS(3725);
  // Left without values on purpose of being outputs: GetNowTime receives the six variables by
  // name. Reference parameters of type int& accept only real ints, so these cannot become short or
  // long on one side alone.
  int year, month, day, hour, minute, second;
  GetNowTime(year, month, day, hour, minute, second);

  // Stored settings.
  int stored = getConfigInt("endlessCount");
  // The key passed here is the one just read, which gives the usual counter pattern: read, add
  // one, store. If the stored value were 4, this would write 5.
  saveConfigInt("endlessCount", stored + 1);
  std::string flag = getConfigString("hasRate");
  saveConfigString("hasRate", "1");
  int count = 0;
  achivementConfigAdd("endlessCount", count);
  std::string path = getUserDocFileName("curlv");
  deleteUserDocFile(path);

  // Online parameters and analytics.
  int luckLevel = AnalyticsKit::getConfigInt("ConfigParamLuckLevel", 5);
  std::string update = AnalyticsKit::getConfigString("UpdateContent");
  AnalyticsKit::logEvent("share");
  AnalyticsKit::logEventAndLabel("shop", "coins", 1);
  AnalyticsKit::userBuyItem("eye", 1, 200.0f);
  AnalyticsKit::userUseItem("eye", 1, 200.0f);

  // Audio.
  AudioEngine::playSound(112, false);
  audio->stopSound(112);
  audio->stopAllSFX();
  audio->loadSound("sound/star1.ogg", 112);
  audio->playMusic("music/map.ogg", true);
  audio->stopMusic();
  audio->stopAllMusic();
  audio->setSFXEnabled(true);
  audio->setBGMEnabled(true);

  // Host bridge.
  showAndroidToast(translated);
  bool builds = isCMCC() || isDX() || is91Market() || shouldEnableJumpURL() || shouldShowGameCenter();
  hide91Toolbar();
  feedback91();
  onCMCCMoreGame();
  showExitAlert();
  // Three steps in one: look up the store entry for the first coin pack, turn that entry into its
  // row with coinPackRow, and buy that row. buyCoin therefore receives a coin pack row and not the
  // store index it started from.
  buyCoin(StoreItemInfo::coinPackRow(StoreItemInfo::getStoreItemInfo(StoreItemInfo::kFirstCoinPack)));
  // Takes C strings, and nullptr is accepted for the third argument, so that one must stay a
  // pointer type. The pointers from c_str() are valid only while text and clock live unchanged, so
  // a callee that keeps them has to copy the characters.
  snsSendWeibo(text.c_str(), clock.c_str(), nullptr, 1);
  bool logined = hasLoginedWeibo();
  loginWithWeiBo();
  showSimpleAlertView(text);
  showRedeemUI();
  setEnableMultiTouch(false);
  SocialGameEngine& social = SocialGameEngine::getSingleton();
  social.feedback();
  bool shown = social.showFullScreenAds(0);
  social.gotoURL(storeUrl);
  social.customRate();
  // Static, unlike the calls around it, so a screen can ask before it holds the engine.
  bool rate = SocialGameEngine::shouldRate();
  social.showRewardWall(0);
  social.launchGameCenterLeaderboard();
  social.setHighScore(12, "endless");

  // Network.
  engine::HttpRequest* request =
      callCloudCode(screen, &Screen::onReply, cloudFunctionAddress("getGift"), "{}");
  // Pairs an instance getter with a static destroy. The pictures pointer is used only before
  // destroy and must not be used after it.
  HttpGetImg* pictures = HttpGetImg::getInstance();
  pictures->GetHttpImg(sprite, "http://example.invalid/head.png", 3, 20, 20, 0.5f);
  HttpGetImg::destroy();

  // Byte codec and messages.
  OctetsStream os;
  // One variable for each type the stream carries, named types and not literals, so that overload
  // resolution sees exactly uint16_t, uint32_t, unsigned char, bool, float, int and string.
  uint16_t type16 = 98;
  uint32_t u32 = 1;
  unsigned char byte = 1;
  bool yes = true;
  float real = 1.5f;
  int integer = -1;
  std::string word = "word";
  // The chain works because each << returns the stream. Writing alone is a weak check: if an
  // overload vanished, a bool or a 16-bit value could quietly convert to another integer type and
  // still compile.
  os << integer << u32 << real << type16 << byte << yes << word;
  // The handler needs Protocol::Exception to be a complete type nested in Protocol. Catching it by
  // const reference avoids a copy and keeps any derived exception whole.
  try {
    // Values come back in the order they were written, since the calls name no fields. Reading is
    // also the stricter half: an overload taking a non-const reference binds only to its exact
    // type, so a missing one cannot be covered by a conversion.
    os >> integer >> u32 >> real >> type16 >> byte >> yes >> word;
  } catch (const Protocol::Exception&) {
  }
  // Binds with no cast and no copy, so code that takes Octets can be given a stream directly.
  Octets& bytes = os;
  // The result can be null and is tested before use. Protocol is abstract, so a non-null result
  // points to some derived message.
  Protocol* message = Protocol::create(98);
  if (message != nullptr) {
    os << *message;
    message->encode(os);
    type16 = message->getType();
  }
  Protocol* decoded = Protocol::decode(os);
  // The caller owns what decode and create return. Neither pointer is tested because deleting null
  // does nothing. Deleting through the base pointer requires Protocol to have a public virtual
  // destructor, or the derived part would not be destroyed properly.
  delete decoded;
  delete message;
  Protocol::destroy();

  // Modal panels.
  ModuleUI::setParentLayer(screen);
  // Built with new, where the widgets below come from create functions, so this constructor has to
  // stay public with these ten arguments. The pointer then goes to addModuleUI and is not deleted
  // here.
  AlertViewUI* alert =
      new AlertViewUI(screen, nullptr, 17, engine::Point(240, 160), 2, "Support", text, 30, "Rate", "Nope");
  ModuleUI::addModuleUI(alert, false);
  bool open = ModuleUI::hasUI();
  ModuleUI::popWindow(true);
  ModuleUI::setEnableKeyBack(true);
  ModuleUI::setSP(true);
  ModuleUI::setSP(false);
  bool hideBefore = ModuleUI::isHideBefore();
  engine::Sprite* overlay = ModuleUI::getDarkFrame();
  // Called on an object, while the panel functions above it are called on ModuleUI itself and need
  // no panel at hand.
  bool passed = screen->passTouchEvent(touch);

  // Widgets and labels.
  CVUIMenuItemSingleImage* item = CVUIMenuItemSingleImage::create(
      "UI/p32/btnMenu.png", "", screen, &Screen::onButton, true, "Arial", 20.0f, false, engine::Point(0, -2));
  // The overload that starts from a ready sprite is not the file-name one with its first argument
  // swapped: it has ten arguments against nine, the extra one being a second bool before the font
  // name. Code moving from one form to the other must add it.
  CVUIMenuItemSingleImage* fromSprite = CVUIMenuItemSingleImage::create(
      sprite, "next", screen, &Screen::onButton, false, true, "Arial", 20.0f, false, engine::Point(0, -2));
  item->setCanTouch(false);
  CVUIMenuItemToggeImage* toggle =
      CVUIMenuItemToggeImage::create("UI/p32/on.png", "UI/p32/off.png", screen, &Screen::onButton);
  toggle->setToggleOff();
  // The nullptr closes the list of items and has to stay last; new items go in front of it.
  CVMenu* menu = CVMenu::create(item, fromSprite, toggle, nullptr);
  MyUIButton* button = MyUIButton::create(false);
  button->addReleaseEvent(screen, engine::widgetHandler(&Screen::onButton));
  button->setTextPosition(engine::Point(0, 4));
  button->setTextRotation(90.0f);
  // The helper returns a label and not an instance of itself. Callers use it with three, five and
  // six arguments: no box, a box with horizontal alignment, and a box with vertical alignment as
  // well, so each form needs an overload or default arguments.
  LabelTTF16Bit* plain = ScaleLabelTTFHelper::create(text, "fzmmt", 20.0f);
  LabelTTF16Bit* boxed = ScaleLabelTTFHelper::create(text, "fzmmt", 20.0f, engine::Size(200, 40),
                                                     engine::TextHAlignment::Center);
  LabelTTF16Bit* boxedV = ScaleLabelTTFHelper::create(
      text, "fzmmt", 20.0f, engine::Size(200, 40), engine::TextHAlignment::Left, engine::TextVAlignment::Top);
  ScaleLabelTTFHelper::setShrinkString(plain, text, 120.0f);
  UIAdjustLabelAltasHelper* digits = UIAdjustLabelAltasHelper::create(engine::Point(100, 20), 80.0f, 0.5f);
  digits->setAdjustString("120");
  digits->setCenter(engine::Point(110, 20));
  LabelTTF16Bit* empty = LabelTTF16Bit::create();
  CVScrollLabelTTF* scrolling = CVScrollLabelTTF::create(text, "Arial", 18.0f);
  ClipLayer* clip = ClipLayer::create(engine::Point(0, 0), engine::Size(200, 100));
  engine::Sprite* dark = DarkFrame::create();
  // RGB565 stores a pixel in 5 + 6 + 5 = 16 bits, half of a 32-bit format, and has no alpha
  // channel. It therefore suits opaque pictures such as full backgrounds.
  engine::Sprite* made = createSpriteByFileName("Background/common.jpg", engine::PixelFormat::RGB565);
  KeywordStringVerifier* names = KeywordStringVerifier::getInstance();
  bool nameOk = names->isStringOk(text);

  // Actions.
  EllipseOrbitConfig orbit;
  // The settings are filled in field by field and then passed on in one go, so the struct needs a
  // default constructor and public fields. Fields not set here keep whatever that constructor gave
  // them.
  orbit.centre = engine::Point(240, 160);
  orbit.a = 100.0f;
  orbit.c = 60.0f;
  EllipseOrbitBy* around = EllipseOrbitBy::actionWithDuration(2.0f, orbit);
  FlyTailAction* fly = FlyTailAction::create(1.0f, engine::Point(0, 0), engine::Point(100, 100), 5, 8.0f);
  MoveToDisapper* away = MoveToDisapper::create(0.5f, engine::Point(200, 300));
  // Screen has several bases, so turning its pointer into the listener type may shift the address.
  // The compiler does this only because the full class is visible; a cast through void* would lose
  // the adjustment.
  RotateWithAction* turning = RotateWithAction::create(inner, screen);
  // An ordinary local object, unlike the created actions above, so its constructor and destructor
  // must both be public and it ends with the enclosing scope.
  SpriteWithTailHelper tail(parent, "ParEffect/star.png", 6, engine::Point(10, 10), engine::Point(1, 0),
                            4.0f);
  tail.start();
  tail.pause();
  tail.resume();
  tail.setSpriteArrayPosition(engine::Point(20, 10));
  // The float literal matters: 1.0f / 60 is about 0.0167 seconds, one frame at 60 frames a second,
  // while 1 / 60 in integers would be 0.
  tail.update(1.0f / 60);
  tail.setDir(engine::Point(0, 1));
  tail.setVisible(false);
  tail.setScale(2.0f);
  engine::Point head = tail.getPosition();

  (void)sizes, (void)cell, (void)scale, (void)profile, (void)between, (void)chance, (void)year, (void)month,
      (void)day, (void)hour, (void)minute, (void)second, (void)flag, (void)luckLevel, (void)update,
      (void)builds, (void)logined, (void)shown, (void)rate, (void)request, (void)bytes, (void)open,
      (void)hideBefore, (void)overlay, (void)passed, (void)menu, (void)boxed, (void)boxedV, (void)empty,
      (void)scrolling, (void)clip, (void)dark, (void)made, (void)nameOk, (void)around, (void)fly, (void)away,
      (void)turning, (void)head, (void)layer;
}

// ---------------------------------------------------------------------------
// Game data, start-up and player progress.

static_assert(same<decltype(PlayerRecord::coins), uint32_t> &&
                  same<decltype(PlayerRecord::eyeNum), uint32_t> &&
                  same<decltype(PlayerRecord::cleanNum), uint32_t> &&
                  same<decltype(PlayerRecord::timeNum), uint32_t> &&
                  same<decltype(PlayerRecord::bombNum), uint32_t> &&
                  same<decltype(PlayerRecord::rebornNum), uint32_t> &&
                  same<decltype(PlayerRecord::spinNum), uint32_t>,
              "coins, items, hearts and spins are unsigned 32-bit counters");
// decltype on a member named through its class needs no object, so these checks cost nothing. They
// pin the exact types, which the brace lists in useRecordFields cannot do alone.
static_assert(same<decltype(PlayerRecord::expK), float> && same<decltype(PlayerRecord::divRewardK), float>);
static_assert(same<decltype(PlayerRecord::divTimes), std::map<int, int>>);

// Called by useRecordAndManagers with the live record. It only reads: each field is copied into a
// local, so the record is left as it was.
void useRecordFields(PlayerRecord& r) {
  std::string name = r.name;
  // Braces forbid narrowing, so a field that became unsigned, 64-bit on common platforms or
  // floating point stops the build here. A bool or a short would still pass, because widening to
  // int is allowed.
  int numbers[] = {r.iconId,
                   r.level,
                   r.exp,
                   r.language,
                   r.bigLevel,
                   r.smallLevel,
                   r.chapterScore,
                   r.endlessBestScore,
                   r.divFlag,
                   r.divBigLevel,
                   r.divSmallLevel,
                   r.rebornCountdown,
                   r.guideStep,
                   r.bubbleBestScore,
                   r.goldLightCoin,
                   r.vsStartScore,
                   r.eyeUseCount,
                   r.specialClickCount,
                   r.boxOpenCount,
                   r.adResultCount,
                   r.doublePlayCount,
                   r.vsWins,
                   r.vsPoints,
                   r.vsExp,
                   r.vsLevel,
                   r.gemNum};
  // Under the same brace rule a signed field is refused here, but a uint16_t would be accepted.
  // The static assertions above close that gap for these seven counters.
  uint32_t counters[] = {r.coins, r.eyeNum, r.cleanNum, r.timeNum, r.bombNum, r.rebornNum, r.spinNum};
  float factors[] = {r.expK, r.divRewardK, r.dirtTimeK, r.wrongTapPenalty, r.itemCoolDown, r.vsCoolDownK};
  // A non-constant int does not convert to bool inside braces, so each of these has to be a real
  // bool and not a 0 or 1 counter.
  bool flags[] = {r.musicOn,       r.effectsOn,    r.isNewPlayer,    r.revived,       r.fromSnapshot,
                  r.offerTutorial, r.reservedFlag, r.showBubbleHelp, r.hasSocialInfo, r.friendMapReady};
  std::vector<int> lists[] = {r.medals, r.chapterProgress, r.characters};
  // back() on an empty vector is undefined behaviour, so the empty case is handled first and gives
  // 0. Screens that want the latest character need the same guard.
  int lastCharacter = r.characters.empty() ? 0 : r.characters.back();
  std::map<int, int> sideMapCounts = r.divTimes;
  std::string social[] = {r.socialToken, r.socialUid, r.socialType};
  std::vector<std::string> friends[] = {r.friendIds, r.friendMapData, r.friendStateRanks,
                                        r.friendEndlessRanks};
  std::size_t friendMapCount = r.friendMapData.size();
  std::vector<PlayerSkillInfo> skills = r.skills;
  (void)numbers, (void)counters, (void)factors, (void)flags, (void)lists, (void)lastCharacter,
      (void)sideMapCounts, (void)social, (void)friends, (void)friendMapCount, (void)skills;
}

void useRecordAndManagers(PlayerRecordDelegate* listener, MissionFrameDelegate* cardListener,
                          TalkFrameDelegate* talkListener, engine::Layer* layer, engine::Node* host) {
  PlayerRecord& record = PlayerRecord::getInstance();
  // The second way to reach a player record, and it must hand back a non-const reference. This
  // local also hides the same<> template for the rest of the function, so type assertions belong
  // at namespace level.
  PlayerRecord& same = GameRecord::getSingleton().getPlayerRecord();
  record.save();
  record.addDelegate(listener);
  // Takes the same pointer that was added, which is how a listener is identified. A listener
  // should be removed before it is destroyed, or a later notification could reach a dead object.
  record.removeDelegate(listener);
  record.notifyRecordChange(3);
  record.addCoin(50, 1);
  int levelsGained = record.addExp(200);
  record.setCurLevel(record.level + 1);
  int need = PlayerRecord::getNeedExp(3);
  float share = record.getLevelExpPercentage();
  // Two overloads share this name: one static that takes a level and one on the record that takes
  // nothing. C++ permits this only because the parameter lists differ.
  std::string title = PlayerRecord::getLevelString(4) + record.getLevelString();
  int icon = record.getIconId();
  record.setIconId(4);
  record.addUnlockPlayer(5);
  bool unlocked = record.isPlayerUnlock(5);
  int chapters = record.getUnlockLevelNum();
  bool open = record.isUnlockWithStage(2);
  record.finishLevel(3);
  bool progress = record.hasRecord();
  int logical = PlayerRecord::getLogicBigLevel() + PlayerRecord::getLogicSmallLevel();
  record.delDiv();
  record.saveDiv();
  record.saveMulti();
  record.loadMulti();
  // For type checking only. In running code || stops at the first call that returns true, so this
  // line would not buy one of each; a caller that wants all four items has to make four separate
  // calls.
  bool bought = record.buyItem(RECORD_EYE, 1) || record.buyItem(RECORD_TIME, 1) ||
                record.buyItem(RECORD_CLEAN, 1) || record.buyItem(RECORD_BOMB, 1);
  int skill = record.getSkillLevel(3);
  record.skillLevelUp(3);
  std::string files[] = {record.getLocaleResPng32File("Pic_Miss_Paper.png"),
                         record.getLocaleResPng8File("title.png"), record.getLocaleResAniFilePng("a.png"),
                         record.getLocaleResAniFilePlist("a.plist"),
                         record.getLocaleResAniFileJson("a.ExportJson")};
  GameRecord::getSingleton().unlockAchievement("grp.fristWin");
  useRecordFields(record);

  // Globals set at start-up.
  engine::Rect card = CARD_RECT;
  bool switches[] = {EnableSocial, SPShowAtLevelCard, s_isLockGambling,
                     s_doubleCoin, s_doubleExp,       s_noCostRestart};
  // Only the first value has a cast. The braces reject narrowing, so the others must already fit
  // an int as they stand, and rebornAutoNum may have a type that does not.
  int tuning[] = {
      static_cast<int>(rebornAutoNum), rebornCDTime, RateLevel, levelUpGetCoinK, stageClearGetCoinK,
      MAX_CATG_FREE_COIN_NUM};
  // Index 8 is the ninth entry, so the table needs at least nine names, each usable as a C string.
  const char* chapterName = LevelInfoManager::kChapterNames[8];
  // Compiles only while LevelType is an arithmetic type: C++ does not convert an int to an enum
  // implicitly. Turning it into an enum would break callers that store plain numbers.
  LevelInfo::LevelType levelType = 6;

  // Start-up and scenes.
  initGame();
  destroyGame();
  initStaticUI();
  initTextureStage2();
  initTextureStage3();
  initTextureStage4();
  loadLanguage();
  TipsManager::getSingleton().load();
  LevelTalkInfoManager::getSingleton().load();
  CharacterInfo::load();
  bool missions = MissionManager::getSingleton().loadMissionInfoFromFile();
  SkillInfoManager::getSingleton().load();
  StoreItemInfo::load();
  releaseCaches();
  BossRandomAppearManager::init();
  BossRandomAppearManager::destroy();
  Protocols::initProtocols();
  // The delegate is created in the argument list and no pointer to it is kept here, so init is the
  // only holder. MultiPlayDelegate must also stay concrete and default constructible.
  MultiPlayerMatchKit::init(2, 4, 0, new MultiPlayDelegate());
  MultiPlayerMatchKit::destroy();

  // Host callbacks and the daily claim.
  buyCoinSuccess(0);
  sendWeiboLogicOnSendSuccess(1);
  bindWeiboSuccess();
  checkBeginSendCoin();
  // Takes a single string of six numbers separated by colons and gives back something that fits an
  // int.
  int dayGap = GameResCopyLayer::rewardTimeOut("2026:12:27:10:00:00");

  // Ads and prompts.
  AdHelper::checkEndShowAds();
  AdHelper::checkPauseShowAds();
  bool prompts[] = {AdHelper::shouldShowRate(), AdHelper::shouldShowWinShare(),
                    AdHelper::shouldShowFailShare(), AdHelper::isHasCharged(),
                    AdHelper::shouldShowRechargeBanner()};

  // Rewards, missions and buffs.
  std::vector<GetRewardItem> items;
  // The reward text is a row of name_count pairs joined by plus signs and closed by End; this one
  // holds four pairs. The list goes in as a variable to be filled, and the return value is kept
  // apart from it.
  int itemCount = GetRewardHelper::parseReward("Eye_1+Clear_2+Time_3+Restart_4+End", items);
  // An empty list has no element 0, so both reads check first. The two branches differ in type,
  // and the literal is converted to a string so that the expression has a single type.
  std::string itemName = items.empty() ? "" : items[0].name;
  int itemAmount = items.empty() ? 0 : items[0].count;
  GetRewardHelper::getRewardToUser("coin_5000+restart_5+eye_5+time_5+End");
  MissionManager& missionManager = MissionManager::getSingleton();
  Mission mission = missionManager.generateMission();
  int missionIds[] = {mission.missionID, mission.talkId};
  bool finished = missionManager.checkMission(6, 1);
  NotifyAlert* banner = createMissionNotify(10, 1);
  // A copy of the map, so the removal of mission 6 further down does not change active or
  // invalidate loops over it.
  std::map<int, Mission> active = missionManager.getCurrentMissionSet();
  // A pointer to const: callers may read the entry but not edit it. It is fetched before
  // removeMission(6), and after that call it should be looked up again before any use.
  const Mission* info = missionManager.getMissionInfoByType(6);
  std::string missionTexts = mission.toTitleString() + mission.toDescriptionString();
  MissionManager::notifyMissionChanged();
  missionManager.removeMission(6);
  bool cardShown = missionManager.showMissionComplete(host, 12, cardListener);
  MissionFrame* missionCard = MissionFrame::create(6, true);
  missionCard->setDelegate(cardListener);
  NotifyAlert* notice = NotifyAlert::create("complete");
  notice->setTitleScale(0.8f);
  addPlayGameCount();
  BuffManager& buffs = BuffManager::getSingleton();
  buffs.addBuff(8);
  buffs.setGameMode(2);
  bool buff = buffs.checkBuff(8);

  // Activities.
  GameAcitivityManager& activities = GameAcitivityManager::getSingleton();
  activities.getAcitivityFromNet();
  int activityType = activities.getCurrentActivityType();
  std::string activityTexts = activities.getCurrentActivityTitle() +
                              activities.getCurrentActivityDescription() +
                              activities.getCurrentActivityReward();
  bool activityState[] = {activities.isGetReward(), activities.getAlreadyComplete(),
                          activities.isFinishActivity(11, 1), activities.isCheckActivityLast()};
  std::string prize = activities.getCurrentReward();

  // Data tables.
  const LevelInfoManager& levels = LevelInfoManager::getSingleton();
  // The lookup returns a pointer and the code tests it for null before reading a field, so a
  // caller with an unchecked chapter number must do the same.
  const LevelInfo* chapter = levels.getLevelInfo(3);
  if (chapter != nullptr) {
    int chapterNumbers[] = {chapter->bossIndex, chapter->theme};
    // These are full copies, so later changes to the locals do not reach the chapter table.
    // Vectors of different element types do not convert, which makes the copies exact type checks
    // as well.
    std::vector<engine::Point> nodes = chapter->nodes;
    std::vector<std::vector<engine::Point>> paths = chapter->paths;
    std::vector<LevelInfo::LevelType> nodeTypes = chapter->levelTypes;
    (void)chapterNumbers, (void)nodes, (void)paths, (void)nodeTypes;
  }
  LevelInfo::LevelType nodeType = levels.getLevelType(3, 2);
  bool last = levels.isLevelEnd(3, 2);
  std::string levelName = levels.getLevelNameString();
  // Declaring the pointer in the condition combines the null test with a narrow scope: the fields
  // can be read only where the lookup succeeded.
  if (const CharacterInfo* character = CharacterInfo::getByIndex(4)) {
    std::string lines[] = {character->name, character->description, character->detailTitle,
                           character->detailText, character->quote};
    (void)lines;
  }
  if (const DivPointInfo* side = DivPointInfo::getByIndex(101)) {
    int points[] = {side->id, side->mapX, side->mapY, side->gateX, side->gateY, side->stageLevel};
    std::string texts[] = {side->unlockConditions, side->rewardImage};
    (void)points, (void)texts;
  }
  std::string sideReward = DivPointInfo::getRewardStrByIndex(103, 2);
  SkillInfoManager& skillTable = SkillInfoManager::getSingleton();
  if (const SkillInfo* skillInfo = skillTable.getSkillInfo(3)) {
    std::string texts[] = {skillInfo->effectText, skillInfo->title, skillInfo->conditionFormat};
    // skillInfo points to const, so getCostCoin has to be a const function. The braces also
    // require the three fields and the cost to fit an int without narrowing.
    int numbers[] = {skillInfo->type, skillInfo->maxLevel, skillInfo->baseCost, skillInfo->getCostCoin(1, 3)};
    (void)texts, (void)numbers;
  }
  int skillNumbers[] = {skillTable.getSkillMaxUnlock(3), skillTable.getSkillUnlockK(3),
                        skillTable.getSkillParam(3)};
  bool newSkill = skillTable.updateLockState();
  // Returns a reference where the chapter, character and skill lookups return pointers, so there
  // is no null to test for and the caller cannot tell a missing entry that way.
  const StoreItemInfo& entry = StoreItemInfo::getStoreItemInfo(12);
  std::string entryTexts[] = {entry.icon, entry.description, entry.detailTitle, entry.detailText};
  float price = entry.price;
  int entryNumbers[] = {entry.kind, entry.param};
  std::string tip = TipsManager::getSingleton().getRandomTipByLength(60);

  // Story, tutorial and dialogues.
  StoryManager& story = StoryManager::getSingleton();
  story.setMode(STORY_MODE_TUTORIAL);
  bool tutorial = story.getMode() == STORY_MODE_TUTORIAL;
  int stage = 0;
  // stage is a named variable and not a literal, so the function is free to take it by reference
  // and write to it.
  story.SetStoryLevel(1, 2, stage);
  if (Story* current = story.getCurrentGoal()) {
    // Loops by non-const reference, which avoids copying the goals with their picture lists and
    // lets callers change them. The pictures are held as pointers, and front() is guarded because
    // it is undefined on an empty list.
    for (StoryGoal& goal : current->goals) {
      int goalNumbers[] = {goal.kind, goal.count};
      std::string tag = goal.tag;
      PicObject* first = goal.pictures.empty() ? nullptr : goal.pictures.front();
      (void)goalNumbers, (void)tag, (void)first;
    }
  }
  GuideManager& guide = GuideManager::getSingleton();
  // checkStoryFinish runs only if addGuideTalk returned true, because && stops at the first false
  // result.
  bool talking = guide.addGuideTalk(1, 100, 1, layer) && guide.checkStoryFinish();
  LevelTalkInfoManager& talks = LevelTalkInfoManager::getSingleton();
  const LevelTalkInfo* startTalk = talks.getTalkInfoFromStart(1, 2, false);
  const LevelTalkInfo* missionTalk = talks.getMissionTalkInfo(3);
  std::string team = talks.getTeamString();
  // Accepts the const pointer that the talk lookup returned, so the frame may show a talk but not
  // edit the shared entry.
  TalkFrame* box = TalkFrame::getLayer(startTalk, true);
  box->setTalkFrameDelegate(talkListener);
  box->onTouchDown(engine::Point(10, 10));

  // Social logic.
  socialLogicHelper* socialLogic = socialLogicHelper::getInstance();
  socialLogic->getFriendMapData(3);
  socialLogic->getFriendStateRankData();
  socialLogic->getFriendEndRankData();
  socialLogic->saveSocialGameData();

  (void)same, (void)levelsGained, (void)need, (void)share, (void)title, (void)icon, (void)unlocked,
      (void)chapters, (void)open, (void)progress, (void)logical, (void)bought, (void)skill, (void)files,
      (void)card, (void)switches, (void)tuning, (void)chapterName, (void)levelType, (void)missions,
      (void)dayGap, (void)prompts, (void)itemCount, (void)itemName, (void)itemAmount, (void)missionIds,
      (void)finished, (void)banner, (void)active, (void)info, (void)missionTexts, (void)cardShown, (void)buff,
      (void)activityType, (void)activityTexts, (void)activityState, (void)prize, (void)nodeType, (void)last,
      (void)levelName, (void)sideReward, (void)skillNumbers, (void)newSkill, (void)entryTexts, (void)price,
      (void)entryNumbers, (void)tip, (void)tutorial, (void)talking, (void)missionTalk, (void)team;
}

// ---------------------------------------------------------------------------
// Level play.

static_assert(same<decltype(GameWorld::getWorld()), GameWorld*>);
// Comparing with plain numbers works only for an unscoped enum. Mind the order: time is 1 and
// clean is 2, whereas the counters in useRecordFields list clean before time. The numbers of the
// nested enum are pinned here; for the separate ItemType only the underlying type is compared.
static_assert(same<std::underlying_type_t<UINormalSkillButton::ItemType>, std::underlying_type_t<ItemType>> &&
              UINormalSkillButton::ItemType::ITEM_EYE == 0 && UINormalSkillButton::ItemType::ITEM_TIME == 1 &&
              UINormalSkillButton::ItemType::ITEM_CLEAN == 2 &&
              UINormalSkillButton::ItemType::ITEM_BOMB == 3);
// Guards against renumbering. A new stage put before STAGE_PAUSED, for instance, would move that
// one from 3 to 4 and fail here; one added after STAGE_FINISHED passes.
static_assert(GameWorld::STAGE_NONE == 0 && GameWorld::STAGE_LOADING == 1 && GameWorld::STAGE_PLAYING == 2 &&
              GameWorld::STAGE_PAUSED == 3 && GameWorld::STAGE_FINISHED == 4);
// The picture kinds are pinned from 0 to 6 in the same way, so a new kind belongs after
// PIC_OBJ_BEAN, where it leaves the existing numbers alone.
static_assert(PIC_OBJ_NORMAL == 0 && PIC_OBJ_COIN == 1 && PIC_OBJ_DIRT == 2 && PIC_OBJ_BOMB == 3 &&
              PIC_OBJ_CHEST == 4 && PIC_OBJ_TIME == 5 && PIC_OBJ_BEAN == 6);

// The world, frame and picture come in as pointers, so this function compiles without constructing
// them and does not show whether those classes can be created directly.
void useLevelPlay(GameWorld* world, GameFrame* frame, PicObject* picture, Story* storyEntry,
                  engine::Layer* layer, Screen* screen, GameEffectDelegate* effectListener) {
  // The level world.
  GameWorld* live = GameWorld::getWorld();
  LevelInfo::LevelType type = world->getLevelType();
  bool modes = world->isDoublePlayOneDevice() || world->isMutiPlayGame();
  GameWorld::GameStage state = world->getGameStage();
  float width = world->getWorldSizeWidth();
  // From here on the methods are called from a free function, which requires them to be public.
  // The overrides in WorldSlots cannot show that.
  world->init(3360, 240, 20, 0, 1);
  world->initGameLoading(0);
  world->loadingOver();
  world->updateGameEffectTime(1.0f / 60);
  world->updateBossSkill(1.0f / 60);
  world->endPlayBossEffect();
  PicObject* random = world->getPicObjFromRandomPos();
  world->createBossEffectFromFactory(4, true);
  world->createStoryBoss(storyEntry);
  world->createRandomAppearBossFromSnapshot();
  world->addPicOk();
  world->playStageAddCoinEffect(0);
  world->onScrollTouchDown(10, 10);
  world->onScrollTouchUp(10, 10);
  world->onScrollTouchMove(12, 0);
  float speed = world->getMoveDelaySpeed();
  world->onFindObj(picture);
  world->addWrongPic();
  world->CompleteStage();
  world->preGameFinish(true);
  world->gameFinish(true);
  world->computeEndGame(false);
  world->pauseGame();
  world->resumeGame();
  world->enableLayerTouch();
  world->pauseGameMenu();
  world->keyBackClicked();
  world->giveUp();
  world->SetDoubleClick(true, 0.5f, 1, 0);
  world->addTime(5);
  world->subGameTime(5);
  engine::Point point(100, 100);
  world->createAddTimeText(-3, point, false);
  world->setMoveSpeedActionByBoss(-1.0f);
  // Any result is dropped and point is a non-const variable, so both a version that returns the
  // converted position and one that rewrites its argument would compile here.
  world->posToEffectLayer(point);
  world->createBombEffect(point, 30.0f, picture, 0);
  bool eye = world->eyeSkillItemDown();
  bool cleaned = world->cleanSkillItemDown();
  world->showStoryTalk();
  bool hadTalk = world->showStory();
  bool goal = world->isGoalObj(picture, true);
  int emptySlot = world->getEmptyObjectiveId();
  world->updateGoalLabel(true, 1);
  world->showGuideHelp();
  world->playBgEffect(12);
  world->saveSnapshot();
  // Static, together with the delete and end-frame calls below, so a screen can ask about or
  // remove a snapshot without a world. Saving the running level, in contrast, goes through the
  // world object. The spelling varies between Snapshot and SnapShot, and both forms are in use.
  bool snapshots = GameWorld::hasSnapshot(6) || GameWorld::haveSnapShotInEndFrame(1);
  GameWorld::deleteSnapShot(6);
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 0, true, 120, 40, 2);
  GameWorld::deleteSnapShotInEndFrame(0);
  BossEffect* boss = world->getBoss();
  int attack = world->getBossAttackCount();
  float timer = world->getBossTimer();
  bool hold = world->isHoldAttackCount();
  // Storing the three results as Layer pointers requires each to be a Layer or publicly derived
  // from it. Callers can then treat them alike, while the scroll layer keeps its own type for
  // getContentOffset.
  engine::Layer* layers[] = {world->getWorldLayer(), world->getEffectsLayer(), world->getOverlayLayer()};
  float scrollX = world->getScrollLayer()->getContentOffset().x;
  CleanEffect* broom = CleanEffect::create(world, point);

  // The level scene and loading.
  engine::Scene* level = MainGameState::scene(9);
  engine::Sprite* background = GameCommonLoadingLayer::createCommonLoading(-1);
  engine::Node* loading =
      GameCommonLoadingLayer::createCommonLoadingAnimation(3, engine::Color3B(255, 255, 0));
  std::string levelBg = GameResource::getLevelBg(3);
  GameBossLoadingEffect* intro = GameBossLoadingEffect::create(4, 9, true, false, world);
  GameLoadingLayer* loadingLayer = GameLoadingLayer::create(0, 1);
  // The world itself is passed as the loading layer's listener, which works only while GameWorld
  // converts to that listener type. The boss intro takes a separate GameEffectDelegate.
  loadingLayer->setDelegate(world);
  intro->setDelegate(effectListener);

  // The HUD.
  GameFrame* hud = GameFrame::create(world);
  frame->init(world);
  frame->createButtonItem();
  // The frame appears twice, once as the node that receives the item and once as the listener for
  // its clicks. The two are separate parameters, so a caller may pass different objects.
  frame->createSkillMenuItem(ITEM_EYE, frame, engine::Size(60, 60), point, frame);
  frame->createBossMenuItem(4, frame, engine::Size(60, 60), point);
  frame->onSkillItemClick(ITEM_CLEAN);
  frame->setTime(30.5f);
  std::string time = GameFrame::getTimeStr(75);
  frame->updateCoinNumber();
  // The frame's version takes a sender, as a menu callback does; the world's pauseGameMenu takes
  // no argument. The two names are easy to confuse.
  frame->pauseGameMenu(nullptr);
  frame->onEyeSkillBtnClick(nullptr);
  frame->onAddTimeSkillBtnClick(nullptr);
  frame->onClearDirtSkillBtnClick(nullptr);
  frame->pauseGame();
  frame->resumeGame();
  engine::Size band = frameSize;
  engine::Point timeAt = timePos;
  int textureLimit = TEXTURE_LIMITS;
  // Needs the button's own ItemType, not the global enum used for createSkillMenuItem above: C++
  // does not convert one enum to another, even when their numbers agree.
  UINormalSkillButton* itemButton =
      UINormalSkillButton::create(UINormalSkillButton::ItemType::ITEM_TIME, frame,
                                  &GameFrame::onAddTimeSkillBtnClick, frame, 3, 30.0f, world);
  itemButton->setCanTouch(false);
  itemButton->setSkillNumber(2);
  itemButton->setMaxTime(15.0f);
  itemButton->update(1.0f / 60);

  // Pictures and effects.
  PicInfoManager& kinds = PicInfoManager::getSingleton();
  PicInfo* kind = kinds.getRandomPic(false, true);
  kinds.initLimitTexture(TEXTURE_LIMITS);
  kinds.setLevelID(3);
  const LocaleInfo& words = kinds.getLocaleInfo("cup");
  // An enum variable cannot be initialised from an int, so this line fails if the field is ever
  // loosened to a plain number.
  PicObjType kindType = kind->type;
  std::string kindName = kind->subName;
  // Two named floats that start at 0, passed so that the sprite factory can take them by reference
  // and report the size. They have to be float, since a float reference does not bind to an int or
  // a double.
  float pictureWidth = 0, pictureHeight = 0;
  engine::Sprite* pictureSprite =
      PicObject::createSpriteFormInfo(kind, pictureWidth, pictureHeight, 3, false);
  engine::Sprite* onBoard = picture->getSprite();
  engine::Point boardPoint = onBoard->getPosition();
  engine::Size boardSize = onBoard->getContentSize();
  ShitEffect* blot = ShitEffect::create(point, 30.0f, 0);
  // Takes one more float than the ShitEffect factory above, so the two creation calls are not
  // interchangeable, although both effects are ended by the same endPlay call.
  BombEffect* bomb = BombEffect::create(point, 30.0f, 45.0f, 0);
  blot->endPlay();
  bomb->endPlay();
  CoinOrTimeTextEffect* floating = CoinOrTimeTextEffect::create(point, 5, true);
  EyePicObjUpEffect* reveal = EyePicObjUpEffect::create(world, picture);

  (void)live, (void)type, (void)modes, (void)state, (void)width, (void)random, (void)speed, (void)eye,
      (void)cleaned, (void)hadTalk, (void)goal, (void)emptySlot, (void)snapshots, (void)boss, (void)attack,
      (void)timer, (void)hold, (void)layers, (void)scrollX, (void)broom, (void)level, (void)background,
      (void)loading, (void)levelBg, (void)hud, (void)time, (void)band, (void)timeAt, (void)textureLimit,
      (void)words, (void)kindType, (void)kindName, (void)pictureSprite, (void)boardPoint, (void)boardSize,
      (void)floating, (void)reveal, (void)layer, (void)screen;
}

}  // namespace screenservices
