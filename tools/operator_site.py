#!/usr/bin/env python3
"""Local stand-in for the game operator's login site and the game servers.

The client reaches it as an HTTP proxy (http_proxy=http://127.0.0.1:PORT), so
every host name lands here; pages are chosen by path alone. Pages report what
they see (title, computed styles, window size) back to /report, and every
request and report is kept in a log that tests read from /log.
"""

import argparse
import json
import os
import re
import secrets
import signal
import sys
import threading
import time
from html import escape
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from string import Template
from urllib.parse import parse_qs, urlsplit

DEFAULT_HANDOVER = "http://s12.game.vesharaweb.test/play?client=pc&windowsize=max"

LOGIN_PATHS = {
    "/vshr/micro-client/", "/s/wd/lobby-login.html", "/api/3rd.php",
    "/clientindex.do", "/weiduan/login", "/guest/c/vshr/login.php", "/micro/",
    "/mini/vshr/login.php", "/landers/vshr/loginexe.php",
    "/game-index-client_login.html", "/client/index.php",
    "/Dlq/vshr-client/index.html", "/Vsa", "/micro/index.html",
    "/games/vshr/dlq/", "/webgame/vshr/client-index.shtml",
}
EMBED_LOGIN = re.compile(r"/embed/.+/")

# Relative address: the report goes to the page's own host, hence through the
# same proxy the page came from. The image fallback covers engines without
# sendBeacon (or a beacon refused because the queue is full).
REPORT_JS = """
function report(d) {
  var s = JSON.stringify(d);
  try { if (navigator.sendBeacon && navigator.sendBeacon('/report', s)) return; } catch (e) {}
  new Image().src = '/report?data=' + encodeURIComponent(s);
}
// Input that reaches the page, so tests can tell what the client let through.
['mousedown', 'contextmenu', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function (e) {
    report({page: 'input', input: type, button: e.button, key: e.key, ctrl: e.ctrlKey,
            url: location.href});
  }, true);
});
"""

# A text field's value as it is typed into, an input method's composition (preedit) and commits
# included, and as it takes and loses the keyboard; once at the page's load where the field is
# in the page, for a click into it. Reports may arrive out of order: each tells when the page
# made it.
FIELD_JS = """function reportField(field) {
  var told = function (e) {
    report({page: 'field', field: field.id, event: e.type, value: field.value,
            data: e.data === undefined ? null : e.data, at: performance.timeOrigin + performance.now(),
            url: location.href});
  };
  ['input', 'keyup', 'compositionstart', 'compositionupdate', 'compositionend', 'focus',
   'blur'].forEach(
      function (type) { field.addEventListener(type, told); });
  window.addEventListener('load', function () {
    var r = field.getBoundingClientRect();
    report({page: 'field', field: field.id, event: 'load', value: field.value,
            rect: {left: r.left, top: r.top, width: r.width, height: r.height},
            at: performance.timeOrigin + performance.now(), url: location.href});
  });
}"""

# With fullscreen=1 a click or the key f asks for the whole screen for the page, as a game's
# fullscreen button does, and the key q leaves it again; the page reports each outcome, and
# each resize, with the size it then has.
FULLSCREEN_JS = """if (/[?&]fullscreen=1(&|$)/.test(location.search)) {
  var told = function (event) {
    report({page: 'fullscreen', event: event, full: !!document.fullscreenElement,
            innerWidth: innerWidth, innerHeight: innerHeight});
  };
  document.addEventListener('fullscreenchange', function () { told('change'); });
  document.addEventListener('fullscreenerror', function () { told('error'); });
  window.addEventListener('resize', function () { told('resize'); });
  var ask = function () {
    document.documentElement.requestFullscreen().then(function () { told('resolved'); },
                                                      function () { told('rejected'); });
  };
  window.addEventListener('click', ask, true);
  window.addEventListener('keydown', function (e) {
    if (e.key === 'f') ask();
    if (e.key === 'q' && document.fullscreenElement) document.exitFullscreen();
  });
}"""

# No background colour on the body on purpose: tests check what the client
# paints behind the page. The box has its own, so it reads on any background.
LOGIN_PAGE = Template("""<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8">
<title>VesharaWEB 登录</title>
<style>
  body { font-family: sans-serif; color: #1d2330; margin: 0; }
  .box { width: 320px; margin: 12vh auto 0; padding: 28px 32px;
         border: 2px solid #c9a45c; border-radius: 10px; background: #f6efe2;
         box-shadow: 0 8px 30px rgba(0, 0, 0, 0.5); }
  h1 { font-size: 22px; margin: 0 0 18px; }
  label { display: block; font-size: 14px; margin-bottom: 6px; }
  input { width: 100%; box-sizing: border-box; padding: 8px; font-size: 15px;
          border: 1px solid #7a869e; border-radius: 6px; color: #1d2330; }
  button { margin-top: 18px; width: 100%; padding: 10px; font-size: 16px;
           border: 0; border-radius: 6px; color: #fff8ea; background: #9c2f1f;
           cursor: pointer; }
  iframe { display: block; width: 100%; height: 60vh; border: 0; }
</style></head>
<body>
<form class="box" id="login">
  <h1>VesharaWEB 登录</h1>
  <label for="user">用户名</label>
  <input id="user" name="user" autocomplete="username" value="player">
  <button id="go" type="submit">进入游戏</button>
</form>
<script>
var CFG = $cfg;
$report_js
$field_js
reportField(document.getElementById('user'));
var reported = false;
function sendState() {
  if (reported) return;
  reported = true;
  report({page: 'login', bg: getComputedStyle(document.body).backgroundColor,
          url: location.href, loadAt: performance.timing.loadEventStart,
          active: navigator.userActivation ? navigator.userActivation.hasBeenActive : null});
}
function numbered(n) {
  return CFG.target + (CFG.target.indexOf('?') < 0 ? '?' : '&') + 'n=' + n;
}
function handOver() {
  sendState();  // the state report must precede the navigation
  var i;
  if (CFG.mode === 'iframe') {
    var f = document.getElementById('handover');
    if (!f) {
      f = document.createElement('iframe');
      f.id = 'handover';
      document.body.appendChild(f);
    }
    f.src = CFG.target;
  } else if (CFG.mode === 'iframes') {
    // Every frame navigates to the game at once, each to an address of its own.
    var frames = [];
    for (i = 0; i < CFG.count; i++) {
      frames.push(document.createElement('iframe'));
      document.body.appendChild(frames[i]);
    }
    for (i = 0; i < CFG.count; i++) frames[i].src = numbered(i);
  } else if (CFG.mode === 'burst') {
    // One hand-over each millisecond, to a new address each time.
    for (i = 0; i < CFG.count; i++) {
      setTimeout(function (n) { location.href = numbered(n); }, i, i);
    }
  } else {
    location.href = CFG.target;
  }
}
if (CFG.beforeUnload) {
  window.addEventListener('beforeunload', function (e) {
    e.preventDefault();
    e.returnValue = 'stay';
    return 'stay';
  });
}
document.getElementById('login').addEventListener('submit', function (e) {
  e.preventDefault();
  handOver();
});
window.addEventListener('load', function () {
  setTimeout(sendState, 600);
  if (CFG.autoMs !== null) setTimeout(handOver, CFG.autoMs);
});
</script>
</body></html>
""")

GAME_PAGE = Template("""$doctype<html lang="zh-CN"><head><meta charset="utf-8">
<title>$title</title>
<style>
  body { border: 5px solid red; font-family: sans-serif; color: #1d2330; }
  #world { width: 3000px; height: 3000px;
           background: repeating-linear-gradient(45deg, #cfe3ff 0 40px, #e8f1ff 40px 80px); }
  iframe { width: 300px; height: 120px; border: 1px solid #3b4a6b; }
</style></head>
<body>
<h1>$heading</h1>
$frames$slow$chat<div id="world"></div>
<script>
$report_js
// What the page's first script sees: engines size themselves from it.
report({page: 'start', innerWidth: innerWidth, innerHeight: innerHeight,
        visibility: document.visibilityState, url: location.href});
function state() {
  return {page: 'game', title: document.title, compatMode: document.compatMode,
          overflowBody: getComputedStyle(document.body).overflow,
          overflowRoot: getComputedStyle(document.documentElement).overflow,
          bodyBorder: getComputedStyle(document.body).borderTopWidth,
          innerWidth: innerWidth, innerHeight: innerHeight, url: location.href,
          loadAt: performance.timing.loadEventStart};
}
window.addEventListener('load', function () {
  setTimeout(function () { report(state()); }, 800);
  setTimeout(function () { report(state()); }, 2500);
  // The first frame after the load, on the site's clock, as a game's first frame would come.
  requestAnimationFrame(function (now) {
    report({page: 'firstframe', at: performance.timeOrigin + now, url: location.href});
  });
});
// With asset=1 the page keeps asking for a resource that may be cached: the site sees a request
// only when the browser has no fresh copy.
if (/[?&]asset=1(&|$$)/.test(location.search)) {
  setInterval(function () { fetch('/asset.js').catch(function () {}); }, 300);
}
// With anim=1 a canvas over the whole window is drawn on every frame, as a game animates; the
// page reports how many frames it has drawn 5 s and 25 s after its load.
if (/[?&]anim=1(&|$$)/.test(location.search)) {
  var canvas = document.createElement('canvas');
  canvas.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%';
  document.body.appendChild(canvas);
  var paint = canvas.getContext('2d');
  var frames = 0;
  var fit = function () { canvas.width = innerWidth; canvas.height = innerHeight; };
  window.addEventListener('resize', fit);
  fit();
  var draw = function (now) {
    paint.fillStyle = '#10203a';
    paint.fillRect(0, 0, canvas.width, canvas.height);
    for (var i = 0; i < 60; i++) {
      var a = now / 900 + i;
      paint.fillStyle = 'hsl(' + (i * 6) + ',70%,60%)';
      paint.beginPath();
      paint.arc(canvas.width * (0.5 + 0.4 * Math.cos(a * 1.3)),
                canvas.height * (0.5 + 0.4 * Math.sin(a)), 24, 0, 2 * Math.PI);
      paint.fill();
    }
    frames++;
    requestAnimationFrame(draw);
  };
  requestAnimationFrame(draw);
  window.addEventListener('load', function () {
    [5000, 25000].forEach(function (ms) {
      setTimeout(function () { report({page: 'anim', frames: frames, now: performance.now()}); }, ms);
    });
  });
}
// With interval=MS a setInterval of that period counts its ticks, and with chain=MS a chain of
// setTimeouts of that delay counts its own, as a game's logic and its auto-battle tick; frames
// (requestAnimationFrame) are counted beside them. The page reports the counts at each change
// of its visibility (the window hidden to the tray or minimised, and back), and with
// report=MS every MS ms too.
var timerPeriod = /[?&]interval=(\d+)/.exec(location.search);
var chainDelay = /[?&]chain=(\d+)/.exec(location.search);
var reportPeriod = /[?&]report=(\d+)/.exec(location.search);
if (timerPeriod || chainDelay) {
  var counts = {interval: 0, chain: 0, frames: 0};
  var tell = function (event) {
    report({page: 'timers', event: event, visibility: document.visibilityState,
            interval: counts.interval, chain: counts.chain, frames: counts.frames,
            now: performance.now()});
  };
  if (timerPeriod) setInterval(function () { counts.interval++; }, +timerPeriod[1]);
  if (chainDelay) {
    var next = function () { counts.chain++; setTimeout(next, +chainDelay[1]); };
    setTimeout(next, +chainDelay[1]);
  }
  var frame = function () { counts.frames++; requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
  document.addEventListener('visibilitychange', function () { tell('visibilitychange'); });
  if (reportPeriod) setInterval(function () { tell('tick'); }, +reportPeriod[1]);
}
// With sound=autoplay the game starts its music at its load the three ways games do: an
// <audio autoplay loop>, play() of another from the load handler, and a Web Audio context
// made then, playing a tone. No click asks for any of them. The page reports what became of
// each 2 s and 5 s after its load. Both elements loop an MP3: WebKitGTK 2.50 mostly hangs at
// the seek back to the start of a looping Ogg file (WebKit's bug 302541, fixed in its main
// line after 2.50).
// With sound=codecs the page plays each of the site's sound files (MP3, AAC in MP4, Ogg
// Vorbis) once it can play through, and reports each: what canPlayType says of its type,
// whether it could play through, its error code, and how far its currentTime advanced in the
// second after it began playing.
var soundMode = /[?&]sound=(\w+)/.exec(location.search);
if (soundMode && soundMode[1] === 'autoplay') {
  var music = document.createElement('audio');
  music.autoplay = true;
  music.loop = true;
  music.src = '/sounds/tone.mp3';
  document.body.appendChild(music);
  var second = new Audio('/sounds/tone.mp3');
  second.loop = true;
  var outcome = 'pending', context = null;
  window.addEventListener('load', function () {
    second.play().then(function () { outcome = 'resolved'; },
                       function (e) { outcome = e.name; });
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    context = new AudioContextType();
    var tone = context.createOscillator(), gain = context.createGain();
    tone.frequency.value = 330;
    gain.gain.value = 0.3;
    tone.connect(gain).connect(context.destination);
    tone.start();
    // Each looping element's time is read every 100 ms for a second: it moves on between most
    // readings while it plays (not across its loop's seam).
    var moving = function (element, done) {
      var last = element.currentTime, steps = 0, readings = 0;
      var read = setInterval(function () {
        if (element.currentTime > last) steps++;
        last = element.currentTime;
        if (++readings < 10) return;
        clearInterval(read);
        done(steps >= 5);
      }, 100);
    };
    [2000, 5000].forEach(function (ms) {
      setTimeout(function () {
        moving(music, function (musicMoving) {
          moving(second, function (secondMoving) {
            report({page: 'sound', after: ms,
                    autoplay: {paused: music.paused, moving: musicMoving},
                    play: {outcome: outcome, paused: second.paused, moving: secondMoving},
                    context: {state: context.state, currentTime: context.currentTime}});
          });
        });
      }, ms);
    });
  });
} else if (soundMode && soundMode[1] === 'codecs') {
  [['mp3', 'audio/mpeg'], ['m4a', 'audio/mp4; codecs="mp4a.40.2"'],
   ['ogg', 'audio/ogg; codecs="vorbis"']].forEach(function (format) {
    var audio = document.createElement('audio'), done = false;
    var result = {page: 'codec', format: format[0], type: format[1],
                  canPlayType: audio.canPlayType(format[1]), canplaythrough: false,
                  error: null, playError: null, advanced: null};
    var tellOnce = function () {
      if (done) return;
      done = true;
      result.paused = audio.paused;
      report(result);
    };
    audio.preload = 'auto';
    audio.addEventListener('canplaythrough', function () {
      if (result.canplaythrough) return;
      result.canplaythrough = true;
      audio.play().catch(function (e) { result.playError = e.name; tellOnce(); });
    });
    audio.addEventListener('playing', function () {
      var start = audio.currentTime, at = performance.now();
      setTimeout(function () {
        result.advanced = audio.currentTime - start;
        result.elapsed = (performance.now() - at) / 1000;
        tellOnce();
      }, 1000);
    }, {once: true});
    audio.addEventListener('error', function () {
      result.error = audio.error ? audio.error.code : -1;
      tellOnce();
    });
    setTimeout(tellOnce, 10000);  // neither played nor failed: stalled
    audio.src = '/sounds/tone.' + format[0];
    document.body.appendChild(audio);
  });
}
$fullscreen_js
// With chat=1 the page has a chat box with the focus from the start, as games have, and
// reports what it holds and each beforeunload (a reload's, once for each).
$field_js
if (/[?&]chat=1(&|$$)/.test(location.search)) {
  reportField(document.getElementById('chat'));
  window.addEventListener('beforeunload', function () {
    report({page: 'unload', url: location.href});
  });
}
// With alert=N the page shows an alert of N characters once loaded, and reports when it returns.
var alertLength = /[?&]alert=(\d+)/.exec(location.search);
if (alertLength) {
  window.addEventListener('load', function () {
    alert('警'.repeat(+alertLength[1]));
    report({page: 'alerted'});
  });
}
$page_data_js
</script>
</body></html>
""")

# With pagedata=1 the game page keeps an offline copy of a file in its Cache API storage, as a
# service worker does, and from its load on reports every second whether it has seen the
# player act (userActivation), the names in its Cache API storage and what navigator.storage
# says of its quota and persistence.
PAGE_DATA_JS = """if (/[?&]pagedata=1(&|$)/.test(location.search)) {
  var storage = function () {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve(null);
    return Promise.all([navigator.storage.estimate(), navigator.storage.persist()]).then(
      function (r) { return {quota: r[0].quota, usage: r[0].usage, persisted: r[1]}; },
      function (e) { return {error: String(e)}; });
  };
  var names = function () {
    return window.caches ? caches.keys().catch(function (e) { return String(e); })
                         : Promise.resolve(null);
  };
  var stored = window.caches ? caches.open('offline').then(function (c) {
    return c.put('/offline/game.js', new Response('/* the game, offline */'));
  }).catch(function () {}) : Promise.resolve();
  window.addEventListener('load', function () {
    setInterval(function () {
      stored.then(function () { return Promise.all([names(), storage()]); }).then(function (r) {
        report({page: 'pagedata', active: navigator.userActivation
                  ? navigator.userActivation.hasBeenActive : null,
                caches: r[0], storage: r[1], url: location.href});
      });
    }, 1000);
  });
}
// With permissions=1 the keys n, g and m ask for notifications, the position and the
// microphone; the page reports each outcome, with what navigator.permissions.query then says
// of each of them and of the camera.
if (/[?&]permissions=1(&|$)/.test(location.search)) {
  var STATES = ['notifications', 'geolocation', 'microphone', 'camera'];
  var states = function () {
    return Promise.all(STATES.map(function (name) {
      return navigator.permissions.query({name: name}).then(function (s) { return s.state; },
                                                             function (e) { return e.name; });
    })).then(function (found) {
      var r = {};
      STATES.forEach(function (name, i) { r[name] = found[i]; });
      return r;
    });
  };
  var ASKS = {
    n: ['notifications', function () { return Notification.requestPermission(); }],
    g: ['geolocation', function () {
      return new Promise(function (granted, refused) {
        navigator.geolocation.getCurrentPosition(function () { granted('granted'); },
                                                 function (e) { refused({name: 'code ' + e.code}); });
      });
    }],
    m: ['microphone', function () {
      return navigator.mediaDevices.getUserMedia({audio: true}).then(function (stream) {
        stream.getTracks().forEach(function (track) { track.stop(); });
        return 'granted';
      });
    }]
  };
  window.addEventListener('keydown', function (e) {
    var ask = ASKS[e.key];
    if (!ask) return;
    var outcome;
    try {
      outcome = Promise.resolve(ask[1]());
    } catch (error) {
      outcome = Promise.reject(error);
    }
    outcome.catch(function (error) { return error && error.name || String(error); })
      .then(function (result) {
        return states().then(function (s) {
          report({page: 'permission', name: ask[0], outcome: result, states: s});
        });
      });
  });
}"""

# Game pages built on real engines (/play?engine=NAME), whose browser bundles come from the npm
# packages that scripts/setup.sh installs into tools/engines/node_modules from its lock file.
ENGINES_DIR = Path(__file__).resolve().parent / "engines" / "node_modules"

# The window's size is read before the bundle loads, as the first script of a game would see it.
# The error listener captures, so a bundle that cannot be loaded (its script element's error) is
# reported too.
ENGINE_PAGE = Template("""<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8">
<title>$title</title>
<style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
  canvas { display: block; }
</style>
<script>
var FIRST = {innerWidth: innerWidth, innerHeight: innerHeight};
var ENGINE = $engine;
$report_js
function reportError(message) { report({page: 'engine', engine: ENGINE, error: String(message)}); }
window.addEventListener('error', function (e) {
  reportError(e.message || 'cannot load ' + (e.target.src || e.target.tagName));
}, true);
window.addEventListener('unhandledrejection', function (e) {
  reportError(e.reason && e.reason.message || e.reason);
});
$fullscreen_js
// From the engine's first frame: a report then (with its time on the site's clock), every
// second and at each resize. describe() gives the engine's state at each.
function startReports(describe) {
  function send(extra) {
    var d = describe(), canvas = d.canvas;
    report(Object.assign({
      page: 'engine', engine: ENGINE, version: d.version, renderer: d.renderer,
      webgl: d.gl ? d.gl.getParameter(d.gl.VERSION) : null,
      canvasWidth: canvas.width, canvasHeight: canvas.height,
      cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight,
      innerWidth: innerWidth, innerHeight: innerHeight, frames: d.frames,
      now: performance.now(), first: FIRST, url: location.href}, extra));
  }
  send({event: 'first', frameAt: performance.timing.navigationStart + performance.now()});
  setInterval(function () { send({event: 'tick'}); }, 1000);
  window.addEventListener('resize', function () { send({event: 'resize'}); });
}
// Sprites fly at their own speed (vx, vy in pixels a second) and bounce off the window's edges.
function launch(sprite) {
  var angle = Math.random() * 2 * Math.PI, speed = 100 + Math.random() * 200;
  sprite.vx = speed * Math.cos(angle);
  sprite.vy = speed * Math.sin(angle);
}
function move(sprite, seconds, width, height) {
  sprite.x += sprite.vx * seconds;
  sprite.y += sprite.vy * seconds;
  if ((sprite.x < 0 && sprite.vx < 0) || (sprite.x > width && sprite.vx > 0)) sprite.vx *= -1;
  if ((sprite.y < 0 && sprite.vy < 0) || (sprite.y > height && sprite.vy > 0)) sprite.vy *= -1;
}
</script>
<script src="/engines/$bundle"></script>
</head><body>
<script>
$game_js
</script>
</body></html>
""")

# The game takes the window's size at its start and follows it (Scale.RESIZE).
PHASER_JS = """var frames = 0;
var balls = [];
var game = new Phaser.Game({
  type: Phaser.AUTO, width: innerWidth, height: innerHeight, backgroundColor: '#10203a',
  banner: false, scale: {mode: Phaser.Scale.RESIZE},
  scene: {
    create: function () {
      var g = this.make.graphics({}, false);
      g.fillStyle(0xffffff).fillCircle(8, 8, 8).generateTexture('ball', 16, 16);
      g.destroy();
      for (var i = 0; i < 1500; i++) {
        var ball = this.add.image(Math.random() * this.scale.width,
                                  Math.random() * this.scale.height, 'ball');
        ball.setTint(Phaser.Display.Color.HSVToRGB(i / 1500, 0.7, 1).color);
        launch(ball);
        balls.push(ball);
      }
    },
    update: function (time, delta) {
      for (var i = 0; i < balls.length; i++) {
        move(balls[i], delta / 1000, this.scale.width, this.scale.height);
      }
    }
  }
});
game.events.on('postrender', function () {
  if (++frames > 1) return;
  startReports(function () {
    return {version: Phaser.VERSION, frames: frames, canvas: game.canvas, gl: game.renderer.gl,
            renderer: game.renderer.type === Phaser.WEBGL ? 'webgl' : 'canvas'};
  });
});
"""

# Frames are counted after the render (the UTILITY priority runs last on the ticker).
PIXI_JS = """var frames = 0;
(async function () {
  var app = new PIXI.Application();
  await app.init({resizeTo: window, preference: 'webgl', background: '#10203a'});
  document.body.appendChild(app.canvas);
  var texture = app.renderer.generateTexture(new PIXI.Graphics().circle(8, 8, 8).fill(0xffffff));
  var balls = [];
  for (var i = 0; i < 400; i++) {
    var ball = new PIXI.Sprite(texture);
    ball.anchor.set(0.5);
    ball.tint = new PIXI.Color({h: i * 360 / 400, s: 70, v: 100});
    ball.position.set(Math.random() * app.screen.width, Math.random() * app.screen.height);
    launch(ball);
    balls.push(app.stage.addChild(ball));
  }
  app.ticker.add(function (ticker) {
    for (var i = 0; i < balls.length; i++) {
      move(balls[i], ticker.deltaMS / 1000, app.screen.width, app.screen.height);
    }
  });
  app.ticker.add(function () {
    if (++frames > 1) return;
    startReports(function () {
      return {version: PIXI.VERSION, frames: frames, canvas: app.canvas, gl: app.renderer.gl,
              renderer: app.renderer.name};
    });
  }, null, PIXI.UPDATE_PRIORITY.UTILITY);
})();
"""

# engine= of a game address: the bundle its page loads (from /engines/), where that bundle is
# under ENGINES_DIR, and the game.
ENGINES = {
    "phaser": ("phaser.min.js", "phaser/dist/phaser.min.js", PHASER_JS),
    "pixi": ("pixi.min.js", "pixi.js/dist/pixi.min.js", PIXI_JS),
}
BUNDLES = {bundle: ENGINES_DIR / path for bundle, path, _ in ENGINES.values()}

# The game's sound files (/sounds/NAME): a tone of three seconds in each format games ship
# their sound in, a few KiB each, made by tools/sounds/make.sh.
SOUNDS_DIR = Path(__file__).resolve().parent / "sounds"
SOUND_TYPES = {".mp3": "audio/mpeg", ".m4a": "audio/mp4", ".ogg": "audio/ogg"}

FRAME_PAGE = Template("""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>frame $label</title></head>
<body><p>frame $label</p>
<script>
$report_js
window.addEventListener('load', function () { report({page: 'frame', n: $n}); });
</script></body></html>
""")

# With --offers the login page also offers what operators put on their pages: windows of their
# own (a link and a form aimed at a new window, a button asking for three windows at once, a
# link aimed at a frame that does not exist, links to addresses no browser should be given, a
# link to the game, and a pop-up a timer asks for) and a file to download (each click asks for
# the next version of it; the other link's answer is cut off half-way). Each item is a row of
# its own, OFFER_ROW pixels apart from the page's top left corner, in the order of OFFERS. The
# page reports a tick every second, so tests can tell it keeps running.
OFFER_ROW = 30
OFFERS = ["link", "form", "open_three", "named_target", "custom_scheme", "data_address",
          "file_address", "game", "download", "download_cut"]
OFFERS_BLOCK = Template("""<div id="offers">
<a id="link" target="_blank" href="http://pay.vesharaweb.test/recharge?from=link">充值</a>
<form id="form" target="_blank" action="http://bbs.vesharaweb.test/search">
  <input type="hidden" name="q" value="forum"><button>论坛</button></form>
<button id="open_three" onclick="for (var i = 0; i < 3; i++)
  window.open('http://service.vesharaweb.test/help?n=' + i)">客服</button>
<a id="named_target" target="no-such-frame" href="http://reg.vesharaweb.test/register">注册</a>
<a id="custom_scheme" target="_blank" href="vshr-launcher://start">启动器</a>
<button id="data_address" onclick="window.open('data:text/html,pay')">data</button>
<a id="file_address" target="_blank" href="file:///etc/hostname">file</a>
<a id="game" target="_blank" href="$game">进入游戏</a>
<a id="download" href="/download/game-patch.bin">下载补丁</a>
<a id="download_cut" href="/download/game-patch.bin?cut=1">下载补丁（中断）</a>
</div>
<style>
  #offers > * { position: absolute; left: 8px; width: 150px; height: 24px; margin: 0;
                display: block; background: #e4d6b8; font-size: 14px; }
  #offers button { margin: 0; padding: 0; width: 150px; height: 24px; color: #1d2330; }
</style>
<script>
(function () {
  var items = document.querySelectorAll('#offers > *');
  for (var i = 0; i < items.length; i++) items[i].style.top = (4 + $row * i) + 'px';
  var version = 0;
  document.getElementById('download').addEventListener('click', function () {
    this.href = '/download/game-patch.bin?v=' + (++version);
  });
  window.addEventListener('load', function () {
    setTimeout(function () { window.open('http://ads.vesharaweb.test/popup'); }, 300);
  });
  setInterval(function () { report({page: 'tick'}); }, 1000);
})();
</script>
""")

NOT_FOUND_PAGE = "<!DOCTYPE html><title>404</title><p>Nothing here.</p>\n"

# The operator's own error page: it reports itself, so tests can tell it is what shows.
ERROR_PAGE = Template("""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>服务器错误</title></head>
<body><h1>500 服务器错误</h1>
<script>
$report_js
window.addEventListener('load', function () { report({page: 'error', url: location.href}); });
</script></body></html>
""")

# Ways of handing over besides a plain navigation of the page: from one frame, from many frames
# at once, or as a burst of navigations of the page; the last two with this many addresses.
HANDOVER_MODES = {"iframe", "iframes", "burst"}
BURSTS = {"iframes": 100, "burst": 200}

# How a login or game page can be answered: as it should be, cut off half-way with the
# connection closed, with bytes that are no HTTP at all, with an error status and a page of its
# own, or with an error status and nothing else.
ANSWERS = {"ok", "cut", "garbage", "error500", "empty404"}


def js_value(value):
    """JSON for embedding in a <script> block ("</script>" must not appear)."""
    return json.dumps(value, ensure_ascii=False).replace("<", "\\u003c")


def download_body(name, version):
    """What the site answers for a download: a few hundred KiB naming the file and its version."""
    return ("VesharaWEB %s version %s\n" % (name, version)).encode("utf-8") * 10000


def server_heading(host):
    """A game page's heading: the server's number from a host like s12.game…"""
    m = re.match(r"s(\d+)", host)
    return "VesharaWEB 第%s服" % m.group(1) if m else "VesharaWEB"


def classify(path):
    if path in LOGIN_PATHS or EMBED_LOGIN.fullmatch(path):
        return "login"
    if path.startswith("/download/"):
        return "download"
    if path.startswith("/engines/"):
        return "engine"
    if path.startswith("/sounds/"):
        return "sound"
    return {"/play": "game", "/frame": "frame", "/report": "report",
            "/asset.js": "asset", "/slow": "slow"}.get(path, "other")


class Site:
    """Options and the request log, shared by all handler threads."""

    def __init__(self, auto_ms, handover, log_file, login_delay_ms=0, before_unload=False,
                 answers=None, game_delay_ms=0, offers=False):
        self.auto_ms = auto_ms
        self.offers = offers
        self.login_delay_ms = login_delay_ms
        self.game_delay_ms = game_delay_ms
        self.handover = handover
        self.before_unload = before_unload
        # How the login and game pages are answered (see ANSWERS); tests change it on the way.
        self.answers = dict({"login": "ok", "game": "ok"}, **(answers or {}))
        self.log_file = log_file
        self.entries = []
        self.lock = threading.Lock()

    def record(self, entry):
        line = json.dumps(entry, ensure_ascii=False)
        with self.lock:
            self.entries.append(entry)
            if self.log_file:
                self.log_file.write(line + "\n")
                self.log_file.flush()

    def snapshot(self):
        with self.lock:
            return list(self.entries)

    def clear(self):
        with self.lock:
            self.entries.clear()

    def login_config(self):
        config = {"mode": "top", "target": self.handover, "autoMs": self.auto_ms}
        if self.handover in HANDOVER_MODES:
            config.update(mode=self.handover, target=DEFAULT_HANDOVER)
            if self.handover in BURSTS:
                config["count"] = BURSTS[self.handover]
        if self.before_unload:
            config["beforeUnload"] = True
        return config


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "OperatorSite/1"
    timeout = 30  # idle keep-alive connections must not pin a thread forever

    @property
    def site(self):
        return self.server.site

    def parse_target(self):
        # Proxy form carries the host in the request line; origin form in Host.
        parts = urlsplit(self.path)
        if parts.scheme and parts.netloc:
            host = parts.netloc
        else:
            host = self.headers.get("Host", "")
        return host, parts.path or "/", parts.query

    def send(self, status, body=b"", ctype="text/html; charset=utf-8", headers=()):
        if isinstance(body, str):
            body = body.encode("utf-8")
        self.send_response(status)
        if body or status != 204:
            self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.handle_request(self.rfile.read(length) if length > 0 else b"")

    def do_OPTIONS(self):
        self.send(204, headers=[("Access-Control-Allow-Origin", "*"),
                                ("Access-Control-Allow-Methods", "GET, POST, OPTIONS"),
                                ("Access-Control-Allow-Headers", "Content-Type")])

    def handle_request(self, body):
        host, path, query = self.parse_target()
        params = {k: v[0] for k, v in parse_qs(query).items()}

        # The control endpoints are for the tests; logging them would bury
        # the client's traffic under polling noise.
        if path == "/log":
            payload = json.dumps(self.site.snapshot(), ensure_ascii=False)
            return self.send(200, payload, "application/json",
                             [("Cache-Control", "no-store")])
        if path == "/reset":
            self.site.clear()
            return self.send(204)
        if path == "/answer":
            if not set(params) <= {"login", "game"} or not set(params.values()) <= ANSWERS:
                return self.send(400, "bad answer\n", "text/plain; charset=utf-8")
            self.site.answers.update(params)
            return self.send(204)

        kind = classify(path)
        self.site.record({
            "t": time.time(), "method": self.command, "host": host,
            "path": path + ("?" + query if query else ""),
            "ua": self.headers.get("User-Agent", ""), "kind": kind,
            "cookie": self.headers.get("Cookie", ""),
        })
        if kind == "login":
            time.sleep(self.site.login_delay_ms / 1000)
            cfg = js_value(self.site.login_config())
            page = LOGIN_PAGE.substitute(cfg=cfg, report_js=REPORT_JS, field_js=FIELD_JS)
            if self.site.offers:
                offers = OFFERS_BLOCK.substitute(
                    game=escape(DEFAULT_HANDOVER + "&from=new-window"), row=OFFER_ROW)
                page = page.replace("</body>", offers + "</body>")
            cookie = "session=%s; Path=/" % secrets.token_hex(8)
            self.answer(kind, page, [("Set-Cookie", cookie), ("Cache-Control", "no-cache")])
        elif kind == "game":
            engine = params.get("engine")
            if engine is not None and engine not in ENGINES:
                return self.send(404, NOT_FOUND_PAGE, headers=[("Cache-Control", "no-store")])
            time.sleep(self.site.game_delay_ms / 1000)
            headers = [("Cache-Control", "no-store")]
            # A lasting cookie for the game's hosts, set once: the browser keeps it across
            # reloads and cache cleaning.
            if "player=" not in self.headers.get("Cookie", ""):
                headers.append(("Set-Cookie", "player=%s; Path=/; Max-Age=86400" %
                                secrets.token_hex(8)))
            page = self.engine_page(host, engine) if engine else self.game_page(host, params)
            self.answer(kind, page, headers)
        elif kind == "asset":
            self.send(200, "/* asset */\n", "text/javascript",
                      [("Cache-Control", "max-age=86400")])
        elif kind == "engine":
            self.send_bundle(path[len("/engines/"):])
        elif kind == "sound":
            self.send_sound(path[len("/sounds/"):])
        elif kind == "frame":
            n = params.get("n", "")
            page = FRAME_PAGE.substitute(label=escape(n), report_js=REPORT_JS,
                                         n=js_value(int(n) if n.isdigit() else n))
            self.send(200, page, headers=[("Cache-Control", "no-store")])
        elif kind == "report":
            self.take_report(host, params, body)
        elif kind == "download":
            self.send_download(path.rsplit("/", 1)[1], params)
        elif kind == "slow":
            # Holds up the page's load for a while (at most 10 s), not its first script.
            time.sleep(min(int(params.get("ms", "0") or 0), 10000) / 1000)
            self.send(404, NOT_FOUND_PAGE, headers=[("Cache-Control", "no-store")])
        else:
            self.send(404, NOT_FOUND_PAGE)

    def answer(self, kind, page, headers):
        """Sends page as the site answers pages of this kind just now (see ANSWERS)."""
        answer = self.site.answers[kind]
        if answer == "ok":
            return self.send(200, page, headers=headers)
        self.close_connection = True
        if answer == "error500":
            self.send(500, ERROR_PAGE.substitute(report_js=REPORT_JS),
                      headers=[("Cache-Control", "no-store")])
        elif answer == "empty404":
            self.send(404, b"", headers=[("Cache-Control", "no-store")])
        elif answer == "garbage":
            self.wfile.write(b"\x00\xff\xfe garbage \x1b[0m\r\n\r\n" + secrets.token_bytes(512))
        elif answer == "cut":
            # The whole length promised, half of it sent, and the connection gone.
            body = page.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()

    def send_download(self, name, params):
        """An attachment named name; with cut=1 half of it arrives and the connection closes."""
        body = download_body(name, params.get("v", "0"))
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Disposition", 'attachment; filename="%s"' % name)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if params.get("cut") == "1":
            self.close_connection = True
            body = body[: len(body) // 2]
        self.wfile.write(body)
        self.wfile.flush()

    def send_bundle(self, name):
        """An engine's browser bundle, as installed; it changes only with the lock file."""
        try:
            body = BUNDLES[name].read_bytes()
        except KeyError:
            return self.send(404, NOT_FOUND_PAGE)
        except OSError:
            return self.send(404, "%s is not installed: run scripts/setup.sh\n" % name,
                             "text/plain; charset=utf-8")
        self.send(200, body, "text/javascript; charset=utf-8",
                  [("Cache-Control", "public, max-age=31536000")])

    def send_sound(self, name):
        """A sound file, whole or the byte range asked for, as media players ask for it."""
        kind = SOUND_TYPES.get(Path(name).suffix)
        if kind is None or "/" in name or not (SOUNDS_DIR / name).is_file():
            return self.send(404, NOT_FOUND_PAGE)
        body = (SOUNDS_DIR / name).read_bytes()
        headers = [("Accept-Ranges", "bytes"), ("Cache-Control", "max-age=86400")]
        asked = re.fullmatch(r"bytes=(\d*)-(\d*)", self.headers.get("Range", "").strip())
        if not asked or asked.groups() == ("", ""):
            return self.send(200, body, kind, headers)
        first, last = asked.groups()
        if first == "":  # the last N bytes
            first, last = max(0, len(body) - int(last)), len(body) - 1
        else:
            first, last = int(first), min(int(last or len(body) - 1), len(body) - 1)
        if first >= len(body) or first > last:
            return self.send(416, b"", kind, [("Content-Range", "bytes */%d" % len(body))])
        self.send(206, body[first:last + 1], kind,
                  headers + [("Content-Range", "bytes %d-%d/%d" % (first, last, len(body)))])

    def engine_page(self, host, engine):
        bundle, _, game_js = ENGINES[engine]
        return ENGINE_PAGE.substitute(title=escape(server_heading(host)), engine=js_value(engine),
                                      report_js=REPORT_JS, bundle=bundle, game_js=game_js,
                                      fullscreen_js=FULLSCREEN_JS)

    def game_page(self, host, params):
        heading = server_heading(host)
        frames = ""
        if params.get("frames") == "1":
            frames = "".join('<iframe src="/frame?n=%d"></iframe>\n' % n for n in (1, 2))
        # With slowms=N an image holds the page's load up for N ms.
        slow = ""
        if params.get("slowms", "").isdigit():
            slow = '<img src="/slow?ms=%s" alt="">\n' % params["slowms"]
        chat = '<input id="chat" autofocus>\n' if params.get("chat") == "1" else ""
        return GAME_PAGE.substitute(
            doctype="" if params.get("quirks") == "1" else "<!DOCTYPE html>\n",
            title="" if params.get("notitle") == "1" else escape(heading),
            heading=escape(heading), frames=frames, slow=slow, chat=chat, report_js=REPORT_JS,
            fullscreen_js=FULLSCREEN_JS, field_js=FIELD_JS, page_data_js=PAGE_DATA_JS)

    def take_report(self, host, params, body):
        cors = [("Access-Control-Allow-Origin", "*"), ("Cache-Control", "no-store")]
        raw = params.get("data") if self.command == "GET" else body.decode("utf-8", "replace")
        try:
            data = json.loads(raw)
        except (TypeError, ValueError):
            return self.send(400, "bad report\n", "text/plain; charset=utf-8", cors)
        self.site.record({"t": time.time(), "kind": "report", "host": host, "data": data})
        self.send(204, headers=cors)

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), fmt % args))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--port", type=int, default=0, help="0 picks a free port")
    ap.add_argument("--auto-ms", type=int, default=None,
                    help="hand over automatically this many ms after the login page loads")
    ap.add_argument("--handover", default=DEFAULT_HANDOVER,
                    help="address the login page hands over to, or 'iframe' (from a frame), "
                         "'iframes' (from 100 frames at once) or 'burst' (200 times, 1 ms apart)")
    ap.add_argument("--before-unload", action="store_true",
                    help="the login page asks before it is left (a beforeunload handler)")
    ap.add_argument("--login-answer", choices=sorted(ANSWERS), default="ok",
                    help="how login pages are answered (GET /answer?login=... changes it)")
    ap.add_argument("--game-answer", choices=sorted(ANSWERS), default="ok",
                    help="how game pages are answered (GET /answer?game=... changes it)")
    ap.add_argument("--login-delay-ms", type=int, default=0,
                    help="answer login pages this much later (keeps the loading page up)")
    ap.add_argument("--game-delay-ms", type=int, default=0,
                    help="answer game pages this much later (keeps them loading)")
    ap.add_argument("--offers", action="store_true",
                    help="the login page also offers new windows and a download (see OFFERS)")
    ap.add_argument("--log", default=None, help="append a JSON line per request/report")
    ap.add_argument("--watch-parent", action="store_true",
                    help="exit when the parent process goes away")
    args = ap.parse_args(argv)

    log_file = open(args.log, "a", encoding="utf-8") if args.log else None
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.site = Site(args.auto_ms, args.handover, log_file, args.login_delay_ms,
                       args.before_unload, {"login": args.login_answer, "game": args.game_answer},
                       args.game_delay_ms, args.offers)

    stop = threading.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        signal.signal(sig, lambda *_: stop.set())
    parent = os.getppid()
    worker = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2})
    worker.start()
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        while not stop.wait(0.5):
            if args.watch_parent and os.getppid() != parent:
                break
    finally:
        server.shutdown()
        worker.join(5)
        server.server_close()
        if log_file:
            log_file.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
