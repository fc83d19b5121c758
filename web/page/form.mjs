// The dialog's form on the engine, for the page and for the extension's
// popup (both hold the form of page.html). Values move between the fields
// and the form's own copy of them (maxChars, allowDigits) as the dialog's
// data exchange moves them: on each press of "Create Password...".
import { CODE_PAGE_NAMES, defaultCodePage } from './code_pages.mjs';
import { watchKeyPhrase } from './key_phrase_check.mjs';

const STEPPER_MIN = 2;
const STEPPER_MAX = 16;
const FIRST_MAX_CHARS = 8;

// The texts in the engine's order, each with the name a refusal gives it.
const TEXT_NAMES = ['Other information', 'Key Phrase', 'Login'];

const codePointName = (c) => `U+${c.toString(16).toUpperCase().padStart(4, '0')}`;
const KEY_PHRASE = 1;

// "code pages 932, 936, and 950 hold it": the end of a refusal of a character.
function holdersText(codePages) {
  if (codePages.length === 0) return 'none of the code pages holds it';
  const list = new Intl.ListFormat('en', { type: 'conjunction' }).format(codePages.map(String));
  return codePages.length === 1 ? `code page ${list} holds it` : `code pages ${list} hold it`;
}

// What a refusal says: of the key phrase only the rule it broke, never one
// of its characters (a message is seen, and may be kept in a screenshot); of
// the other texts also the character refused, and which code pages hold it.
function refusal(name, error, codePage, { secret, character, decomposed, holders }) {
  switch (error) {
    case 'empty':
      return `The ${name} is empty: the password of an empty key phrase is one anyone can make.`;
    case 'zero':
      return `The ${name} holds a zero character.`;
    case 'invalid':
      return `The ${name} holds text that is not valid Unicode.`;
    case 'decomposed':
      if (secret)
        return (
          `The ${name} holds a letter that code page ${codePage} holds only as a letter and combining marks, ` +
          'which the Windows program cannot be given as one character; type such a letter as the Windows ' +
          'keyboard sends it (the letter, then its combining marks), and it works.'
        );
      return (
        `The ${name} holds ${codePointName(decomposed.character)}, which the Windows program cannot be given as ` +
        `one character in code page ${codePage}; type it as ${decomposed.form.map(codePointName).join(' ')} ` +
        `(its letter, then its combining mark${decomposed.form.length > 2 ? 's' : ''}), as the Windows keyboard ` +
        'sends it, and it works.'
      );
    default: {
      const rule = `code page ${codePage} does not hold exactly (characters it could only approximate are refused too)`;
      if (secret || character === undefined) return `The ${name} holds a character that ${rule}.`;
      return `The ${name} holds ${codePointName(character)}, which ${rule}${holders ? `; ${holdersText(holders)}` : ''}.`;
    }
  }
}

// Starts the form of `document`:
//   engine        loadEngine()'s object, or null when the browser runs no WebAssembly
//   codePageTable (code page) => a promise of its table's bytes
//   settings      { load(), saveOptions(maxChars, allowDigits), saveCodePage(cp) }
//   languages     the browser's preferred languages
//   onCreated     (created, trigger) after each press that made a password:
//                 created = { password, otherInfo, login, maxChars, allowDigits, codePage },
//                 trigger = the field Enter was pressed in, or null
// Returns what the extension's popup adds to it.
export function startForm({ engine, codePageTable, settings, languages, onCreated }) {
  const $ = (id) => document.getElementById(id);
  const fields = {
    keyPhrase: $('key-phrase'),
    otherInfo: $('other-info'),
    login: $('login'),
    password: $('password'),
    maxChars: $('max-chars'),
    allowDigits: $('allow-digits'),
    codePage: $('code-page'),
  };
  const texts = [fields.otherInfo, fields.keyPhrase, fields.login];
  const messages = $('messages');
  const status = $('status');

  const stored = settings.load();
  let maxChars = stored.maxChars ?? FIRST_MAX_CHARS;
  let allowDigits = stored.allowDigits ?? false;

  for (const [number, name] of CODE_PAGE_NAMES) fields.codePage.add(new Option(`${number} ${name}`, String(number)));
  const firstCodePage = [stored.codePage, defaultCodePage(languages)].find((cp) => CODE_PAGE_NAMES.has(cp));
  fields.codePage.value = String(firstCodePage);

  function showMaxChars(value) {
    fields.maxChars.value = String(value);
    fields.maxChars.setAttribute('aria-valuenow', String(value));
  }
  showMaxChars(maxChars);
  fields.allowDigits.checked = allowDigits;
  // As in the dialog, the key phrase has the focus first.
  fields.keyPhrase.focus();
  watchKeyPhrase(fields.keyPhrase, $('key-phrase-check'));

  function say(lines) {
    messages.replaceChildren(...lines.map((line) => Object.assign(document.createElement('p'), { textContent: line })));
  }

  async function createPassword() {
    const codePage = Number(fields.codePage.value);
    const table = await codePageTable(codePage);
    const lines = [];
    // Max Chars, then Allow Digits: a value that is no integer stops the
    // exchange there, and the press goes on with both as they were.
    const typed = engine.parseInt(fields.maxChars.value);
    if (typed === null) {
      lines.push('Please enter an integer.');
    } else {
      maxChars = typed;
      allowDigits = fields.allowDigits.checked;
    }

    engine.useCodePage(table);
    const [otherInfo, keyPhrase, login] = texts.map((field) => field.value);
    const result = engine.derive(otherInfo, keyPhrase, login, maxChars, allowDigits ? 1 : 0);
    // A password anyone can make is none.
    if (keyPhrase === '') {
      result.refused ??= [];
      result.refused[KEY_PHRASE] = 'empty';
    }
    // Named in the form's order.
    for (const index of [1, 0, 2]) {
      const error = result.refused?.[index];
      if (error) {
        texts[index].setAttribute('aria-invalid', 'true');
        const secret = index === KEY_PHRASE;
        const character = result.characters?.[index];
        const holders = !secret && error === 'not-held' ? engine.codePagesHolding(character) : null;
        lines.push(
          refusal(TEXT_NAMES[index], error, codePage, { secret, character, decomposed: result.decomposed?.[index], holders }),
        );
      } else {
        texts[index].removeAttribute('aria-invalid');
      }
    }
    if (result.refused) {
      fields.password.value = '';
    } else {
      fields.password.value = result.password;
      settings.saveOptions(maxChars, allowDigits);
      settings.saveCodePage(codePage);
    }
    showMaxChars(maxChars);
    fields.allowDigits.checked = allowDigits;
    status.textContent = '';
    say(lines);
    if (typed === null) {
      fields.maxChars.focus();
      fields.maxChars.select();
    }
    return result.refused ? null : { password: result.password, otherInfo, login, maxChars, allowDigits, codePage };
  }

  // A press that fails for any reason says so, and leaves no password
  // standing that could pass for the new one.
  async function press(trigger) {
    if (!engine) return;
    let created;
    try {
      created = await createPassword();
    } catch (error) {
      fields.password.value = '';
      status.textContent = '';
      say([`No password was made: something went wrong (${error?.message ?? error}).`]);
      return;
    }
    if (created) await onCreated?.(created, trigger);
  }

  // Enter in any field presses "Create Password...", as in the dialog, except
  // while an input method is composing a character.
  $('form').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
    if (!(event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement)) return;
    event.preventDefault();
    press(event.target);
  });
  $('create').addEventListener('click', () => press(null));
  // The form only holds the fields (a password field outside one puzzles
  // browsers); it is never sent anywhere.
  $('form').addEventListener('submit', (event) => event.preventDefault());

  // Leaving the page leaves no text behind, for a browser to offer to keep or
  // to show again from its history.
  window.addEventListener('pagehide', () => {
    for (const field of [fields.keyPhrase, fields.otherInfo, fields.login, fields.password]) field.value = '';
  });

  $('show-key-phrase').addEventListener('click', (event) => {
    const show = fields.keyPhrase.type === 'password';
    fields.keyPhrase.type = show ? 'text' : 'password';
    event.currentTarget.setAttribute('aria-pressed', String(show));
  });

  // The arrows take the number the field holds (else the last one taken) one
  // step on, and stop at 2 and 16.
  function step(by) {
    const current = engine?.parseInt(fields.maxChars.value) ?? maxChars;
    showMaxChars(Math.min(Math.max(current + by, STEPPER_MIN), STEPPER_MAX));
  }
  fields.maxChars.addEventListener('keydown', (event) => {
    const by = { ArrowUp: 1, ArrowDown: -1 }[event.key];
    if (by === undefined) return;
    event.preventDefault();
    step(by);
  });
  for (const button of document.querySelectorAll('[data-step]'))
    button.addEventListener('click', () => step(Number(button.dataset.step)));

  fields.codePage.addEventListener('change', () => {
    const codePage = Number(fields.codePage.value);
    settings.saveCodePage(codePage);
    codePageTable(codePage);
  });

  $('copy').addEventListener('click', async () => {
    const password = fields.password.value;
    if (password === '') return;
    let copied = false;
    try {
      await navigator.clipboard.writeText(password);
      copied = true;
    } catch {
      // No clipboard interface (a page served without https): the selection's copy command.
      fields.password.select();
      copied = document.execCommand('copy');
    }
    status.textContent = copied ? 'Copied.' : 'Could not copy: select the password and copy it.';
  });

  return {
    fields,
    firstCodePage,
    say,
    press,
    // Values remembered elsewhere (the popup's memory of a site), as if they
    // had been taken by a press.
    restore(values) {
      if (values.otherInfo !== undefined) fields.otherInfo.value = values.otherInfo;
      if (values.login !== undefined) fields.login.value = values.login;
      if (values.maxChars !== undefined) showMaxChars((maxChars = values.maxChars));
      if (values.allowDigits !== undefined) fields.allowDigits.checked = allowDigits = values.allowDigits;
      if (values.codePage !== undefined && CODE_PAGE_NAMES.has(values.codePage)) {
        fields.codePage.value = String(values.codePage);
        codePageTable(values.codePage);
      }
    },
  };
}
