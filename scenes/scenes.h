// The scenes between the days and the screens around the game's end: the
// intro (screen 16), the cut scenes (15), the end screen (9) and the level
// select (6).
#pragma once

void registerScenesAndEnd();
