#pragma once

class TZymDBVerticalGrid;

// Fits the record grid to the user's font size: row height from the font, both columns as wide
// as their widest text (never narrower), the grid as wide as both and tall enough for all rows.
// Does nothing but return the width while the user's font size is off. Returns the new width.
int QuyFitVerticalGrid(TZymDBVerticalGrid* grid);
