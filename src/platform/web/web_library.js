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
        master.gain.value = 0.25;  // a quarter of full scale: clear, not harsh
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
    ['keydown', 'pointerdown', 'touchstart'].forEach(function(type) {
      document.addEventListener(type, w.startAudio, true);
    });
    window.novalik.state = 'running';
    if (window.novalikSay) window.novalikSay('');  // the loading line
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

  // Each tone is three doubles: frequency (0 for a rest), seconds sounding, seconds in all.
  novalik_web_play__deps: ['$NovalikWeb'],
  novalik_web_play: function(tonesPtr, count) {
    var audio = NovalikWeb.audio;
    if (!audio || !audio.allowed) return;
    var context = audio.context;
    if (context.state !== 'running') context.resume().catch(function() {});
    var ramp = 0.0015;  // each note fades in and out over this, so it does not click
    var curveIn = new Float32Array(16);
    for (var i = 0; i < 16; ++i) curveIn[i] = 0.5 - 0.5 * Math.cos(Math.PI * i / 15);
    var curveOut = curveIn.slice().reverse();
    var at = context.currentTime + 0.01;
    var base = tonesPtr >> 3;
    for (var n = 0; n < count; ++n) {
      var frequency = HEAPF64[base + 3 * n];
      var sounding = HEAPF64[base + 3 * n + 1];
      var length = HEAPF64[base + 3 * n + 2];
      if (frequency > 0 && sounding > 0) {
        var edge = Math.min(ramp, sounding / 3);  // the two curves may not meet
        var oscillator = context.createOscillator();
        var gain = context.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = frequency;
        gain.gain.value = 0;
        gain.gain.setValueCurveAtTime(curveIn, at, edge);
        gain.gain.setValueCurveAtTime(curveOut, at + sounding - edge, edge);
        oscillator.connect(gain);
        gain.connect(audio.master);
        oscillator.start(at);
        oscillator.stop(at + sounding);
        oscillator.onended = (function(o, g) {
          return function() { o.disconnect(); g.disconnect(); };
        })(oscillator, gain);
      }
      at += length;
    }
    NovalikWeb.idleAudio(at - context.currentTime + 0.5);
  },

  novalik_web_toggle_fullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
  },

  novalik_web_local_seconds: function() {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  },

  // The program has ended: the last picture stays, and the page says so in one line.
  novalik_web_stopped__deps: ['$NovalikWeb'],
  novalik_web_stopped: function(messagePtr, failed) {
    var text = UTF8ToString(messagePtr);
    if (window.novalikSay) window.novalikSay(text);
    window.novalik.state = failed ? 'failed' : 'stopped';
  },
});
