#pragma once

// The largest size a form may take: the work area of the primary screen, cut to 800 x 600 by
// the start option "/Screen800x600".

int QuyMaxFormWidth();
int QuyMaxFormHeight();
