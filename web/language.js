// The page's language: every text around the picture from the message
// catalogue (po/, made into messages.js at build time), in the first of the
// browser's languages the page has, or the one the picker chose and
// localStorage keeps. The rule is the windows' (Unit1/form/language.h):
// Slovak, the source, when no language is named; English for one the page
// does not have. Links and recipes never carry the language.
import { languages, messages } from './messages.js';

const STORED = 'orvenit-language';

// The language of a code as browsers write it ("cs-CZ", "en"); -1 for none.
function language_of_code(code) {
  return languages.indexOf(String(code).split(/[-_.@]/)[0].toLowerCase());
}

// The first of the preferred languages the page has; English when languages
// were named and none is one, Slovak when none were.
export function choose_language(preferred) {
  for (const code of preferred) {
    const l = language_of_code(code);
    if (l >= 0) return languages[l];
  }
  return preferred.some((code) => code !== '') ? 'en' : 'sk';
}

// The choice kept: a language's code, or '' for the browser's languages.
export function stored_choice() {
  try {
    const kept = localStorage.getItem(STORED);
    return languages.includes(kept) ? kept : '';
  } catch {
    return '';  // storage refused (a private window, a policy)
  }
}

export function store_choice(choice) {
  try {
    if (choice) localStorage.setItem(STORED, choice);
    else localStorage.removeItem(STORED);
  } catch {
    // Remembered only for this visit.
  }
}

let shown = 'sk';

export function browser_language() { return choose_language(navigator.languages ?? [navigator.language ?? '']); }
export function set_language(code) { shown = languages.includes(code) ? code : 'sk'; }
export function language() { return shown; }
export { languages };

// A text in the language shown, its {placeholders} filled from values.
export function t(id, values = {}) {
  const text = messages[shown][id] ?? messages.sk[id];
  return text.replace(/\{([a-z_]+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

// A text with <b>…</b> as nodes: bold words, every other character as text.
export function put_marked_text(element, id) {
  const parts = t(id).split(/(<b>.*?<\/b>)/);
  element.replaceChildren(...parts.map((part) => {
    const bold = /^<b>(.*)<\/b>$/.exec(part);
    if (!bold) return document.createTextNode(part);
    const b = document.createElement('b');
    b.textContent = bold[1];
    return b;
  }));
}
