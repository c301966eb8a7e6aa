// PagePointer: the mouse of the browser build's page, made to report presses where they are.
//
// SDL's browser back end sends a mouse press at the place of the last mouse move it saw
// (its press handler reads no position of its own), so a press with no move before it (a
// page just opened or reloaded, a click that comes without a hover, a driven test) arrived
// at (0, 0) and pressed whatever sits in the corner. Before SDL hears of a press, the page
// hands SDL a move to the press's place; a press where the mouse already was changes
// nothing, as SDL drops moves of no distance. Only the browser build has this; the desktop
// reports each press's own place.
#pragma once

/// Makes every mouse press on the page's canvas report its own place (call once the window
/// and with it SDL's own listeners exist).
void ReportMousePressesWhereTheyHappen();
