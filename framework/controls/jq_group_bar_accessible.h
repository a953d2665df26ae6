#pragma once

// The owner-drawn group bar as assistive technology sees it: a list whose children are the
// captions of the shown groups and the items of the open groups, each with its text and its place
// on the screen, so a screen reader or an automated walk can find "Finanzkonten verwalten" and
// click it where it is drawn.
void QuyInstallGroupBarAccessibility();
