// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser machine: the canvas, the key and pointer
// events, the tones and the wait that gives the browser the processor.
// The page names its canvas and a text field for typing as Module.canvas and
// Module.keyInput before the program starts.

mergeInto(LibraryManager.library, {
  $SV: {
    canvas: null,
    help: '',
    helpClick: false,
    context: null,
    image: null,
    listeners: [],
    waker: null,
    resumed: 0,  // how often a wait gave the game back its turn
    audio: null,
    voice: null,
    // A running audio context costs processor time even in silence, so it
    // rests a second after the last tone; the page's first click or key has
    // allowed it to start again.
    rest: 0,
    restSoon: function (seconds) {
      clearTimeout(SV.rest);
      SV.rest = setTimeout(function () { SV.audio.suspend(); }, seconds * 1000 + 1000);
    },
  },

  sevantik_browser_open__deps: ['$SV'],
  sevantik_browser_open: function (sound) {
    var canvas = Module['canvas'];
    var keyInput = Module['keyInput'] || null;
    SV.canvas = canvas;
    SV.context = canvas.getContext('2d', {alpha: false});
    SV.context.imageSmoothingEnabled = false;
    SV.image = SV.context.createImageData(320, 200);
    // Sharp scaling draws on a canvas enlarged by whole pixels, which the page
    // reduces smoothly; the picture is kept at its own size beside it.
    SV.small = document.createElement('canvas');
    SV.small.width = 320;
    SV.small.height = 200;
    SV.draw = function () {
      if (canvas.width === 320 && canvas.height === 200) {
        SV.context.putImageData(SV.image, 0, 0);
        return;
      }
      SV.small.getContext('2d').putImageData(SV.image, 0, 0);
      SV.context.imageSmoothingEnabled = false;
      SV.context.drawImage(SV.small, 0, 0, canvas.width, canvas.height);
    };
    Module['redraw'] = SV.draw;

    function listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      SV.listeners.push([target, type, handler, options]);
    }
    function wake() {
      // After the handler, so that it has said what the browser may do with the event.
      var waker = SV.waker;
      if (waker) Promise.resolve().then(waker);
    }
    // Browsers start sound only from a click or a key, anywhere on the page,
    // or once the page has had one, which may have come before the game was there.
    function startSound() {
      if (!sound || SV.audio) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try { SV.audio = new Context(); } catch (e) { return; }
      SV.restSoon(0);
    }
    function sendKey(key, command) {
      stringToUTF8(key, _sevantik_browser_key_buffer(), 64);
      return _sevantik_browser_key(command ? 1 : 0) !== 0;
    }
    // A caret in the text field blinks, and each blink is a new frame of the
    // page while the game waits; a selected placeholder shows no caret, and
    // typing replaces it as it would fill an empty field.
    var PLACEHOLDER = '\u200b';
    function arm() {
      keyInput.value = PLACEHOLDER;
      keyInput.select();
    }
    // Typed text that came without a key the game took: an input method, a
    // dead key's letter, a word pasted or inserted.
    function takeTyped() {
      if (!keyInput) return;
      var text = keyInput.value.split(PLACEHOLDER).join('');
      arm();
      if (!text) return;
      for (var c of text) sendKey(c, false);
      wake();
    }

    // F1's help: shown over the picture, gone with the next key or click,
    // which the game does not see either; the game plays on meanwhile.
    var help = document.getElementById('help');
    function helpShown() { return help && !help.hidden; }
    listen(window, 'keydown', function (e) {
      if (e.isComposing || e.keyCode === 229) return;
      startSound();
      if (helpShown()) {
        e.preventDefault();
        help.hidden = true;
        return;
      }
      if (e.key === 'F1' && help && SV.help) {
        e.preventDefault();
        help.textContent = SV.help;
        help.hidden = false;
        return;
      }
      if (e.key === 'Enter' && e.altKey) {
        // Alt+Enter switches full screen, as in the window, and never reaches the game.
        e.preventDefault();
        if (!e.repeat && Module['toggleFullScreen']) Module['toggleFullScreen']();
        return;
      }
      var command = (e.ctrlKey && !e.getModifierState('AltGraph')) || e.metaKey;
      if (sendKey(e.key, command)) {
        e.preventDefault();
        wake();
      }
    });
    if (keyInput) {
      listen(keyInput, 'input', function (e) { if (!e.isComposing) takeTyped(); });
      listen(keyInput, 'compositionend', takeTyped);
      listen(keyInput, 'focus', arm);
      arm();
    }

    // The pointer in logical pixels, from the canvas's place on the page.
    function pointer(e) {
      var r = canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - r.left) * 320 / r.width);
      var y = Math.floor((e.clientY - r.top) * 200 / r.height);
      // Pointer events give the buttons as the machine counts them: 1 left, 2 right.
      if (_sevantik_browser_pointer(Math.max(-1, Math.min(320, x)), Math.max(-1, Math.min(200, y)), e.buttons & 3)) wake();
    }
    // Listened to with or without a mouse: a game played on may bring its own.
    listen(window, 'pointerdown', startSound, true);
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) startSound();
    listen(canvas, 'pointerdown', function (e) {
      e.preventDefault();
      if (helpShown()) {
        help.hidden = true;
        SV.helpClick = true;  // its release is not the game's either
        return;
      }
      if (keyInput) keyInput.focus({preventScroll: true});
      canvas.setPointerCapture(e.pointerId);
      pointer(e);
    });
    listen(canvas, 'pointermove', pointer);
    listen(canvas, 'pointerup', function (e) {
      if (SV.helpClick) {
        SV.helpClick = false;
        return;
      }
      pointer(e);
    });
    if (help) listen(help, 'pointerdown', function (e) { e.preventDefault(); help.hidden = true; });
    // A button let go of elsewhere wakes the game too: it may wait for the release.
    listen(canvas, 'pointercancel', function () { _sevantik_browser_blur(); wake(); });
    listen(canvas, 'contextmenu', function (e) { e.preventDefault(); });
    listen(window, 'blur', function () { _sevantik_browser_blur(); wake(); });

    // Something the game waits for came from elsewhere (a room's recording over the page's WebSocket).
    Module['wake'] = wake;
    // For the page, its tests and measurements.
    Module['soundState'] = function () { return SV.audio ? SV.audio.state : 'none'; };
    Module['waitingForInput'] = function () { return SV.waker !== null; };
    Module['resumptions'] = function () { return SV.resumed; };
  },

  sevantik_browser_close__deps: ['$SV'],
  sevantik_browser_close: function () {
    for (var l of SV.listeners) l[0].removeEventListener(l[1], l[2], l[3]);
    SV.listeners = [];
    if (SV.canvas) SV.canvas.style.cursor = '';
  },

  sevantik_browser_present__deps: ['$SV'],
  sevantik_browser_present: function (rgba, cursorVisible) {
    SV.image.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    SV.draw();
    // The game hides the cursor around its drawing and shows it before it waits.
    SV.canvas.style.cursor = cursorVisible ? 'default' : 'none';
    if (Module['onPresent']) Module['onPresent']();
  },

  sevantik_browser_tone__deps: ['$SV'],
  sevantik_browser_tone: function (hertz, seconds, fade, level) {
    var audio = SV.audio;
    if (!audio) return;
    var play = function () {
      var now = audio.currentTime;
      var start = now;
      // A new tone lets the old one fade out first, as the speaker's did not
      // stop in the middle of a half-wave.
      if (SV.voice && SV.voice.end > now) {
        var gain = SV.voice.gain.gain;
        gain.cancelScheduledValues(now);
        gain.setValueAtTime(gain.value, now);
        gain.linearRampToValueAtTime(0, now + fade);
        SV.voice.oscillator.stop(now + fade);
        start = now + fade;
      }
      SV.voice = null;
      var end = start;
      if (hertz > 0 && seconds > 0) {
        var oscillator = audio.createOscillator();
        var envelope = audio.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = hertz;
        end = start + Math.max(seconds, 2 * fade);
        envelope.gain.setValueAtTime(0, start);
        envelope.gain.linearRampToValueAtTime(level, start + fade);
        envelope.gain.setValueAtTime(level, end - fade);
        envelope.gain.linearRampToValueAtTime(0, end);
        oscillator.connect(envelope);
        envelope.connect(audio.destination);
        oscillator.start(start);
        oscillator.stop(end);
        SV.voice = {oscillator: oscillator, gain: envelope, end: end};
        if (Module['onTone']) Module['onTone'](hertz, seconds);
      }
      SV.restSoon(end - now);
    };
    if (audio.state === 'running') {
      play();
    } else {
      audio.resume().then(play, function () {});
    }
  },

  sevantik_browser_set_help__deps: ['$SV'],
  sevantik_browser_set_help: function (text) { SV.help = UTF8ToString(text); },

  sevantik_browser_notice: function (text) {
    if (Module['onNotice']) Module['onNotice'](UTF8ToString(text));
  },

  sevantik_browser_ended: function (problem) {
    if (Module['onEnded']) Module['onEnded'](UTF8ToString(problem));
  },

  sevantik_browser_wait__deps: ['$SV'],
  sevantik_browser_wait: function (ms, wakeOnInput) {
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = 0;
      var woken = false;
      var done = function () {
        // The timer and an event may both come; the game resumes once.
        if (woken) return;
        woken = true;
        clearTimeout(timer);
        SV.waker = null;
        SV.resumed++;
        wakeUp();
      };
      // Without a deadline only input wakes the game.
      if (ms >= 0) timer = setTimeout(done, ms);
      if (wakeOnInput) SV.waker = done;
    });
  },
});
