// SPDX-License-Identifier: GPL-3.0-or-later
// The game the page keeps in the browser's storage (IndexedDB) while it is
// played: its recording, appended in chunks every few hundred milliseconds
// and when the page is hidden, so that a reload, a closed tab or a crashed
// browser loses no more than the last moments. One earlier game is kept
// besides. Chunks are keyed [game, number], so a game grows without being
// rewritten, and whatever this page still writes goes to its own game even
// after that became the previous one.
//
// One page at a time keeps the game; another plays unkept and says so. Web
// Locks decide where the browser has them; a page over plain http from
// another machine has none, so the store itself holds who keeps the game:
// a claim (the keeping page's id, under 'keeper' in 'games') taken in one
// IndexedDB transaction, which no other page's can interleave with, so of
// two tabs opened at once one wins. A page finding the claim held asks the
// holder on a BroadcastChannel whether it still lives: one that answers is
// another tab, and the game is not kept here; one that does not answer
// within a few seconds (a crashed tab, a frozen one, one that left without
// letting go) loses the claim, and a fence, 'fenced ID', then makes every
// later write of that page fail in its own transaction, so that a page
// coming back from a freeze writes nothing over the game of the page that
// took it on. Timers, which browsers slow down in hidden tabs, decide
// nothing but how long to wait for an answer. A page that is left lets go
// of its claim; one that comes back from the back-forward cache starts
// again, and finds out anew whether it keeps the game.
'use strict';

/// The store; `tell` says, once, why the game is not kept, in the page's
/// language, which `tr` looks its texts up in.
window.SevantikStore = function (tell, tr) {
  var BATCH_MS = 300;
  var CONTINUE = 'sevantik-continue';  // in the session: play the loaded game on at once
  var db = null;
  var games = {current: null, previous: null};  // game ids
  var playing = null;  // the game this page appends to
  var next = 0;        // its next chunk's number
  var pending = '';
  var timer = 0;
  var broken = false;
  var written = [];    // the game this page plays, for downloading
  var ANSWER_MS = 3000;  // for a page being left to let go, or a keeper to say it lives
  var KEEPER = 'keeper';
  var FENCED = 'fenced ';  // + the id of a page that lost the claim
  var me = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  var keeping = false;
  var channel = null;
  try {
    channel = new BroadcastChannel('sevantik-keeper');
    // Asked whether it lives, the page says so: it is asked while its id holds the claim.
    channel.onmessage = function (e) {
      if (e.data && e.data.asks === me) channel.postMessage({lives: me});
    };
  } catch (e) {
    // No channel: a held claim is never answered, so the newest page keeps the game, and the fence stops the older.
  }

  var store = {
    text: null,              // the kept game as found, when there is one
    continueAtOnce: false,   // the player loaded it: no question
  };

  function reason(error) {
    if (error && error.name === 'ConstraintError') {
      // TRANSLATORS: why the game is no longer kept: a page in another tab took it on
      return tr('ein anderer Tab hat das Spiel übernommen.');
    }
    return error && error.name === 'QuotaExceededError'
      ? tr('der Speicher des Browsers ist voll.')
      : tr('der Browser nimmt keinen Spielstand an.');
  }
  function fail(why) {
    if (broken) return;
    broken = true;
    // TRANSLATORS: %s says why
    tell(tr('Das Spiel wird nicht gespeichert: %s', [why]));
  }
  function chunksOf(id) { return IDBKeyRange.bound([id, 0], [id, Infinity]); }
  function newId() {
    return Math.max(Date.now(), (games.current || 0) + 1, (games.previous || 0) + 1,
                    Math.max.apply(null, [0].concat(games.aside || [])) + 1);
  }

  // One transaction, started now so that writes land in the order made;
  // resolves to whether it was written.
  function write(fill) {
    if (!db || broken) return Promise.resolve(false);
    return new Promise(function (resolve) {
      var tx;
      try {
        tx = db.transaction(['games', 'chunks'], 'readwrite');
        var gamesStore = tx.objectStore('games');
        // Fails, and with it the whole transaction, once another page took the game over.
        gamesStore.add(true, FENCED + me);
        gamesStore.delete(FENCED + me);
        fill(gamesStore, tx.objectStore('chunks'));
        // Committed at once, not when the page next goes idle, which a page being left never does.
        if (tx.commit) tx.commit();
      } catch (e) {
        fail(reason(e));
        resolve(false);
        return;
      }
      tx.oncomplete = function () { resolve(true); };
      tx.onabort = function () {
        fail(reason(tx.error));
        resolve(false);
      };
    });
  }
  function putGames(gamesStore) {
    gamesStore.put({current: games.current, previous: games.previous, aside: games.aside || []}, 'games');
  }

  // With Web Locks a second page waits a moment for a reloaded page to let
  // go, then plays unkept; without them, or without AbortController, null.
  function lock() {
    if (!navigator.locks || typeof AbortController === 'undefined') return Promise.resolve(null);
    return new Promise(function (resolve) {
      var controller = new AbortController();
      var timeout = setTimeout(function () { controller.abort(); }, ANSWER_MS);
      navigator.locks.request('sevantik-spiel', {signal: controller.signal}, function () {
        clearTimeout(timeout);
        resolve(true);
        return new Promise(function () {});  // held while the page lives
      }).catch(function () { resolve(false); });
    });
  }

  // Takes the claim if it is free, or held by `gone` (anyone, when true),
  // fencing that page off; resolves to its holder otherwise, else to null.
  function claim(connection, gone) {
    return new Promise(function (resolve, reject) {
      var tx = connection.transaction(['games'], 'readwrite');
      var gamesStore = tx.objectStore('games');
      var holder = null;
      gamesStore.get(KEEPER).onsuccess = function (e) {
        var found = e.target.result;
        if (found !== undefined && found !== me && gone !== true && found !== gone) {
          holder = found;
          return;
        }
        if (found !== undefined && found !== me) gamesStore.put(true, FENCED + found);
        gamesStore.put(me, KEEPER);
      };
      tx.oncomplete = function () { resolve(holder); };
      tx.onabort = function () { reject(tx.error); };
    });
  }
  // Whether the page `id` answers that it lives.
  function lives(id) {
    if (!channel) return Promise.resolve(false);
    return new Promise(function (resolve) {
      var timer = setTimeout(function () { done(false); }, ANSWER_MS);
      function heard(e) { if (e.data && e.data.lives === id) done(true); }
      function done(answer) {
        clearTimeout(timer);
        channel.removeEventListener('message', heard);
        resolve(answer);
      }
      channel.addEventListener('message', heard);
      channel.postMessage({asks: id});
    });
  }
  // Resolves to whether this page keeps the game: the claim is free, or
  // its holder does not answer (after a few tries: a third page may come between).
  function keep(connection, sure) {
    var tries = 3;
    function attempt(gone) {
      return claim(connection, gone).then(function (holder) {
        if (holder === null) return true;
        if (--tries === 0) return false;
        return lives(holder).then(function (alive) { return alive ? false : attempt(holder); });
      });
    }
    return attempt(sure ? true : null);
  }

  function open() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open('sevantik', 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore('games');
        request.result.createObjectStore('chunks');
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function read() {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(['games', 'chunks'], 'readonly');
      var chunks = tx.objectStore('chunks');
      var texts = [];
      tx.objectStore('games').get('games').onsuccess = function (e) {
        if (e.target.result) games = e.target.result;
        if (games.current === null) return;
        chunks.getAll(chunksOf(games.current)).onsuccess = function (r) { texts = r.target.result; };
        chunks.getAllKeys(chunksOf(games.current)).onsuccess = function (r) {
          var keys = r.target.result;
          next = keys.length ? keys[keys.length - 1][1] + 1 : 0;
        };
      };
      tx.oncomplete = function () {
        if (texts.length) {
          store.text = texts.join('');
          written = [store.text];
          playing = games.current;
        }
        resolve();
      };
      tx.onabort = function () { reject(tx.error); };
    });
  }

  /// Finds the kept game; resolves when the program may start, kept or not.
  store.load = function () {
    try {
      store.continueAtOnce = sessionStorage.getItem(CONTINUE) !== null;
      sessionStorage.removeItem(CONTINUE);
    } catch (e) {
      // No session storage: a loaded game is asked about.
    }
    if (!window.indexedDB) {
      fail(tr('der Browser bietet keinen Speicher an.'));
      return Promise.resolve();
    }
    var elsewhere =
      // TRANSLATORS: why the game is not kept: the page is open in another tab of the browser
      tr('das letzte Spiel ist in einem anderen Tab offen.');
    return lock().then(function (locked) {
      if (locked === false) {
        fail(elsewhere);
        return;
      }
      return open().then(function (connection) {
        // Holding the lock, the page knows that whoever holds the claim is gone.
        return keep(connection, locked === true).then(function (kept) {
          if (!kept) {
            connection.close();
            fail(elsewhere);
            return;
          }
          db = connection;
          keeping = true;
          return read();
        });
      });
    }).catch(function (e) { fail(reason(e)); });
  };

  /// Writes what came since the last time.
  store.flush = function () {
    clearTimeout(timer);
    timer = 0;
    if (!pending) return;
    var text = pending;
    pending = '';
    written.push(text);
    if (playing === null) return;
    var key = [playing, next++];
    write(function (g, chunks) { chunks.put(text, key); });
  };

  /// A new game, with the header of its recording, becomes the current one.
  store.begin = function (header) {
    store.flush();
    var id = newId();
    games.current = id;
    playing = id;
    next = 1;
    written = [header];
    write(function (g, chunks) {
      putGames(g);
      chunks.put(header, [id, 0]);
    });
  };

  /// Wait by wait, as the game plays.
  store.append = function (text) {
    pending += text;
    if (!timer) timer = setTimeout(store.flush, BATCH_MS);
  };

  /// The current game is offered no more: it becomes the previous one.
  store.keepAsPrevious = function () {
    store.flush();
    if (games.current === null) return;
    var dropped = games.previous;
    games.previous = games.current;
    games.current = null;
    write(function (g, chunks) {
      if (dropped !== null) chunks.delete(chunksOf(dropped));
      putGames(g);
    });
  };

  /// The current game cannot be read: it is kept aside under its own id,
  /// never offered and never dropped, and the previous game stays.
  store.setAside = function () {
    store.flush();
    if (games.current === null) return;
    games.aside = (games.aside || []).concat([games.current]);
    if (playing === games.current) {
      playing = null;
      written = [];
    }
    games.current = null;
    write(function (g) { putGames(g); });
  };

  /// The current game had nothing played in it: it is not kept.
  store.forget = function () {
    if (games.current === null) return;
    var dropped = games.current;
    games.current = null;
    if (playing === dropped) {
      playing = null;
      written = [];
    }
    write(function (g, chunks) {
      chunks.delete(chunksOf(dropped));
      putGames(g);
    });
  };

  /// A recording from a file becomes the current game, to be played on at
  /// once after a reload; the current one becomes the previous one.
  /// Resolves to whether it was kept.
  store.replaceCurrent = function (text) {
    store.flush();
    var id = newId();
    var dropped = null;
    if (games.current !== null) {
      dropped = games.previous;
      games.previous = games.current;
    }
    games.current = id;
    return write(function (g, chunks) {
      if (dropped !== null) chunks.delete(chunksOf(dropped));
      putGames(g);
      chunks.put(text, [id, 0]);
    }).then(function (kept) {
      if (kept) {
        try { sessionStorage.setItem(CONTINUE, '1'); } catch (e) { /* then it is asked about */ }
      }
      return kept;
    });
  };

  /// The recording of the game this page plays, as far as it went.
  store.recording = function () { return written.join('') + pending; };
  store.kept = function () { return !broken && db !== null; };

  // A page being left or hidden may not come back: what it has goes out now,
  // and a page being left lets go of the game. One that comes back from the
  // back-forward cache may have lost the game to another meanwhile: it starts again.
  window.addEventListener('pagehide', function () {
    store.flush();
    if (keeping) write(function (g) { g.delete(KEEPER); });
  });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && keeping) location.reload();
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') store.flush();
  });
  return store;
};
