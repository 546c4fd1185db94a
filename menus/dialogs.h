// The confirmation dialogs and notices: menu codes 1, 4, 5, 6, 7 and 8.
#pragma once

void registerDialogs();
