// The scenes between the days: the intro and the cut scenes.
#pragma once

void registerCutScenes();
