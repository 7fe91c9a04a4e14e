// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the page's seat in a room (web/room_seat.js), which
// the page hands over as Module.roomSeat when it was opened with ?room=.

mergeInto(LibraryManager.library, {
  sevantik_room_kept_token: function (out, size) {
    var seat = Module['roomSeat'];
    stringToUTF8(seat ? seat.keptToken() : '', out, size);
  },
  sevantik_room_connect: function () {
    if (Module['roomSeat']) Module['roomSeat'].connect(Module);
  },
  sevantik_room_send: function (text) {
    if (Module['roomSeat']) Module['roomSeat'].send(UTF8ToString(text));
  },
  sevantik_room_again: function () {
    if (Module['roomSeat']) Module['roomSeat'].again();
  },
});
