// The game's save in the browser's local storage, and the browser asked to keep that storage for good.

import { Keeping } from './shared_numbers.js';

const { Surely: surely, WhileRoomLasts: whileRoomLasts, WhileVisited: whileVisited, UntilAllowed: untilAllowed } =
  Keeping;
const kept = { [surely]: 'for good', [whileRoomLasts]: 'until the device runs short of space',
  [whileVisited]: 'until a week without a visit',
  [untilAllowed]: 'until the device runs short of space, unless the player allows it for good' };

// Every browser of an iPhone or iPad is Safari's engine, which clears a site's storage after seven days of use
// without a visit, unless the site was started from the home screen, where it opens standalone whatever the home
// screen's manifest asks. An iPad may call itself a Mac.
const apple = /iP(hone|ad|od)/.test(navigator.userAgent) ||
  (navigator.userAgent.includes('Macintosh') && navigator.maxTouchPoints > 1);
const fromHomeScreen = () => navigator.standalone === true || matchMedia('(display-mode: standalone)').matches;
// Firefox leaves the answer to the player, in a prompt of its own, and leaves the full screen to show it; entering
// the full screen takes away a prompt that is still open, as a refusal. The others answer by their own rules.
const asksThePlayer = !apple && /\bFirefox\//.test(navigator.userAgent);
// How long the storage is kept where the browser has not granted it for good.
const notForGood = apple ? whileVisited : asksThePlayer ? untilAllowed : whileRoomLasts;
// Milliseconds that a prompt may stand unanswered before the game is told how the save is kept meanwhile.
const answerWait = 15000;
// The save holds something of the player's own once it holds a name; before that, the browser is not asked.
const nameKey = 'qZ_uname';

/// The next input of the player's that lets a page ask for things: a touch's lift, a click or a key, at the first
/// of its events at which the browser shows the page's activation, since engines count different ones. A touch
/// while the page may still take the full screen is left to that request.
function nextActivation() {
  return new Promise((resolve) => {
    const types = ['pointerup', 'touchend', 'click', 'pointerdown', 'keydown'];
    const heard = (event) => {
      if (event.type === 'pointerdown' && event.pointerType !== 'mouse') return;
      if (event.type !== 'keydown' && event.pointerType !== 'mouse' && document.fullscreenEnabled &&
          !document.fullscreenElement) return;
      if (navigator.userActivation?.isActive === false) return;
      for (const type of types) window.removeEventListener(type, heard, true);
      resolve();
    };
    for (const type of types) window.addEventListener(type, heard, true);
  });
}

/// Asks the browser to keep the storage for good, and tells `tell` how long it will keep it. Where it has not yet
/// seen the player act, it may refuse only for that, and is asked once more at the player's next action; where it
/// asks the player, it is asked once, and `tell` hears meanwhile should the player leave its prompt unanswered.
async function askToKeep(tell) {
  const storage = navigator.storage;
  if (await storage?.persisted?.()) return tell(surely);
  if (apple && fromHomeScreen()) return tell(surely);
  if (!storage?.persist) return tell(notForGood);
  if (asksThePlayer) {
    const unanswered = setTimeout(() => tell(notForGood), answerWait);
    const granted = await storage.persist();
    clearTimeout(unanswered);
    return tell(granted ? surely : notForGood);
  }
  // Whether the page could show the player's action as it asked, not by the time that the answer came.
  const acting = navigator.userActivation?.isActive;
  if (await storage.persist()) return tell(surely);
  if (!acting) {
    await nextActivation();
    if (await storage.persist()) return tell(surely);
  }
  tell(notForGood);
}

/// The store of the game's save. `told(keeping)` hands the game how long the browser keeps it, once known, and
/// again should that change. The browser is asked once the save is worth keeping, as soon as a read finds it so
/// or a write makes it so; where it asks the player, not while the page is in the full screen, which its prompt
/// would end, but once the page is out of it.
export function openStore(told) {
  let worthKeeping = false, asked = false, last = null;
  const tell = (keeping) => {
    if (keeping === last) return;
    last = keeping;
    console.log(`the browser keeps the save ${kept[keeping]}`);
    told(keeping);
  };
  const ask = () => {
    if (asked || !worthKeeping || (asksThePlayer && document.fullscreenElement)) return;
    asked = true;
    askToKeep(tell).catch((error) => {
      console.warn(`the browser does not say whether it keeps the save: ${error.message}`);
      tell(notForGood);
    });
  };
  if (asksThePlayer) document.addEventListener('fullscreenchange', ask);
  const weigh = (key, value) => {
    if (key !== nameKey || !value) return;
    worthKeeping = true;
    ask();
  };
  return {
    read(key) {
      try {
        const value = localStorage.getItem(key);
        weigh(key, value);
        return value;
      } catch (error) {
        console.warn(`the browser's storage cannot be read: ${error.message}`);
        return null;
      }
    },
    /// False when the browser refused the write.
    write(key, value) {
      try {
        localStorage.setItem(key, value);
      } catch (error) {
        console.warn(`the browser's storage refused a write: ${error.message}`);
        return false;
      }
      weigh(key, value);
      return true;
    },
  };
}
