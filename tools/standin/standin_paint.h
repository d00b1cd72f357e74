// Painting of the standalone stand-in: the model's state drawn into the window's client area.
#pragma once

#include <windows.h>

#include <string>

#include "player_model.h"

namespace standin {

// The client size that shows everything (playlist rows beyond it scroll with the current entry).
constexpr int kClientWidth = 380;
constexpr int kClientHeight = 330;

// Draws the whole client area, double-buffered, so a repaint never flickers. The caption is
// drawn in the status line too: a window shot (and a desktop without title bars) shows it.
void PaintPlayer(HDC hdc, const RECT& client, const PlayerModel& model, bool onTop,
                 const std::string& caption);

}  // namespace standin
