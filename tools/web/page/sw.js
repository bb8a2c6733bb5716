// Keeps every file of the game, so a second visit starts offline. The build
// writes the version (a hash of the files) and the list in: a new build
// replaces the old copy whole.
'use strict';
const VERSION = '__VERSION__';
const FILES = __FILES__;
const CACHE = 'parking-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('parking-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept copy first (it is the one that matches the rest of the build);
// anything not kept goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
