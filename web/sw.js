// The page's offline copy. Installing keeps the page's four files; after that every file the
// page asks its own site for comes from the network when there is one (and the copy is brought
// up to date), and from the copy only when the network cannot be reached. A new build
// therefore reaches a player as soon as they are online, and a phone without signal still
// starts the game it played last.
const COPY = 'gatecrawl-page';
const PAGE_FILES = ['index.html', 'index.js', 'index.wasm', 'index.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(COPY).then((copy) => copy.addAll(PAGE_FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const kept = response.clone();
          caches.open(COPY).then((copy) => copy.put(request, kept));
        }
        return response;
      })
      // Offline: the copy, whatever the address's query (?seed=, ?scene=) says.
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
