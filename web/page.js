// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: its size on the screen, full screen, the
// pictures, the kept game and its file, the address's parameters as the
// command line, and what the page says while it loads and when the game is
// over. Opened as ?room=ROOM from a room's server, it takes a seat in that
// room instead (web/room_seat.js), and keeps no game of its own. It starts
// the program, and has the service worker keep the site for play without a
// network (web/sw.js); opened as a file, it says how to serve it instead.
'use strict';

(function () {
  // The build's files lie beside this script, in the build's own folder.
  var FILES = new URL('.', document.currentScript.src).href;
  var PICTURES = @SEVANTIK_PICTURES@;
  // German and the languages of the catalogs; the pictures each has of its own.
  var LANGUAGES = @SEVANTIK_LANGUAGES@;
  var LANGUAGE_PICTURES = @SEVANTIK_LANGUAGE_PICTURES@;
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var bar = document.getElementById('bar');
  var status = document.getElementById('status');
  var keys = document.getElementById('keys');
  var params = new URLSearchParams(location.search);
  var squarePixels = params.has('square-pixels');
  var room = params.get('room');

  // ?lang=en, else the browser's languages the game has, in their order up
  // to German (en-GB asks for en_GB, else for en), as the window does with
  // the user's settings: a text the first has none of comes from the next,
  // then from English, then German. Languages the game has none of ask for
  // English; none at all, German.
  function knownLanguage(name) {
    var full = String(name).replace(/-/g, '_').split(/[.@]/)[0];
    var region = full.indexOf('_');
    var base = (region < 0 ? full : full.slice(0, region)).toLowerCase();
    if (region >= 0) full = base + full.slice(region);
    if (LANGUAGES.indexOf(full) >= 0) return full;
    return region > 0 && LANGUAGES.indexOf(base) >= 0 ? base : null;
  }
  function pageLanguages() {
    var wanted = (params.get('lang') || '').split(',').filter(Boolean)
        .concat(navigator.languages || [navigator.language || '']).filter(Boolean);
    var codes = [];
    for (var i = 0; i < wanted.length && codes[codes.length - 1] !== 'de'; ++i) {
      var code = knownLanguage(wanted[i]);
      if (code && codes.indexOf(code) < 0) codes.push(code);
    }
    if (codes.length === 0) codes.push(wanted.length > 0 && LANGUAGES.indexOf('en') >= 0 ? 'en' : 'de');
    return codes;
  }
  var languages = pageLanguages();
  var language = languages[0];
  // Where a text is looked for: the languages asked for, then English; German after them all.
  var order = languages.indexOf('de') >= 0 ? languages.slice(0, languages.indexOf('de'))
                                           : languages.concat(languages.indexOf('en') >= 0 ? [] : ['en']);
  document.documentElement.lang = language.replace('_', '-');

  // The page's own texts in its language, looked up by their German wording
  // in the table the build makes from the catalogs (page_texts.js); German,
  // and a text the catalog has no translation for, as written here. Each %s
  // takes the next value (%2$s the second), %% is a %, as in the game.
  var CATALOGS = window.SevantikPageTexts || {};
  function tr(german, values) {
    var text = german;
    for (var i = 0; i < order.length; ++i) {
      var texts = CATALOGS[order[i]] || {};
      if (Object.prototype.hasOwnProperty.call(texts, german)) {
        text = texts[german];
        break;
      }
    }
    var next = 0;
    return text.replace(/%(?:(\d+)\$)?s|%%/g, function (gap, number) {
      if (gap === '%%') return '%';
      var index = number ? Number(number) - 1 : next;
      next = index + 1;
      return values && index < values.length ? String(values[index]) : '';
    });
  }
  function label(id, text, title) {
    var element = document.getElementById(id);
    element.textContent = text;
    if (title) element.title = title;
  }
  label('full', tr('Vollbild'), tr('Vollbild (Alt+Eingabe)'));
  label('save', tr('Spiel speichern'), tr('Das laufende Spiel als Datei sichern'));
  label('load', tr('Spiel laden'), tr('Ein gesichertes Spiel weiterspielen'));
  label('status', tr('Das Spiel wird geladen …'));

  // A browser loads no program into a page opened from the disk: it says so
  // in the page, with the way to serve the folder, and nothing is started.
  if (location.protocol === 'file:') {
    var folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, ''));
    if (!/^[\w\/.+-]+$/.test(folder)) folder = "'" + folder.replace(/'/g, "'\\''") + "'";
    var message = document.getElementById('message');
    var lines = [
      // TRANSLATORS: shown instead of the game when index.html is opened straight from the disk
      tr('Als Datei geöffnet, kann die Seite das Spiel nicht laden: Browser laden es nur von einem Webserver.'),
      // TRANSLATORS: %1$s is a command that serves the page's folder, %2$s the address to open then
      tr('Zum Beispiel im Terminal: %1$s – dann %2$s öffnen.',
         ['\u0000python3 -m http.server -d ' + folder + ' 8000\u0000', '\u0000http://localhost:8000/\u0000']),
    ];
    lines.forEach(function (line) {
      // The command and the address, marked off by NULs, are shown as code.
      var paragraph = document.createElement('p');
      line.split('\u0000').forEach(function (piece, i) {
        var part = document.createElement(i % 2 ? 'code' : 'span');
        part.textContent = piece;
        paragraph.appendChild(part);
      });
      message.appendChild(paragraph);
    });
    message.hidden = false;
    canvas.hidden = true;
    ['full', 'save', 'load'].forEach(function (id) { document.getElementById(id).hidden = true; });
    status.textContent = '';
    return;
  }
  var started = performance.now();
  var frames = 0;
  var tones = 0;
  var firstFrameMs = null;
  var running = false;  // the program's functions exist before it can run them

  // What the page must go on saying (the game is not kept) stays beside whatever else it says.
  var said = '';
  var lasting = '';
  function say(text) {
    said = text;
    status.textContent = [text, lasting].filter(Boolean).join(' – ');
  }
  function sayLasting(text) {
    lasting = text;
    say(said);
  }
  // A room's game is the room's recording, not the page's: the page's own
  // game stays as it is, kept by whichever page plays it.
  var store = room === null ? window.SevantikStore(sayLasting, tr) : null;
  var seat = null;
  if (room !== null) {
    var seatSays = document.getElementById('seat');
    seat = window.SevantikRoomSeat(room, function (text) { seatSays.textContent = text; }, tr);
    ['save', 'load'].forEach(function (id) { document.getElementById(id).hidden = true; });
  }

  // Every logical pixel the same block of whole device pixels, its shape as
  // near the old screens' 1.2 as the space allows (the height decides first),
  // as the window does it; with ?scaling=sharp the old 4:3 shape filled,
  // enlarged by whole pixels on the canvas and smoothly reduced by the page.
  var sharp = params.get('scaling') === 'sharp';
  function pixelFactors(width, height) {
    var across = Math.floor(width / 320), down = Math.floor(height / 200);
    if (across < 1 || down < 1) return null;
    if (squarePixels) return [Math.min(across, down), Math.min(across, down)];
    for (var d = down; d >= 1; --d) {
      var best = 0, bestError = 0;
      var near = Math.floor(d / 1.2);
      for (var a of [near, near + 1]) {
        if (a < 1 || a > across || d < a || 2 * d > 3 * a) continue;
        var error = Math.abs(Math.log(d / (1.2 * a)));
        if (best === 0 || error < bestError || (error === bestError && a > best)) { best = a; bestError = error; }
      }
      if (best) return [best, d];
    }
    return [1, 1];
  }
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var width = stage.clientWidth * ratio;
    var height = stage.clientHeight * ratio;
    var shapeHeight = squarePixels ? 200 : 240;
    var factors = sharp ? null : pixelFactors(width, height);
    var w, h;
    if (factors) {
      w = 320 * factors[0];
      h = 200 * factors[1];
    } else {
      var fit = Math.min(width / 320, height / shapeHeight);
      w = Math.floor(320 * fit);
      h = Math.floor(shapeHeight * fit);
    }
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    canvas.style.imageRendering = sharp ? 'auto' : '';
    var canvasWidth = sharp ? 320 * Math.ceil(w / 320) : 320;
    var canvasHeight = sharp ? 200 * Math.ceil(h / 200) : 200;
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      var game = window.Module;  // none yet at the first layout
      if (game && game.redraw) game.redraw();
    }
  }

  function fullScreen() { return document.fullscreenElement === stage; }
  function toggleFullScreen() {
    if (fullScreen()) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('full').addEventListener('click', function () {
    toggleFullScreen();
    keys.focus({preventScroll: true});
  });

  // The recording of the game as a file, which the window's --resume and the
  // headless --input play too; and such a file played on here.
  document.getElementById('save').addEventListener('click', function () {
    keys.focus({preventScroll: true});
    var text = store ? store.recording() : '';
    if (!text) {
      say(tr('Noch ist kein Spiel aufgezeichnet.'));
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    // TRANSLATORS: the name of the file the game is saved as
    link.download = tr('sevantik-spiel.txt');
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  });
  var loadFile = document.getElementById('load-file');
  document.getElementById('load').addEventListener('click', function () { loadFile.click(); });
  loadFile.addEventListener('change', function () {
    var file = loadFile.files[0];
    loadFile.value = '';
    keys.focus({preventScroll: true});
    if (!file) return;
    if (file.size > 64 * 1024 * 1024) {
      say(tr('Die Datei ist zu groß für ein aufgezeichnetes Spiel.'));
      return;
    }
    file.arrayBuffer().then(function (bytes) {
      // The program reads the bytes as the native reader reads a file, and says why it refuses them.
      var refused = loadedGameRefusal(new Uint8Array(bytes), file.name);
      var text = null;
      if (refused === null) {
        try {
          // A damaged tail is left behind: the game goes on from the last whole wait.
          text = new TextDecoder('utf-8', {fatal: true}).decode(wholeBytes < 0 ? bytes : bytes.slice(0, wholeBytes));
        } catch (e) {
          // TRANSLATORS: why a file cannot be loaded, after "Die Datei lässt sich nicht laden:"
          refused = tr('sie ist kein Text in UTF-8.');
        }
      }
      if (refused === '') {
        say(tr('Das Spiel lädt noch; gleich noch einmal.'));
        return;
      }
      if (refused !== null) {
        // TRANSLATORS: %s says why, as the game's reader of recordings says it (the line and what is wrong with it)
        say(tr('Die Datei lässt sich nicht laden: %s', [refused]));
        return;
      }
      if (!store || !store.kept()) {
        say(tr('Ohne Speicher im Browser lässt sich kein Spiel laden.'));
        return;
      }
      store.replaceCurrent(text).then(function (kept) {
        if (kept) {
          location.reload();
        } else {
          say(tr('Das Spiel ließ sich nicht speichern.'));
        }
      });
    });
  });
  // The program reads the file as it reads the kept game: null when it
  // plays on from it, else why not ('' while the program is not there yet).
  var wholeBytes = 0;  // of the file last looked at, what is played on
  function loadedGameRefusal(bytes, name) {
    if (!running) return '';
    Module.FS.writeFile('loaded-game.txt', bytes);
    Module.stringToUTF8(name, Module._sevantik_loaded_game_name(), 256);
    var problem = Module._sevantik_loaded_game_problem();
    wholeBytes = Module._sevantik_loaded_game_whole_bytes();
    Module.FS.unlink('loaded-game.txt');
    if (problem === 0) return null;
    // TRANSLATORS: why a file cannot be loaded, after "Die Datei lässt sich nicht laden:"
    return problem === 2 ? tr('in ihr ist nichts gespielt.')
                         : Module.UTF8ToString(Module._sevantik_loaded_game_reason());
  }

  // Browsers let a page sound only after a click or a key, anywhere on the
  // page (the program starts the sound then, or at once when one came before it).
  var soundHint = false;
  function heard() {
    if (soundHint) say('');
    soundHint = false;
  }
  window.addEventListener('keydown', heard, true);
  window.addEventListener('pointerdown', heard, true);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);
  layout();

  // ?seed=7&mute becomes --seed 7 --mute; the language is the page's choice;
  // ?room=ROOM takes a seat in the room at this page's address.
  var args = ['--language', languages.join(':')];
  if (room !== null) args.push('--join', location.origin + location.pathname + '?room=' + encodeURIComponent(room));
  params.forEach(function (value, name) {
    if (name === 'lang' || name === 'room') return;
    args.push('--' + name);
    if (value !== '') args.push(value);
  });

  var Module = {
    canvas: canvas,
    keyInput: keys,
    arguments: args,
    toggleFullScreen: toggleFullScreen,
    gameStore: store,
    roomSeat: seat,
    preRun: [function () {
      // The kept game is read before the game starts, which decides whether to offer it.
      if (store) {
        Module.addRunDependency('kept game');
        store.load().then(function () {
          if (store.text !== null) Module.FS.writeFile('current-game.txt', store.text);
          Module.removeRunDependency('kept game');
        });
      }
      // The game reads its pictures as files; they come from beside the page,
      // a language's own from the folder of its code, as in the native build.
      var pictures = PICTURES.slice();
      order.forEach(function (code) {
        if (!LANGUAGE_PICTURES[code]) return;
        Module.FS.mkdir(code);
        LANGUAGE_PICTURES[code].forEach(function (name) { pictures.push(code + '/' + name); });
      });
      pictures.forEach(function (name) {
        var id = 'picture ' + name;
        Module.addRunDependency(id);
        fetch(FILES + name).then(function (response) {
          if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        }).then(function (bytes) {
          Module.FS.writeFile(name, new Uint8Array(bytes));
          Module.removeRunDependency(id);
        }).catch(function (e) {
          // TRANSLATORS: %s names the picture file and why it did not come
          say(tr('Ein Bild fehlt: %s', [e.message]));
        });
      });
    }],
    onRuntimeInitialized: function () {
      running = true;
      keys.focus({preventScroll: true});
    },
    onPresent: function () {
      if (frames++ === 0) {
        firstFrameMs = performance.now();
        keepForOffline();
        soundHint = !params.has('mute') && Module.soundState() === 'none';
        say(soundHint ? tr('Der Ton kommt mit dem ersten Klick oder der ersten Taste.') : '');
      }
    },
    onTone: function () { tones++; },
    onNotice: sayLasting,
    onEnded: function (problem) {
      if (store) store.flush();
      // A seat the server refused has said so.
      if (seat && !problem && seat.refused()) return;
      // TRANSLATORS: %s is the game's own message of what went wrong
      say(problem ? tr('Das Spiel ist abgebrochen: %s', [problem])
                  : tr('Das Spiel ist zu Ende. Neu laden für ein neues Spiel.'));
    },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { say(tr('Das Spiel ist abgebrochen: %s', [what])); },
  };
  window.Module = Module;
  var program = document.createElement('script');
  program.src = FILES + 'sevantik.js';
  document.body.appendChild(program);

  // The service worker keeps this build's files for play without a network
  // (web/sw.js). Asked for once the game runs, so that its copies do not
  // slow the first start; a page over plain http from another machine has
  // none, and plays as before.
  function keepForOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('The game is not kept for play without a network: ' + error.message);
    });
  }

  // For tests and measurements: the screen as text, as the headless run prints it.
  window.sevantikScreenText = function () {
    return running ? Module.UTF8ToString(Module._sevantik_screen_text()) : '';
  };
  // F1's help as the window shows it, for the test of the page's.
  window.sevantikWindowHelpPage = function () {
    return running ? Module.UTF8ToString(Module._sevantik_window_help_page()) : '';
  };
  window.sevantikStatus = function () {
    return {
      said: status.textContent,
      frames: frames,
      tones: tones,
      // Since the page was asked for, and since its script started.
      firstFrameMs: firstFrameMs,
      firstFrameAfterScriptMs: firstFrameMs === null ? null : firstFrameMs - started,
      sound: Module.soundState ? Module.soundState() : 'none',
      waiting: Module.waitingForInput ? Module.waitingForInput() : false,
      // How often the game was given its turn back from a wait: a page that waits costs nothing when this stands still.
      resumed: Module.resumptions ? Module.resumptions() : 0,
    };
  };
})();
