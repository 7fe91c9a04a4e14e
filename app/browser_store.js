// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the page's game store (web/game_store.js), which the
// page hands over as Module.gameStore; without one the game plays unkept.

mergeInto(LibraryManager.library, {
  sevantik_store_open: function () {
    var store = Module['gameStore'];
    return store && store.continueAtOnce ? 1 : 0;
  },
  sevantik_store_begin: function (header) {
    if (Module['gameStore']) Module['gameStore'].begin(UTF8ToString(header));
  },
  sevantik_store_append: function (text) {
    if (Module['gameStore']) Module['gameStore'].append(UTF8ToString(text));
  },
  sevantik_store_flush: function () {
    if (Module['gameStore']) Module['gameStore'].flush();
  },
  sevantik_store_keep_as_previous: function () {
    if (Module['gameStore']) Module['gameStore'].keepAsPrevious();
  },
  sevantik_store_set_aside: function () {
    if (Module['gameStore']) Module['gameStore'].setAside();
  },
  sevantik_store_forget: function () {
    if (Module['gameStore']) Module['gameStore'].forget();
  },
});
