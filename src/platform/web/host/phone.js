// What a phone asks of the page beyond a desktop's: the whole screen held sideways, a game that stands still
// while it is held upright or while the player is away, fingers that the system takes back, and a view that
// settles again after the on-screen keyboard.

import { PointerPhase } from './shared_numbers.js';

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

/// Asks for the full screen, held sideways, and gives whether the browser may be asked again: it refused, or has
/// not answered yet. Browsers that refuse the turn, or have neither, are left as they are.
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
  if (document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) {
    turn();
    return Promise.resolve(false);
  }
  try {
    return root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      turn();
      return false;
    }, () => {
      turn();
      return true;
    });
  } catch {
    turn();
    return Promise.resolve(true);
  }
}

/// `stage` takes the pointers, `field` is the page's text box.
export function followThePhone(game, stage, field) {
  const hold = stillness(game);

  // 'ask' until the browser has granted the full screen or shown that it has none, 'asking' while it answers.
  let screenWanted = 'ask';
  const held = new Map();  // touch pointer id → its last place, as [x, y] from the canvas's corner
  const canvasPlace = (event) => {
    const box = stage.firstElementChild.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  };
  let lifted = false;  // a touch has lifted since the last came down, and has not asked yet
  stage.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch') return;
    held.set(event.pointerId, canvasPlace(event));
    lifted = false;
  });
  stage.addEventListener('pointermove', (event) => {
    if (held.has(event.pointerId)) held.set(event.pointerId, canvasPlace(event));
  });
  for (const type of ['pointercancel', 'lostpointercapture'])
    stage.addEventListener(type, (event) => held.delete(event.pointerId));
  // A touch lets the page have the full screen only once the finger lifts, and engines differ in which of the
  // lift's events count: the pointer's, the touch's or the click after them. So a tap asks once, at the first of
  // them at which the browser shows that it would let the page. The game's own listener, added before these, has
  // taken the lift at the place that it was aimed at, before the view changes size.
  const askWithinTheTouch = () => {
    if (!lifted || screenWanted !== 'ask' || navigator.userActivation?.isActive === false) return;
    lifted = false;
    screenWanted = 'asking';
    askForTheScreen().then((again) => {
      if (screenWanted === 'asking') screenWanted = again ? 'ask' : 'done';
    });
  };
  stage.addEventListener('pointerup', (event) => {
    if (!held.delete(event.pointerId)) return;
    lifted = true;
    askWithinTheTouch();
  });
  stage.addEventListener('touchend', askWithinTheTouch);
  stage.addEventListener('click', askWithinTheTouch);
  // A system gesture that takes every finger may say so only with the touches' own event.
  stage.addEventListener('touchcancel', (event) => {
    if (event.touches.length > 0) return;
    for (const [id, [x, y]] of held) game.pelka_pointer(id, PointerPhase.Cancelled, x, y);
    held.clear();
  });

  const turned = document.getElementById('turn');
  const followTheTurn = () => {
    turned.hidden = !upright.matches;
    hold('upright', upright.matches);
  };
  upright.addEventListener('change', followTheTurn);
  followTheTurn();

  // Where the browser leaves the full screen, for a prompt of its own or the player's gesture, the next touch
  // asks again.
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && screenWanted === 'done') screenWanted = 'ask';
  });
  // Another app, a locked screen or a call: each browser tells of it in its own way, some in several.
  document.addEventListener('visibilitychange', () => {
    hold('hidden', document.hidden);
    // Coming back, the browser has left the full screen; the next touch asks again.
    if (document.hidden) screenWanted = 'ask';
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
