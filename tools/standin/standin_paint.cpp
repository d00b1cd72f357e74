// Painting of the standalone stand-in: a dark panel in the manner of a small player, with the
// play state and time, volume and panning, the equaliser, the playlist with the stream line, and
// a status line with the window's caption.
#include "standin_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace standin {

namespace {

const COLORREF kBack = RGB(22, 24, 32);
const COLORREF kPanel = RGB(34, 37, 48);
const COLORREF kTrack = RGB(52, 56, 70);
const COLORREF kLcd = RGB(90, 230, 120);
const COLORREF kText = RGB(220, 224, 232);
const COLORREF kDim = RGB(130, 136, 150);
const COLORREF kAccent = RGB(250, 190, 60);

// Holds borrowed handles only: PaintPlayer creates the fonts and the DC and releases them after
// the last section is drawn.
struct Painter {
  HDC dc;
  HFONT small, big;

  // FillRect leaves out the right and bottom edges, so exactly w by h pixels are painted and a
  // zero width or height paints nothing.
  void fill(int x, int y, int w, int h, COLORREF c) {
    RECT r{x, y, x + w, y + h};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  // The chosen font stays selected afterwards, so code that measures or draws text without this
  // helper must select its own font first.
  void text(int x, int y, const std::string& s, COLORREF c, HFONT f = nullptr) {
    SelectObject(dc, f ? f : small);
    SetTextColor(dc, c);
    TextOutA(dc, x, y, s.c_str(), static_cast<int>(s.size()));
  }
  // A horizontal bar filled to `fraction` (0..1).
  void bar(int x, int y, int w, int h, double fraction, COLORREF c) {
    fill(x, y, w, h, kTrack);
    fill(x, y, static_cast<int>(w * std::clamp(fraction, 0.0, 1.0)), h, c);
  }
  // A small lamp with its label: lit when on.
  void lamp(int x, int y, const char* label, bool on) {
    fill(x, y + 3, 8, 8, on ? kLcd : kTrack);
    text(x + 12, y, label, on ? kText : kDim);
  }
};

// Minutes are not carried into hours: 185000 ms gives "3:05" and 3600000 ms gives "60:00".
std::string Clock(std::int32_t ms) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", ms / 60000, (ms / 1000) % 60);
  return buf;
}

const char* StateName(int state) {
  switch (state) {
    case 0: return "STOPPED";
    case 1: return "PLAYING";
    case 3: return "PAUSED";
    default: return "?";
  }
}

void PaintTransport(Painter& p, const PlayerModel& m, int w) {
  p.fill(8, 8, w - 16, 64, kPanel);
  int state = m.playState();
  // Play triangle, pause bars or stop square.
  if (state == 1) {
    // One-pixel columns shrink to the right around a nearly fixed middle: i = 0 is 14 high from y
    // + 20, i = 13 is 1 high at y + 26.
    for (int i = 0; i < 14; ++i) p.fill(18 + i, 20 + i / 2, 1, 14 - i, kLcd);
  } else if (state == 3) {
    p.fill(18, 20, 4, 14, kAccent);
    p.fill(26, 20, 4, 14, kAccent);
  } else {
    p.fill(18, 20, 12, 12, kDim);
  }
  p.text(40, 18, StateName(state), state == 1 ? kLcd : state == 3 ? kAccent : kDim);
  if (!m.lastAction().empty()) p.text(40, 34, "last: " + m.lastAction(), kDim);
  std::string time = Clock(m.position()) + " / " + Clock(m.length());
  SIZE size;
  // The extent is measured in the font selected in the DC, so the big one must be selected before
  // measuring for the time to end 18 pixels from the right edge.
  SelectObject(p.dc, p.big);
  GetTextExtentPoint32A(p.dc, time.c_str(), static_cast<int>(time.size()), &size);
  p.text(w - 18 - size.cx, 12, time, kLcd, p.big);
  p.bar(18, 52, w - 36, 6, static_cast<double>(m.position()) / m.length(), kLcd);
}

void PaintSound(Painter& p, const PlayerModel& m, int w) {
  int y = 82;
  p.text(10, y, "Volume", kDim);
  p.bar(64, y + 5, 110, 6, m.volume() / 255.0, kLcd);
  p.text(180, y, std::to_string(m.volume()), kText);
  p.text(214, y, "Pan", kDim);
  // Panning from -127 (left) to 128 (right): a marker on a centred track.
  int tx = 244, tw = w - tx - 44;
  p.fill(tx, y + 5, tw, 6, kTrack);
  p.fill(tx + tw / 2, y + 3, 1, 10, kDim);
  // The 4-pixel marker travels over tw - 4 so that it stays on the track. With w = 380, tw is 92:
  // panning -127 puts it at 244, 0 at 287 and 128 at 332, where it ends flush with the track at
  // 336.
  p.fill(tx + (m.panning() + 127) * (tw - 4) / 255, y + 2, 4, 12, kAccent);
  p.text(w - 38, y, std::to_string(m.panning()), kText);
}

void PaintEqualiser(Painter& p, const PlayerModel& m, int w) {
  int top = 106, height = 58;
  p.fill(8, top, w - 16, height + 22, kPanel);
  p.lamp(16, top + 4, "EQ on", m.eq(PlayerModel::kEqOn) > 0);
  p.lamp(16, top + 22, "Auto", m.eq(PlayerModel::kEqAutoLoad) > 0);
  // Preamp (position 10) first, apart from the ten bands 0..9, as players draw it.
  const int order[] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int x0 = 84, step = (w - 16 - x0) / 11;
  for (int i = 0; i < 11; ++i) {
    int pos = order[i];
    // The extra 6 pixels set the bands apart from the preamp.
    int x = x0 + i * step + (i > 0 ? 6 : 0);
    // Clamping keeps the filled part within the track whatever the model returns.
    int value = std::clamp(m.eq(pos), 0, 63);
    int barTop = top + 6, barH = height - 4;
    p.fill(x, barTop, 8, barH, kTrack);
    // Scales 0..63 to the bar height of 54: 63 fills it and 31 gives 26. The fill is then drawn
    // from the bottom up.
    int filled = value * barH / 63;
    p.fill(x, barTop + barH - filled, 8, filled, m.eq(PlayerModel::kEqOn) > 0 ? kLcd : kDim);
    p.text(x - 1, top + height + 4, i == 0 ? "P" : std::to_string(pos), kDim);
  }
}

void PaintPlaylist(Painter& p, const PlayerModel& m, int w, int h) {
  int top = 194, rowH = 16, bottom = h - 26;
  const auto& list = m.playlist();
  p.text(10, top, "Playlist (" + std::to_string(list.size()) + ")", kDim);
  char stream[64];
  std::snprintf(stream, sizeof stream, "v%d  44 kHz  128 kbit/s  stereo", m.version());
  SIZE size;
  SelectObject(p.dc, p.small);
  GetTextExtentPoint32A(p.dc, stream, static_cast<int>(std::strlen(stream)), &size);
  p.text(w - 10 - size.cx, top, stream, kDim);
  top += 18;
  // At the default client height of 330 this is (304 - 212) / 16 = 5 rows.
  int rows = std::max(1, (bottom - top) / rowH);
  // The "adding:" line takes the last row. If there was only one, no entries are drawn.
  if (!m.pendingName().empty()) --rows;
  int count = static_cast<int>(list.size());
  // Keeps the current entry near the middle without scrolling past either end. With 20 entries and
  // 5 rows, position 10 starts at 8 and position 19 at 15. The inner max keeps the upper bound
  // from dropping below 0 for a short list, as std::clamp requires.
  int first = std::clamp(m.playlistPos() - rows / 2, 0, std::max(0, count - rows));
  int y = top;
  for (int i = first; i < count && i < first + rows; ++i, y += rowH) {
    bool current = i == m.playlistPos();
    if (current) p.fill(8, y, w - 16, rowH, kPanel);
    std::string line = std::to_string(i + 1) + ". " + list[i];
    p.text(12, y + 1, current ? ">" : " ", kAccent);
    p.text(24, y + 1, line, current ? kLcd : kText);
  }
  if (count == 0) {
    p.text(24, y + 1, "(empty)", kDim);
    // Moves past "(empty)" so that a pending name does not overprint it.
    y += rowH;
  }
  if (!m.pendingName().empty()) p.text(24, y + 1, "adding: " + m.pendingName(), kAccent);
}

// The window's caption (what a host reads with GetAmpCaption), cut with "..." to its room.
void PaintStatus(Painter& p, const std::string& caption, bool onTop, int w, int h) {
  p.fill(0, h - 22, w, 22, kPanel);
  // Ends 10 pixels before the lamp at w - 70, so a long caption cannot run into it.
  RECT room{8, h - 19, w - 80, h - 3};
  SelectObject(p.dc, p.small);
  SetTextColor(p.dc, kText);
  std::string text = "\"" + caption + "\"";
  DrawTextA(p.dc, text.c_str(), static_cast<int>(text.size()), &room,
            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  p.lamp(w - 70, h - 19, "on top", onTop);
}

}  // namespace

void PaintPlayer(HDC hdc, const RECT& client, const PlayerModel& model, bool onTop,
                 const std::string& caption) {
  int w = client.right - client.left, h = client.bottom - client.top;
  HDC mem = CreateCompatibleDC(hdc);
  // Made from the window's DC, not from mem: a new memory DC holds a monochrome bitmap, and a
  // bitmap compatible with it would lose the colours.
  HBITMAP bmp = CreateCompatibleBitmap(hdc, w, h);
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  Painter p{mem,
            CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                        "Tahoma"),
            CreateFontA(-26, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0,
                        "Tahoma")};
  HGDIOBJ oldFont = SelectObject(mem, p.small);
  // Without this, each string would paint a background box over the panels.
  SetBkMode(mem, TRANSPARENT);
  // Must come first and cover everything, because the window procedure skips WM_ERASEBKGND and the
  // new bitmap's contents are undefined.
  p.fill(0, 0, w, h, kBack);
  PaintTransport(p, model, w);
  PaintSound(p, model, w);
  PaintEqualiser(p, model, w);
  PaintPlaylist(p, model, w, h);
  PaintStatus(p, caption, onTop, w, h);
  BitBlt(hdc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
  // The original font and bitmap go back in first, since a GDI object must not be deleted while it
  // is selected into a DC.
  SelectObject(mem, oldFont);
  SelectObject(mem, oldBmp);
  DeleteObject(p.small);
  DeleteObject(p.big);
  DeleteObject(bmp);
  DeleteDC(mem);
}

}  // namespace standin
