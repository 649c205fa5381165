// The play page: the game in the canvas, played by touch or by mouse and
// keyboard.
"use strict";
(() => {
  const canvas = document.getElementById("canvas");
  patrolFit(canvas);

  // The first tap or click asks for landscape full screen; browsers also
  // let the page's sound start only after such a gesture (the game's audio
  // resumes itself on it).
  let first = true;
  const firstGesture = () => {
    if (!first) return;
    first = false;
    patrolFullScreen(true);
  };
  canvas.addEventListener("touchstart", firstGesture, { passive: true });
  canvas.addEventListener("mousedown", firstGesture);

  // With a mouse, looking around (the right button held) locks the pointer,
  // so the view turns as far as the hand moves.
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("mousedown", (e) => {
    if (e.button === 2 && canvas.requestPointerLock) canvas.requestPointerLock();
  });
  window.addEventListener("mouseup", (e) => {
    if (e.button === 2 && document.pointerLockElement === canvas) document.exitPointerLock();
  });

  // F5 toggles full screen instead of reloading the page while the game
  // has the keyboard.
  window.addEventListener("keydown", (e) => {
    if (e.key === "F5") {
      e.preventDefault();
      patrolFullScreen(!document.fullscreenElement);
    }
  }, true);

  // A browser test may have put the driver's commands in window.patrolScript
  // before the page loaded: they run against the window instead of play,
  // and window.patrolScriptDone tells when they are over.
  if (typeof window.patrolScript === "string") {
    const answers = [];
    patrolStart("script", {
      preRun: [() => FS.writeFile("/script.txt", window.patrolScript)],
      print: (line) => answers.push(line),
      postRun: [() => { window.patrolScriptDone = answers; }],
    });
    return;
  }
  patrolStart("play");
  // The game as it is played, for the console and the browser tests: one of
  // the driver's reading commands ("pos Horse"), answered as its JSON.
  Module.patrolAsk = (line) => JSON.parse(ccall("patrol_ask", "string", ["string"], [line]));
})();
