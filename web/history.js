// Undo and redo: every picture the page showed, each by its recipe, so that
// going back shows exactly that picture again. The same rules as the
// window's history (Unit1/form/history.h): the first picture recorded is the
// start; each later one that differs from the current picture is one step,
// and drops the steps an undo left ahead; while a press on a slider is held,
// its pictures make one step; the oldest steps go first past the limit.

export class History {
  constructor(limit = 10000) {
    this.limit = Math.max(1, limit);
    this.shown = [];
    this.at = 0;
    this.pressed = false;
    this.press_stepped = false;
  }

  record(recipe) {
    if (this.shown.length === 0) {
      this.shown.push(recipe);
      return;
    }
    if (recipe === this.shown[this.at]) return;
    if (this.press_stepped) {
      // A press that comes back to where it began has made no step.
      if (recipe === this.shown[this.at - 1]) {
        this.shown.pop();
        this.at -= 1;
        this.press_stepped = false;
      } else {
        this.shown[this.at] = recipe;
      }
      return;
    }
    this.shown.length = this.at + 1;
    this.shown.push(recipe);
    if (this.shown.length > this.limit + 1) this.shown.shift();
    this.at = this.shown.length - 1;
    this.press_stepped = this.pressed;
  }

  press() {
    this.pressed = true;
    this.press_stepped = false;
  }

  release() {
    this.pressed = false;
    this.press_stepped = false;
  }

  get can_undo() { return this.at > 0; }
  get can_redo() { return this.at + 1 < this.shown.length; }

  // The recipe to show, now current, or null when there is none.
  undo() {
    this.press_stepped = false;
    return this.can_undo ? this.shown[--this.at] : null;
  }

  redo() {
    this.press_stepped = false;
    return this.can_redo ? this.shown[++this.at] : null;
  }
}
