// The remote page of lyrobe serve. It shows the player's status as the server's events bring
// it (live.js), moves the position on between two events while the player plays, and sends
// each action as a JSON POST to /api/ACTION. It needs nothing but this server.
'use strict';
(() => {
  const { clock, entryLines, isStatus, linkOfError, positionAt, request: get, post, follow } = window.lyrobeLive;
  const BANDS = 10;
  const PREAMP = 10;   // the preamp's place in POST /api/eq
  const EQ_MAX = 63;   // the stand-in's scale: 0 to 63 ...
  const EQ_FLAT = 32;  // ... with 32 flat, the middle
  const $ = (id) => document.getElementById(id);

  const LINK_TEXT = {
    connecting: 'connecting…',
    live: 'live',
    noplayer: 'no player',
    hung: 'the player does not answer',
    offline: 'no connection to lyrobe serve: retrying',
    refused: 'not allowed: open the address lyrobe serve printed',
  };
  // What the now-playing card says in place of the entry while the link is not live.
  const AWAY = {
    connecting: ['Connecting…', 'Asking lyrobe serve for the player.'],
    noplayer: ['No player', 'Start the player: this page comes back by itself.'],
    hung: ['The player does not answer', 'This page comes back by itself when it answers again.'],
    offline: ['No connection to lyrobe serve', 'Retrying by itself.'],
    refused: ['Not allowed', 'Open the address that lyrobe serve printed, with its token.'],
  };
  // What the live region says when the link changes.
  const LINK_SAY = {
    live: 'Connected to the player.',
    noplayer: 'No player. This page comes back by itself when a player starts.',
    hung: 'The player does not answer. This page comes back by itself when it answers again.',
    offline: 'No connection to lyrobe serve. Retrying.',
    refused: 'Not allowed: open the address that lyrobe serve printed, with its token.',
  };
  // The one play/pause control: what a press does in each state, and its name.
  const PLAY_PAUSE = {
    playing: ['pause', 'Pause'],
    paused: ['pause', 'Resume'],  // pause again resumes
    stopped: ['play', 'Play'],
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
  // An equaliser value as steps from flat: "+8", "0", "−12".
  function fromFlat(v) {
    const d = Number(v) - EQ_FLAT;
    return d > 0 ? '+' + d : d < 0 ? '\u2212' + -d : '0';
  }

  // ---- the link to the player ---------------------------------------------------------------
  // Every control of the page: disabled while the link is not live.
  function controls() { return document.querySelectorAll('main button, main input'); }
  function setLink(next, detail) {
    const el = $('link');
    if (link !== next) {
      if (next === 'live') readBands();
      link = next;
      el.dataset.link = next;
      $('main').dataset.link = next;
      $('now').dataset.link = next;
      if (LINK_SAY[next]) announce(LINK_SAY[next]);
    }
    const live = next === 'live';
    $('playing').hidden = !live;
    $('away').hidden = live;
    if (!live) {
      const [title, text] = AWAY[next] || [next, ''];
      setText($('away-title'), title);
      setText($('away-text'), text);
      document.title = title + ' · lyrobe';
    }
    for (const c of controls()) c.disabled = !live || (c.id === 'seek' && !(status && status.length_ms > 0));
    setText($('link-text'), LINK_TEXT[next] || next);
    el.title = detail || '';
  }

  // ---- showing the status -----------------------------------------------------------------
  function render(s) {
    status = s;
    statusAt = performance.now();
    setLink('live');
    const { artist, title } = entryLines(s);
    setText($('title'), title || '(no caption)');
    setText($('artist'), artist);
    $('artist').hidden = !artist;
    document.title = (title ? (artist ? artist + ' – ' : '') + title + ' · ' : '') + 'lyrobe';
    const state = PLAY_PAUSE[s.state] ? String(s.state) : 'stopped';
    setText($('state'), String(s.state));
    $('state-icon').dataset.state = state;
    $('now').dataset.state = state;
    const play = $('play');
    play.dataset.state = state;
    play.setAttribute('aria-label', PLAY_PAUSE[state][1]);
    const count = Number(s.list_length) || 0, place = Number(s.list_position) || 0;
    setText($('entry'), count ? 'entry ' + place + ' of ' + count : 'playlist empty');
    setText($('place-of'), 'of ' + count);
    const placeInput = $('place');
    if (document.activeElement !== placeInput && place) placeInput.value = String(place);

    const length = Math.max(0, Number(s.length_ms) || 0);
    const seek = $('seek');
    seek.max = String(length);
    seek.disabled = length <= 0;
    if (!seeking) showPosition(positionNow());

    if (typeof s.eq_on === 'boolean') showEqOn(s.eq_on);
    // The player tells no volume; a status that carries one (a server that remembers the last
    // one set) is shown.
    if (typeof s.volume === 'number') showVolume(s.volume);

    const line = state + ': ' + (artist ? artist + ', ' : '') + (title || 'no caption');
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
    const length = Number(seek.max) || 0;
    setText($('position'), clock(ms));
    setText($('remaining'), '\u2212' + clock(Math.max(0, length - ms)));
    seek.setAttribute('aria-valuetext', clock(ms) + ' of ' + clock(length));
  }
  function showVolume(v) {
    const volume = $('volume');
    if (document.activeElement !== volume) volume.value = String(v);
    volume.dataset.known = 'true';
    fill(volume);
    setText($('volume-value'), String(volume.value));
    volume.setAttribute('aria-valuetext', String(volume.value));
  }
  function showEqOn(on) {
    $('eq-on').checked = on;
    $('eq').dataset.on = String(on);
    setText($('eq-on-text'), on ? 'On' : 'Off');
    setText($('eq-summary-state'), on ? 'on' : 'off');
  }
  function showEqValue(input, out, v) {
    if (v !== undefined && document.activeElement !== input) input.value = String(v);
    fill(input);
    const text = fromFlat(input.value);
    setText(out, text);
    input.setAttribute('aria-valuetext', (text === '0' ? 'flat' : text + ' from flat'));
  }

  // ---- talking to the server ----------------------------------------------------------------
  function showProblem(text) {
    const el = $('problem');
    el.textContent = text;
    el.hidden = false;
    clearTimeout(problemTimer);
    problemTimer = setTimeout(() => { el.hidden = true; }, 8000);
  }
  function clearProblem() { $('problem').hidden = true; }

  async function act(action, body) {
    const r = await post(action, body);
    if (!r.ok) {
      const l = r.status === 0 ? 'offline' : linkOfError(r.data && r.data.error, r.status);
      if (l) setLink(l, r.message);
      showProblem(action + ': ' + (r.detail || r.message));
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
    r.data.bands.slice(0, BANDS).forEach((v, i) => {
      const input = $('band-' + i);
      if (input) showEqValue(input, $('band-value-' + i), v);
    });
    if (typeof r.data.preamp === 'number') showEqValue($('preamp'), $('preamp-value'), r.data.preamp);
    if (typeof r.data.on === 'boolean') showEqOn(r.data.on);
  }

  // ---- controls ----------------------------------------------------------------------------
  function wireEqValue(input, out, band) {
    showEqValue(input, out);
    input.addEventListener('input', () => showEqValue(input, out));
    input.addEventListener('change', () => act('eq', { band, value: Number(input.value) }));
  }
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
      input.max = String(EQ_MAX);
      input.step = '1';
      input.value = String(EQ_FLAT);
      input.dataset.band = String(i);
      const out = document.createElement('output');
      out.id = 'band-value-' + i;
      out.htmlFor = input.id;
      band.append(label, input, out);
      box.append(band);
      wireEqValue(input, out, i);
    }
    wireEqValue($('preamp'), $('preamp-value'), PREAMP);
  }

  function wire() {
    $('play').addEventListener('click', () => {
      const state = status && PLAY_PAUSE[status.state] ? status.state : 'stopped';
      act(PLAY_PAUSE[state][0]);
    });
    for (const action of ['previous', 'stop', 'next']) {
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
      setText($('remaining'), '\u2212' + clock(Math.max(0, Number(seek.max) - Number(seek.value))));
    });
    seek.addEventListener('change', () => {
      const ms = Number(seek.value);
      seeking = false;
      if (status) { status.position_ms = ms; statusAt = performance.now(); }
      showPosition(ms);
      act('seek', { ms });
    });

    // The volume: unknown (the player tells none) until this page sets one.
    const volume = $('volume');
    volume.addEventListener('input', () => showVolume(volume.value));
    volume.addEventListener('change', () => act('volume', { volume: Number(volume.value) }));

    const eqOn = $('eq-on');
    eqOn.addEventListener('change', () => {
      showEqOn(eqOn.checked);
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
