// The game's save in the browser's local storage, and the browser asked to keep that storage for good.

import { Keeping } from './shared_numbers.js';

const { Surely: surely, WhileRoomLasts: whileRoomLasts, WhileVisited: whileVisited } = Keeping;
const kept = { [surely]: 'for good', [whileRoomLasts]: 'until the device runs short of space',
  [whileVisited]: 'until a week without a visit' };

// Every browser of an iPhone or iPad is Safari's engine, which clears a site's storage after seven days of use
// without a visit, unless the site was started from the home screen, where it opens standalone whatever the home
// screen's manifest asks. An iPad may call itself a Mac.
const apple = /iP(hone|ad|od)/.test(navigator.userAgent) ||
  (navigator.userAgent.includes('Macintosh') && navigator.maxTouchPoints > 1);
const fromHomeScreen = () => navigator.standalone === true || matchMedia('(display-mode: standalone)').matches;

/// The next input of the player's that lets a page ask for things: a touch's lift, a click or a key, at the first
/// of its events at which the browser shows the page's activation, since engines count different ones.
function nextActivation() {
  return new Promise((resolve) => {
    const types = ['pointerup', 'touchend', 'click', 'pointerdown', 'keydown'];
    const heard = (event) => {
      if (event.type === 'pointerdown' && event.pointerType !== 'mouse') return;
      if (navigator.userActivation?.isActive === false) return;
      for (const type of types) window.removeEventListener(type, heard, true);
      resolve();
    };
    for (const type of types) window.addEventListener(type, heard, true);
  });
}

/// Asks the browser to keep the storage for good, and gives how long it will keep it. Where it has not yet seen
/// the player act, it may refuse only for that, and is asked once more at the player's next action.
async function askToKeep() {
  const storage = navigator.storage;
  if (await storage?.persisted?.()) return surely;
  if (apple && fromHomeScreen()) return surely;
  if (storage?.persist) {
    // Whether the page could show the player's action as it asked, not by the time that the answer came.
    const acting = navigator.userActivation?.isActive;
    if (await storage.persist()) return surely;
    if (!acting) {
      await nextActivation();
      if (await storage.persist()) return surely;
    }
  }
  return apple ? whileVisited : whileRoomLasts;
}

/// The store of the game's save. `told(keeping)` hands the game how long the browser keeps it, once known: the
/// browser is asked once there is a save to keep, as soon as a read finds one or a write has been taken.
export function openStore(told) {
  let asked = false;
  const ask = () => {
    asked = true;
    askToKeep().then((keeping) => {
      console.log(`the browser keeps the save ${kept[keeping]}`);
      told(keeping);
    }, (error) => {
      console.warn(`the browser does not say whether it keeps the save: ${error.message}`);
      told(apple ? whileVisited : whileRoomLasts);
    });
  };
  return {
    read(key) {
      try {
        const value = localStorage.getItem(key);
        if (value !== null && !asked) ask();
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
      if (!asked) ask();
      return true;
    },
  };
}
