// The help, info and more-games menus: menu codes 19, 20 and 16.
#pragma once

void registerInfoMenus();
