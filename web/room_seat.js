// SPDX-License-Identifier: GPL-3.0-or-later
// The page's seat in a room on the server it came from (?room=ROOM): the
// browser's own WebSocket to /room on the page's origin, made again by itself
// with backoff when it drops; what the server says goes to the program
// (app/browser_room.cpp), which reads it and plays the room's game, and what
// the program says goes out. The seat's token is kept in the browser's
// storage, one per room, so that a reload takes the same seat; nothing else is.
'use strict';

/// The seat in `room`; `show` puts what it says of the room in the page's
/// status line, in the page's language, which `tr` looks its texts up in.
window.SevantikRoomSeat = function (room, show, tr) {
  var KEPT = 'sevantik-seat-' + room;
  var FIRST_MS = 100;
  var MOST_MS = 5000;
  // The pointer's moves go out at most this often, the last one of each
  // while: a pointer moved fast gives more events than the room takes a second.
  var MOVE_MS = 50;
  var program = null;
  var socket = null;
  var greeted = false;  // the socket has said hello and joined: the room takes input on it
  var timer = 0;
  var backoff = 0;
  var stopped = false;
  var everConnected = false;
  var move = null;
  var moveTimer = 0;

  function status() { return JSON.parse(program.UTF8ToString(program._sevantik_room_status())); }

  // The same words as the window's title and its refusals (app/room_window.cpp),
  // whose comments tell the translators of them.
  function refusal(word, version) {
    if (word.indexOf('version ') === 0) {
      return tr('der Server spielt Sevantik %s, dieses Programm ist Sevantik %s', [word.slice(8), version]);
    }
    if (word === 'room') return tr('diesen Raum gibt es auf dem Server nicht');
    if (word === 'token') return tr('dieser Platz gehört einem anderen');
    if (word === 'full') return tr('der Raum ist voll');
    if (word === 'taken') return tr('den Raum gibt es schon; bitte noch einmal');
    return tr('der Server lehnt ab: %s', [word]);
  }
  function describe(s) {
    if (s.refused) return refusal(s.refused, s.version);
    if (!s.connected) {
      // TRANSLATORS: the page's status line while the connection to the room is made the first time
      if (!everConnected) return tr('Verbindung zum Raum …');
      return tr('Verbindung unterbrochen, neuer Versuch ...');
    }
    if (s.mover === -1) return tr('Versteigerung: jeder bietet von seinem Platz');
    if (s.mover === s.seat) return tr('Sie sind am Zug');
    var name = '';
    var away = false;
    s.seats.forEach(function (info) {
      if (info.seat !== s.mover) return;
      name = info.name;
      away = info.away;
    });
    if (!name) name = tr('Platz %s', [s.mover]);
    return away ? tr('wartet auf %s (nicht verbunden)', [name])
                : tr('%s ist am Zug', [name]);
  }
  // The host may hand the seat the room waits for, when its player is away,
  // to a computer shipowner of a strength (the window's Ctrl+1 to Ctrl+4;
  // a browser keeps those keys for its tabs, so here they are buttons).
  var handOver = document.getElementById('hand-over');
  var handOverFor = 0;
  function offerHandOver(s) {
    var seat = 0;
    var name = '';
    if (s.connected && !s.refused && s.seat === 1 && s.mover > 1) {
      s.seats.forEach(function (info) {
        if (info.seat === s.mover && info.away) {
          seat = info.seat;
          name = info.name || tr('Platz %s', [info.seat]);
        }
      });
    }
    if (!handOver || seat === handOverFor) return;
    handOverFor = seat;
    handOver.textContent = '';
    handOver.hidden = seat === 0;
    if (seat === 0) return;
    // TRANSLATORS: beside the page's status line for the host; %s is the away player's name; buttons 1, 2, 3 follow
    handOver.appendChild(document.createTextNode(tr('Ein Computer-Reeder spielt für %s, Stärke', [name]) + ' '));
    [1, 2, 3, 4].forEach(function (strength) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = String(strength);
      button.addEventListener('click', function () { put('computer ' + seat + ' ' + strength); });
      handOver.appendChild(button);
    });
  }
  function tell() {
    var s = status();
    show(describe(s));
    offerHandOver(s);
  }

  function keptToken() {
    try {
      return localStorage.getItem(KEPT) || '';
    } catch (e) {
      return '';  // no storage: a reload takes a new seat
    }
  }
  function keep(token) {
    try {
      if (token && localStorage.getItem(KEPT) !== token) localStorage.setItem(KEPT, token);
    } catch (e) {
      // As above.
    }
  }

  function put(text) {
    if (socket && greeted && socket.readyState === WebSocket.OPEN) socket.send(text);
  }
  function flushMove() {
    clearTimeout(moveTimer);
    moveTimer = 0;
    // Where the pointer went matters, not how: the last move of the while goes out.
    if (move !== null) put(move);
    move = null;
  }

  function open() {
    timer = 0;
    greeted = false;
    var ws;
    try {
      ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host +
                         '/room?room=' + encodeURIComponent(room));
    } catch (e) {
      socket = null;
      lost();
      return;
    }
    socket = ws;
    ws.onopen = function () {
      if (ws !== socket) return;
      program.UTF8ToString(program._sevantik_room_greeting()).split('\n').forEach(function (message) {
        if (message) ws.send(message);
      });
      greeted = true;
    };
    ws.onmessage = function (e) {
      if (ws !== socket || typeof e.data !== 'string') return;
      var bytes = program.lengthBytesUTF8(e.data);
      program.stringToUTF8(e.data, program._sevantik_room_inbox(bytes), bytes + 1);
      program._sevantik_room_heard(bytes);
      var s = status();
      if (s.connected) {
        everConnected = true;
        backoff = 0;
        keep(s.token);
      }
      if (s.refused) {
        // The server will not have the seat: trying again would not change its mind.
        stopped = true;
        socket = null;
        ws.close();
      }
      show(describe(s));
      offerHandOver(s);
      if (program.wake) program.wake();
    };
    ws.onclose = function () {
      if (ws !== socket) return;
      socket = null;
      lost();
    };
  }
  // The connection is gone: made again after a while that doubles with each failure.
  function lost() {
    greeted = false;
    move = null;
    program._sevantik_room_dropped();
    tell();
    if (stopped) return;
    backoff = backoff === 0 ? FIRST_MS : Math.min(2 * backoff, MOST_MS);
    timer = setTimeout(open, backoff);
  }

  return {
    keptToken: keptToken,
    /// The server refused the seat, and the seat gave up.
    refused: function () { return stopped; },
    /// Called once by the program, which answers the greeting and reads every message.
    connect: function (module) {
      program = module;
      tell();
      open();
    },
    send: function (text) {
      if (text.indexOf('input mouse ') === 0) {
        move = text;
        if (!moveTimer) moveTimer = setTimeout(flushMove, MOVE_MS);
        return;
      }
      // A press goes where the pointer is: its move first.
      flushMove();
      put(text);
    },
    /// The room from its start again: a new connection at once.
    again: function () {
      clearTimeout(timer);
      var old = socket;
      socket = null;
      if (old) old.close();
      if (!stopped) open();
    },
  };
};
