// What a phone asks of the page beyond a desktop's: the whole screen held sideways, a game that stands still
// while it is held upright or while the player is away, fingers that the system takes back, and a view that
// settles again after the on-screen keyboard.

const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');

/// Makes the game stand still while any reason holds, the way a hidden page does: no steps, no sound, and the
/// time away not counted.
function stillness(game) {
  const reasons = new Set();
  return (reason, holds) => {
    const before = reasons.size > 0;
    if (holds) reasons.add(reason);
    else reasons.delete(reason);
    if (before !== reasons.size > 0) game.pelka_visible(reasons.size > 0 ? 0 : 1);
  };
}

/// Asks for the full screen, held sideways. Browsers that refuse either, or have neither, are left as they are.
function askForTheScreen() {
  const quiet = () => {};
  const turn = () => {
    try {
      screen.orientation?.lock?.('landscape')?.catch(quiet);
    } catch {
      // Some browsers throw rather than reject.
    }
  };
  const root = document.documentElement;
  if (document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return turn();
  try {
    root.requestFullscreen({ navigationUI: 'hide' }).then(turn, turn);
  } catch {
    turn();
  }
}

/// `stage` takes the pointers, `field` is the page's text box.
export function followThePhone(game, stage, field) {
  const hold = stillness(game);

  let asked = false;
  const held = new Map();  // touch pointer id → its last place, as [x, y] from the canvas's corner
  const canvasPlace = (event) => {
    const box = stage.firstElementChild.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  };
  stage.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    held.set(event.pointerId, canvasPlace(event));
    // The browser lets a page have the full screen only within a touch.
    if (!asked) askForTheScreen();
    asked = true;
  });
  stage.addEventListener('pointermove', (event) => {
    if (held.has(event.pointerId)) held.set(event.pointerId, canvasPlace(event));
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
    stage.addEventListener(type, (event) => held.delete(event.pointerId));
  // A system gesture that takes every finger may say so only with the touches' own event.
  stage.addEventListener('touchcancel', (event) => {
    if (event.touches.length > 0) return;
    for (const [id, [x, y]] of held) game.pelka_pointer(id, 3, x, y);
    held.clear();
  });

  const turned = document.getElementById('turn');
  const followTheTurn = () => {
    turned.hidden = !upright.matches;
    hold('upright', upright.matches);
  };
  upright.addEventListener('change', followTheTurn);
  followTheTurn();

  // Another app, a locked screen or a call: each browser tells of it in its own way, some in several.
  document.addEventListener('visibilitychange', () => {
    hold('hidden', document.hidden);
    // Coming back, the browser has left the full screen; the next touch asks again.
    if (document.hidden) asked = false;
  });
  hold('hidden', document.hidden);
  window.addEventListener('pagehide', () => hold('gone', true));
  window.addEventListener('pageshow', () => hold('gone', false));
  document.addEventListener('freeze', () => hold('frozen', true));
  document.addEventListener('resume', () => hold('frozen', false));
  window.addEventListener('blur', () => hold('unfocused', true));
  window.addEventListener('focus', () => hold('unfocused', false));

  // The keyboard may have pushed the view up to keep the box in sight; once it is gone, the view comes back.
  const settle = () => {
    if (document.activeElement !== field && (window.scrollX || window.scrollY)) window.scrollTo(0, 0);
  };
  window.visualViewport?.addEventListener('resize', settle);
  window.visualViewport?.addEventListener('scroll', settle);
  field.addEventListener('blur', () => window.scrollTo(0, 0));
}
