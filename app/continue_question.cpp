#include "app/continue_question.h"

#include "ui/choice_box.h"
#include "ui/console.h"

namespace sevantik {

bool askToContinue(Machine& machine) {
    Console console(machine);
    console.screen.colourMap = kColourMapCga;
    console.screen.setMode(DisplayMode::Cga);
    console.input.mouse.reset();
    // The middle of the picture lies on "Nein"; the pointer rests on the
    // answer the box offers first, so that Enter or a click where it stands
    // goes on with the game.
    machine.mouseSetPosition(120, 100);
    console.pointer.show();
    console.input.flush();
    ChoiceBox box(console);
    const bool yes = box.run("Letztes Spiel fortsetzen?| Ja *Nein*1") == 1;
    console.pointer.hide();
    return yes;
}

}  // namespace sevantik
