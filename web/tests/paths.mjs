// Where the build puts what the tests read (scripts: web/build.sh and web/run-tests.sh).
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const BUILD = join(ROOT, 'build');
// The page's modules that the native build makes (web/CMakeLists.txt).
export const GENERATED = join(BUILD, 'native', 'web', 'generated');
export const PAGE = process.env.MIRROWIN_PAGE ?? join(BUILD, 'web', 'mirrowin.html');
export const SITE = join(BUILD, 'web', 'site');
export const WASM = join(BUILD, 'web', 'engine', 'mirrowin-engine.wasm');
export const TABLES = join(BUILD, 'web', 'tables');
export const TEST_DATA = join(BUILD, 'web', 'test-data');
export const FROZEN_VECTORS = join(ROOT, 'testing', 'vectors', 'password-vectors.tsv');
export const CLI = join(BUILD, 'native', 'cli', 'mirrowin-cli');
export const SITE_VECTORS = join(ROOT, 'testing', 'vectors', 'site-vectors.tsv');
export const SITE_TABLE = join(BUILD, 'web', 'site-table.bin');
export const KNOWN_SITES = join(BUILD, 'web', 'known-sites.bin');
export const KNOWN_SITES_DATA = join(ROOT, 'knownsites', 'data');
