// What the page and the overlay share: following the player through lyrobe serve's events
// (/api/events: "status", "noplayer", "timeout"; a first GET /api/status at each connection),
// the link's state, requests with their JSON errors (docs/serve.md), and time text. Loaded
// before page.js or overlay.js; defines window.lyrobeLive.
'use strict';
(() => {
  const RETRY_MS = 2000;
  const ERROR_NO_PLAYER = 1;
  const ERROR_TIMEOUT = 4;

  // "3:35", or "1:02:03" from an hour on.
  function clock(ms) {
    const total = Math.max(0, Math.floor((Number(ms) || 0) / 1000));
    const h = Math.floor(total / 3600), m = Math.floor((total % 3600) / 60), s = total % 60;
    const mm = h ? String(m).padStart(2, '0') : String(m);
    return (h ? h + ':' : '') + mm + ':' + String(s).padStart(2, '0');
  }

  // The position now: the status's, run on by the time since it came (performance.now() at
  // `at`) while the player plays and the link is live; never past the length.
  function positionAt(status, at, live) {
    if (!status) return 0;
    const length = Number(status.length_ms) || 0;
    let pos = Number(status.position_ms) || 0;
    if (status.state === 'playing' && live) pos += performance.now() - at;
    return Math.min(Math.max(0, pos), length || pos);
  }

  // The entry's two lines as the server gives them (artist, title: the host library's rule;
  // never split here). A status without them shows its caption whole as the title.
  function entryLines(status) {
    const title = typeof status.title === 'string' ? status.title : String(status.caption || '');
    const artist = typeof status.artist === 'string' ? status.artist : '';
    return { artist, title };
  }

  function isStatus(s) { return !!s && typeof s === 'object' && typeof s.state === 'string'; }

  // The link's state an error of the API stands for: "noplayer", "hung", "refused", or null.
  function linkOfError(error, httpStatus) {
    if (!error) return httpStatus === 401 || httpStatus === 403 ? 'refused' : null;
    const code = Number(error.code);
    const name = String(error.name || '').toLowerCase();
    if (code === ERROR_NO_PLAYER || /no.?player/.test(name)) return 'noplayer';
    if (code === ERROR_TIMEOUT || /time.?out/.test(name)) return 'hung';
    return null;
  }

  // One request to the server: {ok, data, status, message, detail}. Never throws.
  async function request(path, options) {
    let res;
    try {
      res = await fetch(path, Object.assign({ credentials: 'same-origin', cache: 'no-store' }, options));
    } catch (e) {
      return { ok: false, data: null, status: 0, message: 'lyrobe serve does not answer', detail: '' };
    }
    let data = null;
    try { data = await res.json(); } catch (e) { data = null; }
    const error = data && data.error;
    return {
      ok: res.ok,
      data,
      status: res.status,
      message: res.ok ? '' : error && error.message ? error.message : 'HTTP ' + res.status,
      // The call's own line of why (the host library's detail), when the answer has one.
      detail: !res.ok && error && typeof error.detail === 'string' ? error.detail : '',
    };
  }

  function post(action, body) {
    return request('/api/' + action, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body || {}),
    });
  }

  function detailOf(text) {
    try {
      const d = JSON.parse(text);
      return (d && d.error && d.error.message) || (d && d.message) || '';
    } catch (e) { return String(text || ''); }
  }

  // Follows the player: onStatus(status) for each status, onLink(link, detail) when the link
  // is "live", "noplayer", "hung", "offline" or "refused". It keeps trying by itself.
  function follow(onStatus, onLink) {
    let source = null;
    const fromData = (text) => {
      let data;
      try { data = JSON.parse(text); } catch (e) { return; }
      if (isStatus(data)) onStatus(data);
      else if (data && data.error) {
        const l = linkOfError(data.error);
        if (l) onLink(l, data.error.message || '');
      }
    };
    const first = async () => {
      const r = await request('/api/status');
      if (r.ok && isStatus(r.data)) onStatus(r.data);
      else if (r.status === 0) onLink('offline', r.message);
      else onLink(linkOfError(r.data && r.data.error, r.status) || 'offline', r.message);
      return r.ok;
    };
    const listen = () => {
      if (source) source.close();
      source = new EventSource('/api/events');
      source.onmessage = (e) => fromData(e.data);
      source.addEventListener('status', (e) => fromData(e.data));
      const noPlayer = (e) => onLink('noplayer', detailOf(e.data));
      const hung = (e) => onLink('hung', detailOf(e.data));
      source.addEventListener('noplayer', noPlayer);
      source.addEventListener('timeout', hung);
      source.addEventListener('error', (e) => {
        if (e.data) { fromData(e.data); return; }  // an event named "error" from the server
        // The connection is gone. While CONNECTING the browser tries again by itself; once
        // CLOSED (a refusal, a server that was away too long) this side starts over.
        onLink('offline', '');
        if (source.readyState === EventSource.CLOSED) {
          setTimeout(() => { first(); listen(); }, RETRY_MS);
        }
      });
      source.onopen = () => { first(); };
    };
    const started = first();
    listen();
    return started;
  }

  window.lyrobeLive = { clock, positionAt, entryLines, isStatus, linkOfError, request, post, follow };
})();
