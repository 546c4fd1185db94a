// The dinner result (menu code 15) and the achievements (menu code 18).
#pragma once

void registerStarMenus();
