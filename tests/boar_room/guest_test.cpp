// Where the boar's room's clicks lead, the boar and his sandwiches, his toilet
// and its bowl, the pipe's smoke, in the real game.
#include "engine/particle.h"
#include "tests/boar_room/boar_room.h"
#include "tests/support/routes.h"

namespace boar_room {
namespace {

TEST_F(BoarRoom, ClicksLeadWhereTheRoutingSays) {
  // Each row gives a start position, the object to click and the position expected next. The door
  // stays at 3 and opens a menu instead. The last row first sets the toilet's stored frame to 2,
  // because the same click on the closed one merely opens it.
  const test_support::ClickRoute routes[] = {
      {"the poppy", 4, 1, 14},
      {"the sideboard", 2, 5, 12},
      {"the sketch on wall 2", 2, 6, 22},
      {"the monkeys", 3, 5, 13},
      {"the disc puzzle", 3, 7, 23},
      {"the boar", 1, 1, 21},
      {"the axe mount", 1, 5, 11},
      {"the cupboard", 4, 7, 54},
      {"the painting", 4, 8, 44},
      {"the door", 3, 2, 3, shell::screen::level, "doorMenu"},
      {"the closed toilet opens", 2, 1, 2},
      {"the open toilet with nobody on it", 2, 1, 32, shell::screen::level, "",
       [](Player& p) { (*(*p.main().tables().levels)[kBoarRoom])[2][1] = 2; }},
  };
  test_support::expectRoutes(*this, kBoarRoom, routes);
}

TEST_F(BoarRoom, TheBowlIsReachedOnlyThroughTheOpenToiletWithNobodyOnIt) {
  open(2);
  clickObject(1);  // the curtains open
  d.advanceSeconds(1.2);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(room().currentPos, 2);
  // The first click changed the frame from 1 to 2 without leaving position 2; the same click on
  // the open curtains now leads to the bowl.
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 32);
  back();
  EXPECT_EQ(room().currentPos, 2);

  storeInfo(2, 0, 2);  // the boar sits on it
  // Building the view again makes it take up the value just stored.
  moveTo(2);
  EXPECT_TRUE(shown(1, "zwijn"));
  clickObject(1);
  d.advanceSeconds(1.2);
  EXPECT_EQ(room().currentPos, 2) << "the curtains close on him instead";
  EXPECT_EQ(object(1)->currentFrame(), 1);
}

TEST_F(BoarRoom, TheBackArrowFromTheCrowLeadsToWallFour) {
  // Stored before the room opens, so both crow views start with the large crow waiting.
  onTrip(5);
  for (int from : {24, 34}) {
    open(from);
    back();
    EXPECT_EQ(room().currentPos, 4) << from;
  }
}

TEST_F(BoarRoom, HeAsksForASandwichAndEatsItInThreeBites) {
  open(21);
  clickObject(1);
  EXPECT_EQ(said(), "Mr Boar: Bring me a sandwich!");
  EXPECT_TRUE(played("boar", 0.5));

  give(58);
  use(58, 1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(1, 1), 3) << "the wall shows him eating too";
  EXPECT_FALSE(holds(58));
  EXPECT_EQ(said(), "Mr Boar: Finally!");

  // The arm's frame and info(21, 3) advance together, to 2 and then 3. If the extra click counted,
  // the first round would already show 3.
  for (int bite = 2; bite <= 3; ++bite) {
    clickObject(1);
    clickObject(1);  // still chewing: ignored
    d.advanceSeconds(1.2);
    EXPECT_EQ(partClip(1, "armL")->currentFrame(), bite);
    EXPECT_EQ(info(21, 3), bite);
  }
  // Leaving mid-sandwich keeps the bites eaten.
  moveTo(1);
  moveTo(21);
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 3);
  clickObject(1);
  d.advanceSeconds(1.2);
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 4) << "the sandwich is gone";
  EXPECT_TRUE(played("chewing"));

  // With the sandwich eaten, the next click sends him away: frame 10 in both of his views, the
  // bite count back to 0, and info(2, 0) at 1 until the toilet is visited.
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 1) << "off to the toilet";
  EXPECT_EQ(object(1)->currentFrame(), 10);
  EXPECT_EQ(storedFrame(21, 1), 10);
  EXPECT_EQ(info(21, 3), 0);
  EXPECT_EQ(info(2, 0), 1);
}

// The boar away on the toilet (frame 10) must not end the night: only frames 5 to 9 are a killed boar.
TEST_F(BoarRoom, OnlyTheKilledBoarOpensTheRecipeBook) {
  // Frame 10 goes first, so the find that frame 5 brings cannot spoil the 0 expected for it.
  for (int frame : {10, 5}) {
    SCOPED_TRACE(frame);
    storeFrame(21, 1, frame);
    open(21);
    rt::Clip* boar = object(1);
    auto at = d.pointOn(*boar);
    if (frame == 10) {
      EXPECT_FALSE(at) << "nothing of him to click while he is away";
      // Bypasses the pointer, so the room's own check of the frame is tested and not merely his
      // missing shape.
      room().level()->hitItem(21, boar, true, -1);  // a click that reaches him anyway
    } else {
      clickObject(1);
    }
    d.advanceSeconds(1.5);
    EXPECT_EQ(menuName(), frame == 10 ? "" : "receptMenu");
    EXPECT_EQ(found(2, 1), frame == 10 ? 0 : 1);
    if (main().runningMenu()) closeMenu();
  }
}

TEST_F(BoarRoom, ThePipeTakesOpiumThenMatchesAndHoldsOffTheSandwich) {
  open(21);
  give(12);
  give(15);
  give(8);
  give(58);
  use(12, 1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(1, 1), 2);
  EXPECT_TRUE(played("rustle"));

  use(58, 1);  // he holds his pipe: the sandwich waits
  // Neither refused use may change anything: the arm stays at frame 1, he keeps the pipe, and the
  // sandwich is still held.
  use(8, 1, "armL");  // no opium in it yet
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_TRUE(holds(58));

  use(15, 1, "armL");
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 2);
  EXPECT_EQ(info(21, 2), 2);
  EXPECT_FALSE(holds(15));
  // The same matches that did nothing at arm frame 1 now take it from 2 to 3.
  use(8, 1, "armL");
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 3);
  EXPECT_EQ(info(21, 2), 3);
  EXPECT_EQ(info(5, 0), 1) << "the mist begins";
  EXPECT_TRUE(holds(8)) << "the matches stay";
  EXPECT_TRUE(played("matches"));

  moveTo(1);
  EXPECT_EQ(partClip(1, "armL")->currentFrame(), 3) << "the wall shows the lit pipe";
}

TEST_F(BoarRoom, TheLitPipeSmokesOnlyInTheBoarsTwoViews) {
  // Gathers where the white smoke particles of the current view are; an empty list means no smoke.
  auto smoke = [&] {
    std::vector<rt::Point> at;
    for (auto& c : room().level()->children())
      if (auto p = std::dynamic_pointer_cast<engine::particleMC>(c); p && p->kind() == "particleWhiteSmoke")
        at.push_back({p->x(), p->y()});
    return at;
  };
  storeFrame(1, 1, 2);
  storeFrame(21, 1, 2);
  storeFrame(2, 1, 2);  // the open toilet: object 1 at frame 2 there too
  struct Case {
    int position;
    int pipe;
    bool smokes;
    rt::Point at;
  };
  // Pipe value 3 is lit, 2 is filled but unlit. Position 2 is the telling case: its object 1 is
  // also at frame 2, so a check of the frame alone would make the toilet smoke.
  const Case cases[] = {{21, 3, true, {100, 50}}, {1, 3, true, {50, 80}}, {21, 2, false, {}}, {2, 3, false, {}},
                        {12, 3, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    storeInfo(21, 2, c.pipe);
    open(c.position);
    moveTo(c.position);  // a fresh view counts its ticks from 0
    // Stops at the first puff, before it can drift far; a view without smoke has to stay clear for
    // all 100 ticks.
    for (int tick = 0; tick < 100 && smoke().empty(); ++tick) d.advanceFrames(1);
    const auto puffs = smoke();
    // Must stop the test on a mismatch, since front() below needs at least one puff.
    ASSERT_EQ(puffs.empty(), !c.smokes);
    if (c.smokes) {  // where it rose from, a frame of drifting ago
      EXPECT_NEAR(puffs.front().x, c.at.x, 2);
      EXPECT_NEAR(puffs.front().y, c.at.y, 2);
    }
  }
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(BoarRoom, TheToiletPaperSendsHimBackToHisChair) {
  // The state after he left his chair: frame 10 in both views and info(2, 0) at 1, which opening
  // position 2 turns into 2.
  storeFrame(1, 1, 10);
  storeFrame(21, 1, 10);
  storeInfo(2, 0, 1);
  storeFrame(32, 1, 3);   // the last dropping was taken
  storeFrame(3, 57, -1);  // the paper was taken
  open(2);
  EXPECT_EQ(info(2, 0), 2) << "he has sat down";
  ASSERT_TRUE(shown(1, "zwijn"));
  EXPECT_EQ(partClip(1, "zwijn")->currentFrame(), 2);
  EXPECT_EQ(object(1)->currentFrame(), 1);

  give(57);
  use(57, 1);  // the curtains are closed: only a fart
  EXPECT_TRUE(holds(57));
  EXPECT_EQ(object(1)->currentFrame(), 2) << "the curtains open";
  // Either of the two sounds will do.
  EXPECT_TRUE(played("fart1", 0.1) || played("fart2", 0.1));
  d.advanceSeconds(1.2);

  // The same use with the curtains open hands over the paper, and all his values return to those
  // of a boar in his chair.
  use(57, 1);
  EXPECT_FALSE(holds(57));
  EXPECT_EQ(partClip(1, "zwijn")->currentFrame(), 3);
  EXPECT_EQ(object(1)->currentFrame(), 1);
  EXPECT_EQ(info(2, 0), 0);
  EXPECT_EQ(storedFrame(1, 1), 1);
  EXPECT_EQ(storedFrame(21, 1), 1);
  // Gives the closing curtains time to reach their full width.
  d.advanceSeconds(1.6);
  EXPECT_NEAR(part(1, "gordijn1")->scaleX(), 1, 1e-9) << "the curtains closed after him";

  moveTo(2);
  EXPECT_FALSE(shown(1, "zwijn"));
  // The paper's stored -1 and the bowl's stored 3 from the set-up must both have been undone, or
  // his next visit would offer nothing to take.
  moveTo(3);
  EXPECT_NE(object(57), nullptr) << "the paper is back for his next visit";
  moveTo(32);
  EXPECT_EQ(object(1)->currentFrame(), 1) << "a fresh dropping under the lid";
}

TEST_F(BoarRoom, TheBowlGivesADroppingAVisitAndTheTomatoesOnce) {
  open(32);
  for (int visit = 1; visit <= 4; ++visit) {
    SCOPED_TRACE(visit);
    // Clearing the stored frame and building the view again brings the next dropping without
    // playing his whole visit.
    storeFrame(32, 1, 0);
    moveTo(32);
    clickPart(1, "vlak");
    EXPECT_EQ(object(1)->currentFrame(), 2);
    d.advanceSeconds(1.2);
    clickPart(1, "poep");
    EXPECT_EQ(object(1)->currentFrame(), 3);
    EXPECT_TRUE(holds(11));
    // Emptied so that holding item 11 in the next round proves a new dropping was taken.
    clearInventory();
    // Visits 1 to 3 store their own number. The tomatoes then store 10, which a fourth dropping
    // must leave alone.
    EXPECT_EQ(info(32, 10), visit <= 3 ? visit : 10) << "the count stops at 3";
    if (visit != 3) continue;

    // After the third, the bowl churns click by click up to the tomatoes.
    rt::Clip* bloed = partClip(1, "bloed");
    for (int click = 0; click < 3; ++click) {
      clickObject(1);
      // Waits as long as the whole clip lasts at 30 frames a second, 2 seconds for 60 frames, so
      // each click's stretch has surely ended before the next click.
      d.advanceSeconds(bloed->totalFrames() / 30.0);
    }
    EXPECT_EQ(bloed->currentFrame(), bloed->totalFrames() - 1);
    // From the last frame but one, a further click finishes the churning and gives the find.
    clickObject(1);
    d.advanceSeconds(1.5);
    EXPECT_EQ(menuName(), "receptMenu");
    EXPECT_EQ(found(2, 2), 1) << "Tomatoes";
    EXPECT_EQ(info(32, 10), 10);
    closeMenu();
    clickObject(1);
    d.advanceSeconds(1);
    EXPECT_EQ(partClip(1, "bloed")->currentFrame(), 1) << "the bowl built afresh";
    // With 10 stored, clicking the rebuilt bowl must not start the churning again.
    clickObject(1);
    d.advanceSeconds(2);
    EXPECT_EQ(partClip(1, "bloed")->currentFrame(), 1) << "once only";
  }
}

TEST_F(BoarRoom, TheBoardCutsTwoSlicesAroundLettuceAndADropping) {
  open(12);
  give(13);
  give(11);
  use(11, 5, "plank");  // no slice to put it on
  EXPECT_TRUE(holds(11));
  // Puts the dropping down, so that the click on the loaf is a plain one.
  deselect();
  clickPart(5, "brood");
  EXPECT_EQ(object(5)->currentFrame(), 2);
  EXPECT_TRUE(shown(5, "snee1"));
  clickPart(5, "brood");  // the top slice waits for the filling
  EXPECT_EQ(object(5)->currentFrame(), 2);
  use(13, 5, "plank");
  EXPECT_TRUE(shown(5, "sla"));
  EXPECT_TRUE(holds(13)) << "the lettuce stays";
  // Both fillings are on the bottom slice now, so the loaf gives the top one that it refused
  // above.
  use(11, 5, "plank");
  EXPECT_TRUE(shown(5, "shit"));
  EXPECT_FALSE(holds(11));
  deselect();
  clickPart(5, "brood");
  EXPECT_TRUE(shown(5, "snee2"));
  EXPECT_EQ(object(5)->currentFrame(), 3);
  // The view shows the loaf at frame 3 but 1 is stored, while the layers are kept in info(12, 1)
  // to info(12, 4). That is why the next view has a whole loaf beside a finished sandwich.
  EXPECT_EQ(storedFrame(12, 5), 1) << "the loaf's length is not kept";

  moveTo(12);  // the sandwich waits on the board, the loaf whole again
  EXPECT_TRUE(shown(5, "snee2"));
  EXPECT_EQ(object(5)->currentFrame(), 1);
  clickPart(5, "plank");
  EXPECT_TRUE(holds(58));
  for (const char* layer : {"snee1", "snee2", "sla", "shit"}) EXPECT_FALSE(shown(5, layer)) << layer;
  // All four layer values are back at 0, so the board is empty in the stored state too and not
  // just on screen.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(info(12, k), 0);
}

}  // namespace
}  // namespace boar_room
