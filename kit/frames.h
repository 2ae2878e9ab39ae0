#pragma once
// The two frame styles and titles on frames, drawn on screen cells.
#include <string>

#include "kit/window_state.h"

namespace kit {

// Draws a frame whose cells are (x1, y1)-(x2, y2) and fills the cells inside it with the
// fill attribute's background. The frame attribute's background fills the frame's band,
// its foreground draws the frame's line.
void DrawFrameCells(int x1, int y1, int x2, int y2, FrameStyle style, int frameAttribute,
                    int fillAttribute);

// Draws the top band of such a frame afresh, leaving the inside as it is: whatever title
// stood there is gone.
void ClearFrameTop(int x1, int y1, int x2, int y2, FrameStyle style, int frameAttribute);

// Writes a title on the top band of such a frame, starting at frame column `position`
// (0 = centred). With plate = true the title stands on a small raised plate in the
// attribute's colours; otherwise it is written in the attribute's foreground straight on
// the band, whose colour is bandColour.
void DrawFrameTitle(int x1, int y1, int x2, FrameStyle style, int position,
                    const std::string& title, int attribute, bool plate, int bandColour);

// The colour a title takes on a frame's band: the text colour, unless it would vanish into
// the band, then the frame's line colour, else the lit edge colour.
int TitleColour(int textAttribute, int frameAttribute);

}  // namespace kit
