// The overlay: the now-playing strip, its parts and colours chosen in the query string (see
// docs/serve-page.md). Every value is checked against what it may be: a colour is a hex colour
// or a colour keyword (letters only, as the browser knows it), a size a number of pixels in a
// range; anything else is left at its default. Values reach the page only through
// textContent, dataset and style.setProperty, never as markup.
'use strict';
(() => {
  const { clock, entryLines, positionAt, follow } = window.lyrobeLive;
  const PARTS = ['state', 'caption', 'entry', 'time', 'progress'];
  const DEFAULT_SHOW = ['caption', 'progress'];
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

  function colour(value) {
    if (typeof value !== 'string') return null;
    const v = value.trim();
    if (/^#?([0-9a-f]{3}|[0-9a-f]{4}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(v)) return v.startsWith('#') ? v : '#' + v;
    if (/^[a-z]{3,30}$/i.test(v) && CSS.supports('color', v)) return v.toLowerCase();
    return null;
  }
  function number(value, lo, hi) {
    if (value === null || !/^\d{1,4}$/.test(value)) return null;
    const n = Number(value);
    return n >= lo && n <= hi ? n : null;
  }
  function oneOf(value, allowed) { return allowed.includes(value) ? value : null; }

  const strip = $('strip');
  const shown = (query.get('show') || '').split(',').map((s) => s.trim().toLowerCase())
    .filter((s) => PARTS.includes(s));
  const show = shown.length ? shown : DEFAULT_SHOW;
  // The parts in the order the query names them.
  for (const part of show) {
    const el = $(part);
    el.hidden = false;
    strip.append(el);
  }
  for (const [name, prop] of [['color', '--color'], ['accent', '--accent'], ['track', '--track'],
    ['background', '--background']]) {
    const c = colour(query.get(name));
    if (c) strip.style.setProperty(prop, c);
  }
  const opacity = number(query.get('opacity'), 0, 100);
  if (opacity !== null) strip.style.setProperty('--opacity', String(opacity / 100));
  const size = number(query.get('size'), 8, 400);
  if (size) strip.style.setProperty('--size', size + 'px');
  const width = number(query.get('width'), 50, 8000);
  if (width) strip.style.setProperty('--width', width + 'px');
  const chars = number(query.get('chars'), 5, 400);
  if (chars) strip.style.setProperty('--chars', String(chars));
  document.body.dataset.align = oneOf(query.get('align'), ['left', 'center', 'right']) || 'left';
  strip.dataset.shadow = oneOf(query.get('shadow'), ['on', 'off']) || 'on';

  let status = null;
  let statusAt = 0;
  let link = 'connecting';

  function setText(el, text) { if (el.textContent !== text) el.textContent = text; }
  function positionNow() { return positionAt(status, statusAt, link === 'live'); }
  function paint() {
    if (!status) return;
    const length = Number(status.length_ms) || 0;
    const pos = positionNow();
    setText($('time'), clock(pos) + ' / ' + clock(length));
    $('bar').style.width = (length > 0 ? Math.min(100, (pos / length) * 100) : 0).toFixed(2) + '%';
  }
  // A caption wider than its line scrolls to its end and back (not under reduced motion: the
  // style sheet stops it, and the line ends in an ellipsis).
  function fitCaption() {
    const box = $('caption'), text = $('caption-text');
    const over = text.scrollWidth - box.clientWidth;
    box.dataset.scroll = over > 1 ? 'on' : 'off';
    text.style.setProperty('--scroll', over > 1 ? -over + 'px' : '0px');
    text.style.setProperty('--scroll-time', (4 + over / 60).toFixed(1) + 's');
  }
  function onStatus(s) {
    status = s;
    statusAt = performance.now();
    onLink('live');
    const { artist, title } = entryLines(s);
    const caption = artist ? artist + ' \u2013 ' + title : title;
    if ($('caption-text').textContent !== caption) {
      $('caption-text').textContent = caption;
      fitCaption();
    }
    setText($('state'), String(s.state));
    const count = Number(s.list_length) || 0;
    setText($('entry'), count ? s.list_position + '/' + count : '');
    paint();
  }
  function onLink(next) {
    const was = link;
    link = next;
    strip.dataset.link = next;
    if (next === 'live' && was !== 'live') requestAnimationFrame(fitCaption);
  }
  follow(onStatus, onLink);
  window.addEventListener('resize', fitCaption);
  document.fonts.ready.then(fitCaption);
  setInterval(() => { if (status && status.state === 'playing') paint(); }, 250);
})();
