// The agreement of a form (the page's, or the extension's popup, which holds
// the same form) with mirrowin-cli on the inputs stress-agreement-cli --mixed
// wrote: the same password for every input the CLI takes, and a refusal
// naming the same field for every input it refuses (a character, or an
// empty key phrase).
import { readVectorFile, typedTexts } from './vector_file.mjs';

// mirrowin-cli checks the fields in this order and names the first it refuses.
export const CLI_FIELDS = [
  ['other information', 'Other information (optional)'],
  ['login', 'Login (Optional)'],
  ['key phrase', 'Key Phrase'],
];

// In the page: each input put into the form's fields as typing leaves them,
// "Create Password..." pressed, and what the page then shows.
export async function pressAll(inputs) {
  const byLabel = (text) => [...document.querySelectorAll('label')].find((l) => l.textContent === text).control;
  const field = {
    keyPhrase: byLabel('Key Phrase'),
    otherInfo: byLabel('Other information (optional)'),
    login: byLabel('Login (Optional)'),
    password: byLabel('Password'),
    maxChars: byLabel('Max Chars'),
    allowDigits: byLabel('Allow Digits'),
    codePage: byLabel('Code page'),
  };
  const create = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Create Password...');
  const alert = document.querySelector('[role="alert"]');
  const put = (element, value) => {
    element.value = value;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const answers = [];
  for (const input of inputs) {
    if (field.codePage.value !== String(input.codePage)) {
      field.codePage.value = String(input.codePage);
      field.codePage.dispatchEvent(new Event('change', { bubbles: true }));
    }
    put(field.keyPhrase, input.keyPhrase);
    put(field.otherInfo, input.otherInfo);
    put(field.login, input.login);
    put(field.maxChars, String(input.maxChars));
    field.allowDigits.checked = input.allowDigits !== 0;
    field.password.value = '(pending)';
    create.click();
    for (let waited = 0; field.password.value === '(pending)'; waited++) {
      if (waited > 2000) throw new Error('the page did not answer a press within 2 s');
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
    answers.push({
      password: field.password.value,
      alert: alert.textContent,
      invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((e) => e.labels[0].textContent),
    });
  }
  return answers;
}

// The cases of a file and the inputs to press for them.
export function agreementCases(file, codePage) {
  const cases = readVectorFile(file);
  const inputs = cases.map((c) => ({ ...typedTexts(c), codePage, maxChars: c.maxChars, allowDigits: c.allowDigits }));
  return { cases, inputs };
}

// { disagreements, passwords, refusals } of the answers pressAll gave.
export function compareAnswers(cases, inputs, answers) {
  const disagreements = [];
  let passwords = 0;
  let refusals = 0;
  cases.forEach((c, i) => {
    const answer = answers[i];
    const shown = { password: answer.password, alert: answer.alert, invalid: answer.invalid };
    if (c.refused === undefined) {
      if (answer.password === c.password && answer.alert === '' && answer.invalid.length === 0) passwords++;
      else disagreements.push({ case: c.note, cli: c.password, page: shown, input: inputs[i] });
      return;
    }
    const firstRefused = CLI_FIELDS.find(([, label]) => answer.invalid.includes(label))?.[0];
    const named = answer.invalid.every((label) => {
      const name = label.replace(/ \(.*/, '');
      return answer.alert.includes(`The ${name} holds`) || answer.alert.includes(`The ${name} is empty`);
    });
    if (answer.password === '' && firstRefused === c.refused && named) refusals++;
    else disagreements.push({ case: c.note, cli: `refused: ${c.refused}`, page: shown, input: inputs[i] });
  });
  return { disagreements, passwords, refusals };
}
