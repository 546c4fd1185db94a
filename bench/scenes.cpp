#include "scenes.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/game.h"
#include "engine/items.h"
#include "engine/room_engine.h"
#include "platform/native/file_store.h"
#include "runtime/clip.h"
#include "runtime/loader.h"
#include "runtime/svg.h"
#include "shell/main.h"

namespace bench {

namespace {

constexpr double kW = rt::Stage::kWidth, kH = rt::Stage::kHeight;

// A hotel room at night: papered wall, wainscot, floor, a moonlit window, a
// lamp, shelves, a table, pictures. About sixty paths, a dozen of them gradients.
const char* const kRoomSvg = R"(
<defs>
  <linearGradient id='wall' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' y2='360'>
    <stop offset='0' stop-color='#2a1d3a'/><stop offset='1' stop-color='#4a2f4f'/></linearGradient>
  <linearGradient id='floor' gradientUnits='userSpaceOnUse' x1='0' y1='360' x2='0' y2='480'>
    <stop offset='0' stop-color='#3b2417'/><stop offset='1' stop-color='#1e120b'/></linearGradient>
  <radialGradient id='moon' gradientUnits='userSpaceOnUse' cx='640' cy='110' r='70'>
    <stop offset='0' stop-color='#e8f0ff'/><stop offset='1' stop-color='#22305a'/></radialGradient>
  <radialGradient id='glow' gradientUnits='userSpaceOnUse' cx='120' cy='170' r='140'>
    <stop offset='0' stop-color='#ffd98a' stop-opacity='0.55'/><stop offset='1' stop-color='#ffd98a' stop-opacity='0'/></radialGradient>
  <linearGradient id='wood' x1='0' y1='0' x2='0' y2='1'>
    <stop offset='0' stop-color='#7a4b2a'/><stop offset='1' stop-color='#4b2c17'/></linearGradient>
</defs>
<rect width='800' height='360' fill='url(#wall)'/>
<g fill='#ffffff' opacity='0.05'>
  <rect x='20' width='14' height='360'/><rect x='80' width='14' height='360'/><rect x='140' width='14' height='360'/>
  <rect x='200' width='14' height='360'/><rect x='260' width='14' height='360'/><rect x='320' width='14' height='360'/>
  <rect x='380' width='14' height='360'/><rect x='440' width='14' height='360'/><rect x='500' width='14' height='360'/>
  <rect x='560' width='14' height='360'/><rect x='620' width='14' height='360'/><rect x='680' width='14' height='360'/>
  <rect x='740' width='14' height='360'/>
</g>
<rect y='290' width='800' height='70' fill='#2b1a24'/>
<rect y='286' width='800' height='6' fill='#8a6a3a'/>
<rect y='360' width='800' height='120' fill='url(#floor)'/>
<g stroke='#140b06' stroke-width='2' opacity='0.6'>
  <path d='M0 390 L800 390 M0 425 L800 425 M0 460 L800 460'/>
  <path d='M90 360 L70 390 M260 390 L250 425 M430 425 L425 460 M610 360 L600 390 M700 425 L690 460'/>
</g>
<ellipse cx='400' cy='430' rx='230' ry='34' fill='#6e1f2a'/>
<ellipse cx='400' cy='430' rx='200' ry='26' fill='none' stroke='#c9a44a' stroke-width='3'/>
<rect x='560' y='30' width='160' height='170' rx='6' fill='#1a1222'/>
<rect x='570' y='40' width='140' height='150' fill='url(#moon)'/>
<path d='M640 40 L640 190 M570 115 L710 115' stroke='#1a1222' stroke-width='8'/>
<path d='M550 24 Q640 0 730 24 L730 40 Q640 20 550 40 Z' fill='#5a1a2a'/>
<path d='M550 40 L585 40 L575 230 L548 230 Z' fill='#6e2234'/>
<path d='M730 40 L695 40 L705 230 L732 230 Z' fill='#6e2234'/>
<circle cx='120' cy='170' r='140' fill='url(#glow)'/>
<path d='M95 150 L145 150 L160 190 L80 190 Z' fill='#e8c172'/>
<rect x='115' y='190' width='10' height='95' fill='#8a6a3a'/>
<ellipse cx='120' cy='288' rx='30' ry='6' fill='#3a2a18'/>
<g fill='url(#wood)'>
  <rect x='230' y='70' width='250' height='14' rx='3'/><rect x='230' y='150' width='250' height='14' rx='3'/>
  <rect x='230' y='230' width='250' height='14' rx='3'/>
</g>
<g fill='#3a2414'>
  <rect x='240' y='84' width='8' height='14'/><rect x='462' y='84' width='8' height='14'/>
  <rect x='240' y='164' width='8' height='14'/><rect x='462' y='164' width='8' height='14'/>
  <rect x='240' y='244' width='8' height='14'/><rect x='462' y='244' width='8' height='14'/>
</g>
<rect x='300' y='330' width='200' height='16' rx='4' fill='url(#wood)'/>
<path d='M312 346 L320 420 L330 420 L326 346 Z M488 346 L480 420 L470 420 L474 346 Z' fill='#4b2c17'/>
<rect x='20' y='40' width='60' height='80' fill='#c9a44a'/><rect x='26' y='46' width='48' height='68' fill='#24344a'/>
<circle cx='50' cy='75' r='16' fill='#8fa8c0'/>
<rect x='500' y='220' width='40' height='54' fill='#c9a44a'/><rect x='504' y='224' width='32' height='46' fill='#4a2430'/>
<polygon points='740,286 760,250 780,286' fill='#2f5a3a'/><rect x='755' y='286' width='10' height='8' fill='#5a3a20'/>
)";

// Our own art: a fault in it is a fault of the benchmark, reported as the scene's.
rt::DisplayPtr artShape(const char* svg) {
  rt::SvgResult r = rt::parseSvg(svg);
  if (!r.art) throw std::invalid_argument("bench art: " + r.error);
  return std::make_shared<rt::Shape>(r.art);
}

std::shared_ptr<rt::Container> cachedRoom() {
  auto room = std::make_shared<rt::Container>();
  room->addChild(artShape(kRoomSvg));
  room->setCacheAsBitmap(true);
  return room;
}

rt::TweenOptions backAndForth(rt::Ease ease) {
  rt::TweenOptions o;
  o.ease = ease;
  o.repeat = -1;
  o.yoyo = true;
  return o;
}

// Moves `o` every frame; the function gets the frame number.
void everyFrame(rt::Runtime& runtime, rt::DisplayObject& o, std::function<void(rt::DisplayObject&, uint64_t)> fn) {
  o.addEventListener(rt::EventType::EnterFrame, [&runtime, &o, fn](rt::Event&) { fn(o, runtime.frameCount()); });
}

bool floorScene(rt::Runtime& runtime, std::string&) {
  runtime.stage().addChild(cachedRoom());
  return true;
}

bool uncachedRoom(rt::Runtime& runtime, std::string&) {
  runtime.stage().addChild(artShape(kRoomSvg));
  return true;
}

// A symbol from the fixtures of the tests, on the cached room.
bool fixtureScene(rt::Runtime& runtime, std::string& why, const char* file, const char* symbol, int flipEvery) {
  auto errors = rt::loadLibraryFile(runtime.library(), std::string(OWL_TEST_DIR) + "/" + file, nullptr);
  if (!errors.empty()) {
    why = errors.front().text();
    return false;
  }
  auto clip = runtime.library().makeClip(symbol);
  if (!clip) {
    why = std::string("no clip ") + symbol;
    return false;
  }
  runtime.stage().addChild(cachedRoom());
  rt::Rect b = clip->localBounds();
  clip->setPosition(kW / 2 - b.w / 2 - b.x, kH / 2 - b.h / 2 - b.y);
  runtime.stage().addChild(clip);
  if (flipEvery > 0) {
    everyFrame(runtime, *clip, [flipEvery](rt::DisplayObject& o, uint64_t f) {
      auto& c = static_cast<rt::Clip&>(o);
      if (f % flipEvery == 0) c.gotoAndStop(c.currentFrame() % c.totalFrames() + 1);
    });
  }
  return true;
}

// A tinted clip whose tint pulses, and a picture seen through a moving round mask.
bool maskAndTint(rt::Runtime& runtime, std::string&) {
  rt::Stage& stage = runtime.stage();
  stage.addChild(cachedRoom());
  auto picture = std::make_shared<rt::Container>();
  picture->addChild(artShape(kRoomSvg));
  picture->setScale(0.5);
  picture->setPosition(200, 120);
  picture->setCacheAsBitmap(true);
  auto lens = std::make_shared<rt::Shape>();
  lens->beginFill({1, 1, 1, 1});
  lens->drawCircle(0, 0, 70);
  lens->endFill();
  stage.addChild(picture);
  stage.addChild(lens);
  picture->setMask(lens);
  everyFrame(runtime, *lens, [](rt::DisplayObject& o, uint64_t f) { o.setPosition(400 + 150 * std::sin(f * 0.05), 240); });

  auto sign = std::make_shared<rt::Container>();
  sign->addChild(artShape("<rect width='160' height='60' rx='8' fill='#b08a3e'/><rect x='8' y='8' width='144' height='44' rx='5' fill='#0f3b3f'/>"));
  sign->setPosition(40, 380);
  stage.addChild(sign);
  everyFrame(runtime, *sign, [](rt::DisplayObject& o, uint64_t f) {
    o.setTint(rt::Color::rgb(0xffe9a8), 0.5 + 0.5 * std::sin(f * 0.2));
  });
  return true;
}

// A card turning about its vertical axis: a projected mesh every frame.
bool turningCard(rt::Runtime& runtime, std::string&) {
  rt::Stage& stage = runtime.stage();
  stage.addChild(cachedRoom());
  auto card = std::make_shared<rt::Container>();
  card->addChild(artShape("<rect x='-80' y='-110' width='160' height='220' rx='12' fill='#f5e6c8'/>"
                          "<rect x='-66' y='-96' width='132' height='192' rx='8' fill='none' stroke='#a02030' stroke-width='4'/>"
                          "<path d='M0 -40 L30 0 L0 40 L-30 0 Z' fill='#a02030'/>"));
  card->setPosition(400, 240);
  stage.addChild(card);
  runtime.tweens().to(card, 2, {{"rotationY", 80}}, backAndForth(rt::Ease::SineInOut));
  return true;
}

// A whole wall turning away about its vertical axis, as the room turns to the
// next one: a stage-sized projected plane of sixty paths.
bool turningWall(rt::Runtime& runtime, std::string&) {
  auto wall = std::make_shared<rt::Container>();
  auto art = artShape(kRoomSvg);
  art->setPosition(-kW / 2, -kH / 2);
  wall->addChild(art);
  wall->setPosition(kW / 2, kH / 2);
  runtime.stage().addChild(wall);
  runtime.tweens().to(wall, 1.5, {{"rotationY", 70}}, backAndForth(rt::Ease::QuadInOut));
  return true;
}

// Speech-bar text typed a letter a frame over the room.
bool typedText(rt::Runtime& runtime, std::string&) {
  rt::Stage& stage = runtime.stage();
  stage.addChild(cachedRoom());
  auto bar = artShape("<rect x='20' y='10' width='760' height='70' rx='10' fill='#0f3b3f' opacity='0.9'/>");
  stage.addChild(bar);
  auto field = std::make_shared<rt::TextField>();
  rt::TextStyle style;
  style.size = 18;
  style.color = rt::Color::rgb(0xf5e6c8);
  field->setStyle(style);
  field->setSize(720, 60);
  field->setPosition(40, 18);
  stage.addChild(field);
  static const std::string line =
      "Good evening. The kitchen closes at midnight, but the owner keeps a table for late guests. "
      "Mind the third step on the stairs; it creaks when someone is listening.";
  everyFrame(runtime, *field, [](rt::DisplayObject& o, uint64_t f) {
    static_cast<rt::TextField&>(o).setText(line.substr(0, f % line.size()));
  });
  return true;
}

// Animals of the emoji set; more than forty, in case the set lacks some.
const char* const kAnimals[] = {
    "owl", "deer", "boar", "rabbit", "dove", "frog", "fox", "cat", "dog", "mouse", "hedgehog", "badger",
    "raccoon", "bear", "chipmunk", "bat", "wolf", "duck", "eagle", "swan", "peacock", "parrot", "turkey",
    "rooster", "penguin", "hamster", "pig", "cow", "goat", "ram", "llama", "otter", "beaver", "skunk",
    "snail", "butterfly", "lizard", "turtle", "octopus", "crab", "flamingo", "koala", "panda", "sloth",
    "kangaroo", "horse", "zebra", "camel", "giraffe", "elephant"};
constexpr int kIcons = 40;
constexpr int kMovingIcons = 6;
constexpr double kIconSize = 56;

std::vector<rt::ArtPtr> animalIcons(const rt::IconSource& icons) {
  std::vector<rt::ArtPtr> out;
  for (const char* name : kAnimals) {
    if (out.size() == kIcons) break;
    if (auto art = icons.icon(name, kIconSize)) out.push_back(art);
  }
  return out;
}

// An icon standing on a soft shadow, its own origin at its top left.
std::shared_ptr<rt::Container> iconWithShadow(const rt::ArtPtr& art) {
  auto holder = std::make_shared<rt::Container>();
  auto shadow = std::make_shared<rt::Shape>();
  shadow->beginFill(rt::Color::rgb(0x000000, 0.35));
  shadow->drawCircle(kIconSize / 2, kIconSize - 2, kIconSize * 0.35);
  shadow->endFill();
  shadow->setScaleY(0.25);
  shadow->setY((kIconSize - 2) * 0.75);
  holder->addChild(shadow);
  holder->addChild(std::make_shared<rt::Shape>(art));
  return holder;
}

// Forty icons over the cached room: thirty-four resting on the shelves and the
// ledge in four cached groups, six walking, hopping or swaying, each cached on
// its own so that moving it only moves an image.
bool iconRoom(rt::Runtime& runtime, std::string& why) {
  rt::IconSource icons;
  if (!icons.open(OWL_ICON_FILE, &why)) return false;
  std::vector<rt::ArtPtr> arts = animalIcons(icons);
  if (arts.size() < kIcons) {
    why = "the icon set has only " + std::to_string(arts.size()) + " of the animals";
    return false;
  }
  rt::Stage& stage = runtime.stage();
  stage.addChild(cachedRoom());

  // Three shelves (their tops at y 70, 150, 230) and the wainscot ledge at 286.
  struct Row {
    double top, left, gap, scale;
    int count;
  };
  const Row rows[] = {{70, 236, 30, 0.55, 8}, {150, 236, 30, 0.55, 8}, {230, 236, 30, 0.55, 8}, {286, 10, 78, 0.6, 10}};
  size_t next = 0;
  for (const Row& row : rows) {
    auto group = std::make_shared<rt::Container>();
    for (int i = 0; i < row.count; ++i) {
      auto icon = iconWithShadow(arts[next++]);
      icon->setScale(row.scale);
      icon->setPosition(row.left + i * row.gap, row.top - kIconSize * row.scale + 2);
      group->addChild(icon);
    }
    group->setCacheAsBitmap(true);
    stage.addChild(group);
  }

  for (int i = 0; i < kMovingIcons; ++i) {
    auto icon = iconWithShadow(arts[next++]);
    icon->setCacheAsBitmap(true);
    icon->setPosition(60 + i * 120, 372 + (i % 2) * 30);
    stage.addChild(icon);
    if (i < 3) {
      double phase = i * 2.1, startX = icon->x();
      everyFrame(runtime, *icon, [phase, startX](rt::DisplayObject& o, uint64_t f) {
        o.setX(startX + 50 * std::sin(f * 0.07 + phase));
        o.setY(372 - std::abs(12 * std::sin(f * 0.21 + phase)));
      });
    } else if (i < 5) {
      runtime.tweens().to(icon, 1.5, {{"x", icon->x() + 90}}, backAndForth(rt::Ease::QuadInOut));
    } else {
      runtime.tweens().to(icon, 0.8, {{"rotation", 12}}, backAndForth(rt::Ease::SineInOut));
    }
  }
  return true;
}

}  // namespace

// A room of the real game at a position (its first wall by default), with the
// full desktop effects on: a full inventory, fluff.
// The game started past its loading screen, in the web edition (the 3D lean of
// the rooms), with the turn effects and the fluff on unless `fast`.
shell::Main* startGame(rt::Runtime& runtime, std::string& why, bool fast = false) {
  app::GameOptions options{OWL_ASSET_DIR, OWL_ICON_FILE, OWL_GENERATED_DIR "/sounds", "web"};
  static std::vector<std::unique_ptr<app::Game>> games;  // the shell's builders outlive the scene
  static rt::MemoryLog quiet;  // no store unless a scene brings one: the shell's "NO SAVE DATA?" is expected
  runtime.addLogSink(&quiet);
  auto game = std::make_unique<app::Game>(runtime, options);
  if (!game->faults().empty()) {
    why = game->faults().front().text();
    return nullptr;
  }
  auto main = game->start();
  main->beginAll();
  main->high_performance = fast;
  games.push_back(std::move(game));
  return main.get();
}

// `before` sets up the game's tables before the room opens.
engine::CubeTest* openRoom(rt::Runtime& runtime, std::string& why, int level, int position = 1, bool fast = false,
                           const std::function<void(shell::Main&)>& before = {}) {
  shell::Main* main = startGame(runtime, why, fast);
  if (!main) return nullptr;
  main->progress()[level] = position;
  if (before) before(*main);
  main->openScreenNow(2, level);
  for (int i = 0; i < 6 * 30; ++i) runtime.tick();  // past the intro card
  auto* room = dynamic_cast<engine::CubeTest*>(main->runningLevel());
  if (!room || !room->level()) {
    why = "the room did not open";
    return nullptr;
  }
  for (int item = 1; item <= engine::Inventory::kSlots; ++item) room->setInventory(item, true);
  for (int i = 0; i < 2 * 30; ++i) runtime.tick();
  return room;
}

bool roomView(rt::Runtime& runtime, std::string& why, int level, int position = 1, bool fast = false) {
  return openRoom(runtime, why, level, position, fast) != nullptr;
}

// Frames between two moves: the black fade and the whole turn effect.
constexpr int kMoveFrames = 45;

// The deer's room moved back and forth between two positions, a move every
// kMoveFrames frames, measured at `scale`.
Scene roomMoves(std::string name, int from, int to, int forward, int back, double scale) {
  auto room = std::make_shared<engine::CubeTest*>(nullptr);
  Scene scene{std::move(name), [room, from](rt::Runtime& r, std::string& w) {
                *room = openRoom(r, w, 1, from);
                return *room != nullptr;
              }};
  scene.scale = scale;
  scene.step = [room, from, to, forward, back](rt::Runtime&, int frame) {
    if (frame % kMoveFrames != 0) return;
    engine::CubeTest& c = **room;
    if (c.currentPos == from) c.moveRoom(to, forward);
    else c.moveRoom(from, back);
  };
  return scene;
}

// The deer's room with a real save file: an item goes and comes back every
// kMoveFrames frames, each change written to disk a second later.
Scene saveDuringPlay() {
  auto room = std::make_shared<engine::CubeTest*>(nullptr);
  auto dir = std::make_shared<std::filesystem::path>(std::filesystem::temp_directory_path() / "owl-bench-saves");
  auto store = std::make_shared<std::unique_ptr<native::FileStore>>();
  Scene scene{"save during play", [room, dir, store](rt::Runtime& r, std::string& w) {
                std::filesystem::remove_all(*dir);
                std::filesystem::create_directories(*dir);
                *store = std::make_unique<native::FileStore>(*dir);
                r.store = store->get();
                *room = openRoom(r, w, 1);
                return *room != nullptr;
              }};
  scene.step = [room](rt::Runtime&, int frame) {
    if (frame % kMoveFrames != 0) return;
    engine::CubeTest& c = **room;
    if ((frame / kMoveFrames) % 2 == 0) c.setInventory(1, false);
    else c.setInventory(1, true, 1);
  };
  return scene;
}

bool diningRoom(rt::Runtime& runtime, std::string& why) {
  shell::Main* main = startGame(runtime, why);
  if (!main) return false;
  main->openScreenNow(shell::screen::diningRoom, 1);
  for (int i = 0; i < 3 * 30; ++i) runtime.tick();
  return true;
}

// The story told at a new game, a few seconds in: the hotel and its guests
// moving across the screen.
Scene introScene(std::string name, double scale) {
  Scene scene{std::move(name), [](rt::Runtime& runtime, std::string& why) {
                shell::Main* main = startGame(runtime, why);
                if (!main) return false;
                main->openScreenNow(shell::screen::intro, 0);
                for (int i = 0; i < 3 * 30; ++i) runtime.tick();
                return true;
              }};
  scene.scale = scale;
  return scene;
}

// The deer's room with Space held: what can be clicked glowing.
bool spaceHeld(rt::Runtime& runtime, std::string& why) {
  if (!openRoom(runtime, why, 1)) return false;
  runtime.stage().keyDown({rt::Key::Space});
  return true;
}

// The rabbit's card board with a card held and moved in circles every frame.
bool cardDrag(rt::Runtime& runtime, std::string& why) {
  engine::CubeTest* room = openRoom(runtime, why, 4, 13);
  if (!room) return false;
  auto* board = room->itemArray[1];
  rt::DisplayObject* card = board ? board->find("p5") : nullptr;
  if (!card) {
    why = "no card on the board";
    return false;
  }
  // Where a press reaches the card, the room seen in its full 3D pose.
  const rt::Rect b = card->boundsIn(nullptr);
  std::optional<rt::Point> held;
  for (int j = 1; j < 20 && !held; ++j)
    for (int i = 1; i < 20 && !held; ++i) {
      const rt::Point p{b.x + b.w * i / 20, b.y + b.h * j / 20};
      for (const rt::DisplayObject* t = runtime.stage().targetAt(p); t && !held; t = t->parent())
        if (t == card) held = p;
    }
  if (!held) {
    why = "the card cannot be reached";
    return false;
  }
  runtime.stage().pointerMove(*held);
  runtime.stage().pointerDown(*held);
  if (!room->level()->dragThing) {
    why = "the card was not picked up";
    return false;
  }
  everyFrame(runtime, *card, [&runtime, at = *held](rt::DisplayObject&, uint64_t f) {
    runtime.stage().pointerMove({at.x - 120 + 80 * std::cos(f * 0.1), at.y + 60 * std::sin(f * 0.1)});
  });
  return true;
}

// The pheasant's canvas while a stroke is painted: the brush with blood held,
// the pointer pressed on the canvas and circling, a segment every frame.
bool paintingView(rt::Runtime& runtime, std::string& why) {
  engine::CubeTest* room = openRoom(runtime, why, 3);
  if (!room) return false;
  room->setOtherFrame(2, 2, 1);
  room->setOtherFrame(1, 2, 21);
  room->moveRoom(21, -1, true);
  room->setInventory(1);  // the first slot freed for the brush
  room->setInventory(engine::item::brushWithBlood, true);
  for (int i = 0; i < 2 * 30; ++i) runtime.tick();
  rt::Clip* brush = room->inventory().item(1);
  if (!brush) {
    why = "no brush in the panel";
    return false;
  }
  rt::Stage& stage = runtime.stage();
  const rt::Point onBrush = brush->localToGlobal({0, 0});
  stage.pointerDown(onBrush);
  runtime.tick();
  stage.pointerUp(onBrush);
  runtime.tick();
  if (room->inventory().selectedNum() != engine::item::brushWithBlood) {
    why = "the brush is not in hand";
    return false;
  }
  stage.pointerDown({400, 220});
  everyFrame(runtime, *room, [&stage](rt::DisplayObject&, uint64_t f) {
    stage.pointerMove({400 + 120 * std::cos(f * 0.05), 220 + 80 * std::sin(f * 0.05)});
  });
  return true;
}

// The owner's room once the player came out through the cube: the world
// outside on wall 1 with its trees, demons, black cubes and mist.
bool worldOutside(rt::Runtime& runtime, std::string& why) {
  return openRoom(runtime, why, 7, 1, false, [](shell::Main& main) {
           (*(*main.tables().extra)[7])[7][0] = 1;  // through the cube
         }) != nullptr;
}

std::vector<Scene> allScenes() {
  return {
      {"floor: one cached stage", floorScene},
      {"room, no cache", uncachedRoom},
      {"fixture desk", [](rt::Runtime& r, std::string& w) { return fixtureScene(r, w, "driver/fixtures/scene.json", "desk", 0); }},
      {"fixture lamp", [](rt::Runtime& r, std::string& w) { return fixtureScene(r, w, "window/fixtures/lamp.json", "lamp", 15); }},
      {"mask and tint", maskAndTint},
      {"3D card", turningCard},
      {"3D wall", turningWall},
      {"typed text", typedText},
      {"stress: 40 icons", iconRoom},
      {"lobby, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 6); }},
      {"deer room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 1); }},
      {"deer room, Space held", spaceHeld},
      {"boar room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 2); }},
      {"pheasant room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 3); }},
      {"pheasant room, painting", paintingView},
      {"rabbit room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 4); }},
      {"rabbit room hall of doors", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 4, 11); }},
      {"rabbit room card drag", cardDrag},
      {"pigeon room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 5); }},
      {"pigeon room, trap board", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 5, 14); }},
      {"owner's room, full inventory", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 7); }},
      {"owner's room, the world outside", worldOutside},
      {"deer wall 1, performance on", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 1, 1, true); }},
      {"deer close-up 11", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 1, 11); }},
      {"deer close-up 11, perf. on", [](rt::Runtime& r, std::string& w) { return roomView(r, w, 1, 11, true); }},
      {"dining room", diningRoom},
      introScene("intro 1x", 1),
      introScene("intro 1.75x", 1.75),
      roomMoves("turn 1x", 1, 2, 1, 3, 1),
      roomMoves("turn 1.25x", 1, 2, 1, 3, 1.25),
      roomMoves("turn 1.75x", 1, 2, 1, 3, 1.75),
      roomMoves("zoom 1x", 1, 11, -1, 5, 1),
      roomMoves("zoom 1.25x", 1, 11, -1, 5, 1.25),
      roomMoves("zoom 1.75x", 1, 11, -1, 5, 1.75),
      saveDuringPlay(),
  };
}

}  // namespace bench
