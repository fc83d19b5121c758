// The installable site's part of the page (the single file has none): the
// service worker that keeps the app's files for offline use, and the notice
// that a new version has replaced them, which the next load uses.

const WORKER_FILE = 'sw.js';

function updateNotice() {
  const notice = Object.assign(document.createElement('div'), { id: 'update' });
  notice.setAttribute('role', 'status');
  // In the page before it says anything, so that screen readers announce it.
  document.getElementById('about').after(notice);
  return () => {
    if (notice.childElementCount) return;
    const text = Object.assign(document.createElement('p'), {
      textContent: 'A new version of Mirrowin is ready: it is used when the page is loaded again.',
    });
    const reload = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Reload now' });
    reload.addEventListener('click', () => window.location.reload());
    notice.replaceChildren(text, reload);
  };
}

const whenActivated = (worker) =>
  new Promise((resolve) => {
    if (worker.state === 'activated') return resolve();
    worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
  });

function startServiceWorker() {
  const workers = navigator.serviceWorker;
  if (!workers) return; // not a secure context, or a browser without them: the page works online only
  const sayUpdated = updateNotice();
  // The page runs the files of the worker that controls it. A new worker
  // takes over as soon as its files are in place, and deletes the old ones
  // before it counts as activated: then the page says so.
  let controlled = Boolean(workers.controller);
  workers.addEventListener('controllerchange', () => {
    const worker = workers.controller;
    if (controlled && worker) whenActivated(worker).then(sayUpdated);
    controlled = true;
  });
  register(workers)
    .then((registration) => {
      // An app left open for days looks for a new version when it is shown again.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') registration.update().catch(() => {});
      });
    })
    .catch(() => {
      // Storage refused (some private modes): the page works, online only.
    });
}

// The worker's scope: once registered, the registration that has this
// site's worker; the first time, the folder's address without its last
// slash, so that the app also opens offline from that address, or, where the
// host does not allow that (Service-Worker-Allowed), the folder itself.
async function register(workers) {
  const script = new URL(WORKER_FILE, window.location.href).href;
  const registered = await workers.getRegistration();
  if (registered && [registered.installing, registered.waiting, registered.active].some((worker) => worker?.scriptURL === script))
    return registered;
  const folder = new URL('./', window.location.href).pathname;
  const options = { updateViaCache: 'none' };
  if (folder !== '/') {
    try {
      return await workers.register(WORKER_FILE, { ...options, scope: folder.slice(0, -1) });
    } catch {
      // The host does not allow the wider scope.
    }
  }
  return workers.register(WORKER_FILE, { ...options, scope: './' });
}

startServiceWorker();
