// The code pages the page converts text to: the numbers are those of
// mirrowin-cli --code-page (the build checks that both lists agree).
export const CODE_PAGE_NAMES = new Map([
  [874, 'Thai'],
  [932, 'Japanese'],
  [936, 'Chinese, simplified'],
  [949, 'Korean'],
  [950, 'Chinese, traditional'],
  [1250, 'Central European'],
  [1251, 'Cyrillic'],
  [1252, 'Western European'],
  [1253, 'Greek'],
  [1254, 'Turkish'],
  [1255, 'Hebrew'],
  [1256, 'Arabic'],
  [1257, 'Baltic'],
  [1258, 'Vietnamese'],
  [1361, 'Korean, Johab'],
]);

const FALLBACK_CODE_PAGE = 1252;

// Languages by the ANSI code page Windows gives their locales; a language
// written in several scripts takes its Cyrillic code page only when the tag
// says so (sr-Cyrl, az-Cyrl, ...), as Windows' neutral locales are Latin.
const CODE_PAGE_OF_LANGUAGE = new Map([
  ...['ja'].map((l) => [l, 932]),
  ...['ko'].map((l) => [l, 949]),
  ...['th'].map((l) => [l, 874]),
  ...['vi'].map((l) => [l, 1258]),
  ...['el'].map((l) => [l, 1253]),
  ...['he', 'iw'].map((l) => [l, 1255]),
  ...['ar', 'fa', 'ur', 'ug'].map((l) => [l, 1256]),
  ...['et', 'lv', 'lt'].map((l) => [l, 1257]),
  ...['tr', 'az', 'uz'].map((l) => [l, 1254]),
  ...['pl', 'cs', 'sk', 'hu', 'sl', 'hr', 'ro', 'sq', 'bs', 'sr', 'tk'].map((l) => [l, 1250]),
  ...['ru', 'uk', 'bg', 'be', 'mk', 'kk', 'ky', 'mn', 'tt', 'ba', 'sah', 'tg'].map((l) => [l, 1251]),
]);

// The code page Windows uses for the first of the browser's preferred
// languages (BCP 47 tags, as navigator.languages gives them).
export function defaultCodePage(languages) {
  const tag = typeof languages?.[0] === 'string' ? languages[0] : '';
  const [language = '', ...subtags] = tag.toLowerCase().split(/[-_]/);
  if (language === 'zh') {
    // The script decides; without one, the region.
    if (subtags.includes('hans')) return 936;
    const traditional = subtags.some((s) => ['hant', 'tw', 'hk', 'mo'].includes(s));
    return traditional ? 950 : 936;
  }
  if (subtags.includes('cyrl')) return 1251;
  return CODE_PAGE_OF_LANGUAGE.get(language) ?? FALLBACK_CODE_PAGE;
}
