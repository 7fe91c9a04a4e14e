// The page around the game: its size on the screen, full screen, the
// pictures, the address's parameters as the command line, and what the page
// says while it loads and when the game is over.
'use strict';

(function () {
  var PICTURES = @SEVANTIK_PICTURES@;
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var bar = document.getElementById('bar');
  var status = document.getElementById('status');
  var keys = document.getElementById('keys');
  var params = new URLSearchParams(location.search);
  var squarePixels = params.has('square-pixels');
  var started = performance.now();
  var frames = 0;
  var tones = 0;
  var firstFrameMs = null;

  function say(text) { status.textContent = text; }

  // The largest whole number of device pixels a logical pixel across that
  // fits, in the old screens' shape (a pixel 1.2 times as high as wide).
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var width = stage.clientWidth * ratio;
    var height = stage.clientHeight * ratio;
    var shapeHeight = squarePixels ? 200 : 240;
    var scale = Math.floor(Math.min(width / 320, height / shapeHeight));
    var w, h;
    if (scale >= 1) {
      w = 320 * scale;
      h = shapeHeight * scale;
    } else {
      var fit = Math.min(width / 320, height / shapeHeight);
      w = 320 * fit;
      h = shapeHeight * fit;
    }
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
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
  // Browsers let a page sound only after a click or a key.
  var soundHint = false;
  function heard() {
    if (soundHint) say('');
    soundHint = false;
  }
  window.addEventListener('keydown', heard);
  canvas.addEventListener('pointerdown', heard);
  document.addEventListener('fullscreenchange', layout);
  window.addEventListener('resize', layout);
  layout();

  // ?seed=7&mute becomes --seed 7 --mute.
  var args = [];
  params.forEach(function (value, name) {
    args.push('--' + name);
    if (value !== '') args.push(value);
  });

  var Module = {
    canvas: canvas,
    keyInput: keys,
    arguments: args,
    toggleFullScreen: toggleFullScreen,
    preRun: [function () {
      // The game reads its pictures as files; they come from beside the page.
      PICTURES.forEach(function (name) {
        var id = 'picture ' + name;
        Module.addRunDependency(id);
        fetch(name).then(function (response) {
          if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        }).then(function (bytes) {
          Module.FS.writeFile(name, new Uint8Array(bytes));
          Module.removeRunDependency(id);
        }).catch(function (e) {
          say('Ein Bild fehlt: ' + e.message);
        });
      });
    }],
    onRuntimeInitialized: function () { keys.focus({preventScroll: true}); },
    onPresent: function () {
      if (frames++ === 0) {
        firstFrameMs = performance.now();
        soundHint = !params.has('mute');
        say(soundHint ? 'Der Ton kommt mit dem ersten Klick oder der ersten Taste.' : '');
      }
    },
    onTone: function () { tones++; },
    onEnded: function (problem) {
      say(problem ? 'Das Spiel ist abgebrochen: ' + problem : 'Das Spiel ist zu Ende. Neu laden für ein neues Spiel.');
    },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { say('Das Spiel ist abgebrochen: ' + what); },
  };
  window.Module = Module;

  // For tests and measurements: the screen as text, as the headless run prints it.
  window.sevantikScreenText = function () {
    return Module._sevantik_screen_text ? Module.UTF8ToString(Module._sevantik_screen_text()) : '';
  };
  window.sevantikStatus = function () {
    return {
      frames: frames,
      tones: tones,
      // Since the page was asked for, and since its script started.
      firstFrameMs: firstFrameMs,
      firstFrameAfterScriptMs: firstFrameMs === null ? null : firstFrameMs - started,
      sound: Module.soundState ? Module.soundState() : 'none',
      waiting: Module.waitingForInput ? Module.waitingForInput() : false,
    };
  };
})();
