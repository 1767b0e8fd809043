// The page's side of the web host: the canvas, the waits that give the browser its turn,
// Web Audio tunes, the local clock. Compiled into novalik.js.
mergeInto(LibraryManager.library, {
  $NovalikWeb: {
    canvas: null,
    context: null,
    image: null,
    rgbaPtr: 0,
    width: 0,
    height: 0,
    waiter: null,       // resumes a program waiting for a key
    frameStart: -1,     // when the running animation frame's work began
    frameCosts: [],     // milliseconds of work of recent animation frames
    audio: null,        // {context, master} once a key or click has allowed sound

    // The canvas pixels over the program's own buffer; made again if the memory moved.
    imageData: function() {
      var w = NovalikWeb;
      if (!w.image || w.image.data.buffer !== HEAPU8.buffer) {
        w.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, w.rgbaPtr, w.width * w.height * 4), w.width, w.height);
      }
      return w.image;
    },

    // Browsers allow sound only after a gesture, so the audio starts at the first key or click.
    startAudio: function() {
      var w = NovalikWeb;
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType || (w.audio && w.audio.allowed)) return;
      if (!w.audio) {
        var context = new AudioContextType();
        var master = context.createGain();
        master.gain.value = 1;  // the synth's samples carry the tune's level
        master.connect(context.destination);
        w.audio = {context: context, master: master, allowed: false};
        window.novalik.audio = w.audio;
      }
      w.audio.context.resume().then(function() {
        w.audio.allowed = true;
        w.idleAudio(1);
      }, function() {});
    },

    // A running audio context costs the machine several per cent of a core even in silence,
    // so it is suspended whenever no tune has sounded for a moment.
    idleTimer: 0,
    idleAudio: function(afterSeconds) {
      var w = NovalikWeb;
      clearTimeout(w.idleTimer);
      w.idleTimer = setTimeout(function() {
        if (w.audio) w.audio.context.suspend().catch(function() {});
      }, afterSeconds * 1000);
    },

    // Alt+Enter, F11 and the page's double-click beside the picture all come here.
    toggleFullscreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    endFrame: function() {
      var w = NovalikWeb;
      if (w.frameStart >= 0) {
        w.frameCosts.push(performance.now() - w.frameStart);
        if (w.frameCosts.length > 600) w.frameCosts.splice(0, w.frameCosts.length - 600);
      }
      w.frameStart = -1;
    },
  },

  novalik_web_init__deps: ['$NovalikWeb'],
  novalik_web_init: function(rgbaPtr, width, height) {
    var w = NovalikWeb;
    w.canvas = document.getElementById('screen');
    w.context = w.canvas.getContext('2d', {alpha: false});
    w.rgbaPtr = rgbaPtr;
    w.width = width;
    w.height = height;
    window.novalik.frameCosts = function() { return w.frameCosts.slice(); };
    window.novalik.toggleFullscreen = w.toggleFullscreen;
    window.novalik.fittingScale = function(width, height) { return _novalik_fitting_scale(width, height); };
    ['keydown', 'pointerdown', 'touchstart'].forEach(function(type) {
      document.addEventListener(type, w.startAudio, true);
    });
    window.novalik.state = 'running';
    if (window.novalik.started) window.novalik.started();
  },

  novalik_web_put__deps: ['$NovalikWeb'],
  novalik_web_put: function(x, y, width, height) {
    NovalikWeb.context.putImageData(NovalikWeb.imageData(), 0, 0, x, y, width, height);
  },

  novalik_web_wait_frame__deps: ['$NovalikWeb'],
  novalik_web_wait_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      NovalikWeb.endFrame();
      requestAnimationFrame(function() {
        NovalikWeb.frameStart = performance.now();
        wakeUp();
      });
    });
  },

  novalik_web_wait_event__deps: ['$NovalikWeb'],
  novalik_web_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      NovalikWeb.endFrame();
      NovalikWeb.waiter = wakeUp;
    });
  },

  novalik_web_wake__deps: ['$NovalikWeb'],
  novalik_web_wake: function() {
    var wakeUp = NovalikWeb.waiter;
    if (!wakeUp) return;
    NovalikWeb.waiter = null;
    // Called from inside the key handler: the program resumes once the handler has returned.
    setTimeout(wakeUp, 0);
  },

  novalik_web_sleep__deps: ['$NovalikWeb'],
  novalik_web_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      NovalikWeb.endFrame();
      setTimeout(wakeUp, ms);
    });
  },

  // The rate the program renders a tune at for the page: the audio context's own, so the
  // samples play without resampling; 0 while the page may not sound yet.
  novalik_web_sound_rate__deps: ['$NovalikWeb'],
  novalik_web_sound_rate: function() {
    var audio = NovalikWeb.audio;
    return audio && audio.allowed ? Math.round(audio.context.sampleRate) : 0;
  },

  // The tune as the program's synth rendered it: mono 16-bit samples at novalik_web_sound_rate.
  novalik_web_play__deps: ['$NovalikWeb'],
  novalik_web_play: function(samplesPtr, count, rate) {
    var audio = NovalikWeb.audio;
    if (!audio || !audio.allowed || count <= 0) return;
    var context = audio.context;
    if (context.state !== 'running') context.resume().catch(function() {});
    var buffer = context.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    var base = samplesPtr >> 1;
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[base + i] / 32768;
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.master);
    source.onended = function() { source.disconnect(); };
    // A moment ahead, so no first samples are skipped while the audio thread catches up.
    var at = context.currentTime + 0.01;
    source.start(at);
    NovalikWeb.idleAudio(at + buffer.duration - context.currentTime + 0.5);
  },

  novalik_web_toggle_fullscreen__deps: ['$NovalikWeb'],
  novalik_web_toggle_fullscreen: function() { NovalikWeb.toggleFullscreen(); },

  // Which screen the program shows, with its keys and what they do (see page_words.hpp).
  novalik_web_show_screen: function(jsonPtr) {
    if (window.novalik.showScreen) window.novalik.showScreen(JSON.parse(UTF8ToString(jsonPtr)));
  },

  // The screen's text as the program printed it, when it has changed and the program waits.
  novalik_web_show_text: function(jsonPtr) {
    if (window.novalik.showText) window.novalik.showText(JSON.parse(UTF8ToString(jsonPtr)));
  },

  // The top text row while a display runs, whenever it changes: its setting readout, or blank.
  novalik_web_show_readout: function(textPtr) {
    if (window.novalik.showReadout) window.novalik.showReadout(UTF8ToString(textPtr));
  },

  // The keys pressed so far have reached the program's key buffer; later, it has handled them all.
  novalik_web_keys_taken: function() {
    if (window.novalik.keysTaken) window.novalik.keysTaken();
  },
  novalik_web_keys_handled: function() {
    if (window.novalik.keysHandled) window.novalik.keysHandled();
  },

  novalik_web_local_seconds: function() {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  },

  // The program has ended: the last picture stays, and the page says so in one line.
  novalik_web_stopped: function(messagePtr, failed) {
    window.novalik.ended(UTF8ToString(messagePtr), failed ? 'failed' : 'stopped');
  },
});
