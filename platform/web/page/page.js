// The page around the game: it fetches everything with progress, loads the two
// faces, decodes the sounds, fits the stage to the window, passes the pointer,
// the game's keys, focus and visibility in, runs the frames, and offers the hosting page a
// small script API (window.owlsTable).
'use strict';

(function() {
  var STAGE_WIDTH = 800, STAGE_HEIGHT = 480;
  var canvas = document.getElementById('stage');
  var arriving = document.getElementById('arriving');
  var fullscreenButton = document.getElementById('fullscreen');
  var AudioContextClass = window.AudioContext || window.webkitAudioContext;
  var audio = AudioContextClass ? new AudioContextClass() : null;  // suspended until the first press
  var started = false;

  var total = 0, arrived = 0;
  var sounds = new Map();  // name -> {ready: Promise of an AudioBuffer or null}
  var soundNames = [];

  // The faces of the desktop edition, from the same Debian packages
  // (fonts-cabin, fonts-averia-serif-gwf; SIL Open Font License).
  var FACES = {text: 'OwlText', display: 'OwlDisplay'};

  window.Module = {
    canvas: canvas,
    owlFonts: ['"' + FACES.text + '", sans-serif', '"' + FACES.display + '", serif'],
    owlSounds: sounds,
    owlAudio: audio,
    owlPage: {
      log: function(line) { console.log('owls-table: ' + line); },
      fatal: function(text) { showText(text); console.error('owls-table: ' + text); },
      cursor: function(hand) { canvas.style.cursor = hand ? 'pointer' : 'default'; },
      arrived: function() { return total > 0 ? arrived / total : 1; },
      soundNames: function() { return soundNames; },
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    postRun: [start],
  };

  function showText(text) {
    arriving.textContent = text;
    arriving.style.display = '';
  }

  // A file as an ArrayBuffer, counting its bytes as they come in. A sound's
  // bytes count once it is decoded, when it can really be played.
  function fetchCounted(file, countNow) {
    return fetch(file).then(function(response) {
      if (!response.ok) throw new Error(file + ': ' + response.status);
      var reader = response.body.getReader();
      var parts = [], size = 0;
      function pump() {
        return reader.read().then(function(step) {
          if (step.done) return;
          parts.push(step.value);
          size += step.value.length;
          if (countNow) noteArrived(step.value.length);
          return pump();
        });
      }
      return pump().then(function() {
        var whole = new Uint8Array(size), at = 0;
        parts.forEach(function(p) { whole.set(p, at); at += p.length; });
        return {buffer: whole.buffer, bytes: size};
      });
    });
  }

  function noteArrived(bytes) {
    arrived += bytes;
    if (!started) showText('Loading ' + Math.floor(arrived / total * 100) + '%');
  }

  function loadFace(file, buffer) {
    var match = /^fonts\/(text|display)\/.*-(Regular|Bold|Italic|BoldItalic)\.[a-z]+$/.exec(file);
    if (!match) return Promise.resolve();
    var face = new FontFace(FACES[match[1]], buffer, {
      weight: /Bold/.test(match[2]) ? '700' : '400',
      style: /Italic/.test(match[2]) ? 'italic' : 'normal',
    });
    document.fonts.add(face);
    return face.load();
  }

  function decodeSound(file, buffer, bytes) {
    if (!audio) return Promise.resolve(null);
    return new Promise(function(resolve) {
      audio.decodeAudioData(buffer, resolve, function() {
        console.log('owls-table: sound ' + file + ' cannot be decoded');
        resolve(null);
      });
    }).then(function(decoded) {
      noteArrived(bytes);
      return decoded;
    });
  }

  function load(bundle) {
    var needed = [];  // what the program needs before it starts: its code, its data, the faces
    var script = null;
    bundle.files.forEach(function(entry) {
      total += entry.bytes;
      var file = entry.file;
      var sound = /^sounds\/(.+)\.ogg$/.exec(file);
      if (sound) {
        soundNames.push(sound[1]);
        var ready = fetchCounted(file, false).then(function(got) {
          return decodeSound(file, got.buffer, got.bytes);
        }).catch(function(e) {
          console.log('owls-table: sound ' + file + ' did not arrive: ' + e.message);
          return null;
        });
        sounds.set(sound[1], {ready: ready});
        return;
      }
      var got = fetchCounted(file, true);
      if (file === 'owls-table.wasm') {
        needed.push(got.then(function(g) { Module.wasmBinary = g.buffer; }));
      } else if (file === 'owls-table.data') {
        needed.push(got.then(function(g) {
          Module.getPreloadedPackage = function() { return g.buffer; };
        }));
      } else if (file === 'owls-table.js') {
        script = got;
        needed.push(got);
      } else {
        needed.push(got.then(function(g) { return loadFace(file, g.buffer); }));
      }
    });
    return Promise.all(needed).then(function() { return script; }).then(function(code) {
      var tag = document.createElement('script');
      tag.src = URL.createObjectURL(new Blob([code.buffer], {type: 'text/javascript'}));
      document.body.appendChild(tag);
    });
  }

  // The stage at the largest size that fits, on whole device pixels.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var scale = Math.min(window.innerWidth * ratio / STAGE_WIDTH, window.innerHeight * ratio / STAGE_HEIGHT);
    var width = Math.max(1, Math.round(STAGE_WIDTH * scale)), height = Math.max(1, Math.round(STAGE_HEIGHT * scale));
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.round((window.innerWidth - width / ratio) / 2) + 'px';
    canvas.style.top = Math.round((window.innerHeight - height / ratio) / 2) + 'px';
    if (started) Module._owl_resize(width, height);
    return {width: width, height: height};
  }

  function stagePoint(e) {
    var box = canvas.getBoundingClientRect();
    return {x: (e.clientX - box.left) * STAGE_WIDTH / box.width, y: (e.clientY - box.top) * STAGE_HEIGHT / box.height};
  }

  // One pointer drives the game, mouse or finger; other fingers wait until it lifts.
  var pointerId = null;
  function pointer(kind) {
    return function(e) {
      if (!started) return;
      if (kind === 0) {
        if (pointerId !== null || e.button !== 0) return;
        pointerId = e.pointerId;
        canvas.setPointerCapture(e.pointerId);
        if (audio && audio.state !== 'running') audio.resume();
      } else if (pointerId !== null && e.pointerId !== pointerId) {
        return;
      }
      if (kind === 1) {
        if (pointerId === null) return;
        pointerId = null;
      }
      var p = stagePoint(e);
      Module._owl_pointer(kind, p.x, p.y);
      e.preventDefault();
    };
  }

  function frame(now) {
    Module._owl_frame(now);
    requestAnimationFrame(frame);
  }

  // The keys the game answers; full screen and the rest stay the browser's.
  var KEYS = {Escape: 'Escape', Enter: 'Enter', ' ': 'Space', m: 'M', M: 'M'};
  var keysDown = new Set();
  function key(down) {
    return function(e) {
      var name = KEYS[e.key];
      if (!name || (down && e.repeat)) return;
      if (name === 'Space') e.preventDefault();  // no scrolling of a hosting page
      if (down) keysDown.add(name); else keysDown.delete(name);
      var chord = (e.ctrlKey ? 'Ctrl+' : '') + (e.altKey ? 'Alt+' : '') + (e.shiftKey ? 'Shift+' : '');
      withText(chord + name, function(ptr) { Module._owl_key(ptr, down ? 1 : 0); });
    };
  }
  // A page that loses the focus hears no key go up: let go of what is held.
  function letGoOfKeys() {
    keysDown.forEach(function(name) { withText(name, function(ptr) { Module._owl_key(ptr, 0); }); });
    keysDown.clear();
  }

  function text(ptr) {
    var s = Module.UTF8ToString(ptr);
    Module._free(ptr);
    return s;
  }

  function withText(s, call) {
    var size = Module.lengthBytesUTF8(s) + 1;
    var ptr = Module._malloc(size);
    Module.stringToUTF8(s, ptr, size);
    try {
      return call(ptr);
    } finally {
      Module._free(ptr);
    }
  }

  function start() {
    started = true;
    // ?hold: the frames tick nothing and a test steps the game (owlsTable.step).
    var held = /[?&]hold(&|$)/.test(window.location.search);
    if (held) Module._owl_hold();
    arriving.style.display = 'none';
    var size = fit();
    Module._owl_resize(size.width, size.height);
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointerup', pointer(1));
    canvas.addEventListener('pointercancel', pointer(1));
    canvas.addEventListener('pointermove', pointer(2));
    canvas.addEventListener('pointerleave', function(e) {
      if (e.pointerType === 'mouse' && pointerId === null) Module._owl_pointer(3, 0, 0);
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    var active = function() { Module._owl_active(document.visibilityState === 'visible' && document.hasFocus() ? 1 : 0); };
    document.addEventListener('visibilitychange', active);
    window.addEventListener('focus', active);
    window.addEventListener('blur', active);
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    window.addEventListener('blur', letGoOfKeys);
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    requestAnimationFrame(frame);

    window.owlsTable = {
      exportSave: function() { return text(Module._owl_export_save()); },
      importSave: function(saveText) {
        return JSON.parse(text(withText(String(saveText), Module._owl_import_save)));
      },
      // For tests: where the game stands, and a stage point where a press reaches an object.
      state: function() { return JSON.parse(text(Module._owl_state())); },
      locate: function(path) { return JSON.parse(text(withText(path, Module._owl_locate))); },
    };
    if (held) {
      // How much has arrived (all of it before a step, so the loading screen
      // counts as the desktop's does); ticks, then the stage drawn; a press,
      // a release or a move at a stage point.
      window.owlsTable.arrived = Module.owlPage.arrived;
      window.owlsTable.step = function(ticks) { Module._owl_step(ticks); };
      window.owlsTable.pointer = function(kind, x, y) { Module._owl_pointer(kind, x, y); };
    }
  }

  fullscreenButton.addEventListener('click', function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
    canvas.focus();
  });

  // Saves are worth keeping when the browser clears its storage under pressure.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});

  fit();
  fetch('bundle.json').then(function(r) { return r.json(); }).then(load).catch(function(e) {
    showText('The game could not be loaded: ' + e.message);
    console.error('owls-table: ' + e.message);
  });
})();
