// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: keeps one build of the site for play without a
// network and swaps it for the next build whole. Its build's files lie in a
// folder named by their hash and the version (web/site.cmake), which this
// script names, so it changes with them: that is how the browser learns of
// a new build. A new build's worker keeps all the files of its build before
// it takes over and drops the old build's copies only then; a page always
// names the files of its own build alone.
// The page itself is asked of the network first, so that an update reaches
// the next visit at once; without a network it comes from here. The room's
// WebSocket never passes through a service worker.
'use strict';

var BUILD = '@SEVANTIK_BUILD@';
var FILES = [
  @SEVANTIK_BUILD_FILES@
];
var SCOPE = self.registration.scope;
// Every copy of this site at this address is the site's own; another site
// of the same origin (another folder) keeps its own.
var PREFIX = 'sevantik ' + SCOPE + ' ';
var CACHE = PREFIX + BUILD;
var PAGE = new URL('./', self.location).href;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) {
      var url = new URL(name, self.location).href;
      return fetch(url, { cache: 'no-cache' }).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        return [url, response];
      });
    })).then(function (fetched) {
      // A page of a later build, met while this one is kept, would name files
      // this build does not have: kept so, it would not start without a network.
      return fetched[0][1].clone().text().then(function (page) {
        if (page.indexOf(BUILD + '/') < 0) throw new Error('the page is not of the build ' + BUILD);
        return Promise.all(fetched.map(function (entry) { return cache.put(entry[0], entry[1]); }));
      });
    });
  }).catch(function (error) {
    // Half a build is no build: the next visit tries again.
    return caches.delete(CACHE).then(function () { throw error; });
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

function isThePage(url) {
  var address = url.origin + url.pathname;
  return address === PAGE || address === PAGE + 'index.html';
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // Whatever the network answers stands (a missing file stays missing);
    // only without an answer does the kept page stand in.
    if (!isThePage(url)) return;
    event.respondWith(fetch(request).catch(function (error) {
      return caches.match(PAGE, { cacheName: CACHE }).then(function (kept) {
        if (kept) return kept;
        throw error;
      });
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then(function (kept) {
    return kept || fetch(request);
  }));
});
