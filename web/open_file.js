import { t } from './language.js';

// Opening a picture file Orvenit wrote, in the browser: nothing is uploaded.
// A file up to the core's whole-file limit is read whole, a larger one only
// by its head (the core's limit, however large the file), and the core's
// reader, the windows' own, finds the recipe in them.

// The picture the file carries drawn, and "" returned; or why the file gives
// none, in the page's language, naming it.
export async function open_file(core, file) {
  const held = file.size <= core.whole_file_limit;
  let bytes;
  try {
    // One byte more than the head limit tells whether the file goes on.
    bytes = new Uint8Array(await file.slice(0, held ? file.size : core.head_limit + 1).arrayBuffer());
  } catch {
    return t('page_cannot_read', { file: core.quoted(file.name) });
  }
  // A file that changed size since it was chosen is read as far as it goes.
  const whole = held ? bytes.length === file.size : bytes.length <= core.head_limit;
  return core.open_file(file.name, whole ? bytes : bytes.subarray(0, core.head_limit), whole);
}

// The one file a drop or the file input hands over; a message for several.
export function one_file(files) {
  if (files.length === 1) return { file: files[0] };
  return { problem: t('one_picture_at_a_time', { count: files.length }) + '.' };
}
