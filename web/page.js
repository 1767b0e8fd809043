'use strict';
// The page's side of NOVALIK: the canvas as large as fits, taps, swipes and buttons for touch
// screens, a line naming the keys or the gestures, the screen's text for screen readers, the
// settings of the address, the files kept for offline use, and one line when the program ends.
window.novalik = { state: 'loading', audio: null, screen: null, spoken: [], frameCosts: function() { return []; } };

(function() {
  // The page's words in one language: ?lang when it names one the page speaks, else the first of
  // the browser's languages it speaks, else English. Dutch is the page's own; the build puts each
  // catalogue's translations in NOVALIK_WORDS ahead of this script.
  var WORDS = typeof NOVALIK_WORDS === 'object' ? NOVALIK_WORDS : {};
  var speaks = function(code) { return code === 'nl' || Object.prototype.hasOwnProperty.call(WORDS, code); };
  // 'pt-BR' is looked for as the catalogue's pt_BR, then as pt.
  function browserLang(tags) {
    for (var i = 0; i < tags.length; ++i) {
      var parts = String(tags[i]).split('-');
      var code = parts[0].toLowerCase();
      var regional = parts[1] ? code + '_' + parts[1].toUpperCase() : '';
      if (regional && speaks(regional)) return regional;
      if (speaks(code)) return code;
    }
    return speaks('en') ? 'en' : 'nl';
  }
  var query = new URLSearchParams(window.location.search);
  var chosenLang = browserLang(navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']);
  // As the program reads ?lang: the last one wins, and one it does not speak stops the reading
  // (the program then says so in the language chosen before it).
  var lang = chosenLang;
  var asked = query.getAll('lang');
  for (var i = 0; i < asked.length && speaks(asked[i]); ++i) lang = asked[i];
  var words = lang === 'nl' ? {} : WORDS[lang];
  // `dutch` in the page's language, its {1}, {2}... filled from the values after it.
  function t(dutch) {
    var values = arguments;
    var text = Object.prototype.hasOwnProperty.call(words, dutch) ? words[dutch] : dutch;
    return text.replace(/\{(\d)\}/g, function(all, n) { return n < values.length ? String(values[n]) : all; });
  }
  window.novalik.lang = lang;

  var canvas = document.getElementById('screen');
  var status = document.getElementById('status');

  var root = document.documentElement;
  var keyline = document.getElementById('keyline');
  var buttonRow = document.getElementById('buttons');
  var gestures = document.getElementById('gestures');
  var reader = document.getElementById('reader');
  var announcer = document.getElementById('announce');
  root.lang = lang;
  reader.setAttribute('aria-label', t('Tekst op het scherm'));
  buttonRow.setAttribute('aria-label', t('Toetsen'));
  // A manifest holds one language: the page names the one in its own.
  if (lang !== 'nl') document.querySelector('link[rel="manifest"]').href = 'manifest.' + lang + '.webmanifest';

  // Whole factors down to this share of the largest 4:3 size (in width) are worth their sharper
  // pixels; below it the picture would shrink too much, so it takes the size that fits.
  var WHOLE_SHARE = 0.85;

  // The picture's size inside width x height device pixels: the largest 4:3 size (a multiple of
  // 4 wide, so exactly 4:3), or the whole factor's when that fills enough of it. `whole` is the
  // factor, or 0 for the fitting size; never larger than the space, so nothing is cropped.
  function fittingSize(width, height) {
    var fitting = Math.max(4, 4 * Math.floor(Math.min(width, height * 4 / 3) / 4));
    // The whole scale is the window's own rule, asked of the program once it runs.
    var s = window.novalik.fittingScale ? window.novalik.fittingScale(width, height) : 0;
    if (s && 640 * s <= width && 480 * s <= height && 640 * s >= WHOLE_SHARE * fitting) {
      return {width: 640 * s, height: 480 * s, whole: s};
    }
    return {width: fitting, height: fitting * 3 / 4, whole: 0};
  }
  window.novalik.fittingSize = fittingSize;

  // The buttons on touch screens and in windows taller than wide; the key line on wide windows
  // tall enough to spare it. The picture takes what they leave, counted in device pixels.
  var touchSeen = false;
  function fit() {
    var touch = touchSeen || navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
    var portrait = window.innerHeight > window.innerWidth;
    root.classList.toggle('buttons', touch || portrait);
    root.classList.toggle('touch', touch);
    root.classList.toggle('portrait', portrait);
    root.classList.toggle('keyline', !portrait && window.innerHeight >= 400);
    var used = buttonRow.offsetHeight + keyline.offsetHeight;
    var ratio = window.devicePixelRatio || 1;
    var size = fittingSize(Math.floor(window.innerWidth * ratio), Math.floor((window.innerHeight - used) * ratio));
    canvas.style.width = (size.width / ratio) + 'px';
    canvas.style.height = (size.height / ratio) + 'px';
    canvas.classList.toggle('smooth', size.width < 640);
    canvas.dataset.fit = size.whole ? 'whole ' + size.whole : 'fitting';
  }
  window.addEventListener('resize', fit);
  // A new pixel ratio (the window moved to another screen) comes without a resize.
  (function watchRatio() {
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', function() { fit(); watchRatio(); }, {once: true});
  })();
  window.addEventListener('touchstart', function() {
    if (touchSeen) return;
    touchSeen = true;
    fit();
  }, {capture: true, passive: true});
  fit();

  // A key from a gesture or a button goes the way a real key goes: to the program's key handler.
  function press(key) {
    var init = {key: key, bubbles: true, cancelable: true};
    document.dispatchEvent(new KeyboardEvent('keydown', init));
    document.dispatchEvent(new KeyboardEvent('keyup', init));
  }

  // A stroke on the picture, in CSS pixels and milliseconds: a short one that hardly moves is a
  // tap (Enter); one mostly along an axis is that arrow; a long press, a short drag or a diagonal
  // is nothing, so an unsure finger does not act.
  function gestureKey(dx, dy, ms) {
    var ax = Math.abs(dx), ay = Math.abs(dy), along = Math.max(ax, ay);
    if (along < 12) return ms <= 600 ? 'Enter' : null;
    if (along < 30 || Math.min(ax, ay) > along / 2) return null;
    if (ax > ay) return dx > 0 ? 'ArrowRight' : 'ArrowLeft';
    return dy > 0 ? 'ArrowDown' : 'ArrowUp';
  }
  window.novalik.gestureKey = gestureKey;

  var stroke = null;  // the primary pointer's start on the picture
  canvas.addEventListener('pointerdown', function(e) {
    if (!e.isPrimary || e.button !== 0) return;
    stroke = {id: e.pointerId, x: e.clientX, y: e.clientY, t: e.timeStamp};
  });
  canvas.addEventListener('pointerup', function(e) {
    if (!stroke || e.pointerId !== stroke.id) return;
    var key = gestureKey(e.clientX - stroke.x, e.clientY - stroke.y, e.timeStamp - stroke.t);
    stroke = null;
    if (key) press(key);
  });
  canvas.addEventListener('pointercancel', function() { stroke = null; });
  canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });

  buttonRow.addEventListener('click', function(e) {
    var button = e.target.closest('button');
    if (button) press(button.dataset.key);
  });

  // How the page writes the keys the program names, on the key line and for a screen reader.
  var SYMBOLS = {up: '↑', down: '↓', left: '←', right: '→', enter: 'Enter', esc: 'Esc', space: t('Spatie'), '.': '.'};
  var SPOKEN = {up: t('pijl omhoog'), down: t('pijl omlaag'), left: t('pijl links'), right: t('pijl rechts'), enter: 'Enter',
    esc: 'Escape', space: t('Spatie'), '.': t('Punt')};
  var CHOSEN = ' (' + t('gekozen') + ')';
  var symbols = function(keys) { return keys.map(function(k) { return SYMBOLS[k]; }).join(' '); };
  var hasKey = function(use, key) { return use.keys.indexOf(key) >= 0; };

  // The keyboard's line, from what the program says its keys do; a click is Enter.
  function keyParts(screen) {
    var clicked = screen.uses.some(function(use) { return hasKey(use, 'enter'); });
    var parts = screen.uses.map(function(use) {
      return symbols(use.keys) + (hasKey(use, 'enter') ? ' ' + t('of klik') : '') + ': ' + use.does;
    });
    if (screen.other) {
      parts.push((parts.length ? t('een andere toets') : t('een toets')) + (clicked ? '' : ' ' + t('of klik')) + ': ' + screen.other);
    }
    return parts;
  }

  // The buttons for the keys a touch screen lacks: the screen's own . and space, and Esc for
  // what any other key does where the screen has keys of its own.
  function buttonsFor(screen) {
    var shown = {'.': null, ' ': null, 'Escape': null};
    screen.uses.forEach(function(use) {
      if (hasKey(use, '.')) shown['.'] = ['. ' + use.does, SPOKEN['.'] + ': ' + use.does];
      if (hasKey(use, 'space')) shown[' '] = [SYMBOLS.space + ': ' + use.does, SPOKEN.space + ': ' + use.does];
    });
    if (screen.other && screen.uses.length) shown.Escape = ['Esc: ' + screen.other, SPOKEN.esc + ': ' + screen.other];
    return shown;
  }

  // The same for a finger: a tap is Enter, a swipe an arrow key.
  function gestureParts(screen) {
    var parts = [];
    screen.uses.forEach(function(use) {
      if (hasKey(use, 'enter')) parts.push(t('tik') + ': ' + use.does);
      else if (hasKey(use, 'up') || hasKey(use, 'down')) parts.push(t('veeg') + ' ↑↓ ' + use.does);
      else if (hasKey(use, 'left') || hasKey(use, 'right')) parts.push(t('veeg') + ' ←→ ' + use.does);
    });
    if (!screen.uses.length && screen.other) parts.push(t('tik') + ': ' + screen.other);
    return parts;
  }

  function showButtons(shown) {
    buttonRow.querySelectorAll('button').forEach(function(button) {
      var label = shown[button.dataset.key];
      button.hidden = !label;
      button.textContent = label ? label[0] : '';
      if (label) button.setAttribute('aria-label', label[1]); else button.removeAttribute('aria-label');
    });
  }

  // Lines for a screen reader, each its own paragraph; the chosen one marked; decoration left out.
  function readLines(lines, chosen) {
    var kept = [];
    lines.forEach(function(line, i) {
      line = heardLine(line);
      if (!line) return;
      var p = document.createElement('p');
      p.textContent = i === chosen ? line + CHOSEN : line;
      if (i === chosen) p.setAttribute('aria-current', 'true');
      kept.push(p);
    });
    reader.replaceChildren.apply(reader, kept);
  }
  // Lines read out in one go, each ended as a sentence unless it ends in a sign already.
  function sentences(lines) {
    return lines.map(function(line) { return /[.:!?<>]$/.test(line) ? line : line + '.'; }).join(' ');
  }
  function announce(text) {
    if (!text) return;
    announcer.textContent = text;
    window.novalik.spoken.push(text);
  }

  // The program says which screen shows, its keys and what they do.
  var heard = {lines: [], chosen: null, page: -1, screenChanged: true};
  window.novalik.showScreen = function(screen) {
    heardScreen(screen);
    var keys = [];
    screen.uses.forEach(function(use) { keys = keys.concat(use.keys); });
    window.novalik.screen = {name: screen.name, keys: keys, title: screen.title};
    keyline.textContent = keyParts(screen).join(' · ');
    gestures.textContent = gestureParts(screen).join(' · ');
    showButtons(buttonsFor(screen));
    canvas.setAttribute('aria-label', 'NOVALIK: ' + screen.title);
    document.title = 'NOVALIK: ' + screen.title;  // the tab names the screen, as the window's title does
    readLines([screen.title], -1);
    heard.screenChanged = true;
    announce(screenAnnouncement(screen));
  };

  // The screen's text as the program printed it, sent when it has changed and the program
  // waits for a key: a new page is read out whole, else what is new on it, or the newly
  // chosen line.
  window.novalik.showText = function(text) {
    readLines(text.lines, text.chosen);
    var lines = text.lines.map(heardLine);
    var chosen = text.chosen >= 0 ? lines[text.chosen] : null;
    var fresh = text.page !== heard.page;
    var parts = lines.filter(function(line) {
      return line && (fresh || heard.lines.indexOf(line) < 0);
    }).map(function(line) {
      return line === chosen ? line + CHOSEN : line;
    });
    if (chosen && parts.indexOf(chosen + CHOSEN) < 0 && (chosen !== heard.chosen || heard.screenChanged)) {
      parts.push(chosen + CHOSEN);
    }
    if (heard.screenChanged) parts = parts.concat(otherKeyHeard());
    heard = {lines: lines, chosen: chosen, page: text.page, screenChanged: false};
    announce(sentences(parts));
  };

  // ---- What a screen reader hears of the keys and settings. Every word it adds is in HEARD.
  var HEARD = {
    keys: t('toetsen'),
    or: ' ' + t('of') + ' ',
    on: t('aan'),
    off: t('uit'),
    otherKey: t('elke andere toets'),
  };
  // The words a translation replaces, beside the keys' spoken names in SPOKEN; the rest of this
  // block only puts them together.
  function heardWord(name) { return HEARD[name]; }

  // The shell's own screens; every other screen is a display whose keys change a setting.
  var SHELL_SCREENS = ['help', 'menu', 'confirm'];
  // A held key repeats; its setting is heard once it has rested this long, and the program has
  // acted on it (waited for this many times over at most, should it never say so).
  var SETTLE_MS = 350;
  var SETTLE_MOST = 10;

  // A line as read out: no bullet arrows, no >>> <<< around it, nothing for a row of stars, and
  // a help page's counter at the end of its first line (">1/2") in words.
  function heardLine(line) {
    line = line.replace(/^->\s*/, '').replace(/^>>>\s*(.*?)\s*<<<$/, '$1').trim();
    var counter = /^(.*\S)\s+>(\d+)\/(\d+)$/.exec(line);
    if (counter && window.novalik.screen && window.novalik.screen.name === 'help') {
      // TRANSLATORS: What a screen reader hears for a help page's counter, ">1/2" on the screen,
      // as a sentence after the page's title: {1} is the page's number, {2} the number of pages.
      line = counter[1] + (/[.:!?]$/.test(counter[1]) ? ' ' : '. ') + t('Pagina {1} van {2}', counter[2], counter[3]);
    }
    return /^\*+$/.test(line) ? '' : line;
  }

  // What a change of setting waits for: one entry a key use, the latest press of it counting.
  var setting = {screen: null, toggled: {}, pending: [], shown: '', readoutUse: null};

  function isDisplay(screen) { return !!screen && SHELL_SCREENS.indexOf(screen.name) < 0; }

  function spokenKeys(keys) {
    return keys.map(function(k) { return SPOKEN[k]; }).join(heardWord('or'));
  }

  // A display is heard with its keys once, as it starts; the others by their title.
  function screenAnnouncement(screen) {
    if (!isDisplay(screen)) return screen.title;
    var parts = screen.uses.map(function(use) { return spokenKeys(use.keys) + ': ' + use.does; });
    if (screen.other) parts.push(heardWord('otherKey') + ': ' + screen.other);
    return sentences([screen.title, heardWord('keys') + ': ' + parts.join('; ')]);
  }

  // Where any other key than the screen's own ends something, the question says so.
  function otherKeyHeard() {
    var screen = setting.screen;
    if (!screen || isDisplay(screen) || !screen.other || !screen.uses.length) return [];
    return [heardWord('otherKey') + ': ' + screen.other];
  }

  function heardScreen(screen) {
    setting.pending.forEach(function(p) { clearTimeout(p.timer); });
    setting = {screen: screen, toggled: {}, pending: [], shown: '', readoutUse: null};
  }

  // The value of a changed setting: the readout the display printed for it, or on/off.
  function settingHeard(p) {
    if (p.toggle) return p.use.does + ' ' + heardWord(setting.toggled[p.key] ? 'on' : 'off');
    if (!p.wantsReadout) return p.use.does;
    // No new readout: the value stood still (at its end) and the readout shown still holds it.
    var value = p.readout || setting.shown;
    return value ? p.use.does + ': ' + value : '';
  }

  // A press is heard once it has rested (a held key repeats) and the program has acted on it: the
  // program takes keys at a frame and prints the readout at its next step, so what is heard
  // waits for that, however slow the frames, and answers the press that caused it.
  var presses = 0;  // key presses seen
  var taken = 0;    // of those, how many the program has taken
  function settle(p) {
    p.rested = true;
    if (p.wantsReadout && !p.handled && p.waits++ < SETTLE_MOST) {
      p.timer = setTimeout(settle, SETTLE_MS, p);
      return;
    }
    clearTimeout(p.timer);
    setting.pending.splice(setting.pending.indexOf(p), 1);
    announce(settingHeard(p));
  }
  window.novalik.keysTaken = function() { taken = presses; };
  window.novalik.keysHandled = function() {
    setting.pending.slice().forEach(function(p) {
      if (p.seq > taken) return;
      p.handled = true;
      if (p.rested) settle(p);
    });
  };

  var DOM_KEYS = {ArrowUp: 'up', ArrowDown: 'down', ArrowLeft: 'left', ArrowRight: 'right', '.': '.', ' ': 'space'};
  document.addEventListener('keydown', function(e) {
    ++presses;
    var key = DOM_KEYS[e.key];
    var screen = setting.screen;
    if (!key || !isDisplay(screen) || e.ctrlKey || e.altKey || e.metaKey) return;
    var use = screen.uses.filter(function(u) { return u.keys.indexOf(key) >= 0; })[0];
    if (!use) return;
    // A use that switches something on and off, off where the display starts: the value heard is
    // counted from the display's start, as the program shows none for it.
    var toggle = !!use.toggle;
    if (toggle) setting.toggled[key] = !setting.toggled[key];
    // A press of the same use again (a held key) replaces its wait; another use waits beside it.
    var p = setting.pending.filter(function(q) { return q.use === use; })[0];
    if (p) {
      clearTimeout(p.timer);
      setting.pending.splice(setting.pending.indexOf(p), 1);
    }
    p = {key: key, use: use, toggle: toggle, wantsReadout: !toggle && key !== 'space' && key !== '.',
      readout: '', waits: 0, timer: 0, seq: presses, rested: false, handled: false};
    setting.pending.push(p);
    p.timer = setTimeout(settle, SETTLE_MS, p);
  });

  // The display's top row, sent as it changes; blank once the readout has been wiped.
  window.novalik.showReadout = function(text) {
    if (!isDisplay(setting.screen)) return;
    text = text.trim();
    setting.shown = text;
    // The readout answers the latest press that shows one and that the program has taken.
    var waiting = setting.pending.filter(function(p) { return p.wantsReadout && p.seq <= taken; });
    if (text && waiting.length) {
      waiting[waiting.length - 1].readout = text;
      setting.readoutUse = waiting[waiting.length - 1].use;
    }
    // It stands in the screen's text too, which a phone held upright shows under the picture.
    var line = reader.querySelector('p.readout');
    if (!line) {
      line = document.createElement('p');
      line.className = 'readout';
      reader.appendChild(line);
    }
    line.textContent = text && setting.readoutUse ? setting.readoutUse.does + ': ' + text : '';
  };
  // ---- end of what a screen reader hears of the keys and settings

  // Once the program has ended no key does anything: the page names none, and says why.
  function ended(text, state) {
    window.novalik.state = state;
    heardScreen(null);
    keyline.textContent = '';
    gestures.textContent = '';
    showButtons({});
    canvas.setAttribute('aria-label', text);  // each such line names NOVALIK itself
    readLines([text], -1);
    announcer.textContent = '';
    say(text);  // the status line is read out by itself
  }
  window.novalik.ended = ended;

  // Beside the picture, where a click is no key, a double-click toggles fullscreen.
  document.addEventListener('dblclick', function(e) {
    if (e.target === canvas || buttonRow.contains(e.target) || !window.novalik.toggleFullscreen) return;
    window.novalik.toggleFullscreen();
  });

  // One line under the picture; an empty text hides it.
  function say(text) {
    if (!text) {
      status.replaceChildren();
      return;
    }
    var span = document.createElement('span');
    span.textContent = text;
    status.replaceChildren(span);
  }
  say(t('NOVALIK wordt geladen...'));
  // The program runs: the loading line goes, the picture takes the program's whole scale, and
  // the page's files are kept for a run without the network.
  window.novalik.started = function() {
    say('');
    fit();
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('geen offline-versie: ' + e); });
    }
  };

  // Why a file did not load, as the server answers for it.
  function loadFailed(file) {
    if (window.novalik.state !== 'loading') return;
    window.novalik.state = 'failing';
    var line = function(reason) { ended(t('NOVALIK kon niet worden geladen: {1}.', reason), 'failed'); };
    fetch(file, {method: 'HEAD', cache: 'no-store'}).then(function(response) {
      line(response.ok ? t('{1} is onbruikbaar', file) : t('{1} ontbreekt op de server (HTTP {2})', file, response.status));
    }, function() { line(t('de server is onbereikbaar')); });
  }

  // Every setting of the address goes to the program, in order, which reads them as its own
  // options and leaves the names it does not know. The page's own choice of language comes
  // first, so that a ?lang it does not speak is refused in the page's words.
  // A control character is passed written out, as \u00XX: the program refuses it, where a NUL
  // would otherwise end the text short of what follows it.
  var written = function(text) {
    return text.replace(/[\u0000-\u001f\u007f]/g, function(c) { return '\\u00' + ('0' + c.charCodeAt(0).toString(16)).slice(-2); });
  };
  var settings = ['lang', chosenLang];
  query.forEach(function(value, name) {
    settings.push(written(name), written(value));
  });

  window.Module = {
    arguments: settings,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: function() {
      if (window.novalik.state === 'loading') loadFailed('novalik.wasm');
      else if (window.novalik.state === 'running') ended(t('NOVALIK is vastgelopen. Laad de pagina opnieuw om het weer te starten.'), 'failed');
    },
  };

  var script = document.createElement('script');
  script.src = 'novalik.js';
  script.onerror = function() { loadFailed('novalik.js'); };
  document.body.appendChild(script);
})();
