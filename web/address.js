// The link is the picture: the recipe after # and, unless the picture fits
// the window, the magnification after ?zoom=. Anything may arrive in an
// address; what comes out is a recipe to try, or why there is none, in the
// page's language.

import { t } from './language.js';

// A recipe is under 100 characters; even written with %-escapes throughout
// it is under 300.
const LONGEST_ADDRESS_RECIPE = 300;

// { recipe } with the text after # ("" when there is none), or { problem };
// quoted(text) writes a text as a message echoes it.
export function recipe_in_address(hash, quoted) {
  const written = hash.startsWith('#') ? hash.slice(1) : hash;
  if (written.length > LONGEST_ADDRESS_RECIPE) {
    return { problem: t('page_address_too_long', { count: written.length }) };
  }
  try {
    return { recipe: decodeURIComponent(written) };
  } catch {
    // URIError: a % without two hexadecimal digits, or bytes that are not UTF-8.
    return { problem: t('page_address_bad_encoding', { text: quoted(written) }) };
  }
}

export const ZOOMS = ['fit', '1', '2', '3', '4'];

export function zoom_in_address(search) {
  const zoom = new URLSearchParams(search).get('zoom');
  return ZOOMS.includes(zoom) ? zoom : 'fit';
}

// Replaces the address without a new history entry, so that moving a
// slider does not fill Back with every step.
export function write_address(recipe, zoom) {
  const query = zoom === 'fit' ? '' : '?zoom=' + zoom;
  history.replaceState(null, '', location.pathname + query + '#' + recipe);
}
