// Keeps the calculator working offline after the first visit: the page is
// one file with everything inside, so the cache holds only it, the manifest
// and the icon. A new build has a new cache name and drops the old one.
// Its files are fetched past the browser's HTTP cache: a host that lets the
// page be cached would otherwise hand the old page to the new build's cache.

const cacheName = 'vemlo-__BUILD__';
const files = ['./', 'index.html', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((cached) => cached ?? fetch(event.request)));
});
