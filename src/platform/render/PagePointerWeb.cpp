// PagePointerWeb: a capture-phase listener on the canvas (see PagePointer.h).
#include <emscripten.h>

#include "platform/render/PagePointer.h"

namespace {

// A capture listener on the canvas runs before SDL's own listener there, which listens in
// the bubbling phase. The move it sends is SDL's ordinary move, which puts SDL's mouse at
// the press's place and so reaches the game too, just before the press.
EM_JS(void, AddMoveBeforeEachPress, (), {
    var canvas = Module.canvas || document.getElementById("canvas");
    if (!canvas || canvas.trioMovesBeforePress) return;
    canvas.trioMovesBeforePress = true;
    canvas.addEventListener(
        "mousedown",
        function(press) {
            canvas.dispatchEvent(new MouseEvent("mousemove", {
                bubbles : true,
                clientX : press.clientX,
                clientY : press.clientY,
                screenX : press.screenX,
                screenY : press.screenY,
                buttons : press.buttons
            }));
        },
        true);
});

}  // namespace

void ReportMousePressesWhereTheyHappen() {
    AddMoveBeforeEachPress();
}
