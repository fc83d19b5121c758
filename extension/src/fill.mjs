// What runs in the site's page, injected by the popup (scripting.executeScript
// into the top frame only). The browser sends the function to the page as its
// source text, so it stands alone: everything it uses is inside it. Only the
// password and the login ever cross into the page; the key phrase never does.
//
// It runs in the extension's own world, whose variables and functions the
// page's scripts cannot reach. What it writes into a field is the page's,
// as typed text is: the page's scripts can read the field's value, and they
// learn of it by the events typing gives (pages built on script frameworks
// listen to those). So it fills only fields the user can see, where typing
// would have put the text.

// A field the popup may fill where the user can see it: rendered at a usable
// size, not disabled or read-only, with no (near) zero opacity on it or an
// element around it, not clipped (a usable part of it left by the boxes
// around it), inside the page or scrollable into it, and the topmost element
// at its centre and across its middle (through open shadow roots). Fields
// in open shadow roots count; a closed root keeps its fields to itself.
//
// request: { origin } probes: { origin, secure, passwordFields };
// { origin, password, login } fills: the focused password field when it is
// one such field, else the only one (both fields of a sign-up form that asks
// twice), and the login into an empty user-name field of the same form;
// { ..., pick: true } fills the password field the user clicks (or reaches
// with Tab) within PICK_SECONDS, when the page has more than one.
// A fill answers { filled: how many password fields, login: 'filled' |
// 'kept' (the field held a name) | 'absent' (none in the form) | 'none' (no
// login was given) } or { refused: 'navigated' | 'no-field' | 'ask' |
// 'no-pick' }.
export function inPage(request) {
  const MIN_WIDTH = 16;
  const MIN_HEIGHT = 10;
  const MIN_OPACITY = 0.2;
  const PICK_SECONDS = 60;

  if (location.origin !== request.origin) return { refused: 'navigated' };

  // Every input of the page, its open shadow roots' too.
  function inputs() {
    const found = [];
    const walk = (root) => {
      for (const element of root.querySelectorAll('*')) {
        if (element.localName === 'input') found.push(element);
        if (element.shadowRoot) walk(element.shadowRoot);
      }
    };
    walk(document);
    return found;
  }
  const isPassword = (field) => field?.localName === 'input' && field.type === 'password';
  const isUserName = (field) => field.localName === 'input' && ['text', 'email', 'tel'].includes(field.type);

  // The element around `node` as the page is drawn (a slotted element sits in its slot).
  const around = (node) => node.assignedSlot ?? node.parentElement ?? node.parentNode?.host ?? null;

  // The topmost element at a point of the viewport, looked for into open shadow roots.
  function topmostAt(x, y) {
    let element = document.elementFromPoint(x, y);
    while (element?.shadowRoot) {
      const inner = element.shadowRoot.elementFromPoint(x, y);
      if (!inner || inner === element) break;
      element = inner;
    }
    return element;
  }
  // Whether `field` is what the user meets at the point: itself, or its own label over it.
  const meets = (field, x, y) => {
    const top = topmostAt(x, y);
    return top === field || (top?.localName === 'label' && top.control === field);
  };

  // What can be told of a field without scrolling: { shown, inView }.
  function look(field) {
    const no = { shown: false, inView: false };
    if (field.disabled || field.readOnly) return no;
    if (!field.checkVisibility({ visibilityProperty: true, contentVisibilityAuto: true })) return no;
    const box = field.getBoundingClientRect();
    if (box.width < MIN_WIDTH || box.height < MIN_HEIGHT) return no;
    let opacity = 1;
    let fixed = false;
    for (let element = field; element; element = around(element)) {
      const style = getComputedStyle(element);
      opacity *= Number(style.opacity);
      if (style.clipPath !== 'none') return no;
      if (style.clip !== 'auto' && style.clip !== '' && ['absolute', 'fixed'].includes(style.position)) return no;
      fixed ||= style.position === 'fixed';
    }
    if (opacity < MIN_OPACITY) return no;
    // Inside the page: within the area it can be scrolled over (what is
    // fixed to the window, within the window).
    const page = document.scrollingElement ?? document.documentElement;
    const [dx, dy, width, height] = fixed ? [0, 0, innerWidth, innerHeight] : [scrollX, scrollY, page.scrollWidth, page.scrollHeight];
    if (box.left + dx < 0 || box.top + dy < 0 || box.right + dx > width || box.bottom + dy > height) return no;
    const inView = box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
    return { shown: true, inView };
  }
  // The part of the field its clipping boxes leave to be seen: each box
  // around it that clips what overflows it, up to its containing block
  // (what is absolutely positioned escapes the boxes between; what is fixed,
  // all of them).
  function visiblePart(field) {
    let { left, top, right, bottom } = field.getBoundingClientRect();
    let position = getComputedStyle(field).position;
    for (let element = around(field); element && position !== 'fixed'; element = around(element)) {
      if (element === document.documentElement || element === document.body) break; // their overflow is the window's
      const style = getComputedStyle(element);
      if (position === 'absolute' && style.position === 'static') continue;
      if (style.overflowX !== 'visible' || style.overflowY !== 'visible') {
        const box = element.getBoundingClientRect();
        const [x, y] = [box.left + element.clientLeft, box.top + element.clientTop];
        [left, top] = [Math.max(left, x), Math.max(top, y)];
        [right, bottom] = [Math.min(right, x + element.clientWidth), Math.min(bottom, y + element.clientHeight)];
      }
      position = style.position;
    }
    return { left, top, width: right - left, height: bottom - top };
  }
  // Seen: enough of it left by its clipping boxes, and it is what the user
  // meets at that part's centre and two points either side of it on its
  // middle line.
  function seen(field) {
    const part = visiblePart(field);
    if (part.width < MIN_WIDTH || part.height < MIN_HEIGHT) return false;
    const y = part.top + part.height / 2;
    return [0.25, 0.5, 0.75].every((share) => meets(field, part.left + part.width * share, y));
  }
  // Whether the field's centre is out of the view of a box the user can
  // scroll (a long form in a dialog of its own), and each such box is large
  // enough to show it.
  function scrolledAway(field) {
    const box = field.getBoundingClientRect();
    const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
    let away = false;
    for (let element = around(field); element && element !== document.documentElement; element = around(element)) {
      const style = getComputedStyle(element);
      if (![style.overflowX, style.overflowY].some((overflow) => overflow === 'auto' || overflow === 'scroll')) continue;
      const view = element.getBoundingClientRect();
      if (x >= view.left && x <= view.right && y >= view.top && y <= view.bottom) continue;
      if (element.clientWidth < MIN_WIDTH || element.clientHeight < MIN_HEIGHT) return false;
      away = true;
    }
    return away;
  }
  // Could be filled, as far as can be told without scrolling.
  const candidate = (field) => {
    const { shown, inView } = look(field);
    return shown && (!inView || seen(field) || scrolledAway(field));
  };
  // Is in view and seen, once scrolled to where needed.
  function reachable(field) {
    if (!look(field).shown) return false;
    if (look(field).inView && seen(field)) return true;
    field.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
    return look(field).inView && seen(field);
  }

  const all = inputs();
  const passwords = all.filter((field) => isPassword(field) && candidate(field));
  if (request.password === undefined) return { origin: location.origin, secure: window.isSecureContext, passwordFields: passwords.length };

  // Fields of one form: the same form, or no form in the same document or shadow root.
  const together = (a, b) => a.form === b.form && (a.form !== null || a.getRootNode() === b.getRootNode());
  // A sign-up form asks for the new password twice: two such fields in one form, neither the current password.
  function fieldsOf(target) {
    const pair = passwords.filter((field) => together(field, target));
    const twice = pair.length === 2 && pair.every((field) => field.autocomplete !== 'current-password');
    return twice ? pair : [target];
  }

  const type = (field, value) => {
    field.focus();
    field.value = value;
    field.dispatchEvent(new InputEvent('input', { bubbles: true, composed: true, inputType: 'insertText', data: value }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  };

  // The user-name field: the one marked as such, else the last text field
  // before the first password field, of its form.
  function fillLogin(first) {
    if (request.login === '') return 'none';
    const names = all.filter((field) => isUserName(field) && together(field, first) && candidate(field));
    const marked = names.find((field) => /\busername\b/.test(field.autocomplete));
    const before = names.filter((field) => field.compareDocumentPosition(first) & Node.DOCUMENT_POSITION_FOLLOWING);
    const user = marked ?? before[before.length - 1];
    if (!user || !reachable(user)) return 'absent';
    if (user.value !== '') return 'kept';
    type(user, request.login);
    return 'filled';
  }

  function fillFrom(target) {
    const fields = fieldsOf(target).filter(reachable);
    if (!fields.includes(target)) return { refused: 'no-field' };
    const login = fillLogin(fields[0]);
    for (const field of fields) type(field, request.password);
    target.focus();
    return { filled: fields.length, login };
  }

  // The field the user clicks or reaches with Tab (real input only: the
  // page's own events are not trusted), looked at again as it is then.
  function pick() {
    window.mirrowinPick?.({ refused: 'no-pick' });
    return new Promise((resolve) => {
      const done = (answer) => {
        window.removeEventListener('click', clicked, true);
        window.removeEventListener('keyup', keyed, true);
        clearTimeout(timer);
        window.mirrowinPick = undefined;
        resolve(answer);
      };
      function clicked(event) {
        const [field] = event.composedPath();
        if (event.isTrusted && isPassword(field) && look(field).shown && meets(field, event.clientX, event.clientY)) done(fillFrom(field));
      }
      function keyed(event) {
        const [field] = event.composedPath();
        if (!event.isTrusted) return;
        if (event.key === 'Escape') done({ refused: 'no-pick' });
        else if (event.key === 'Tab' && isPassword(field) && reachable(field)) done(fillFrom(field));
      }
      const timer = setTimeout(() => done({ refused: 'no-pick' }), PICK_SECONDS * 1000);
      window.addEventListener('click', clicked, true);
      window.addEventListener('keyup', keyed, true);
      window.mirrowinPick = done;
    });
  }

  if (request.pick) return pick();
  let focused = document.activeElement;
  while (focused?.shadowRoot?.activeElement) focused = focused.shadowRoot.activeElement;
  if (passwords.includes(focused)) return fillFrom(focused);
  if (passwords.length === 0) return { refused: 'no-field' };
  if (passwords.length === 1 || (passwords.length === 2 && fieldsOf(passwords[0]).length === 2)) return fillFrom(passwords[0]);
  return { refused: 'ask' };
}
