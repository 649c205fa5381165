// What both pages share: loading the game's module into the page's canvas
// and passing it the page's role ("play" or "demo").
"use strict";

// The canvas is drawn at the game's 1280 x 720 and scaled by the page to the
// largest 16:9 box that fits the window.
function patrolFit(canvas) {
  const fit = () => {
    const scale = Math.min(window.innerWidth / 1280, window.innerHeight / 720);
    canvas.style.width = Math.floor(1280 * scale) + "px";
    canvas.style.height = Math.floor(720 * scale) + "px";
  };
  window.addEventListener("resize", fit);
  fit();
}

function patrolFullScreen(on) {
  const page = document.documentElement;
  if (on && !document.fullscreenElement && page.requestFullscreen) {
    page.requestFullscreen({ navigationUI: "hide" }).then(() => {
      // A phone turns to landscape; desktop browsers refuse, which is fine.
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock("landscape").catch(() => {});
    }).catch(() => {});
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  }
}

function patrolStart(role, options) {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const started = performance.now();
  window.Module = Object.assign({
    arguments: [role],
    canvas: canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (text) => { if (status) status.textContent = text; },
    monitorRunDependencies: () => {},
    onRuntimeInitialized: () => { window.patrolReadyMs = performance.now() - started; },
  }, options || {});
  const script = document.createElement("script");
  script.src = "patrol.js";
  document.body.appendChild(script);
}
