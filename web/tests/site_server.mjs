// A static web host for the site's tests and benchmark: serves a folder under
// /mirrowin/ on 127.0.0.1 (or another loopback address, such as ::1: all are
// secure contexts, where service workers work), with the response headers
// the site's _headers asks for, as a host that reads that file would send
// them (its paths taken from the site's own folder). As static hosts do, it
// sends a folder's address without its last slash on to the folder. Every
// request it answers is logged; the folder it serves can be swapped for
// another build, more sites can be served beside it in folders of their own,
// and pages of anyone else's at other paths of the same origin; and it can
// be stopped.
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

export const MOUNT = '/mirrowin/';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// [[path pattern, [[name, value]]]] of a _headers file (none: a host that sends no headers).
function readHeaderRules(dir) {
  const rules = [];
  if (!existsSync(join(dir, '_headers'))) return rules;
  for (const line of readFileSync(join(dir, '_headers'), 'utf8').split('\n')) {
    if (line.trim() === '') continue;
    if (!line.startsWith(' ')) rules.push([line.trim(), []]);
    else {
      const [, name, value] = /^\s+([^:]+):\s*(.*)$/.exec(line);
      rules.at(-1)[1].push([name, value]);
    }
  }
  return rules;
}

const matches = (pattern, path) => (pattern.endsWith('/*') ? path.startsWith(pattern.slice(0, -1)) : pattern === path);

// startSiteServer(dir, { host }) serves the site in `dir` under MOUNT.
export async function startSiteServer(dir, { host = '127.0.0.1' } = {}) {
  // mount -> { root, rules }, the longest mount first.
  const sites = new Map();
  const pages = new Map();
  const requests = [];
  const siteOf = (pathname) => [...sites].sort(([a], [b]) => b.length - a.length).find(([mount]) => pathname.startsWith(mount));
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://host');
    requests.push(url.pathname);
    if (pages.has(url.pathname)) return response.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(pages.get(url.pathname));
    if (sites.has(`${url.pathname}/`)) return response.writeHead(301, { Location: `${url.pathname}/${url.search}` }).end();
    const found = siteOf(url.pathname);
    if (!found) return response.writeHead(404).end();
    const [mount, { root, rules }] = found;
    const path = `/${url.pathname.slice(mount.length)}`;
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    let body;
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      return response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
    const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' };
    for (const [pattern, lines] of rules) if (matches(pattern, path)) for (const [name, value] of lines) headers[name] = value;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve, reject) => server.once('error', reject).listen(0, host, resolve));
  const origin = `http://${host.includes(':') ? `[${host}]` : host}:${server.address().port}`;
  // Serves the site in `other` under `mount` (another build in its place, or a site beside it); returns its address.
  const serve = (other, mount = MOUNT) => {
    sites.set(mount, { root: other, rules: readHeaderRules(other) });
    return `${origin}${mount}`;
  };
  serve(dir);
  return {
    origin,
    url: `${origin}${MOUNT}`,
    requests,
    serve,
    // A page of someone else's at `path` of the same origin; returns its address.
    page(path, html) {
      pages.set(path, html);
      return `${origin}${path}`;
    },
    stop() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
