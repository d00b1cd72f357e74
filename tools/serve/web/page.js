// The remote page of lyrobe serve. It shows the player's status as the server's events bring
// it (live.js), moves the position on between two events while the player plays, and sends
// each action as a JSON POST to /api/ACTION. It needs nothing but this server.
'use strict';
(() => {
  const { clock, isStatus, linkOfError, positionAt, request: get, post, follow } = window.lyrobeLive;
  const BANDS = 10;
  const EQ_FLAT = 32;
  const $ = (id) => document.getElementById(id);

  const LINK_TEXT = {
    connecting: 'connecting…',
    live: 'live',
    noplayer: 'no player',
    hung: 'the player does not answer',
    offline: 'no connection to lyrobe serve: retrying',
    refused: 'not allowed: open the address lyrobe serve printed',
  };
  // What the live region says when the link changes.
  const LINK_SAY = {
    live: 'Connected to the player.',
    noplayer: 'No player. This page comes back by itself when a player starts.',
    hung: 'The player does not answer. This page comes back by itself when it answers again.',
    offline: 'No connection to lyrobe serve. Retrying.',
    refused: 'Not allowed: open the address that lyrobe serve printed, with its token.',
  };

  let status = null;   // the last status the server sent
  let statusAt = 0;    // performance.now() when it came
  let link = 'connecting';
  let seeking = false; // the seek bar's thumb is held
  let said = '';       // the last state announced
  let problemTimer = 0;

  // ---- text -------------------------------------------------------------------------------
  function setText(el, text) { if (el.textContent !== text) el.textContent = text; }
  function announce(text) { $('announce').textContent = text; }
  function fill(input) {
    const min = Number(input.min) || 0, max = Number(input.max) || 0;
    const f = max > min ? ((Number(input.value) - min) / (max - min)) * 100 : 0;
    input.style.setProperty('--fill', f.toFixed(2) + '%');
  }

  // ---- the link to the player ---------------------------------------------------------------
  function setLink(next, detail) {
    const el = $('link');
    if (link !== next) {
      if (next === 'live') readBands();
      link = next;
      el.dataset.link = next;
      $('main').dataset.link = next;
      if (LINK_SAY[next]) announce(LINK_SAY[next]);
    }
    setText($('link-text'), LINK_TEXT[next] || next);
    el.title = detail || '';
  }
  // ---- showing the status -----------------------------------------------------------------
  function render(s) {
    status = s;
    statusAt = performance.now();
    setLink('live');
    const caption = String(s.caption || '');
    setText($('caption'), caption || '(no caption)');
    document.title = caption ? caption + ' · lyrobe' : 'lyrobe';
    const state = String(s.state);
    setText($('state'), state);
    $('state-icon').dataset.state = state;
    $('play').setAttribute('aria-pressed', String(state === 'playing'));
    $('pause').setAttribute('aria-pressed', String(state === 'paused'));
    const count = Number(s.list_length) || 0, place = Number(s.list_position) || 0;
    setText($('entry'), count ? 'entry ' + place + ' of ' + count : 'playlist empty');
    setText($('place-of'), 'of ' + count);
    const placeInput = $('place');
    if (document.activeElement !== placeInput && place) placeInput.value = String(place);

    const length = Math.max(0, Number(s.length_ms) || 0);
    const seek = $('seek');
    seek.max = String(length);
    seek.disabled = length <= 0;
    setText($('length'), clock(length));
    if (!seeking) showPosition(positionNow());

    if (typeof s.eq_on === 'boolean') showEqOn(s.eq_on);

    const line = state + ': ' + (caption || 'no caption');
    if (line !== said) {
      said = line;
      announce(line.charAt(0).toUpperCase() + line.slice(1));
    }
  }

  function positionNow() { return positionAt(status, statusAt, link === 'live'); }
  function showPosition(ms) {
    const seek = $('seek');
    seek.value = String(Math.round(ms));
    fill(seek);
    const text = clock(ms);
    setText($('position'), text);
    seek.setAttribute('aria-valuetext', text + ' of ' + clock(seek.max));
  }
  function showEqOn(on) {
    $('eq-on').checked = on;
    document.querySelector('.eq').dataset.on = String(on);
  }
  function showBand(i, v) {
    const input = $('band-' + i);
    if (!input) return;
    if (document.activeElement !== input) input.value = String(v);
    fill(input);
    setText($('band-value-' + i), String(input.value));
  }

  // ---- talking to the server ----------------------------------------------------------------
  function showProblem(text) {
    const el = $('problem');
    el.textContent = text;
    el.hidden = false;
    clearTimeout(problemTimer);
    problemTimer = setTimeout(() => { el.hidden = true; }, 6000);
  }
  function clearProblem() { $('problem').hidden = true; }

  async function act(action, body) {
    const r = await post(action, body);
    if (!r.ok) {
      const l = r.status === 0 ? 'offline' : linkOfError(r.data && r.data.error, r.status);
      if (l) setLink(l, r.message);
      showProblem(action + ': ' + r.message);
      return false;
    }
    clearProblem();
    if (isStatus(r.data)) render(r.data);
    return true;
  }

  // The bands are no part of the status: read them when the page starts and whenever the link
  // comes back (another host may have set them meanwhile).
  async function readBands() {
    const r = await get('/api/eq');
    if (!r.ok || !r.data || !Array.isArray(r.data.bands)) return;
    r.data.bands.slice(0, BANDS).forEach((v, i) => showBand(i, v));
    if (typeof r.data.on === 'boolean') showEqOn(r.data.on);
  }

  // ---- controls ----------------------------------------------------------------------------
  function buildBands() {
    const box = $('bands');
    for (let i = 0; i < BANDS; ++i) {
      const band = document.createElement('div');
      band.className = 'band';
      const label = document.createElement('label');
      label.htmlFor = 'band-' + i;
      label.innerHTML = '<span class="visually-hidden">Band </span>';
      label.append(String(i + 1));
      const input = document.createElement('input');
      input.type = 'range';
      input.id = 'band-' + i;
      input.min = '0';
      input.max = '63';
      input.step = '1';
      input.value = String(EQ_FLAT);
      input.dataset.band = String(i);
      const out = document.createElement('output');
      out.id = 'band-value-' + i;
      out.htmlFor = input.id;
      out.textContent = String(EQ_FLAT);
      band.append(label, input, out);
      box.append(band);
      fill(input);
      input.addEventListener('input', () => { fill(input); setText(out, input.value); });
      input.addEventListener('change', () => act('eq', { band: i, value: Number(input.value) }));
    }
  }

  function wire() {
    for (const action of ['previous', 'play', 'pause', 'stop', 'next']) {
      $(action).addEventListener('click', () => act(action));
    }

    // The seek bar: shows the time under the thumb while it is dragged, seeks once let go.
    const seek = $('seek');
    const hold = () => { seeking = true; };
    const letGo = () => { setTimeout(() => { seeking = false; }, 0); };
    seek.addEventListener('pointerdown', hold);
    seek.addEventListener('pointerup', letGo);
    seek.addEventListener('pointercancel', letGo);
    seek.addEventListener('input', () => {
      seeking = true;
      fill(seek);
      setText($('position'), clock(seek.value));
    });
    seek.addEventListener('change', () => {
      const ms = Number(seek.value);
      seeking = false;
      if (status) { status.position_ms = ms; statusAt = performance.now(); }
      showPosition(ms);
      act('seek', { ms });
    });

    const volume = $('volume');
    volume.addEventListener('input', () => { fill(volume); setText($('volume-value'), volume.value); });
    volume.addEventListener('change', () => act('volume', { volume: Number(volume.value) }));
    fill(volume);

    const eqOn = $('eq-on');
    eqOn.addEventListener('change', () => {
      document.querySelector('.eq').dataset.on = String(eqOn.checked);
      act('eq', { on: eqOn.checked });
    });

    $('goto').addEventListener('submit', (e) => {
      e.preventDefault();
      const n = Number($('place').value);
      if (Number.isInteger(n) && n >= 1) act('position', { position: n });
      else showProblem('position: an entry from 1');
    });
    $('add').addEventListener('submit', async (e) => {
      e.preventDefault();
      const input = $('name');
      const name = input.value.trim();
      if (!name) { showProblem('add: a file name or URL first'); return; }
      if (await act('add', { name })) {
        input.value = '';
        announce('Added ' + name + '.');
      }
    });
  }

  function tick() {
    if (status && !seeking && status.state === 'playing' && link === 'live') showPosition(positionNow());
  }

  buildBands();
  wire();
  setLink('connecting');
  follow(render, setLink);
  setInterval(tick, 250);
})();
